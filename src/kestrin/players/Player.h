#pragma once

#include "kestrin/effects/Effect.h"
#include "kestrin/items/Item.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Purse.h"
#include "platform/storage/ByteArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::players {

// The player profile of the quest: level and experience, the streak of the stage in play with
// its bonus, the purse, the crate slots and the home store, and the effects of the items in play.
class Player {
public:
    static constexpr std::int32_t AFFORD_OK = 0;
    static constexpr std::int32_t NEED_GOLD = -1;
    static constexpr std::int32_t NEED_DIAMONDS = -2;
    static constexpr std::int32_t SAVE_VERSION = 4;

    static constexpr const char* FIRST_ITEM = "Rulebook_0";
    static constexpr std::int32_t ACADEMY_GOLD = 1350;
    static constexpr std::int32_t ACADEMY_DIAMONDS = 1;
    static constexpr std::int32_t ACADEMY_LEVEL = 10;

    // A new player, owning one crate slot that holds the first item. Nothing is saved: the
    // root builds the player before it reads the saved game, which must not be overwritten.
    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    std::vector<effects::EffectPtr>& effectList() { return _effectList; }
    const std::vector<effects::EffectPtr>& effectList() const { return _effectList; }
    void setEffectList(std::vector<effects::EffectPtr> list) { _effectList = std::move(list); }
    std::int32_t streak() const { return _streak; }
    void setStreak(std::int32_t streak) { _streak = streak; }
    std::int32_t bonus() const { return _bonus; }
    std::int32_t runningStreakTotal() const { return _runningStreakTotal; }
    void setRunningStreakTotal(std::int32_t total) { _runningStreakTotal = total; }
    Purse& purse() { return _purse; }
    const Purse& purse() const { return _purse; }
    Depot& depot() { return *_depot; }
    const Depot& depot() const { return *_depot; }
    Home& home() { return *_home; }
    const Home& home() const { return *_home; }
    std::int32_t prestige() const { return _prestige; }
    // Sets the level without the rewards of level-ups; tests use it to stage a player.
    void setPrestige(std::int32_t prestige) { _prestige = prestige; }
    std::int32_t experience() const { return _experience; }
    std::vector<items::ItemPtr>& packedItems() { return _packedItems; }
    const std::vector<items::ItemPtr>& packedItems() const { return _packedItems; }
    void setPackedItems(std::vector<items::ItemPtr> items) { _packedItems = std::move(items); }

    // The first shortfall, diamonds before gold.
    std::int32_t canAfford(const Purse& cost) const;
    // One more board play: from the second in a row the bonus grows by (streak - 1) × the
    // current expedition's multiplier.
    void doStreak();
    void undoStreak();
    // On success pays the bonus as gold and as experience; in any case bonus and streak end at 0.
    void awardBonus(bool success);
    // Adds experience with level-ups: the level reached, or 0 when no level was gained.
    std::int32_t incExperience(std::int32_t points);
    std::int32_t getExpGoal() const;
    static std::int32_t expGoal(std::int32_t level);
    bool newCrateThisLevel() const;
    // Moves one item of that name from home into a slot, saving: none, with the home as it was,
    // when there is no such item or the slot is taken or none is free.
    items::ItemPtr packItem(std::string_view name, std::int32_t slot = 99);
    bool unpackItem(std::int32_t uniqueID);
    bool ownsItem(std::string_view name) const;
    // The effects of the items in the slots, in slot order, all hidden.
    void refreshEffectList();
    void levelReset();
    void academyInit();
    void init();

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    void readBytes(platform::storage::ByteArray& bytes);

private:
    void levelUp();
    static std::int32_t streakMultiplier();

    std::vector<effects::EffectPtr> _effectList;
    std::int32_t _streak = 0;
    std::int32_t _bonus = 0;
    std::int32_t _runningStreakTotal = 0;
    Purse _purse;
    std::unique_ptr<Depot> _depot;
    std::unique_ptr<Home> _home;
    std::int32_t _prestige = 1;
    std::int32_t _experience = 0;
    std::vector<items::ItemPtr> _packedItems;
};

} // namespace kestrin::players
