// Unlocks, purchases and the booking of won stages and failed runs on the shipped world.
#include "kestrin/maps/WorldFixture.h"

#include "kestrin/Stats.h"
#include "kestrin/players/Purse.h"

#include <gtest/gtest.h>

using kestrin::maps::Country;
using kestrin::maps::Expedition;
using kestrin::maps::Map;
using kestrin::players::Purse;

// Runs are won and lost here through the world's own booking calls, without dealing a card, and
// the tests then check what the booking left in the expeditions, countries, purse and stats.
// winRun does the playing: it calls levelCompleted until that returns null, so a run takes one
// call per stage. Gold and experience are compared with a value read just before the step under
// test, because earlier wins in the same test have already paid.
class ProgressTest : public kestrin::testing::WorldFixture {
protected:
    // Wins the expeditions in the country's own order, so on a fresh country the last of them is
    // the win that completes it. The streak total stays at winRun's default of 0, so a test that
    // needs a high score must win a further run with a total of its own.
    void completeCountry(Country& c, std::int32_t difficulty) {
        for (const auto& e : c.expeditions()) {
            winRun(*e, difficulty);
        }
    }
};

TEST_F(ProgressTest, NewWorldOpensGreeceAndAthensAtNormalOnly) {
    for (const auto& c : world().countries()) {
        // Comparing the two booleans checks both directions at once: Greece must be open and any
        // other country must be locked.
        EXPECT_EQ(c->isUnlocked(), c->name() == "Greece") << c->name();
    }
    EXPECT_EQ(expedition("Athens").unlockedDifficulty(), Map::DIFF_NORMAL);
    EXPECT_EQ(expedition("Olympia").unlockedDifficulty(), Map::DIFF_NONE);
    // The first expedition of a country is open whatever the country's own state.
    EXPECT_EQ(expedition("Valley").unlockedDifficulty(), Map::DIFF_NORMAL);
}

TEST_F(ProgressTest, StagesOfARunAdvanceAndTheLastEndsIt) {
    Expedition& athens = expedition("Athens");
    // The run is set up by hand instead of with winRun so that each return value of levelCompleted
    // can be checked: the second stage, the third stage, then null.
    world().setCurrentExpedition(&athens);
    athens.reset();
    EXPECT_EQ(athens.levelCompleted(), athens.levels()[1].get());
    // furthestProgress is a count of stages won, not an index: 1 after the first stage and 3 after
    // the last, even though levelIndex has by then gone back to INDEX_NOT_SET.
    EXPECT_EQ(athens.furthestProgress(Map::DIFF_NORMAL), 1);
    EXPECT_EQ(athens.levels()[0]->completedDifficulty(), Map::DIFF_NORMAL);
    EXPECT_EQ(athens.levelCompleted(), athens.levels()[2].get());
    EXPECT_TRUE(athens.atFinalLevel());
    EXPECT_EQ(athens.levelCompleted(), nullptr);
    EXPECT_EQ(athens.levelIndex(), Map::INDEX_NOT_SET);
    EXPECT_EQ(athens.furthestProgress(Map::DIFF_NORMAL), 3);
    EXPECT_EQ(athens.furthestProgress(Map::DIFF_HARD), 0);
    EXPECT_EQ(world().currentLevel(), nullptr);

    // Without a run under way nothing is booked.
    const std::int32_t gold = player().purse().gold();
    EXPECT_EQ(athens.levelCompleted(), nullptr);
    EXPECT_EQ(player().purse().gold(), gold);
}

