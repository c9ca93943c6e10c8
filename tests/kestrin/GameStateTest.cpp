/*
 * Tests the root object of the game core through its singleton: its seed and clock, the academy's
 * steps, and above all that init gives back an untouched game. Two helpers turn the world and the
 * rest of the root into lists of text lines, and the reset tests compare such lists taken before
 * and after a game is played or a node is changed. The root, its clock and the save slots outlive
 * a single test. A new game therefore means clearing the slot first and calling init second, since
 * init loads what the slot holds.
 */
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

#include "kestrin/Stats.h"
#include "kestrin/TestStore.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/quests/AchieveEngine.h"
#include "kestrin/quests/Tutorial.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrin {
namespace {

// The dot after each byte keeps different blocks apart: bytes 0x01 0x10 give "1.10.", while 0x11
// 0x00 give "11.0."; without dots both would read "110". The cast to int is needed because a
// stream writes a byte-sized integer as a character.
std::string hex(const platform::storage::ByteArray& block) {
    std::ostringstream t;
    t << std::hex;
    for (const auto byte : block.bytes()) {
        t << static_cast<int>(byte) << ".";
    }
    return t.str();
}

// Every field of the world's nodes, saved or not, with their links to their parents.
std::vector<std::string> describeWorld(const maps::World& w) {
    // One line for each node, in the order of the walk, so a comparison also notices nodes that
    // were added, lost or moved, and a failed test shows the line that differs.
    std::vector<std::string> out;
    // Writes the fields that countries, expeditions and stages share through maps::Map; the loops
    // below add what belongs to each kind.
    auto node = [](const maps::Map& m) {
        std::ostringstream t;
        t << m.name() << " req " << m.requirement() << " reward " << m.goldReward() << " cost " << m.cost().toString()
          << " bought " << m.purchased() << " done " << m.completedDifficulty() << " new " << m.newScore() << " pin "
          << m.buttonTexture() << "@" << m.buttonLoc().x << "," << m.buttonLoc().y;
        return t.str();
    };
    // The current country and expedition may be null, which is written as "-".
    out.push_back("world " + w.partnerKey() + " v" + std::to_string(w.loadVersion()) + " at " +
                  (w.currentCountry() ? w.currentCountry()->name() : "-") + " / " +
                  (w.currentExpedition() ? w.currentExpedition()->name() : "-"));
    for (const auto& c : w.countries()) {
        std::ostringstream t;
        t << "country " << node(*c) << " map " << c->mapBackground() << " base " << c->baseBackground() << " found "
          << c->foundFragments() << " partner " << c->isPartner() << " open " << c->unlockedDifficulty() << " grid";
        for (std::int32_t d = maps::Map::DIFF_NORMAL; d <= maps::Map::DIFF_EXPERT; ++d) {
            t << " " << c->gridRewards().row(d);
        }
        t << " |";
        for (std::size_t i = 0; i < c->gridRewards().columnCount(); ++i) {
            t << " " << c->gridRewards().column(static_cast<std::int32_t>(i));
        }
        // Parents are compared by address, but the address itself is not written, as it differs
        // between two equal worlds. A correct link leaves no text, so a node that points to
        // another world's parent makes the line differ.
        t << (c->world() == &w ? "" : " UNLINKED");
        out.push_back(t.str());
        for (const auto& e : c->expeditions()) {
            std::ostringstream x;
            x << "expedition " << node(*e) << " bg " << e->background() << " run " << e->levelIndex() << "@"
              << e->currentDifficulty() << " open " << e->unlockedDifficulty();
            for (std::int32_t d = maps::Map::DIFF_NORMAL; d <= maps::Map::DIFF_EXPERT; ++d) {
                x << " high " << e->getHighScore(d) << " far " << e->furthestProgress(d);
            }
            x << (e->country() == c.get() ? "" : " UNLINKED");
            out.push_back(x.str());
            for (const auto& stage : e->levels()) {
                std::ostringstream l;
                l << "stage " << node(*stage) << " jokers " << stage->extraJokers() << " board";
                for (const auto key : stage->tableauArray()) {
                    l << " " << key;
                }
                l << (stage->expedition() == e.get() ? "" : " UNLINKED");
                out.push_back(l.str());
            }
        }
    }
    return out;
}

// The root's state besides the world: its own values, the other models' save blocks and the
// catalogue's new-item marks.
std::vector<std::string> describeRoot() {
    // Reads the singleton, so two descriptions can be compared only as texts taken at different
    // times, not as two roots side by side.
    GameState& g = GameState::instance();
    std::vector<std::string> out;
    out.push_back("root " + g.partnerKey() + " mode " + std::to_string(g.mode()) + " inPlay " +
                  std::to_string(g.inPlay()) + " academy " + std::to_string(g.academyStep()) + " seed " +
                  std::to_string(g.seed()) + " grid " + std::to_string(g.gridDiamondsVertical()) + "/" +
                  std::to_string(g.gridDiamondsHorizontal()) + " error '" + g.lastLoadError() + "'");
    const Stats& stats = g.stats();
    out.push_back("stats " + std::to_string(stats.totalStreakBonus()) + " " +
                  std::to_string(stats.totalExpeditionBonus()) + " " + std::to_string(stats.totalCountryBonus()) + " " +
                  std::to_string(stats.treasuresFound()));
    // The save block covers just what writeBytes puts into it; the length of the effect list is
    // added as text of its own.
    out.push_back("player " + hex(g.player().writeBytes()) + " effects " +
                  std::to_string(g.player().effectList().size()));
    out.push_back("achievements " + hex(g.achieveEngine().writeBytes()));
    out.push_back("tutorial " + hex(g.tutorial().writeBytes()));
    // Board and stock are described by their number of cards alone, so two different deals of the
    // same size look alike here.
    out.push_back("board " + std::to_string(g.layout().tableau().dict().size()) + " stock " +
                  std::to_string(g.layout().pack().cards().size()));
    for (const auto& item : g.itemRegister().collectAll()) {
        out.push_back("item " + item->name() + " new " + std::to_string(item->newScore()));
    }
    return out;
}

class GameStateTest : public testing::GameFixture {
protected:
    // The clock is set through a static function and would stay for later tests. TearDown also
    // runs after an ASSERT has ended a test early, so a fixed time can't leak.
    void TearDown() override { GameState::setClock({}); }
};

// SetUp has already made the root through instance(), so the constructor called here is the second
// one and must throw. The last check shows that the failed attempt left the first root usable.
TEST_F(GameStateTest, ThereIsOnlyOneRoot) {
    try {
        GameState second;
        FAIL() << "a second root was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "GameState is singleton, use getInstance");
    }
    EXPECT_TRUE(game().isQuestMode());
}

// A seed of 0 asks for one from the clock, which is the milliseconds modulo 10000: 1766849748123
// gives 8123, 10000 gives 0 and 9999 stays 9999. Another value, such as 1234, is taken as it is.
TEST_F(GameStateTest, ClockSeedsStayBelowTenThousandAndOthersAreKept) {
    const std::int64_t clocks[] = {0, 9999, 10000, 1766849748123, 1766849759999};
    for (const std::int64_t ms : clocks) {
        GameState::setClock([ms] { return ms; });
        game().setSeed(0);
        EXPECT_EQ(game().seed(), static_cast<std::int32_t>(ms % 10000)) << ms;
        // The root keeps the seed and hands it to the generator; both must agree, or a deal could
        // not be repeated from the seed the root reports.
        EXPECT_EQ(game().random().seed(), game().seed());
    }
    // With the fixed clock taken away the seed can't be foretold, so only its range is tested.
    GameState::setClock({});
    for (int i = 0; i < 20; ++i) {
        game().setSeed(0);
        EXPECT_GE(game().seed(), 0);
        EXPECT_LT(game().seed(), 10000);
    }
    game().setSeed(1234);
    EXPECT_EQ(game().seed(), 1234);
    // Pins the generator itself: the first draw below 100 after seed 1234 is 39. Another
    // algorithm, or a draw made inside setSeed, would change it.
    EXPECT_EQ(game().random().nextMax(100), 39);
}

// The step is 0 outside the academy and counting leaves it there. The first half starts at 1, so
// one count gives 2; the second half starts at 101 whatever the step was before, and init brings
// back 0.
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
    // The old catalogue's address is kept for comparison and is not followed after init. The other
    // models are fetched anew through game() and player(), because a reference taken before init
    // may point to a model that has been replaced.
    const auto* catalogue = &game().itemRegister();
    game().init("vinto");
    EXPECT_EQ(game().partnerKey(), "vinto");
    // The 500 gold given above must be gone, leaving the purse a new player starts with.
    EXPECT_EQ(player().purse(), players::Purse(50, 10));
    EXPECT_EQ(game().stats().treasuresFound(), 0);
    EXPECT_NE(&game().itemRegister(), catalogue);
    EXPECT_FALSE(game().currentLevel());
}

