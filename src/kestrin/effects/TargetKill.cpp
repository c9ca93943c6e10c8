/*
 * Validates a given or automatically picked target, gathers all victims, then strikes them through
 * EffectSupport::kill. Choosing before striking keeps cards uncovered by these strikes out of the
 * selection.
 */
#include "kestrin/effects/TargetKill.h"

#include "kestrin/Random.h"
#include "kestrin/effects/EffectSupport.h"
#include "kestrin/players/Tableau.h"

namespace kestrin::effects {

std::shared_ptr<MoveResult> TargetKill::activate(const std::shared_ptr<cards::Card>& target) {
    auto result = std::make_shared<MoveResult>();
    players::Tableau& tableau = EffectSupport::tableau();
    const cards::CardPtr card = target ? target : EffectSupport::autoTarget(tableau.collectOpenRegulars());
    if (!EffectSupport::isRegularOpenTarget(card)) {
        return result;
    }
    // Taken before any strike, since removing cards changes what the board would report.
    result->underBefore() = tableau.collectUnders(*card, true);

    std::vector<cards::CardPtr> victims{card};
    if (strength() > 0) {
        auto opens = tableau.collectOpenRegulars();
        EffectSupport::random().shuffleArray(opens);
        std::int32_t added = 0;
        for (const auto& other : opens) {
            if (added >= strength()) {
                break;
            }
            // The target is already in the list and must not be struck twice. Strength 2 with
            // three other open cards of its rank adds two of them, picked by the shuffle.
            if (other != card && other->rank() == card->rank()) {
                victims.push_back(other);
                ++added;
            }
        }
    }
    for (const auto& victim : victims) {
        EffectSupport::kill(victim, *result);
    }
    result->setLegal(true);
    return result;
}

} // namespace kestrin::effects
