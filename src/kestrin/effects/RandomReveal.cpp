/*
 * Shuffles the board's face-down cards and turns some from the back of the list face up, recording
 * each in the result. With none face down it returns before marking the move legal.
 */
#include "kestrin/effects/RandomReveal.h"

#include "kestrin/Random.h"
#include "kestrin/effects/EffectSupport.h"
#include "kestrin/players/Tableau.h"

#include <algorithm>

namespace kestrin::effects {

std::shared_ptr<MoveResult> RandomReveal::activate(const std::shared_ptr<cards::Card>&) {
    auto result = std::make_shared<MoveResult>();
    auto faceDown = EffectSupport::tableau().collectAllFaceDownCards();
    if (faceDown.empty()) {
        return result;
    }
    EffectSupport::random().shuffleArray(faceDown);
    // Capped by the list size so that back() is not called on an empty list: strength 4 with two
    // cards reveals 2.
    const auto reveals = std::min(static_cast<std::size_t>(std::max(strength(), 0)), faceDown.size());
    for (std::size_t i = 0; i < reveals; ++i) {
        const cards::CardPtr card = faceDown.back();
        faceDown.pop_back();
        // Revealed, not uncovered: the card stays closed.
        card->setFaceUp(true);
        result->effectResult().emplace_back(card);
    }
    result->setLegal(true);
    return result;
}

} // namespace kestrin::effects
