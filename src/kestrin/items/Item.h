#pragma once

#include "kestrin/effects/Effect.h"
#include "kestrin/players/Purse.h"
#include "platform/storage/ByteArray.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::items {

class Item;
using ItemPtr = std::shared_ptr<Item>;

// One grade of an item of the catalogue, or a copy of one that the player owns. Items are held
// by shared pointer: a packed item is at once in its crate, in the player's packed items and,
// once found, in the stage's found items. Its effects point back at it.
class Item {
public:
    static constexpr std::int32_t OBSOLETE_NEVER = 999;
    static constexpr std::int32_t TREASURE = 99;
    static constexpr std::int32_t NO_SLOT = -1;
    static constexpr const char* EMPTY_NAME = "empty";

    Item();
    // A copy for the player: a new uniqueID, no slot, fresh effects all HIDDEN.
    explicit Item(const Item& other);
    Item& operator=(const Item&) = delete;
    ~Item();

    // Fills one grade (0 for a one-grade entry) from an entry of the item file.
    void initFromJSON(const nlohmann::json& entry, std::int32_t grade);
    void convertToLightweight();
    // Appends one effect made from its code: a third character "!" makes it instant.
    effects::EffectPtr createEffect(std::string_view code, std::int32_t strength);
    void generateDisplayName();
    static std::string generateRomanNumeral(std::int32_t n);

    const std::string& name() const { return _name; }
    const std::string& displayName() const { return _displayName; }
    std::int32_t grade() const { return _grade; }
    const std::vector<effects::EffectPtr>& effects() const { return _effects; }
    std::int32_t weight() const { return _weight; }
    const players::Purse& cost() const { return _cost; }
    bool durable() const { return _durable; }
    std::int32_t requirement() const { return _requirement; }
    const std::string& description() const { return _description; }
    bool lightweight() const { return _lightweight; }
    const std::string& imageTexture() const { return _imageTexture; }
    std::int32_t obsoleteAt() const { return _obsoleteAt; }
    std::int32_t newScore() const { return _newScore; }
    void setNewScore(std::int32_t newScore) { _newScore = newScore; }
    std::int32_t slotIndex() const { return _slotIndex; }
    void setSlotIndex(std::int32_t slotIndex) { _slotIndex = slotIndex; }
    std::int32_t uniqueID() const { return _uniqueID; }

    // Against the current player's level.
    bool unlocked() const;
    bool isObsolete() const;
    bool isTreasure() const { return _slotIndex == TREASURE; }
    // The numeric price key by which screens sort.
    std::int64_t sortCost() const { return std::int64_t{_cost.diamonds()} * 1000000 + _cost.gold(); }

    // Catalogue order: requirement, then cost in Purse order, then name.
    static bool orderRequirementThenCostThenName(const Item& a, const Item& b);

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    // Reads one item block, or "empty" (none). The item is a fresh catalogue copy carrying the
    // stored slot and statuses; with pushEffects its effects join the player's effect list.
    // A name the catalogue lacks raises, after the whole block has been read.
    static ItemPtr byteReader(platform::storage::ByteArray& bytes, bool pushEffects);
    // Writes the block of an item, or "empty" for none.
    static void writeItemOrEmpty(platform::storage::ByteArray& bytes, const Item* item);

private:
    static std::int32_t nextUniqueID();
    void fillDescription(const std::string& text);

    static inline std::int32_t _uniqueCounter = 1;

    std::string _name;
    std::string _displayName;
    std::int32_t _grade = 0;
    std::vector<effects::EffectPtr> _effects;
    std::int32_t _weight = 0;
    players::Purse _cost;
    bool _durable = false;
    std::int32_t _requirement = 0;
    std::string _description;
    bool _lightweight = false;
    std::string _imageTexture;
    std::int32_t _obsoleteAt = OBSOLETE_NEVER;
    std::int32_t _newScore = 0;
    std::int32_t _slotIndex = NO_SLOT;
    std::int32_t _uniqueID;
};

} // namespace kestrin::items
