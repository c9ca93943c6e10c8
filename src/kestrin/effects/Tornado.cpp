/*
 * Trades the positions of cards in pairs across the tableau. Cards are first sorted into open
 * regulars, covered containers and the rest; up to strength pairs of the first two kinds change
 * places, then whatever is left is pooled, shuffled and paired at random. The tableau is rebuilt
 * once, after the last swap.
 */
#include "kestrin/effects/Tornado.h"

#include "kestrin/Random.h"
#include "kestrin/effects/EffectSupport.h"
#include "kestrin/players/Tableau.h"

#include <algorithm>

namespace kestrin::effects {

namespace {

constexpr std::int32_t MIN_CARDS = 2;

// Logs both cards one after the other, so entries 0 and 1 of effectResult are the first swap, 2
// and 3 the second.
void swapPair(const cards::CardPtr& first, const cards::CardPtr& second, MoveResult& result) {
    first->swapPosition(*second);
    result.effectResult().emplace_back(first);
    result.effectResult().emplace_back(second);
}

} // namespace

std::shared_ptr<MoveResult> Tornado::activate(const std::shared_ptr<cards::Card>&) {
    auto result = std::make_shared<MoveResult>();
    players::Tableau& tableau = EffectSupport::tableau();
    if (tableau.countNumCards() < MIN_CARDS) {
        return result;
    }
    std::vector<cards::CardPtr> openRegulars;
    std::vector<cards::CardPtr> coveredContainers;
    std::vector<cards::CardPtr> others;
    for (const auto& [location, card] : tableau.dict()) {
        if (card->open() && card->isRegular()) {
            openRegulars.push_back(card);
        } else if (!card->open() && card->isContainer()) {
            coveredContainers.push_back(card);
        } else {
            others.push_back(card);
        }
    }
    Random& random = EffectSupport::random();
    random.shuffleArray(openRegulars);
    random.shuffleArray(coveredContainers);

    // Open and face belong to the position, so a covered container swapped into an open card's
    // place comes to the front.
    const auto forced = std::min({static_cast<std::size_t>(std::max(strength(), 0)), openRegulars.size(),
                                  coveredContainers.size()});
    // Both cards leave their lists, so the random round cannot move them again. With strength 2,
    // three open regulars and one covered container, forced is 1 and two regulars go on to the
    // pool.
    for (std::size_t i = 0; i < forced; ++i) {
        const cards::CardPtr regular = openRegulars.back();
        openRegulars.pop_back();
        const cards::CardPtr container = coveredContainers.back();
        coveredContainers.pop_back();
        swapPair(regular, container, *result);
    }

    others.insert(others.end(), openRegulars.begin(), openRegulars.end());
    others.insert(others.end(), coveredContainers.begin(), coveredContainers.end());
    random.shuffleArray(others);
    // An odd card out keeps its place: five pooled cards make two swaps.
    while (others.size() >= 2) {
        const cards::CardPtr first = others.back();
        others.pop_back();
        const cards::CardPtr second = others.back();
        others.pop_back();
        swapPair(first, second, *result);
    }

    tableau.rebuild();
    result->setLegal(true);
    return result;
}

} // namespace kestrin::effects
