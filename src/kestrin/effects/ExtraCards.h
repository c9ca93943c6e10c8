#pragma once

#include "kestrin/effects/Effect.h"

namespace kestrin::effects {

// Lays as many extra cards as the strength on top of the stock.
class ExtraCards : public Effect {
public:
    static constexpr const char* CODE = "EC";

    explicit ExtraCards(items::Item* item) : Effect(item, CODE) {}

    std::string getName() const override { return CODE; }
    std::shared_ptr<MoveResult> activate(const std::shared_ptr<cards::Card>& target) override;
};

} // namespace kestrin::effects
