#pragma once

#include "kestrin/effects/Effect.h"

namespace kestrin::effects {

// Gives open regular cards picked at random a new rank, as many as the strength.
class RandomChange : public Effect {
public:
    static constexpr const char* CODE = "RC";

    explicit RandomChange(items::Item* item) : Effect(item, CODE) {}

    std::string getName() const override { return CODE; }
    std::shared_ptr<MoveResult> activate(const std::shared_ptr<cards::Card>& target) override;
};

} // namespace kestrin::effects
