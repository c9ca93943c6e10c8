#pragma once

#include "kestrin/effects/Effect.h"

namespace kestrin::effects {

// Makes a new joker the active card.
class SummonJoker : public Effect {
public:
    static constexpr const char* CODE = "SJ";

    explicit SummonJoker(items::Item* item) : Effect(item, CODE) {}

    std::string getName() const override { return CODE; }
    std::shared_ptr<MoveResult> activate(const std::shared_ptr<cards::Card>& target) override;
};

} // namespace kestrin::effects
