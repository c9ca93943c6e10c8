#pragma once

#include "kestrin/items/Item.h"

#include <cstdint>
#include <vector>

namespace kestrin::players {

// The crate slots the player packs for the next stage. During a stage every slot is empty: the
// deal moves the packed items into supply crates among the cards.
class Depot {
public:
    static constexpr std::int32_t CRATES_LIMIT = 10;
    static constexpr std::int32_t BEST_SLOT = 99;

    Depot() { init(); }

    void init();

    std::int32_t numCrates() const { return _numCrates; }
    std::int32_t maxCrates() const { return _maxCrates; }
    std::int32_t maxWeight() const { return _maxWeight; }
    std::int32_t totalWeight() const { return _totalWeight; }
    // One entry per owned slot; none for an empty slot.
    const std::vector<items::ItemPtr>& itemSlots() const { return _itemSlots; }

    bool incNumCrates();
    bool incMaxCrates();

    std::int32_t getFirstEmptySlot() const;
    std::int32_t getBestSlot(const items::Item& item) const;
    std::int32_t getNumEmptyCrates() const;
    // The packed items in slot order, empty slots skipped.
    std::vector<items::ItemPtr> getAllItems() const;

    // Places the item into the slot (BEST_SLOT: its own slot when free, else the first empty
    // one) when that owned slot is empty. Returns whether it was placed.
    bool addItem(items::ItemPtr item, std::int32_t slot = BEST_SLOT);
    void clearItemSlots();

private:
    bool isOwnedSlot(std::int32_t slot) const { return slot >= 0 && slot < _numCrates; }

    std::int32_t _numCrates = 1;
    std::vector<items::ItemPtr> _itemSlots;
    std::int32_t _totalWeight = 0;
    std::int32_t _maxWeight = 1;
    std::int32_t _maxCrates = 1;
};

} // namespace kestrin::players
