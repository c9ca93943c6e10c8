#include "kestrin/GameState.h"

#include "kestrin/Layout.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"

#include <chrono>

namespace kestrin {

GameState& GameState::instance() {
    static GameState state;
    return state;
}

GameState::GameState() { init(""); }

GameState::~GameState() = default;

void GameState::init(const std::string& partnerKey) {
    _partnerKey = partnerKey;
    _stats = std::make_unique<Stats>();
    _academyStep = 0;
    setSeed(0);
    // The player is dropped first: its items hold effects that point back at catalogue copies.
    _player.reset();
    _itemRegister = std::make_unique<items::ItemRegister>();
    _player = std::make_unique<players::Player>();
    _layout = std::make_unique<Layout>();
    _world = std::make_unique<maps::World>();
}

void GameState::setSeed(std::int32_t seed) {
    if (seed == 0) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        seed = static_cast<std::int32_t>(ms % CLOCK_SEED_MODULUS);
    }
    _seed = seed;
    _random = std::make_unique<Random>(seed);
}

maps::Country* GameState::currentCountry() const { return _world->currentCountry(); }

maps::Expedition* GameState::currentExpedition() const { return _world->currentExpedition(); }

maps::Level* GameState::currentLevel() const { return _world->currentLevel(); }

void GameState::incAcademy() {
    if (_academyStep > 0) {
        ++_academyStep;
    }
}

} // namespace kestrin
