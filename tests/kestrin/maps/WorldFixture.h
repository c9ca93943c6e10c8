#pragma once

#include "kestrin/GameState.h"
#include "kestrin/Params.h"
#include "kestrin/TestStore.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrin::testing {

// A freshly started game core whose world is the shipped quest world.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override { start(""); }

    // A first run: init loads the saved game of the key, and there must be none.
    void start(const std::string& partnerKey) {
        TestStore::clear(GameState::SAVE_SLOT_PREFIX + partnerKey);
        GameState::instance().init(partnerKey);
        GameState::instance().setSeed(4321);
    }

    GameState& game() { return GameState::instance(); }
    maps::World& world() { return game().world(); }
    players::Player& player() { return game().player(); }

    maps::Country& country(const std::string& name) {
        maps::Country* found = world().getCountry(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    maps::Expedition& expedition(const std::string& name) {
        maps::Expedition* found = world().getExpedition(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Plays a whole run of the expedition at the difficulty, every stage won, with the given
    // streak total counted over the run.
    void winRun(maps::Expedition& e, std::int32_t difficulty, std::int32_t streakTotal = 0) {
        e.setCurrentDifficulty(difficulty);
        world().setCurrentExpedition(&e);
        e.reset();
        player().setRunningStreakTotal(streakTotal);
        while (e.levelCompleted() != nullptr) {
        }
    }

    // The booking's own save pays the grid diamonds into the purse; the diamonds gained since
    // the marks, less those of the level-ups in between, are the grid's.
    struct PurseMark {
        std::int32_t diamonds;
        std::int32_t prestige;
    };
    PurseMark mark() { return {player().purse().diamonds(), player().prestige()}; }
    std::int32_t gridDiamondsSince(const PurseMark& before) {
        return player().purse().diamonds() - before.diamonds -
               (player().prestige() - before.prestige) * Params::LEVEL_UP_DIAMONDS;
    }

    // Every point of experience ever gained: the goals of the levels passed and the rest.
    std::int64_t totalExperience() {
        std::int64_t total = player().experience();
        for (std::int32_t level = 1; level < player().prestige(); ++level) {
            total += players::Player::expGoal(level);
        }
        return total;
    }
};

} // namespace kestrin::testing