TEST_F(ProgressTest, CompletingAthensAtNormalMovesTheMarks) {
    const std::int32_t gold = player().purse().gold();
    const std::int64_t experience = totalExperience();
    winRun(expedition("Athens"), Map::DIFF_NORMAL);
    EXPECT_EQ(expedition("Athens").completedDifficulty(), Map::DIFF_NORMAL);
    EXPECT_EQ(expedition("Athens").unlockedDifficulty(), Map::DIFF_HARD);
    // newScore holds the difficulty that has just been opened, or 0 for no mark. Athens won at
    // Normal is marked 2 for Hard, and Olympia, open for the first time, is marked 1 for Normal.
    EXPECT_EQ(expedition("Athens").newScore(), 2);
    EXPECT_EQ(expedition("Olympia").newScore(), 1);
    EXPECT_EQ(expedition("Olympia").unlockedDifficulty(), Map::DIFF_NORMAL);
    EXPECT_EQ(country("Greece").newScore(), 0);
    EXPECT_EQ(country("Greece").completedDifficulty(), Map::DIFF_NONE);
    // The 100 is the bonus for the expedition alone, paid once as gold and once as experience. No
    // country bonus is in it, since Greece still has expeditions to win.
    EXPECT_EQ(player().purse().gold(), gold + 100);
    EXPECT_EQ(totalExperience(), experience + 100);
    EXPECT_EQ(game().stats().totalExpeditionBonus(), 100);

    // Hard opens Expert and takes the Hard mark with it; only one such mark stands at a time.
    winRun(expedition("Olympia"), Map::DIFF_NORMAL);
    // Athens was not played in between: its mark goes because Olympia's win sets a newer one, so a
    // mark of 0 does not mean that nothing is open there.
    EXPECT_EQ(expedition("Athens").newScore(), 0);
    EXPECT_EQ(expedition("Olympia").newScore(), 2);
    winRun(expedition("Athens"), Map::DIFF_HARD);
    EXPECT_EQ(expedition("Athens").newScore(), 3);
    EXPECT_EQ(expedition("Olympia").newScore(), 0);
    EXPECT_EQ(expedition("Athens").unlockedDifficulty(), Map::DIFF_EXPERT);
    winRun(expedition("Athens"), Map::DIFF_EXPERT);
    // Expert is the highest difficulty, so this win has nothing further to open: the mark is
    // cleared and the unlocked difficulty stays where it was.
    EXPECT_EQ(expedition("Athens").newScore(), 0);
    EXPECT_EQ(expedition("Athens").unlockedDifficulty(), Map::DIFF_EXPERT);
}

TEST_F(ProgressTest, CompletingGreeceAtNormalPaysTheCountryAndOpensEgypt) {
    // Three of Greece's four expeditions are won before the readings are taken, so the differences
    // below come from the completing win alone.
    winRun(expedition("Athens"), Map::DIFF_NORMAL);
    winRun(expedition("Olympia"), Map::DIFF_NORMAL);
    winRun(expedition("Delphi"), Map::DIFF_NORMAL);
    const std::int32_t gold = player().purse().gold();
    const std::int64_t experience = totalExperience();
    const PurseMark before = mark();

    winRun(expedition("Mt. Olympus"), Map::DIFF_NORMAL);
    // One 350 is the bonus of Mt. Olympus and the other is the country's; a replay of the
    // expedition pays just the first of them.
    EXPECT_EQ(player().purse().gold(), gold + 350 + 350);
    EXPECT_EQ(totalExperience(), experience + 350 + 350);
    EXPECT_EQ(game().stats().totalCountryBonus(), 350);
    // The one diamond is for the filled Normal row. Column 3 belongs to Mt. Olympus, the fourth
    // expedition, and a column fills at Expert, so it stays open.
    EXPECT_EQ(gridDiamondsSince(before), 1);
    EXPECT_TRUE(country("Greece").gridRewards().row(Map::DIFF_NORMAL));
    EXPECT_FALSE(country("Greece").gridRewards().column(3));
    EXPECT_EQ(country("Greece").completedDifficulty(), Map::DIFF_NORMAL);
    EXPECT_TRUE(country("Egypt").isUnlocked());
    EXPECT_EQ(country("Egypt").newScore(), 1);
    EXPECT_EQ(expedition("Valley").newScore(), 1);
    EXPECT_FALSE(country("Egypt").purchased());
    EXPECT_FALSE(country("Arabia").isUnlocked());
}