TEST_F(GameStateTest, ANewGameAfterAPlayedOneStartsFromTheSameState) {
    // describeRoot writes the seed, so a seed taken from the running clock would make two equal
    // new games differ. The fixed clock lets them be compared.
    GameState::setClock([] { return std::int64_t{1766849748123}; });
    const std::string slot = GameState::SAVE_SLOT_PREFIX;
    // The slot is cleared before init, because init would otherwise load the game that a case has
    // saved and the comparison would be with a played game.
    auto newGame = [&slot] {
        testing::TestStore::clear(slot);
        GameState::instance().init("");
    };
    struct Case {
        const char* name;
        std::function<void()> play;
    };
    const Case cases[] = {
        {"a quest played, saved, loaded and played on",
         [this] {
             maps::Expedition* athens = game().world().getExpedition("Athens");
             ASSERT_TRUE(game().selectExpedition(athens, maps::Map::DIFF_NORMAL));
             ASSERT_TRUE(game().clientBeginLevel());
             player().doStreak();
             player().doStreak();
             game().setInPlay(GameState::INPLAY_LEVEL_COMPLETE);
             ASSERT_TRUE(game().clientLevelCompleted());
             // Plays the remaining stages out: levelCompleted returns null when the run has no
             // further stage, and the loop needs nothing but that result.
             while (athens->levelCompleted() != nullptr) {
             }
             player().incExperience(player().getExpGoal() + players::Player::expGoal(2));
             player().purse().incGold(100000);
             ASSERT_TRUE(game().shop().purchaseItem("Barometer_1"));
             // This init comes without clearing the slot, so it loads the saved game. The pointer
             // athens is used on after it, which requires init to keep the expedition objects in
             // place and reset their contents.
             game().init("");
             ASSERT_EQ(athens->completedDifficulty(), maps::Map::DIFF_NORMAL) << "the load restores the run";
             ASSERT_TRUE(game().selectExpedition(athens, maps::Map::DIFF_HARD));
             ASSERT_TRUE(game().clientBeginLevel());
         }},
        {"the academy, whose world is a country of its own",
         [this] {
             // Packing comes after buying, since the item must be owned before it can go into a
             // crate slot.
             game().continueAcademy();
             ASSERT_TRUE(game().shop().purchaseItem("Sharpshooter_1"));
             ASSERT_TRUE(player().packItem("Sharpshooter_1", player().depot().getFirstEmptySlot()));
             ASSERT_TRUE(game().clientBeginLevel());
         }},
        {"a partner edition",
         [this] {
             // A partner edition saves in a slot of its own, the prefix followed by the partner
             // key, so the newGame above does not clear it.
             testing::TestStore::clear(GameState::SAVE_SLOT_PREFIX + std::string("vinto"));
             game().init("vinto");
             game().world().getCountry("Vinto")->setCompletedDifficulty(maps::Map::DIFF_EXPERT);
             game().world().setCurrentExpedition(game().world().getExpedition("Vinto Third Expedition"));
         }},
        {"the world changed through its nodes",
         [this] {
             // Changes the fields directly, without playing, including ones that play may not
             // reach. The reset has to undo all of them on the same country and its first
             // expedition.
             maps::World& w = game().world();
             maps::Country* greece = w.getCountry("Greece");
             greece->setRequirement(42);
             greece->setCost(players::Purse(7, 7));
             greece->setGoldReward(1);
             greece->setButtonTexture("pinElsewhere");
             greece->setButtonLoc({1, 2});
             greece->setMapBackground("mapElsewhere");
             greece->setBaseBackground("baseElsewhere");
             greece->setPartner(true);
             greece->setFoundFragments(4);
             greece->gridRewards().awardVertical(9);
             greece->gridRewards().awardHorizontal(maps::Map::DIFF_EXPERT);
             maps::Expedition* athens = greece->expeditions().front().get();
             athens->forceName("Elsewhere");
             athens->setBackground("elsewhere");
             athens->setHighScore(maps::Map::DIFF_HARD, 99);
             athens->setFurthestProgress(maps::Map::DIFF_EXPERT, 2);
             athens->setLevelIndex(2);
             athens->setCurrentDifficulty(maps::Map::DIFF_EXPERT);
             athens->levels().front()->setCompletedDifficulty(maps::Map::DIFF_EXPERT);
             athens->levels().front()->setRequirement(5);
             // Adding nodes tests more than restoring fields: the reset must also take away the
             // extra stage, expedition and country. The extra expedition is in focus at the end,
             // so the focus has to leave a node that goes.
             athens->addLevel(std::make_unique<maps::Level>("Extra", athens, std::vector<std::int32_t>{101}, 9));
             maps::Expedition* extra =
                 greece->addExpedition(std::make_unique<maps::Expedition>("Extra Run", greece, 1));
             w.addCountry(std::make_unique<maps::Country>("Extraland"));
             w.setCurrentExpedition(extra);
         }},
    };
    // A world that no game has used, to hold the reset worlds against.
    const maps::World untouched("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newGame();
        const std::vector<std::string> world = describeWorld(game().world());
        const std::vector<std::string> root = describeRoot();
        // Holds the new game against a world no game has touched. Without this, damage left by an
        // earlier case would be in both descriptions and the comparison after play would not
        // notice it.
        EXPECT_EQ(world, describeWorld(untouched));
        // An ASSERT that fails inside play returns from that function only, so the comparisons
        // below still run for the case.
        c.play();
        newGame();
        EXPECT_EQ(describeWorld(game().world()), world);
        EXPECT_EQ(describeRoot(), root);
    }
    // The partner case leaves its own slot behind, which later tests of that edition would load.
    testing::TestStore::clear(GameState::SAVE_SLOT_PREFIX + std::string("vinto"));
}

