/*
 * Shuffles the open regular cards and rerolls ranks from the back of the list, popping each so
 * that none is changed twice. Without open cards the result is returned unmarked.
 */
#include "kestrin/effects/RandomChange.h"

#include "kestrin/Random.h"
#include "kestrin/effects/EffectSupport.h"
#include "kestrin/players/Tableau.h"

#include <algorithm>

namespace kestrin::effects {

std::shared_ptr<MoveResult> RandomChange::activate(const std::shared_ptr<cards::Card>&) {
    auto result = std::make_shared<MoveResult>();
    auto opens = EffectSupport::tableau().collectOpenRegulars();
    if (opens.empty()) {
        return result;
    }
    EffectSupport::random().shuffleArray(opens);
    // Strength 3 with two open cards gives 2. A negative strength becomes 0 before the cast, which
    // would otherwise make it huge.
    const auto changes = std::min(static_cast<std::size_t>(std::max(strength(), 0)), opens.size());
    for (std::size_t i = 0; i < changes; ++i) {
        const cards::CardPtr card = opens.back();
        opens.pop_back();
        card->randomiseRank();
        result->effectResult().emplace_back(card);
    }
    result->setLegal(true);
    return result;
}

} // namespace kestrin::effects