TEST_F(ProgressTest, ReplayingACompletedDifficultyPaysTheExpeditionAgainOnly) {
    completeCountry(country("Greece"), Map::DIFF_NORMAL);
    // The country was completed with streak totals of 0, so this extra run sets the high score of
    // 70 that the cases are measured against. It comes before the readings so that its own 350
    // gold is not counted.
    winRun(expedition("Mt. Olympus"), Map::DIFF_NORMAL, 70);
    ASSERT_EQ(expedition("Mt. Olympus").getHighScore(Map::DIFF_NORMAL), 70);
    const std::int32_t gold = player().purse().gold();
    const std::int32_t egyptMark = country("Egypt").newScore();
    const std::int32_t olympusMark = expedition("Mt. Olympus").newScore();
    const PurseMark before = mark();

    struct Case {
        std::int32_t total;
        std::int32_t high;
    };
    // A lower or equal total leaves the high score; a higher one replaces it.
    for (const Case c : {Case{50, 70}, Case{70, 70}, Case{90, 90}}) {
        winRun(expedition("Mt. Olympus"), Map::DIFF_NORMAL, c.total);
        EXPECT_EQ(expedition("Mt. Olympus").getHighScore(Map::DIFF_NORMAL), c.high) << c.total;
        // The end of a run clears the streak total, which is why winRun has to set it again for
        // each case.
        EXPECT_EQ(player().runningStreakTotal(), 0);
    }
    // Three replays pay 3 * 350 = 1050. If the country bonus were paid again with them, the
    // difference would be 2100.
    EXPECT_EQ(player().purse().gold(), gold + 3 * 350);
    EXPECT_EQ(country("Egypt").newScore(), egyptMark);
    EXPECT_EQ(expedition("Mt. Olympus").newScore(), olympusMark);
    EXPECT_EQ(country("Greece").completedDifficulty(), Map::DIFF_NORMAL);
    EXPECT_EQ(gridDiamondsSince(before), 0);
    EXPECT_EQ(expedition("Mt. Olympus").getHighScore(Map::DIFF_HARD), 0);
}

TEST_F(ProgressTest, FailedRunKeepsProgressAndHighScores) {
    Expedition& athens = expedition("Athens");
    winRun(athens, Map::DIFF_NORMAL, 40);
    athens.reset();
    world().setCurrentExpedition(&athens);
    // One stage is won first so that the run fails midway. The streak of 500 set next is well
    // above the high score of 40, so a failure that booked it would show.
    athens.levelCompleted();
    player().setRunningStreakTotal(500);
    athens.levelFailed();
    EXPECT_EQ(athens.levelIndex(), Map::INDEX_NOT_SET);
    EXPECT_EQ(player().runningStreakTotal(), 0);
    EXPECT_EQ(athens.getHighScore(Map::DIFF_NORMAL), 40);
    // Replaying the first stage never lowers the furthest progress.
    EXPECT_EQ(athens.furthestProgress(Map::DIFF_NORMAL), 3);
    EXPECT_EQ(athens.completedDifficulty(), Map::DIFF_NORMAL);
}

TEST_F(ProgressTest, ExpertColumnsAndTheLastRowPayDiamonds) {
    Country& greece = country("Greece");
    completeCountry(greece, Map::DIFF_NORMAL);
    // Normal and Hard are completed first so that their row diamonds are already paid when the
    // loop takes its first mark.
    completeCountry(greece, Map::DIFF_HARD);
    const auto& list = greece.expeditions();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PurseMark before = mark();
        winRun(*list[i], Map::DIFF_EXPERT);
        const bool last = i + 1 == list.size();
        // An Expert win fills the expedition's column for one diamond. The fourth win also fills
        // the Expert row, so the four wins pay 1, 1, 1 and 2.
        EXPECT_EQ(gridDiamondsSince(before), last ? 2 : 1) << i;
        EXPECT_TRUE(greece.gridRewards().column(static_cast<std::int32_t>(i)));
    }
    EXPECT_EQ(greece.completedDifficulty(), Map::DIFF_EXPERT);
    for (std::int32_t d = Map::DIFF_NORMAL; d <= Map::DIFF_EXPERT; ++d) {
        EXPECT_TRUE(greece.gridRewards().row(d)) << d;
    }
    EXPECT_EQ(greece.getProgress(Map::DIFF_EXPERT), 100.0);
}

