#include "kestrin/effects/Horseshoe.h"

#include "kestrin/Layout.h"
#include "kestrin/effects/EffectSupport.h"
#include "kestrin/players/Tableau.h"

#include <algorithm>

namespace kestrin::effects {

std::shared_ptr<MoveResult> Horseshoe::activate(const std::shared_ptr<cards::Card>&) {
    auto result = std::make_shared<MoveResult>();
    Layout& layout = EffectSupport::layout();
    const cards::CardPtr startCard = layout.activeCard();
    const std::int32_t startRank = startCard ? startCard->rank() : cards::Card::RANK_SPECIAL;
    const auto boardOpens = EffectSupport::tableau().collectOpenRegulars();

    // The item file gives every horseshoe at least one try; a try is what makes a card active.
    const std::int32_t tries = std::max(strength(), 1);
    cards::CardPtr drawn;
    for (std::int32_t attempt = 0; attempt < tries; ++attempt) {
        do {
            drawn = layout.getExtras(1).front();
        } while (drawn->rank() == startRank);
        // Marked open so that the legality test treats it as playable.
        drawn->setOpen(true);
        result->effectResult().emplace_back(drawn);
        const bool hasPlay = std::any_of(boardOpens.begin(), boardOpens.end(),
                                         [&](const cards::CardPtr& card) { return drawn->isLegal(card.get()); });
        if (hasPlay) {
            break;
        }
    }
    layout.setActiveCard(drawn);
    result->setLegal(true);
    return result;
}

} // namespace kestrin::effects