// A new game copies only the nodes a game changed: every way of changing a stage or an
// expedition, made once on a node deep in the world, must be undone by the next new game, also
// when the same change is made again after it and when a game of another edition came between.
TEST_F(GameStateTest, ANewGameResetsEveryChangedStageAndExpedition) {
    const std::string slot = GameState::SAVE_SLOT_PREFIX;
    auto newGame = [&slot](const char* partnerKey = "") {
        testing::TestStore::clear(slot + partnerKey);
        GameState::instance().init(partnerKey);
    };
    const maps::World untouched("");
    // Looks the node up again at each call and by its place, not its name: one of the changes
    // renames the expedition, and a new game may put other objects in its place. The node is the
    // second expedition of the third country, and stage() takes its third stage. at() throws if a
    // world is too small.
    auto expedition = [this]() -> maps::Expedition& {
        return *game().world().countries().at(2)->expeditions().at(1);
    };
    auto stage = [&expedition]() -> maps::Level& { return *expedition().levels().at(2); };
    // The expedition's block as saved, but for its first high score and furthest stage.
    auto readExpedition = [](maps::Expedition& e, std::int32_t highScore, std::int32_t furthest) {
        // Builds the block in the order readBytes takes it: name, completed difficulty, new mark,
        // the high scores, the furthest stages, then one completed difficulty for each stage. All
        // but the two given values are copied from the node, so a difference after reading comes
        // from these two.
        platform::storage::ByteArray block;
        block.writeUTF(e.name());
        block.writeInt(e.completedDifficulty());
        block.writeInt(e.newScore());
        for (std::int32_t d = maps::Map::DIFF_NORMAL; d <= maps::Map::DIFF_EXPERT; ++d) {
            block.writeInt(d == maps::Map::DIFF_NORMAL ? highScore : e.getHighScore(d));
        }
        for (std::int32_t d = maps::Map::DIFF_NORMAL; d <= maps::Map::DIFF_EXPERT; ++d) {
            block.writeInt(d == maps::Map::DIFF_NORMAL ? furthest : e.furthestProgress(d));
        }
        for (const auto& stage : e.levels()) {
            block.writeInt(stage->completedDifficulty());
        }
        // Writing leaves the position at the end of the block; reading has to start from the
        // front.
        block.setPosition(0);
        e.readBytes(block, maps::World::SAVE_VERSION);
    };
    using Change = std::function<void(maps::Map&)>;
    // These setters belong to maps::Map, so each change is tried on a stage and on an expedition.
    // Several values are worked out from the present one, such as requirement + 1, so that they
    // differ whatever the data says.
    const std::vector<std::pair<const char*, Change>> anyNode = {
        {"completed difficulty", [](maps::Map& m) { m.setCompletedDifficulty(maps::Map::DIFF_HARD); }},
        {"requirement", [](maps::Map& m) { m.setRequirement(m.requirement() + 1); }},
        {"gold reward", [](maps::Map& m) { m.setGoldReward(m.goldReward() + 7); }},
        {"cost", [](maps::Map& m) { m.setCost(players::Purse(3, 4)); }},
        {"bought", [](maps::Map& m) { m.setPurchased(!m.purchased()); }},
        {"new mark", [](maps::Map& m) { m.setNewScore(m.newScore() + 1); }},
        {"pin texture", [](maps::Map& m) { m.setButtonTexture("pinElsewhere"); }},
        {"pin place", [](maps::Map& m) { m.setButtonLoc({3, 4}); }},
    };
    struct Case {
        std::string name;
        std::function<void()> change;
    };
    std::vector<Case> cases;
    for (const auto& [what, change] : anyNode) {
        // A structured binding can't be captured directly, so the change is copied into the
        // lambda, which also outlives this loop. The lookup is captured by reference and stays
        // valid to the end of the test.
        cases.push_back({std::string("stage: ") + what, [&stage, change = change] { change(stage()); }});
        cases.push_back({std::string("expedition: ") + what, [&expedition, change = change] { change(expedition()); }});
    }
    const std::vector<Case> ownFields = {
        {"stage: read from a saved block",
         [&stage] {
             // A stage's own block is a single number, its completed difficulty.
             platform::storage::ByteArray block;
             block.writeInt(maps::Map::DIFF_EXPERT);
             block.setPosition(0);
             stage().readBytes(block);
         }},
        {"expedition: name", [&expedition] { expedition().forceName("Elsewhere"); }},
        {"expedition: background", [&expedition] { expedition().setBackground("elsewhere"); }},
        {"expedition: run's stage", [&expedition] { expedition().setLevelIndex(2); }},
        {"expedition: run started", [&expedition] { expedition().reset(); }},
        {"expedition: run's difficulty",
         [&expedition] { expedition().setCurrentDifficulty(maps::Map::DIFF_EXPERT); }},
        {"expedition: high score", [&expedition] { expedition().setHighScore(maps::Map::DIFF_NORMAL, 5); }},
        {"expedition: furthest stage", [&expedition] { expedition().setFurthestProgress(maps::Map::DIFF_HARD, 3); }},
        {"expedition: a stage won",
         [&expedition] {
             // The run has to be started before a stage can be won; a result that is not null
             // means there is a next stage to go on to.
             expedition().reset();
             ASSERT_NE(expedition().levelCompleted(), nullptr);
         }},
        {"expedition: a run failed after a win",
         [&expedition] {
             expedition().reset();
             ASSERT_NE(expedition().levelCompleted(), nullptr);
             expedition().levelFailed();
         }},
        {"expedition: high score read from a saved block", [&expedition, &readExpedition] { readExpedition(expedition(), 11, 0); }},
        {"expedition: furthest stage read from a saved block", [&expedition, &readExpedition] { readExpedition(expedition(), 0, 2); }},
        // Changes that mark nothing, so that the next reset finds every stage and expedition a
        // copy still: the countries' and the world's own fields are reset all the same.
        {"country: map background", [this] { game().world().countries().at(2)->setMapBackground("elsewhere.png"); }},
        {"country: a grid diamond awarded", [this] { game().world().countries().at(2)->gridRewards().awardVertical(1); }},
        {"world: current expedition", [this, &expedition] { game().world().setCurrentExpedition(&expedition()); }},
    };
    cases.insert(cases.end(), ownFields.begin(), ownFields.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newGame();
        const std::vector<std::string> fresh = describeWorld(game().world());
        ASSERT_EQ(fresh, describeWorld(untouched));
        // The second round makes the same change on a node that has already been reset once. A
        // reset that forgot to watch the node again would pass the first round and fail here.
        for (int round = 0; round < 2; ++round) {
            c.change();
            // A setter given the value the node already holds would let the test pass without
            // testing anything.
            ASSERT_NE(describeWorld(game().world()), fresh) << "the case changes nothing";
            newGame();
            EXPECT_EQ(describeWorld(game().world()), fresh) << "round " << round;
        }
        // The same nodes made copies of another edition's world and back.
        newGame("vinto");
        // The change is made at the same places in the partner's world, so that world needs a
        // third country whose second expedition has at least three stages. The new game after it
        // must not keep any node of that edition.
        c.change();
        newGame();
        EXPECT_EQ(describeWorld(game().world()), fresh) << "after another edition";
    }
    testing::TestStore::clear(slot + "vinto");
}

