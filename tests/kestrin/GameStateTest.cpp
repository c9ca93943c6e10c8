#include "kestrin/GameState.h"

#include "kestrin/GameFixture.h"

#include <gtest/gtest.h>

class GameStateTest : public kestrin::testing::GameFixture {};

TEST_F(GameStateTest, ClockSeedsStayBelowTenThousandAndOthersAreKept) {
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
    EXPECT_EQ(player().purse(), kestrin::players::Purse(50, 10));
    EXPECT_EQ(game().stats().treasuresFound(), 0);
    EXPECT_NE(&game().itemRegister(), catalogue);
    EXPECT_FALSE(game().currentLevel());
}
