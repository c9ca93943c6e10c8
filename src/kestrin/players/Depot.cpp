/*
 * Keeps the items packed for a stage in a row of slots, where a slot's position counts and an
 * empty one holds null. The number of slots owned, the number allowed and the weight limit grow
 * separately. Placing goes through addItem, which adds to the running weight and writes the chosen
 * slot into the item; recoverItems later uses that index to put a survivor back where it was.
 * Changes made by addItem and unpackItem rebuild the player's effect list, and items that leave or
 * do not fit go to the player's home.
 */
#include "kestrin/players/Depot.h"

#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"

#include <stdexcept>
#include <string>

namespace kestrin::players {

namespace {

constexpr std::int32_t NEW_CRATES = 1;
constexpr std::int32_t NEW_MAX_WEIGHT = 1;
constexpr std::int32_t ACADEMY_CRATES = 2;
constexpr std::int32_t ACADEMY_MAX_WEIGHT = 3;

} // namespace

// Only init may run here: the player's own pointer to this depot is not set until the constructor
// returns, so a call to refreshEffectList would go through an unset pointer.
Depot::Depot(Player& player) : _player(player) { init(); }

void Depot::init() {
    _itemSlots.assign(NEW_CRATES, nullptr);
    _maxCrates = NEW_CRATES;
    _maxWeight = NEW_MAX_WEIGHT;
    _totalWeight = 0;
}

// Growing from init's single slot, resize keeps the item there and adds an empty slot, so the
// total weight still holds.
void Depot::academyInit() {
    _itemSlots.resize(ACADEMY_CRATES);
    _maxCrates = ACADEMY_CRATES;
    _maxWeight = ACADEMY_MAX_WEIGHT;
}

bool Depot::incNumCrates() {
    if (numCrates() >= _maxCrates) {
        return false;
    }
    _itemSlots.push_back(nullptr);
    return true;
}

bool Depot::incMaxCrates() {
    // The allowance stops growing once ten slots are owned, however many are allowed.
    if (numCrates() >= CRATES_LIMIT) {
        return false;
    }
    ++_maxCrates;
    return true;
}

bool Depot::incMaxWeight(std::int32_t n) {
    _maxWeight += n;
    return true;
}

std::int32_t Depot::getNumEmptyCrates() const {
    std::int32_t n = 0;
    for (const auto& slot : _itemSlots) {
        n += slot ? 0 : 1;
    }
    return n;
}

std::vector<items::ItemPtr> Depot::getAllItems() const {
    std::vector<items::ItemPtr> all;
    for (const auto& slot : _itemSlots) {
        if (slot) {
            all.push_back(slot);
        }
    }
    return all;
}

std::int32_t Depot::getFirstEmptySlot() const {
    for (std::int32_t i = 0; i < numCrates(); ++i) {
        if (!_itemSlots[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return NO_SLOT;
}

bool Depot::isFreeSlot(std::int32_t slot) const {
    return slot >= 0 && slot < numCrates() && !_itemSlots[static_cast<std::size_t>(slot)];
}

// Prefers the slot the item remembers. An item with index 2 goes back to slot 2 if that is owned
// and empty; if it is taken and slot 0 is empty, the answer is 0. With no slot free it is NO_SLOT.
std::int32_t Depot::getBestSlot(const items::Item& item) const {
    return isFreeSlot(item.slotIndex()) ? item.slotIndex() : getFirstEmptySlot();
}

// A full depot needs no test of its own: getBestSlot then gives NO_SLOT, -1, which isFreeSlot
// refuses as out of range.
bool Depot::canPlace(const items::Item& item, std::int32_t slot) const {
    return isFreeSlot(slot == BEST_SLOT ? getBestSlot(item) : slot);
}

bool Depot::addItem(const items::ItemPtr& item, std::int32_t slot) {
    if (!item) {
        return false;
    }
    if (slot == BEST_SLOT) {
        slot = getBestSlot(*item);
        if (slot == NO_SLOT) {
            return false;
        }
    }
    // A slot that is not owned is refused like a taken one: the saved depot holds owned slots only.
    const bool placed = isFreeSlot(slot);
    if (placed) {
        _itemSlots[static_cast<std::size_t>(slot)] = item;
        _totalWeight += item->weight();
        // The index stays with the item after it leaves the slot, which is how getBestSlot can
        // find the same place again.
        item->setSlotIndex(slot);
    }
    _player.refreshEffectList();
    return placed;
}

bool Depot::unpackItem(const items::ItemPtr& item) {
    // A copy: the caller may pass the very slot that is emptied here.
    const items::ItemPtr leaving = item;
    for (auto& slot : _itemSlots) {
        if (slot && slot == leaving) {
            // The weight has to come off before the reset, which empties the pointer it is read
            // through.
            _totalWeight -= slot->weight();
            slot.reset();
            _player.refreshEffectList();
            _player.home().replaceItem(leaving);
            return true;
        }
    }
    return false;
}

void Depot::useItem(const items::Item* item) {
    if (item == nullptr || item->durable()) {
        return;
    }
    for (auto& slot : _itemSlots) {
        // Compared by identity, not name, so of two equal consumables only the one used is
        // removed. The effect list is not rebuilt here.
        if (slot.get() == item) {
            _totalWeight -= slot->weight();
            slot.reset();
            return;
        }
    }
}

void Depot::recoverItems() { recoverItems(GameState::instance().layout().recoverItems()); }

void Depot::recoverItems(const std::vector<items::ItemPtr>& survivors) {
    for (const items::ItemPtr& item : survivors) {
        if (!item) {
            continue;
        }
        // Survivors are placed in list order: one that falls back to the first empty slot may take
        // the place a later one remembers, and that one then falls back in turn.
        if (item->isTreasure() || !addItem(item)) {
            _player.home().replaceItem(item);
        }
    }
}

std::int32_t Depot::getEquippedCount(const items::Item& item) const { return getEquippedCount(item.name()); }

std::int32_t Depot::getEquippedCount(const std::string& name) const {
    std::int32_t n = 0;
    for (const auto& slot : _itemSlots) {
        n += (slot && slot->name() == name) ? 1 : 0;
    }
    return n;
}

items::ItemPtr Depot::findItem(std::int32_t uniqueID) const {
    for (const auto& slot : _itemSlots) {
        if (slot && slot->uniqueID() == uniqueID) {
            return slot;
        }
    }
    return nullptr;
}

// The items are dropped, not sent home, and the effect list stays as it was until the next
// refresh.
void Depot::clearItemSlots() {
    for (auto& slot : _itemSlots) {
        slot.reset();
    }
    _totalWeight = 0;
}

void Depot::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeInt(SAVE_VERSION);
    bytes.writeInt(numCrates());
    bytes.writeInt(_maxCrates);
    bytes.writeInt(_maxWeight);
    // Empty slots are written too, so that each item's position in the block is its slot number.
    // The total weight is not stored; loading adds it up again.
    for (const auto& slot : _itemSlots) {
        items::Item::writeItemOrEmpty(bytes, slot.get());
    }
}

void Depot::readBytes(platform::storage::ByteArray& bytes) {
    init();
    bytes.readInt(); // version: one layout so far
    const std::int32_t crates = bytes.readInt();
    const std::int32_t maxCrates = bytes.readInt();
    const std::int32_t maxWeight = bytes.readInt();
    // Both ends are tested, which also rules out a negative allowance: 3 owned with 2 allowed
    // raises, 0 owned with 0 allowed passes.
    if (crates < 0 || crates > maxCrates) {
        throw std::runtime_error("depot block: " + std::to_string(crates) + " crate slots owned, " +
                                 std::to_string(maxCrates) + " allowed");
    }
    // The slots are read before any is made, so that a damaged count cannot claim memory that
    // the block's bytes do not back.
    std::vector<items::ItemPtr> read;
    for (std::int32_t i = 0; i < crates; ++i) {
        read.push_back(items::Item::byteReader(bytes, true));
    }
    // The slots must exist before the items are placed, since addItem refuses an index outside the
    // owned range.
    _itemSlots.assign(read.size(), nullptr);
    _maxCrates = maxCrates;
    _maxWeight = maxWeight;
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (read[i]) {
            addItem(read[i], static_cast<std::int32_t>(i));
        }
    }
    // Covers a block whose slots are all empty: addItem never ran, so the list would still hold
    // the effects from before.
    _player.refreshEffectList();
}

} // namespace kestrin::players
