#pragma once

#include "kestrin/effects/Effect.h"

namespace kestrin::effects {

// Shows the whole board face up for as many seconds as the strength; changes no card.
class EyeGlass : public Effect {
public:
    static constexpr const char* CODE = "EG";

    explicit EyeGlass(items::Item* item) : Effect(item, CODE) {}

    std::string getName() const override { return CODE; }
    std::shared_ptr<MoveResult> activate(const std::shared_ptr<cards::Card>& target) override;
};

} // namespace kestrin::effects
