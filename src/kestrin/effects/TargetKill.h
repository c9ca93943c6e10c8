#pragma once

#include "kestrin/effects/Effect.h"

namespace kestrin::effects {

// Strikes the target and up to strength further open cards of its rank.
class TargetKill : public Effect {
public:
    static constexpr const char* CODE = "TK";

    explicit TargetKill(items::Item* item) : Effect(item, CODE) {}

    std::string getName() const override { return CODE; }
    std::shared_ptr<MoveResult> activate(const std::shared_ptr<cards::Card>& target) override;
    std::int32_t needsTarget() const override { return TARGET_REGULAR_OPEN; }
};

} // namespace kestrin::effects
