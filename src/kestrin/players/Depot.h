#pragma once

#include "kestrin/items/Item.h"
#include "platform/storage/ByteArray.h"

#include <cstdint>
#include <vector>

namespace kestrin::players {

class Player;

// The crate slots packed for the next stage. Weight may exceed the limit between stages: only
// the start of a stage refuses an overweight depot. During a stage every slot is empty, since
// the deal moves the packed items into crates among the cards.
class Depot {
public:
    static constexpr std::int32_t SAVE_VERSION = 1;
    static constexpr std::int32_t CRATES_LIMIT = 10;
    // Asks addItem for the item's own slot, else the first empty one.
    static constexpr std::int32_t BEST_SLOT = 99;
    static constexpr std::int32_t NO_SLOT = -1;

    // The depot rebuilds the effect list of the player that owns it, never the root's: while the
    // first player is built the root has none yet.
    explicit Depot(Player& player);

    std::int32_t numCrates() const { return static_cast<std::int32_t>(_itemSlots.size()); }
    // One entry per owned slot, none for an empty one.
    const std::vector<items::ItemPtr>& itemSlots() const { return _itemSlots; }
    std::int32_t totalWeight() const { return _totalWeight; }
    std::int32_t maxWeight() const { return _maxWeight; }
    std::int32_t maxCrates() const { return _maxCrates; }

    bool isOverweight() const { return _totalWeight > _maxWeight; }
    bool incNumCrates();
    bool incMaxCrates();
    bool incMaxWeight(std::int32_t n);
    std::int32_t getNumEmptyCrates() const;
    std::vector<items::ItemPtr> getAllItems() const;
    std::int32_t getFirstEmptySlot() const;
    std::int32_t getBestSlot(const items::Item& item) const;
    // Whether addItem would place the item in that slot (BEST_SLOT allowed).
    bool canPlace(const items::Item& item, std::int32_t slot = BEST_SLOT) const;
    // Places the item in an empty owned slot; no weight test. The effect list is rebuilt
    // whether it was placed or not, unless no slot was free at all.
    bool addItem(const items::ItemPtr& item, std::int32_t slot = BEST_SLOT);
    // Empties the item's slot and sends it home; false when no slot holds it.
    bool unpackItem(const items::ItemPtr& item);
    // An effect of the item was used in play: a consumable leaves its slot, a durable stays.
    void useItem(const items::Item* item);
    void useItem(const items::ItemPtr& item) { useItem(item.get()); }
    // Takes back the items that survive the stage in play.
    void recoverItems();
    // Each survivor back into its own slot, else the first free one, else home; chest items home.
    void recoverItems(const std::vector<items::ItemPtr>& survivors);
    std::int32_t getEquippedCount(const items::Item& item) const;
    std::int32_t getEquippedCount(const std::string& name) const;
    items::ItemPtr findItem(std::int32_t uniqueID) const;
    void clearItemSlots();
    void init();
    void academyInit();

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    void readBytes(platform::storage::ByteArray& bytes);

private:
    bool isFreeSlot(std::int32_t slot) const;

    Player& _player;
    std::vector<items::ItemPtr> _itemSlots;
    std::int32_t _totalWeight = 0;
    std::int32_t _maxWeight = 1;
    std::int32_t _maxCrates = 1;
};

} // namespace kestrin::players
