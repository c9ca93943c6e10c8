#pragma once

#include "kestrin/effects/Effect.h"

namespace kestrin::effects {

// Turns the active card into a card of another rank, retrying up to strength times until one has a play.
class Horseshoe : public Effect {
public:
    static constexpr const char* CODE = "HS";

    explicit Horseshoe(items::Item* item) : Effect(item, CODE) {}

    std::string getName() const override { return CODE; }
    std::shared_ptr<MoveResult> activate(const std::shared_ptr<cards::Card>& target) override;
};

} // namespace kestrin::effects
