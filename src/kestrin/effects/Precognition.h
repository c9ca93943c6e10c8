#pragma once

#include "kestrin/effects/Effect.h"

namespace kestrin::effects {

// Shows the top card of the stock face up for the rest of the stage.
class Precognition : public Effect {
public:
    static constexpr const char* CODE = "PC";

    explicit Precognition(items::Item* item) : Effect(item, CODE) {}

    std::string getName() const override { return CODE; }
    std::shared_ptr<MoveResult> activate(const std::shared_ptr<cards::Card>& target) override;
};

} // namespace kestrin::effects
