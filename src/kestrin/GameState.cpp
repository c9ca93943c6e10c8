#include "kestrin/GameState.h"

#include "kestrin/Layout.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
#include "kestrin/quests/AchieveEngine.h"
#include "kestrin/quests/Tutorial.h"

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
    rootExists = false;
}

void GameState::throwNotInitialised(const char* name) {
    throw std::logic_error(std::string("GameState has no ") + name + " before init");
}

void GameState::setClock(Clock clock) { clockSource() = std::move(clock); }

void GameState::init(const std::string& partnerKey) {
    _partnerKey = partnerKey;
    buildModels();
}

void GameState::dropModels() {
    // The stage and the player hold items whose effects point back at them; dropping the
    // holders before the catalogue keeps every pointer valid while it goes.
    _layout.reset();
    _shop.reset();
    _player.reset();
    _world.reset();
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
    _shop = std::make_unique<players::Shop>(*_player);
    _layout = std::make_unique<Layout>();
    _world = std::make_unique<maps::World>();
}

void GameState::setSeed(std::int32_t seed) {
    if (seed == 0) {
        seed = static_cast<std::int32_t>(nowMillis() % CLOCK_SEED_MODULUS);
        if (seed < 0) {
            seed += CLOCK_SEED_MODULUS;
        }
    }
    _seed = seed;
    _random = std::make_unique<Random>(seed);
}

maps::Country* GameState::currentCountry() const { return _world ? _world->currentCountry() : nullptr; }

maps::Expedition* GameState::currentExpedition() const { return _world ? _world->currentExpedition() : nullptr; }

maps::Level* GameState::currentLevel() const { return _world ? _world->currentLevel() : nullptr; }

void GameState::startAcademy() { enterAcademy(ACADEMY_FIRST_STEP); }

void GameState::continueAcademy() { enterAcademy(ACADEMY_SECOND_HALF_STEP); }

void GameState::enterAcademy(std::int32_t step) {
    // The step comes first, so that nothing from here on reaches the save slot.
    _academyStep = step;
    // A stage the load restored belongs to the quest; the academy deals its own.
    _inPlay = NOT_INPLAY;
    player().academyInit();
    player().depot().academyInit();
}

void GameState::incAcademy() {
    if (_academyStep > 0) {
        ++_academyStep;
    }
}

void GameState::writeSaveGame() {
    if (isAcademy() || _saveBlocked || _mode != QUEST) {
        return;
    }
}

} // namespace kestrin
