#include "kestrin/effects/NudgeDown.h"

#include "kestrin/effects/EffectSupport.h"
#include "kestrin/players/Tableau.h"

namespace kestrin::effects {

std::shared_ptr<MoveResult> NudgeDown::activate(const std::shared_ptr<cards::Card>& target) {
    auto result = std::make_shared<MoveResult>();
    const cards::CardPtr card =
        target ? target : EffectSupport::autoTarget(EffectSupport::tableau().collectOpenRegulars());
    // Only a regular card has a rank to change: a joker, crate or chest is no target.
    if (!EffectSupport::isRegularOpenTarget(card)) {
        return result;
    }
    card->nudgeDown();
    result->effectResult().emplace_back(card);
    result->setLegal(true);
    return result;
}

} // namespace kestrin::effects
