#pragma once

#include "kestrin/Random.h"
#include "kestrin/Stats.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kestrin::items {
class ItemRegister;
}
namespace kestrin::players {
class Player;
}
namespace kestrin::maps {
class World;
class Country;
class Expedition;
class Level;
} // namespace kestrin::maps

namespace kestrin {

class Layout;

// The single root of the game core, through which its models reach each other. It holds so far
// the models that the cards, the board and the stock rely on; the rest of the game joins here.
class GameState {
public:
    static GameState& instance();

    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    ~GameState();

    // Rebuilds every model from scratch for the partner key, with a generator seeded by the clock.
    void init(const std::string& partnerKey);
    // 0 takes a seed from the clock (below 10000); any other value is the seed. Makes a new generator.
    void setSeed(std::int32_t seed);

    const std::string& partnerKey() const { return _partnerKey; }
    std::int32_t seed() const { return _seed; }
    Random& random() { return *_random; }
    Stats& stats() { return *_stats; }
    items::ItemRegister& itemRegister() { return *_itemRegister; }
    players::Player& player() { return *_player; }
    Layout& layout() { return *_layout; }
    maps::World& world() { return *_world; }

    maps::Country* currentCountry() const;
    maps::Expedition* currentExpedition() const;
    // The current expedition's current stage, or none.
    maps::Level* currentLevel() const;

    std::int32_t academyStep() const { return _academyStep; }
    bool isAcademy() const { return _academyStep > 0; }
    static constexpr std::int32_t ACADEMY_FIRST_STEP = 1;
    static constexpr std::int32_t ACADEMY_SECOND_HALF_STEP = 101;
    void startAcademy() { _academyStep = ACADEMY_FIRST_STEP; }
    void continueAcademy() { _academyStep = ACADEMY_SECOND_HALF_STEP; }
    // One academy step forward; nothing outside the academy.
    void incAcademy();

private:
    static constexpr std::int32_t CLOCK_SEED_MODULUS = 10000;

    GameState();

    std::string _partnerKey;
    std::unique_ptr<Stats> _stats;
    std::int32_t _seed = 0;
    std::unique_ptr<Random> _random;
    std::unique_ptr<items::ItemRegister> _itemRegister;
    std::unique_ptr<players::Player> _player;
    std::unique_ptr<Layout> _layout;
    std::unique_ptr<maps::World> _world;
    std::int32_t _academyStep = 0;
};

} // namespace kestrin