TEST_F(ProgressTest, ProgressIsTheShareOfExpeditionsAtTheDifficulty) {
    Country& greece = country("Greece");
    completeCountry(greece, Map::DIFF_NORMAL);
    winRun(expedition("Athens"), Map::DIFF_HARD);
    winRun(expedition("Athens"), Map::DIFF_EXPERT);
    // One of four expeditions gives 25.0. Athens ends at Expert and still counts towards Hard, so
    // a completion counts for the difficulties below it as well.
    EXPECT_EQ(greece.getProgress(Map::DIFF_NORMAL), 100.0);
    EXPECT_EQ(greece.getProgress(Map::DIFF_HARD), 25.0);
    EXPECT_EQ(greece.getProgress(Map::DIFF_EXPERT), 25.0);
    EXPECT_EQ(country("Egypt").getProgress(Map::DIFF_NORMAL), 0.0);
}

TEST_F(ProgressTest, BuyingACountry) {
    Country& greece = country("Greece");
    Country& egypt = country("Egypt");
    player().purse().setDiamonds(25);
    EXPECT_FALSE(egypt.buyOnce()) << "locked";
    EXPECT_EQ(player().purse().diamonds(), 25);

    // Greece costs 10 diamonds, as the fall from 25 to 15 further down shows, so 9 is the largest
    // purse that must be refused.
    player().purse().setDiamonds(9);
    EXPECT_FALSE(greece.buyOnce()) << "too dear";
    EXPECT_FALSE(greece.purchased());
    EXPECT_EQ(player().purse().diamonds(), 9);

    player().purse().setDiamonds(25);
    const std::int32_t gold = player().purse().gold();
    EXPECT_TRUE(greece.buyOnce());
    EXPECT_TRUE(greece.purchased());
    EXPECT_EQ(player().purse().diamonds(), 15);
    EXPECT_EQ(player().purse().gold(), gold);
    EXPECT_FALSE(greece.buyOnce()) << "bought already";
    EXPECT_EQ(player().purse().diamonds(), 15);
}

TEST_F(ProgressTest, GridCellsGiveOneDiamondAndRefuseBadCells) {
    kestrin::maps::GridRewards grid;
    // The getReward calls only tell what a cell is worth and leave its flag unset, while the award
    // calls set it. Vertical goes with columns, counted from 0; horizontal goes with rows,
    // numbered by difficulty from 1.
    EXPECT_EQ(grid.getRewardVertical(2).purse(), Purse(0, 1));
    EXPECT_EQ(grid.getRewardHorizontal(3).purse(), Purse(0, 1));
    EXPECT_FALSE(grid.column(2));
    EXPECT_EQ(grid.awardVertical(2).purse(), Purse(0, 1));
    EXPECT_TRUE(grid.column(2));
    EXPECT_EQ(grid.awardHorizontal(1).purse(), Purse(0, 1));
    EXPECT_TRUE(grid.row(1));
    EXPECT_FALSE(grid.row(2));
    // Rows run from 1 to 3, so 0 and 4 are the nearest values outside; high scores are kept by the
    // same difficulty numbers, and 0 is refused there too.
    EXPECT_THROW(grid.awardHorizontal(0), std::out_of_range);
    EXPECT_THROW(grid.awardHorizontal(4), std::out_of_range);
    EXPECT_THROW(grid.awardVertical(-1), std::out_of_range);
    EXPECT_THROW(expedition("Athens").getHighScore(0), std::out_of_range);
}
