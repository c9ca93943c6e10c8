#pragma once

#include "kestrin/effects/Effect.h"

namespace kestrin::effects {

// Turns covered face-down cards picked at random face up, as many as the strength.
class RandomReveal : public Effect {
public:
    static constexpr const char* CODE = "RR";

    explicit RandomReveal(items::Item* item) : Effect(item, CODE) {}

    std::string getName() const override { return CODE; }
    std::shared_ptr<MoveResult> activate(const std::shared_ptr<cards::Card>& target) override;
};

} // namespace kestrin::effects
