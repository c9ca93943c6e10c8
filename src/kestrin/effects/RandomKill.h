#pragma once

#include "kestrin/effects/Effect.h"

namespace kestrin::effects {

// Lightning: strikes open regular cards picked at random, as many as the strength.
class RandomKill : public Effect {
public:
    static constexpr const char* CODE = "RK";

    explicit RandomKill(items::Item* item) : Effect(item, CODE) {}

    std::string getName() const override { return CODE; }
    std::shared_ptr<MoveResult> activate(const std::shared_ptr<cards::Card>& target) override;
};

} // namespace kestrin::effects
