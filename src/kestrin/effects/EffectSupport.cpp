/*
 * Gives the effects one route to the current game's layout, board and generator, fetched anew on
 * each call, plus shared rules for choosing and striking cards.
 */
#include "kestrin/effects/EffectSupport.h"

#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Random.h"
#include "kestrin/players/Tableau.h"

namespace kestrin::effects {

Layout& EffectSupport::layout() { return GameState::instance().layout(); }

players::Tableau& EffectSupport::tableau() { return layout().tableau(); }

Random& EffectSupport::random() { return GameState::instance().random(); }

// The lookup must return this very card, so one that has left the board is refused even if still
// marked open. Null is refused too.
bool EffectSupport::isOpenTarget(const cards::CardPtr& card) {
    return card && card->open() && tableau().lookupCard(card->getLocation()) == card;
}

bool EffectSupport::isRegularOpenTarget(const cards::CardPtr& card) {
    return isOpenTarget(card) && card->isRegular();
}

cards::CardPtr EffectSupport::autoTarget(std::vector<cards::CardPtr> candidates) {
    if (candidates.empty()) {
        return nullptr;
    }
    random().shuffleArray(candidates);
    return candidates.back();
}

// The card is recorded in the result whether it falls or not: armour 2 drops to 1 and the card
// stays.
void EffectSupport::kill(const cards::CardPtr& card, MoveResult& result) {
    result.effectResult().emplace_back(card);
    if (card->isArmoured()) {
        card->state().setArmour(card->armour() - 1);
        result.armourReduced().push_back(card);
    } else {
        tableau().removeCard(card);
    }
}

} // namespace kestrin::effects
