#pragma once

#include "kestrin/effects/Effect.h"

namespace kestrin::effects {

// Highlights the playable board cards for the rest of the stage.
class ShowLegals : public Effect {
public:
    static constexpr const char* CODE = "SL";

    explicit ShowLegals(items::Item* item) : Effect(item, CODE) {}

    std::string getName() const override { return CODE; }
    std::shared_ptr<MoveResult> activate(const std::shared_ptr<cards::Card>& target) override;
};

} // namespace kestrin::effects
