#pragma once

#include "kestrin/Random.h"
#include "kestrin/Stats.h"
#include "platform/storage/ByteArray.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::storage {
class LocalStore;
}
namespace kestrin::items {
class ItemRegister;
}
namespace kestrin::players {
class Player;
class Shop;
} // namespace kestrin::players
namespace kestrin::maps {
class World;
class Country;
class Expedition;
class Level;
} // namespace kestrin::maps
namespace kestrin::bundles {
class BundleRegister;
}
namespace kestrin::quests {
class AchieveEngine;
class Tutorial;
} // namespace kestrin::quests

namespace kestrin {

class Layout;

// The single root of the game core. It owns every model, runs the life of a stage, counts the
// academy's steps, pays the map's grid diamonds and writes and reads the saved game. The models
// reach each other through it; it knows nothing of the app.
class GameState {
public:
    static constexpr std::int32_t NONE = 0;
    static constexpr std::int32_t QUEST = 2;

    static constexpr std::int32_t NOT_INPLAY = 0;
    static constexpr std::int32_t INPLAY_MIDLEVEL = 1;
    static constexpr std::int32_t INPLAY_LEVEL_COMPLETE = 2;

    static constexpr std::int32_t SAVE_VERSION = 1;
    static constexpr const char* SAVE_SLOT_PREFIX = "velloran_";
    static constexpr const char* KEY_SAVE_GAME_VERSION = "saveGameVersion";
    static constexpr const char* KEY_IN_PLAY = "inPlay";
    static constexpr const char* KEY_SAVE_GAME_BYTES = "saveGameBytes";
    // A saved game that cannot be read moves to the first free key of this prefix plus a
    // number from 1, with the reason beside it, where no later save overwrites it.
    static constexpr const char* KEY_UNREADABLE_BYTES = "unreadableSaveGameBytes_";
    static constexpr const char* KEY_UNREADABLE_ERROR = "unreadableSaveGameError_";

    static constexpr std::int32_t ACADEMY_FIRST_STEP = 1;
    static constexpr std::int32_t ACADEMY_SECOND_HALF_STEP = 101;

    static constexpr std::int32_t DEMO_GOLD = 500000;
    static constexpr std::int32_t DEMO_DIAMONDS = 2500;

    // Milliseconds since the Unix epoch; seeds are taken from it.
    using Clock = std::function<std::int64_t()>;

    static GameState& instance();

    // There is exactly one root: constructing another raises.
    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Builds every model afresh for the partner key, then loads the saved game of that key.
    void init(const std::string& partnerKey);
    // Ends the game: every model goes, and what the save slot held in memory (its connection
    // stays open for the next init, and saves already asked for still reach the disk). Every
    // model then raises, there is no current stage and nothing is saved, until the next init
    // builds them again. The app calls it at its end, once nothing it shows reads the core;
    // a fuzzer calls it after each input, so that an input frees all that it allocated.
    void release();
    // 0 takes a seed from the clock (below 10000); any other value is the seed.
    void setSeed(std::int32_t seed);
    // Tests and the headless driver fix the clock so that a run can be repeated; an empty
    // function restores the system clock.
    static void setClock(Clock clock);

    bool isQuestMode() const { return _mode == QUEST; }
    bool isAcademy() const { return _academyStep > 0; }
    // Enter the academy from its first or its second half, on a game that init has just loaded.
    void startAcademy();
    void continueAcademy();
    void incAcademy();

    bool selectCountry(maps::Country* country);
    bool selectExpedition(maps::Expedition* expedition, std::int32_t difficulty);
    // Deals the current stage, or resumes the one the load restored.
    bool clientBeginLevel();
    // Books a won stage: false, changing nothing, unless a win is waiting to be booked.
    bool clientLevelCompleted();
    // Ends the stage and the expedition run without reward.
    void clientLevelFailed();
    std::int32_t previewCompletedColumn() const;
    std::int32_t previewCompletedRow() const;

    // Writes the whole game to the save slot; nothing during the academy.
    void writeSaveGame();
    // Reads the save slot (init does it). A slot that cannot be read is kept under another key
    // and the new game stands.
    void loadSaveGame();
    // Empties the save slot of the partner key on the disk at once (the debug build's progress
    // reset), after every save asked for before it; the next init finds a new game. False,
    // with the store's report, when the disk keeps the old contents.
    bool clearSaveGame(const std::string& partnerKey);
    // The debug build's demonstration start: riches, a high level and the whole world completed.
    bool loadQuestDemo(std::int32_t level);

