#pragma once

#include "kestrin/effects/Effect.h"

namespace kestrin::effects {

// Turns face down cards beneath the target face up, the front rows first, as many as the strength.
class TargetReveal : public Effect {
public:
    static constexpr const char* CODE = "TR";

    explicit TargetReveal(items::Item* item) : Effect(item, CODE) {}

    std::string getName() const override { return CODE; }
    std::shared_ptr<MoveResult> activate(const std::shared_ptr<cards::Card>& target) override;
    std::int32_t needsTarget() const override { return TARGET_OPEN; }
};

} // namespace kestrin::effects
