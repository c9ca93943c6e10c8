#include "kestrin/GameState.h"

#include "kestrin/Layout.h"
#include "kestrin/Tracer.h"
#include "kestrin/bundles/BundleRegister.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/GridRewards.h"
#include "kestrin/maps/Level.h"
#include "kestrin/maps/Map.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
#include "kestrin/quests/AchieveEngine.h"
#include "kestrin/quests/Tutorial.h"
#include "platform/storage/LocalStore.h"

#include <chrono>
#include <stdexcept>

namespace kestrin {

namespace {

bool rootExists = false;

GameState::Clock& clockSource() {
    static GameState::Clock clock;
    return clock;
}

std::int64_t nowMillis() {
    if (const GameState::Clock& clock = clockSource()) {
        return clock();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Blocks the slot for as long as it lives, and lifts the block however the scope is left.
class SaveBlock {
public:
    explicit SaveBlock(bool& flag) : _flag(flag), _before(flag) { _flag = true; }
    ~SaveBlock() { _flag = _before; }
    SaveBlock(const SaveBlock&) = delete;
    SaveBlock& operator=(const SaveBlock&) = delete;

private:
    bool& _flag;
    bool _before;
};

} // namespace

GameState& GameState::instance() {
    static GameState state;
    return state;
}

GameState::GameState() {
    if (rootExists) {
        throw std::logic_error("GameState is singleton, use getInstance");
    }
    rootExists = true;
}

GameState::~GameState() {
    dropModels();
    _world.reset();
    _spareWorld.reset();
    rootExists = false;
}

void GameState::throwNotInitialised(const char* name) {
    throw std::logic_error(std::string("GameState has no ") + name + " before init");
}

void GameState::setClock(Clock clock) { clockSource() = std::move(clock); }

void GameState::init(const std::string& partnerKey) {
    _partnerKey = partnerKey;
    // The slot is read again from the disk; through the connection already open when it is the
    // same slot, which spares the store's checks of a file only this process has written.
    if (_store && _store->name() == saveSlotName()) {
        _store->reload();
    } else {
        _store.reset();
    }
    _lastLoadError.clear();
    buildModels();
    loadSaveGame();
}

void GameState::release() {
    dropModels();
    _stats.reset();
    _random.reset();
    if (_world) {
        _spareWorld = std::move(_world);
    }
    _mode = NONE;
    _inPlay = NOT_INPLAY;
    _academyStep = 0;
    _seed = 0;
    _gridDiamondsVertical = 0;
    _gridDiamondsHorizontal = 0;
    _lastLoadError.clear();
    if (_store) {
        _store->unload();
    }
}

void GameState::dropModels() {
    // The stage and the player hold items whose effects point back at them; dropping the
    // holders before the catalogue keeps every pointer valid while it goes. The world holds
    // no items; it stays for buildModels to reset.
    _layout.reset();
    _shop.reset();
    _player.reset();
    _bundleRegister.reset();
    _itemRegister.reset();
    _tutorial.reset();
    _achieveEngine.reset();
}

void GameState::buildModels() {
    const SaveBlock block(_saveBlocked);
    dropModels();
    // The order matters: each model reads the ones before it through the root.
    _mode = QUEST;
    _inPlay = NOT_INPLAY;
    _stats = std::make_unique<Stats>();
    _achieveEngine = std::make_unique<quests::AchieveEngine>();
    _tutorial = std::make_unique<quests::Tutorial>();
    _gridDiamondsVertical = 0;
    _gridDiamondsHorizontal = 0;
    _academyStep = 0;
    setSeed(0);
    _itemRegister = std::make_unique<items::ItemRegister>();
    _player = std::make_unique<players::Player>();
    _bundleRegister = std::make_unique<bundles::BundleRegister>();
    _shop = std::make_unique<players::Shop>(*_player);
    _layout = std::make_unique<Layout>();
    // A new game's world is a copy of the one the country files give; resetting the world in
    // place keeps its countries, expeditions and stages, so that only the first init builds them.
    if (!_world) {
        _world = std::move(_spareWorld);
    }
    if (_world) {
        _world->init(_partnerKey);
    } else {
        _world = std::make_unique<maps::World>();
    }
}

void GameState::setSeed(std::int32_t seed) {
    if (seed == 0) {
        seed = static_cast<std::int32_t>(nowMillis() % CLOCK_SEED_MODULUS);
        if (seed < 0) {
            seed += CLOCK_SEED_MODULUS;
        }
    }
    _seed = seed;
    // Seeded again in place: whoever holds the generator draws from the new seed.
    if (_random) {
        _random->init(seed);
    } else {
        _random = std::make_unique<Random>(seed);
    }
}

maps::Country* GameState::currentCountry() const { return _world ? _world->currentCountry() : nullptr; }

maps::Expedition* GameState::currentExpedition() const { return _world ? _world->currentExpedition() : nullptr; }

maps::Level* GameState::currentLevel() const { return _world ? _world->currentLevel() : nullptr; }

// --- Academy -------------------------------------------------------------------------------

void GameState::startAcademy() { enterAcademy(ACADEMY_FIRST_STEP); }

void GameState::continueAcademy() { enterAcademy(ACADEMY_SECOND_HALF_STEP); }

void GameState::enterAcademy(std::int32_t step) {
    // The step comes first, so that nothing from here on reaches the save slot.
    _academyStep = step;
    // A stage the load restored belongs to the quest; the academy deals its own.
    _inPlay = NOT_INPLAY;
    player().academyInit();
    player().depot().academyInit();
    world().academyinit();
}

void GameState::incAcademy() {
    if (_academyStep > 0) {
        ++_academyStep;
    }
}

// --- Selecting -----------------------------------------------------------------------------

bool GameState::selectCountry(maps::Country* country) {
    if (country == nullptr || !country->isUnlocked()) {
        return false;
    }
    world().setCurrentCountry(country);
    return true;
}

bool GameState::selectExpedition(maps::Expedition* expedition, std::int32_t difficulty) {
    if (expedition == nullptr || difficulty < maps::Map::DIFF_NORMAL || difficulty > maps::Map::DIFF_EXPERT ||
        difficulty > expedition->unlockedDifficulty()) {
        return false;
    }
    expedition->setCurrentDifficulty(difficulty);
    world().setCurrentExpedition(expedition);
    expedition->reset();
    return true;
}

// --- The life of a stage -------------------------------------------------------------------

bool GameState::clientBeginLevel() {
    if (_inPlay != NOT_INPLAY) {
        // A stage the load restored stands as it was.
        return true;
    }
    if (player().depot().isOverweight()) {
        Tracer::x().tr("* Overweight!");
        return false;
    }
    player().levelReset();
    layout().levelReset();
    maps::Level* level = currentLevel();
    if (level == nullptr) {
        return false;
    }
    const bool dealt = layout().loadLevel(*level);
    _inPlay = INPLAY_MIDLEVEL;
    writeSaveGame();
    return dealt;
}

void GameState::endLevel() {
    stats().display();
    if (_inPlay > NOT_INPLAY) {
        player().depot().recoverItems();
        _inPlay = NOT_INPLAY;
    }
    writeSaveGame();
    player().refreshEffectList();
}

bool GameState::clientLevelCompleted() {
    if (_inPlay != INPLAY_LEVEL_COMPLETE) {
        return false;
    }
    completeLevel();
    return true;
}

void GameState::completeLevel() {
    {
        // The bonus, the stage's end, the achievements and the booking reach the slot in one
        // save: a game closed between two saves would keep the win unbooked with its bonus paid,
        // and the stage could be won again for a second bonus.
        const SaveBlock block(_saveBlocked);
        player().awardBonus(true);
        endLevel();
        _gridDiamondsVertical = 0;
        _gridDiamondsHorizontal = 0;
        maps::Expedition* expedition = currentExpedition();
        if (expedition != nullptr) {
            // Every completed run counts, replays too, as every won stage counts for the stages
            // achievement: the targets reach 2000, far beyond the expeditions the world holds.
            const bool finishesRun = expedition->getCurrentLevel() != nullptr && expedition->atFinalLevel();
            expedition->levelCompleted();
            if (finishesRun) {
                achieveEngine().increment(quests::AchieveEngine::EXPEDITIONS);
            }
        }
    }
    writeSaveGame();
    // The save has paid them already; this covers a booking that saved nothing (the academy).
    payGridDiamonds("Awarding gridDiamonds");
    stats().display();
}

void GameState::clientLevelFailed() {
    player().awardBonus(false);
    if (maps::Expedition* expedition = currentExpedition()) {
        expedition->levelFailed();
    }
    endLevel();
}

void GameState::payGridDiamonds(const char* logText) {
    const std::int32_t vertical = _gridDiamondsVertical;
    const std::int32_t horizontal = _gridDiamondsHorizontal;
    if (vertical == 0 && horizontal == 0) {
        return;
    }
    Tracer::x().tr(std::string(logText) + ": V=" + std::to_string(vertical) + " H=" + std::to_string(horizontal));
    _gridDiamondsVertical = 0;
    _gridDiamondsHorizontal = 0;
    player().purse().incDiamonds(vertical);
    player().purse().incDiamonds(horizontal);
}

std::int32_t GameState::previewCompletedColumn() const {
    const maps::Expedition* expedition = currentExpedition();
    if (expedition == nullptr || expedition->country() == nullptr) {
        return 0;
    }
    if (expedition->currentDifficulty() != maps::Map::DIFF_EXPERT ||
        expedition->completedDifficulty() != maps::Map::DIFF_HARD) {
        return 0;
    }
    maps::Country& country = *expedition->country();
    const auto& expeditions = country.expeditions();
    for (std::size_t i = 0; i < expeditions.size(); ++i) {
        if (expeditions[i].get() == expedition) {
            return country.gridRewards().getRewardVertical(static_cast<std::int32_t>(i)).purse().diamonds();
        }
    }
    return 0;
}

std::int32_t GameState::previewCompletedRow() const {
    const maps::Expedition* expedition = currentExpedition();
    if (expedition == nullptr || expedition->country() == nullptr) {
        return 0;
    }
    const std::int32_t difficulty = expedition->currentDifficulty();
    if (expedition->completedDifficulty() >= difficulty) {
        return 0;
    }
    maps::Country& country = *expedition->country();
    for (const auto& other : country.expeditions()) {
        if (other.get() != expedition && other->completedDifficulty() < difficulty) {
            return 0;
        }
    }
    return country.gridRewards().getRewardHorizontal(difficulty).purse().diamonds();
}

// --- The saved game ------------------------------------------------------------------------

platform::storage::LocalStore& GameState::store() {
    if (!_store) {
        _store = platform::storage::LocalStore::open(saveSlotName());
    }
    return *_store;
}

void GameState::writeSaveGame() {
    if (isAcademy() || _saveBlocked || _mode != QUEST) {
        return;
    }
    // Grid diamonds counted by a booking are paid before its save, so that a game closed right
    // after it still has them.
    payGridDiamonds("Awarding gridDiamonds");

    platform::storage::ByteArray bytes;
    bytes.writeInt(SAVE_VERSION);
    player().writeBytes(bytes);
    world().writeBytes(bytes);
    achieveEngine().writeBytes(bytes);
    tutorial().writeBytes(bytes);
    if (_inPlay > NOT_INPLAY) {
        layout().writeBytes(bytes);
    }

    platform::storage::LocalStore& slot = store();
    slot.setInt(KEY_SAVE_GAME_VERSION, SAVE_VERSION);
    slot.setInt(KEY_IN_PLAY, _inPlay);
    slot.setBytes(KEY_SAVE_GAME_BYTES, std::move(bytes));
    // Committed on the store's writer thread, so that no move waits for the disk. The store
    // keeps the previous commit whole when this one fails, and reports it; the next save tries
    // again.
    if (!slot.flushInBackground()) {
        Tracer::x().tr("saveGame flush failed: " + slot.lastError());
    }
}

void GameState::loadSaveGame() {
    platform::storage::LocalStore& slot = store();
    const auto version = slot.getInt(KEY_SAVE_GAME_VERSION);
    auto bytes = slot.getBytes(KEY_SAVE_GAME_BYTES);
    const bool hasGame = slot.has(KEY_SAVE_GAME_BYTES);
    if (!version || *version != SAVE_VERSION) {
        const std::string stored = version                           ? std::to_string(*version)
                                   : slot.has(KEY_SAVE_GAME_VERSION) ? std::string("a value of another type")
                                                                     : std::string("null");
        const std::string reason =
            "saveGameVersion doesn't match: code=" + std::to_string(SAVE_VERSION) + " so=" + stored;
        Tracer::x().tr(reason);
        if (hasGame) {
            // Another build's game: this one cannot read it, and its first save must not end it.
            _lastLoadError = reason;
            keepUnreadable(reason);
        }
        return;
    }
    if (!hasGame) {
        Tracer::x().tr("saveGameBytes not found!");
        return;
    }
    // A value of another type under a key of the slot is a game this build cannot read, not
    // an empty slot for the first save to overwrite.
    const auto inPlay = slot.getInt(KEY_IN_PLAY);
    const char* mistyped = !bytes                                      ? KEY_SAVE_GAME_BYTES
                           : !inPlay && slot.has(KEY_IN_PLAY)          ? KEY_IN_PLAY
                                                                       : nullptr;
    if (mistyped != nullptr) {
        const std::string reason = std::string(mistyped) + " is stored as a value of another type";
        Tracer::x().tr("saved game cannot be read: " + reason);
        _lastLoadError = reason;
        keepUnreadable(reason);
        return;
    }
    try {
        readSaveGame(*bytes, inPlay.value_or(NOT_INPLAY));
        // Diamonds of grid rewards rebuilt for an old save are paid before any save can
        // record the rebuilt flags without them.
        payGridDiamonds("Backwards compatible diamonds awarded");
        if (_inPlay == INPLAY_LEVEL_COMPLETE) {
            // A win saved but never booked is booked now, without the end-of-stage dialog.
            completeLevel();
        }
    } catch (const std::exception& error) {
        Tracer::x().tr(std::string("saved game cannot be read: ") + error.what());
        _lastLoadError = error.what();
        keepUnreadable(error.what());
        // A read refused before it reached a model (a state or version it does not know) leaves
        // the new game as it was built.
        if (_modelsRead) {
            buildModels();
        }
    }
}

void GameState::readSaveGame(platform::storage::ByteArray& bytes, std::int32_t inPlay) {
    _modelsRead = false;
    if (inPlay < NOT_INPLAY || inPlay > INPLAY_LEVEL_COMPLETE) {
        throw std::runtime_error("unrecognised inPlay:" + std::to_string(inPlay));
    }
    const SaveBlock block(_saveBlocked);
    bytes.readInt(); // the saved game's own version, checked in the store already
    _modelsRead = true;
    _gridDiamondsVertical = 0;
    _gridDiamondsHorizontal = 0;
    player().readBytes(bytes);
    world().readBytes(bytes);
    achieveEngine().readBytes(bytes);
    tutorial().readBytes(bytes);
    itemRegister().doNewScore(player().prestige());
    _inPlay = inPlay;
    if (inPlay > NOT_INPLAY) {
        layout().readBytes(bytes);
    }
    if (bytes.bytesAvailable() > 0) {
        Tracer::x().tr("saved game has " + std::to_string(bytes.bytesAvailable()) + " bytes after its last block");
    }
}

void GameState::keepUnreadable(const std::string& reason) {
    platform::storage::LocalStore& slot = store();
    auto stored = slot.value(KEY_SAVE_GAME_BYTES);
    if (!stored) {
        return;
    }
    int n = 1;
    while (slot.has(KEY_UNREADABLE_BYTES + std::to_string(n))) {
        ++n;
    }
    // Kept as stored, whatever its type, so that a build that can read it finds it whole.
    slot.setValue(KEY_UNREADABLE_BYTES + std::to_string(n), std::move(*stored));
    slot.setString(KEY_UNREADABLE_ERROR + std::to_string(n), reason);
    // Moved, not copied: the next start must not find it again and keep a second copy.
    slot.remove(KEY_SAVE_GAME_BYTES);
    slot.setInt(KEY_IN_PLAY, NOT_INPLAY);
    if (!slot.flush()) {
        Tracer::x().tr("unreadable saved game not kept: " + slot.lastError());
    }
}

bool GameState::clearSaveGame(const std::string& partnerKey) {
    const std::string name = SAVE_SLOT_PREFIX + partnerKey;
    // Through the slot the core holds when it is that one, so that its memory is empty too.
    std::unique_ptr<platform::storage::LocalStore> other;
    platform::storage::LocalStore* slot = _store && _store->name() == name ? _store.get() : nullptr;
    if (!slot) {
        other = platform::storage::LocalStore::open(name);
        slot = other.get();
    }
    if (!slot->clear()) {
        Tracer::x().tr("saved game not cleared: " + slot->lastError());
        return false;
    }
    return true;
}

// --- Debug demonstration -------------------------------------------------------------------

bool GameState::loadQuestDemo(std::int32_t level) {
    if (!isQuestMode()) {
        return false;
    }
    players::Player& p = player();
    p.purse().incGold(DEMO_GOLD);
    p.purse().incDiamonds(DEMO_DIAMONDS);
    while (p.prestige() < level) {
        p.incExperience(p.getExpGoal() - p.experience());
    }
    for (const auto& country : world().countries()) {
        country->setPurchased(true);
        country->setCompletedDifficulty(maps::Map::DIFF_EXPERT);
        for (const auto& expedition : country->expeditions()) {
            expedition->setPurchased(true);
            expedition->setCompletedDifficulty(maps::Map::DIFF_EXPERT);
            for (const auto& stage : expedition->levels()) {
                stage->setPurchased(true);
                stage->setCompletedDifficulty(maps::Map::DIFF_EXPERT);
            }
        }
    }
    return true;
}

} // namespace kestrin
