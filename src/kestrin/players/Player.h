#pragma once

#include "kestrin/effects/Effect.h"
#include "kestrin/items/Item.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Purse.h"

#include <cstdint>
#include <vector>

namespace kestrin::players {

// The player profile. So far it holds what the cards and the stock use: the purse, the level,
// the crate slots, the effects in play and the items that went into play.
class Player {
public:
    Player();

    // The effects of the items in play, in the order they joined.
    std::vector<effects::EffectPtr>& effectList() { return _effectList; }
    void setEffectList(std::vector<effects::EffectPtr> list) { _effectList = std::move(list); }
    // The items that went into play at the deal, plus those won from chests.
    std::vector<items::ItemPtr>& packedItems() { return _packedItems; }
    void setPackedItems(std::vector<items::ItemPtr> items) { _packedItems = std::move(items); }

    Purse& purse() { return _purse; }
    const Purse& purse() const { return _purse; }
    Depot& depot() { return _depot; }
    const Depot& depot() const { return _depot; }

    std::int32_t prestige() const { return _prestige; }
    void setPrestige(std::int32_t prestige) { _prestige = prestige; }

private:
    std::vector<effects::EffectPtr> _effectList;
    std::vector<items::ItemPtr> _packedItems;
    Purse _purse;
    Depot _depot;
    std::int32_t _prestige = 1;
};

} // namespace kestrin::players
