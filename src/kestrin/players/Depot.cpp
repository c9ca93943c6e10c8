#include "kestrin/players/Depot.h"

namespace kestrin::players {

void Depot::init() {
    _numCrates = 1;
    _maxCrates = 1;
    _maxWeight = 1;
    _totalWeight = 0;
    _itemSlots.assign(static_cast<std::size_t>(_numCrates), nullptr);
}

bool Depot::incNumCrates() {
    if (_numCrates >= _maxCrates) {
        return false;
    }
    ++_numCrates;
    _itemSlots.resize(static_cast<std::size_t>(_numCrates));
    return true;
}

bool Depot::incMaxCrates() {
    if (_numCrates >= CRATES_LIMIT) {
        return false;
    }
    ++_maxCrates;
    return true;
}

std::int32_t Depot::getFirstEmptySlot() const {
    for (std::int32_t slot = 0; slot < _numCrates; ++slot) {
        if (!_itemSlots[static_cast<std::size_t>(slot)]) {
            return slot;
        }
    }
    return -1;
}

std::int32_t Depot::getBestSlot(const items::Item& item) const {
    const std::int32_t own = item.slotIndex();
    if (isOwnedSlot(own) && !_itemSlots[static_cast<std::size_t>(own)]) {
        return own;
    }
    return getFirstEmptySlot();
}

std::int32_t Depot::getNumEmptyCrates() const {
    std::int32_t n = 0;
    for (const auto& item : _itemSlots) {
        if (!item) {
            ++n;
        }
    }
    return n;
}

std::vector<items::ItemPtr> Depot::getAllItems() const {
    std::vector<items::ItemPtr> all;
    for (const auto& item : _itemSlots) {
        if (item) {
            all.push_back(item);
        }
    }
    return all;
}

bool Depot::addItem(items::ItemPtr item, std::int32_t slot) {
    if (!item) {
        return false;
    }
    if (slot == BEST_SLOT) {
        slot = getBestSlot(*item);
    }
    if (!isOwnedSlot(slot) || _itemSlots[static_cast<std::size_t>(slot)]) {
        return false;
    }
    _totalWeight += item->weight();
    item->setSlotIndex(slot);
    _itemSlots[static_cast<std::size_t>(slot)] = std::move(item);
    return true;
}

void Depot::clearItemSlots() {
    for (auto& item : _itemSlots) {
        item.reset();
    }
    _totalWeight = 0;
}

} // namespace kestrin::players
