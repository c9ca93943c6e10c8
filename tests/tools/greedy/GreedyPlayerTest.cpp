// The greedy player's choice of the next expedition: the lowest difficulty still to be
// completed anywhere, and the replay of the current expedition only once nothing is left.
#include "greedy/GreedyPlayer.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Move.h"
#include "kestrin/TestStore.h"
#include "kestrin/cards/Card.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Purse.h"
#include "kestrin/players/Tableau.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Map.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

using kestrin::GameState;
using kestrin::maps::Map;

TEST(GreedyPlayerTest, ChoosesTheLowestDifficultyLeftAndReplaysOnlyWhenNothingIs) {
    struct Case {
        const char* name;
        std::array<std::int32_t, 4> completed; // Athens, Olympia, Delphi, Mt. Olympus
        const char* current;
        const char* expedition;
        std::int32_t difficulty;
        bool progress;
    };
    const Case cases[] = {
        // The replay of Athens, done at Expert, once stood against Olympia's Expert for good.
        {"a later expedition's Expert after the current one's", {3, 2, 2, 2}, "Athens", "Olympia", 3, true},
        {"Normal before Hard", {1, 1, 0, 0}, "Olympia", "Delphi", 1, true},
        {"the first of equals in world order", {2, 1, 1, 1}, "Delphi", "Olympia", 2, true},
        {"every difficulty completed", {3, 3, 3, 3}, "Delphi", "Delphi", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kestrin::testing::TestStore::clear(std::string(GameState::SAVE_SLOT_PREFIX));
        GameState& game = GameState::instance();
        game.init("");
        // No diamonds: no other country is bought, so Greece is all there is to play.
        game.player().purse().setDiamonds(0);
        kestrin::maps::Country& greece = *game.world().getCountry("Greece");
        greece.setPurchased(true);
        for (std::size_t i = 0; i < c.completed.size(); ++i) {
            greece.expeditions()[i]->setCompletedDifficulty(c.completed[i]);
        }
        greece.setCompletedDifficulty(*std::min_element(c.completed.begin(), c.completed.end()));
        game.world().setCurrentExpedition(game.world().getExpedition(c.current));

        greedy::GreedyPlayer player;
        EXPECT_EQ(player.chooseExpedition(), c.progress);
        ASSERT_NE(game.currentExpedition(), nullptr);
        EXPECT_EQ(game.currentExpedition()->name(), c.expedition);
        EXPECT_EQ(game.currentExpedition()->currentDifficulty(), c.difficulty);
        EXPECT_EQ(game.currentExpedition()->levelIndex(), 0);
    }
}

// A driver that plays through the screens asks what the player would do and does it by taps:
// the answers must be what the player then does itself.
TEST(GreedyPlayerTest, WhatItWouldDoNextIsWhatItDoes) {
    kestrin::testing::TestStore::clear(std::string(GameState::SAVE_SLOT_PREFIX));
    GameState& game = GameState::instance();
    game.init("");
    game.setSeed(7);
    game.player().purse().setGold(5000);
    game.player().depot().clearItemSlots();
    greedy::GreedyPlayer player;
    const auto* country = greedy::GreedyPlayer::nextCountry();
    ASSERT_NE(country, nullptr) << "the new player's diamonds buy Greece";
    EXPECT_EQ(country->name(), "Greece");
    player.chooseExpedition();
    EXPECT_TRUE(game.world().getCountry("Greece")->purchased());
    EXPECT_EQ(greedy::GreedyPlayer::nextCountry(), nullptr);

    const std::string first = greedy::GreedyPlayer::nextPurchase();
    ASSERT_FALSE(first.empty());
    player.shopAndPack();
    EXPECT_EQ(game.player().depot().getEquippedCount(first), 1);
    EXPECT_TRUE(greedy::GreedyPlayer::nextPurchase().empty()) << "it stops where the prediction does";
    player.beginStage();
    EXPECT_TRUE(greedy::GreedyPlayer::nextUnpack().empty());

    int moves = 0;
    for (; moves < 300 && game.inPlay() == GameState::INPLAY_MIDLEVEL; ++moves) {
        const auto next = greedy::GreedyPlayer::nextMove();
        const std::int32_t location = next && next->card() ? next->card()->getLocation() : -1;
        const auto step = player.playOneMove();
        if (!next) {
            EXPECT_EQ(step, greedy::GreedyPlayer::Step::STUCK);
            break;
        }
        switch (next->type()) {
        case kestrin::Move::NORMAL:
            EXPECT_EQ(step, greedy::GreedyPlayer::Step::CARD);
            EXPECT_EQ(game.layout().tableau().lookupCard(location), nullptr)
                << "the predicted card left the board";
            break;
        case kestrin::Move::STOCK:
            EXPECT_EQ(step, greedy::GreedyPlayer::Step::DRAW);
            break;
        default:
            EXPECT_NE(step, greedy::GreedyPlayer::Step::CARD) << "an effect, or the draw after a refused one";
        }
    }
    EXPECT_GT(moves, 10);
}
