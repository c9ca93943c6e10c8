#pragma once

#include "kestrin/GameState.h"
#include "kestrin/TestStore.h"
#include "kestrin/Layout.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kestrin::testing {

// A freshly built game core with a fixed seed and one country, expedition and stage in focus,
// so that draws and the models the cards reach through the root are known.
class GameFixture : public ::testing::Test {
protected:
    static constexpr std::int32_t SEED = 1234;

    void SetUp() override {
        // A first run: init loads the saved game, and there must be none.
        TestStore::clear(GameState::SAVE_SLOT_PREFIX);
        GameState::instance().init("");
        GameState::instance().setSeed(SEED);
        // As in a stage that has been dealt: the deal moved the new player's packed item out of
        // its crate slot and emptied the effect list.
        player().depot().clearItemSlots();
        player().effectList().clear();
        setStage(1, 0, 0);
    }

    GameState& game() { return GameState::instance(); }
    players::Player& player() { return game().player(); }

    // Puts a new country in focus, with found fragments, an expedition of the given requirement
    // and a current stage with extra jokers.
    void setStage(std::int32_t requirement, std::int32_t extraJokers, std::int32_t foundFragments) {
        auto& world = game().world();
        auto* country = world.addCountry(std::make_unique<maps::Country>("Testland"));
        country->setFoundFragments(foundFragments);
        auto* expedition =
            country->addExpedition(std::make_unique<maps::Expedition>("Test Run", country, requirement));
        expedition->addLevel(
            std::make_unique<maps::Level>("Test 1", expedition, std::vector<std::int32_t>{101}, extraJokers));
        expedition->reset();
        world.setCurrentExpedition(expedition);
    }

    void setPrestige(std::int32_t level) { player().setPrestige(level); }

    // Owns `owned` crate slots in all.
    void ownCrates(std::int32_t owned) {
        auto& depot = player().depot();
        while (depot.numCrates() < owned) {
            depot.incMaxCrates();
            depot.incNumCrates();
        }
    }

    items::ItemPtr catalogueCopy(const char* name) {
        auto item = game().itemRegister().cloneItem(name);
        EXPECT_TRUE(item) << name;
        return item;
    }
};

} // namespace kestrin::testing
