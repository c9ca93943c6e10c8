#pragma once

#include "kestrin/cards/Card.h"
#include "kestrin/items/Item.h"

#include <vector>

namespace kestrin {

// The stage engine. So far it holds the active card and the items found during the stage; the
// deal, the moves and the stage's save block join it.
class Layout {
public:
    const cards::CardPtr& activeCard() const { return _activeCard; }
    // The current active card goes to the waste and the given card takes its place.
    void setActiveCard(cards::CardPtr card);

    std::vector<items::ItemPtr>& foundItems() { return _foundItems; }
    const std::vector<items::ItemPtr>& foundItems() const { return _foundItems; }

private:
    cards::CardPtr _activeCard;
    cards::CardPtr _oldActiveCard;
    std::vector<items::ItemPtr> _foundItems;
};

} // namespace kestrin
