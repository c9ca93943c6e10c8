/*
 * Shuffles the open regular cards and strikes from the back of the list. Each victim is popped
 * first, so an armoured card loses at most one point per activation.
 */
#include "kestrin/effects/RandomKill.h"

#include "kestrin/Random.h"
#include "kestrin/effects/EffectSupport.h"
#include "kestrin/players/Tableau.h"

#include <algorithm>

namespace kestrin::effects {

std::shared_ptr<MoveResult> RandomKill::activate(const std::shared_ptr<cards::Card>&) {
    auto result = std::make_shared<MoveResult>();
    // The victims are chosen from the board as it is before the first strike.
    auto opens = EffectSupport::tableau().collectOpenRegulars();
    if (opens.empty()) {
        return result;
    }
    EffectSupport::random().shuffleArray(opens);
    // Strength 5 with three open cards gives 3 strikes; a negative strength gives none, as it is
    // raised to 0 before the unsigned cast.
    const auto strikes = std::min(static_cast<std::size_t>(std::max(strength(), 0)), opens.size());
    for (std::size_t i = 0; i < strikes; ++i) {
        const cards::CardPtr card = opens.back();
        opens.pop_back();
        EffectSupport::kill(card, *result);
    }
    result->setLegal(true);
    return result;
}

} // namespace kestrin::effects