TEST_F(GameStateTest, AcademyStartsFromItsOwnValuesAndNotInPlay) {
    // As after loading a game saved in the middle of a stage.
    game().setInPlay(GameState::INPLAY_MIDLEVEL);
    // The streak of 1 and the running total of 6 are set so that the last two checks can tell
    // values left alone from values set to zero.
    player().doStreak();
    player().setRunningStreakTotal(6);
    game().startAcademy();
    EXPECT_EQ(game().inPlay(), GameState::NOT_INPLAY) << "the academy deals its own stage";
    // Gold, prestige and crate slots are set to fixed amounts, whatever the loaded player had;
    // shelves and packed items are emptied, so both crates are free.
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
    // The second half starts at step 101; buying and packing count one step each, which gives 103.
    EXPECT_EQ(game().academyStep(), 103);
    ASSERT_TRUE(game().clientBeginLevel());
    EXPECT_EQ(game().inPlay(), GameState::INPLAY_MIDLEVEL);
    EXPECT_GT(game().academyStep(), 103) << "the academy deal counts a step";
    bool dealt = false;
    // This is a copy of the stock's list, so adding the board's cards below does not change the
    // stock. Both are searched because the crate may have been dealt to either.
    auto cards = game().layout().pack().cards();
    for (const auto& [key, card] : game().layout().tableau().dict()) {
        cards.push_back(card);
    }
    for (const auto& card : cards) {
        if (card->isSupplyCrate()) {
            // A crate may be empty, so the item is tested for null before its name is read.
            const auto& item = std::dynamic_pointer_cast<cards::SupplyCrate>(card)->item();
            dealt = dealt || (item && item->name() == "Sharpshooter_1");
        }
    }
    EXPECT_TRUE(dealt) << "the packed Sharpshooter travels in one of the academy's crates";
}

} // namespace
} // namespace kestrin