    const std::string& partnerKey() const { return _partnerKey; }
    // The save slot as this game last read or wrote it; none before the first init.
    const platform::storage::LocalStore* saveSlot() const { return _store.get(); }
    std::string saveSlotName() const { return SAVE_SLOT_PREFIX + _partnerKey; }
    std::int32_t mode() const { return _mode; }
    std::int32_t inPlay() const { return _inPlay; }
    void setInPlay(std::int32_t inPlay) { _inPlay = inPlay; }
    std::int32_t seed() const { return _seed; }
    std::int32_t academyStep() const { return _academyStep; }
    std::int32_t gridDiamondsVertical() const { return _gridDiamondsVertical; }
    void setGridDiamondsVertical(std::int32_t n) { _gridDiamondsVertical = n; }
    std::int32_t gridDiamondsHorizontal() const { return _gridDiamondsHorizontal; }
    void setGridDiamondsHorizontal(std::int32_t n) { _gridDiamondsHorizontal = n; }
    // Why the last load fell back to a new game; empty when it did not.
    const std::string& lastLoadError() const { return _lastLoadError; }

    // The models; each raises before the first init.
    quests::AchieveEngine& achieveEngine() { return need(_achieveEngine, "achieveEngine"); }
    quests::Tutorial& tutorial() { return need(_tutorial, "tutorial"); }
    players::Player& player() { return need(_player, "player"); }
    items::ItemRegister& itemRegister() { return need(_itemRegister, "itemRegister"); }
    maps::World& world() { return need(_world, "world"); }
    players::Shop& shop() { return need(_shop, "shop"); }
    Layout& layout() { return need(_layout, "layout"); }
    Random& random() { return need(_random, "random"); }
    Stats& stats() { return need(_stats, "stats"); }
    bundles::BundleRegister& bundleRegister() { return need(_bundleRegister, "bundleRegister"); }

    maps::Country* currentCountry() const;
    maps::Expedition* currentExpedition() const;
    // The current expedition's current stage, or none.
    maps::Level* currentLevel() const;

private:
    static constexpr std::int32_t CLOCK_SEED_MODULUS = 10000;

    template <typename T>
    static T& need(const std::unique_ptr<T>& model, const char* name) {
        if (!model) {
            throwNotInitialised(name);
        }
        return *model;
    }
    [[noreturn]] static void throwNotInitialised(const char* name);

    void dropModels();
    void buildModels();
    void enterAcademy(std::int32_t step);
    // Reads the blocks of the slot into the models that init built; raises when it cannot.
    void readSaveGame(platform::storage::ByteArray& bytes, std::int32_t inPlay);
    // Moves whatever the slot holds as its saved game to the next unreadable key.
    void keepUnreadable(const std::string& reason);
    // Both stage endings share this tail: items back, out of play, saved, effects rebuilt.
    void endLevel();
    void completeLevel();
    // Adds the grid diamonds counted so far to the purse, so that the save that follows holds them.
    void payGridDiamonds(const char* logText);
    platform::storage::LocalStore& store();

    std::string _partnerKey;
    std::unique_ptr<quests::AchieveEngine> _achieveEngine;
    std::unique_ptr<quests::Tutorial> _tutorial;
    std::int32_t _mode = NONE;
    std::unique_ptr<players::Player> _player;
    std::unique_ptr<items::ItemRegister> _itemRegister;
    std::unique_ptr<maps::World> _world;
    // A released game's world, kept for the next init to reset in place instead of building
    // every country, expedition and stage again; no accessor reaches it.
    std::unique_ptr<maps::World> _spareWorld;
    std::unique_ptr<players::Shop> _shop;
    std::unique_ptr<Layout> _layout;
    std::int32_t _seed = 0;
    std::unique_ptr<Random> _random;
    std::int32_t _inPlay = NOT_INPLAY;
    std::unique_ptr<Stats> _stats;
    std::int32_t _gridDiamondsVertical = 0;
    std::int32_t _gridDiamondsHorizontal = 0;
    std::unique_ptr<bundles::BundleRegister> _bundleRegister;
    std::int32_t _academyStep = 0;

    std::unique_ptr<platform::storage::LocalStore> _store;
    std::string _lastLoadError;
    // While models are built or read, nothing may reach the slot: a half-built game written
    // there would replace the saved one.
    bool _saveBlocked = false;
    // Whether the load has begun to read the saved blocks into the models, which a refused
    // read then leaves to be built again.
    bool _modelsRead = false;
};

} // namespace kestrin
