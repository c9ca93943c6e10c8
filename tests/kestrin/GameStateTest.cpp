#include "kestrin/GameFixture.h"

#include "kestrin/GameState.h"
#include "kestrin/players/Depot.h"
#include "kestrin/Layout.h"
#include "kestrin/Pack.h"
#include "kestrin/cards/SupplyCrate.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kestrin {
namespace {

class GameStateTest : public testing::GameFixture {
protected:
    void TearDown() override { GameState::setClock({}); }
};

TEST_F(GameStateTest, ThereIsOnlyOneRoot) {
    try {
        GameState second;
        FAIL() << "a second root was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "GameState is singleton, use getInstance");
    }
    EXPECT_TRUE(game().isQuestMode());
}

TEST_F(GameStateTest, ClockSeedsStayBelowTenThousandAndOthersAreKept) {
    const std::int64_t clocks[] = {0, 9999, 10000, 1766849748123, 1766849759999};
    for (const std::int64_t ms : clocks) {
        GameState::setClock([ms] { return ms; });
        game().setSeed(0);
        EXPECT_EQ(game().seed(), static_cast<std::int32_t>(ms % 10000)) << ms;
        EXPECT_EQ(game().random().seed(), game().seed());
    }
    GameState::setClock({});
    for (int i = 0; i < 20; ++i) {
        game().setSeed(0);
        EXPECT_GE(game().seed(), 0);
        EXPECT_LT(game().seed(), 10000);
    }
    game().setSeed(1234);
    EXPECT_EQ(game().seed(), 1234);
    EXPECT_EQ(game().random().nextMax(100), 39);
}

TEST_F(GameStateTest, AcademyStepsCountOnlyInTheAcademy) {
    game().incAcademy();
    EXPECT_EQ(game().academyStep(), 0);
    EXPECT_FALSE(game().isAcademy());
    game().startAcademy();
    game().incAcademy();
    EXPECT_EQ(game().academyStep(), 2);
    game().continueAcademy();
    EXPECT_EQ(game().academyStep(), 101);
    game().init("");
    EXPECT_EQ(game().academyStep(), 0);
}

TEST_F(GameStateTest, InitRebuildsTheModels) {
    player().purse().incGold(500);
    game().stats().setTreasuresFound(3);
    const auto* catalogue = &game().itemRegister();
    game().init("vinto");
    EXPECT_EQ(game().partnerKey(), "vinto");
    EXPECT_EQ(player().purse(), players::Purse(50, 10));
    EXPECT_EQ(game().stats().treasuresFound(), 0);
    EXPECT_NE(&game().itemRegister(), catalogue);
    EXPECT_FALSE(game().currentLevel());
}

TEST_F(GameStateTest, AcademyStartsFromItsOwnValuesAndNotInPlay) {
    // As after loading a game saved in the middle of a stage.
    game().setInPlay(GameState::INPLAY_MIDLEVEL);
    player().doStreak();
    player().setRunningStreakTotal(6);
    game().startAcademy();
    EXPECT_EQ(game().inPlay(), GameState::NOT_INPLAY) << "the academy deals its own stage";
    EXPECT_EQ(player().purse(), players::Purse(1350, 1));
    EXPECT_EQ(player().prestige(), 10);
    EXPECT_EQ(player().depot().numCrates(), 2);
    EXPECT_EQ(player().depot().maxCrates(), 2);
    EXPECT_EQ(player().depot().maxWeight(), 3);
    EXPECT_EQ(player().depot().getNumEmptyCrates(), 2);
    EXPECT_TRUE(player().home().shelves().empty());
    EXPECT_TRUE(player().packedItems().empty());
    EXPECT_EQ(player().streak(), 1) << "the academy leaves the loaded streak";
    EXPECT_EQ(player().runningStreakTotal(), 6);
}

TEST_F(GameStateTest, AcademysSecondHalfBuysPacksAndDealsTheSharpshooter) {
    game().continueAcademy();
    EXPECT_EQ(game().currentExpedition()->name(), "Tutorial");
    ASSERT_TRUE(game().shop().purchaseItem("Sharpshooter_1"));
    ASSERT_TRUE(player().packItem("Sharpshooter_1", player().depot().getFirstEmptySlot()));
    EXPECT_EQ(game().academyStep(), 103);
    ASSERT_TRUE(game().clientBeginLevel());
    EXPECT_EQ(game().inPlay(), GameState::INPLAY_MIDLEVEL);
    EXPECT_GT(game().academyStep(), 103) << "the academy deal counts a step";
    bool dealt = false;
    auto cards = game().layout().pack().cards();
    for (const auto& [key, card] : game().layout().tableau().dict()) {
        cards.push_back(card);
    }
    for (const auto& card : cards) {
        if (card->isSupplyCrate()) {
            const auto& item = std::dynamic_pointer_cast<cards::SupplyCrate>(card)->item();
            dealt = dealt || (item && item->name() == "Sharpshooter_1");
        }
    }
    EXPECT_TRUE(dealt) << "the packed Sharpshooter travels in one of the academy's crates";
}

} // namespace
} // namespace kestrin
