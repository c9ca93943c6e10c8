#pragma once

#include "kestrin/effects/Effect.h"

namespace kestrin::effects {

// Redistributes the board's cards, first bringing up to strength covered crates and chests to the front.
class Tornado : public Effect {
public:
    static constexpr const char* CODE = "TN";

    explicit Tornado(items::Item* item) : Effect(item, CODE) {}

    std::string getName() const override { return CODE; }
    std::shared_ptr<MoveResult> activate(const std::shared_ptr<cards::Card>& target) override;
};

} // namespace kestrin::effects
