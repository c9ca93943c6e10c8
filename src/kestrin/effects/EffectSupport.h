#pragma once

#include "kestrin/MoveResult.h"
#include "kestrin/cards/Card.h"

#include <vector>

namespace kestrin {
class Layout;
class Random;
} // namespace kestrin
namespace kestrin::players {
class Tableau;
}

namespace kestrin::effects {

// What the effects share: the models of the stage in play, the target rules, the auto-target
// and the killing of a card.
class EffectSupport {
public:
    static Layout& layout();
    static players::Tableau& tableau();
    static Random& random();

    // An open card lying on the board (regular card, joker or container).
    static bool isOpenTarget(const cards::CardPtr& card);
    // An open regular card lying on the board.
    static bool isRegularOpenTarget(const cards::CardPtr& card);

    // Picks a target from the cards an effect accepts: shuffled, the last. None when there is none.
    static cards::CardPtr autoTarget(std::vector<cards::CardPtr> candidates);

    // Strikes a card: an armoured one loses a point of armour and stays, any other leaves the
    // board, uncovering what it alone covered.
    static void kill(const cards::CardPtr& card, MoveResult& result);
};

} // namespace kestrin::effects
