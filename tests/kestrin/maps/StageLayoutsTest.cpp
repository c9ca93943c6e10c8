// Every stage of every country file, dealt at every difficulty through the stage engine.
#include "kestrin/Layout.h"
#include "kestrin/maps/WorldFixture.h"

#include "kestrin/players/Depot.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

using kestrin::cards::CardPtr;
using kestrin::maps::Expedition;
using kestrin::maps::Level;
using kestrin::maps::Map;

namespace {

constexpr std::array<std::int32_t, 8> NEIGHBOURS = {99, 100, 101, -1, 1, -101, -100, -99};
constexpr std::int32_t AUTO_CARDS = 36;

// The layout rules of the country files: 11 to 51 keys, rows 1 to 8, columns 1 to 19,
// ascending; no two cards of a row overlap; every card behind the front row is covered.
::testing::AssertionResult wellFormed(const std::vector<std::int32_t>& keys) {
    if (!keys.empty() && keys.front() < 0) {
        return keys == std::vector<std::int32_t>{-1, 6, 6} ? ::testing::AssertionSuccess()
                                                            : ::testing::AssertionFailure() << "unexpected auto layout";
    }
    if (keys.size() < 11 || keys.size() > 51) {
        return ::testing::AssertionFailure() << keys.size() << " cards";
    }
    const std::set<std::int32_t> all(keys.begin(), keys.end());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::int32_t row = keys[i] / 100;
        const std::int32_t column = keys[i] % 100;
        if (i > 0 && keys[i] <= keys[i - 1]) {
            return ::testing::AssertionFailure() << "not ascending at " << keys[i];
        }
        if (row < 1 || row > 8 || column < 1 || column > 19) {
            return ::testing::AssertionFailure() << "off the board: " << keys[i];
        }
        if (all.contains(keys[i] + 1)) {
            return ::testing::AssertionFailure() << "overlap in a row at " << keys[i];
        }
        if (row > 1 && !all.contains(keys[i] - 99) && !all.contains(keys[i] - 100) && !all.contains(keys[i] - 101)) {
            return ::testing::AssertionFailure() << "nothing covers " << keys[i];
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

class StageLayoutsTest : public kestrin::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        player().depot().clearItemSlots();
    }

    // Deals the stage at the difficulty and checks the board the deal left.
    void dealAndCheck(Expedition& expedition, std::size_t index, std::int32_t difficulty) {
        const Level& level = *expedition.levels()[index];
        SCOPED_TRACE(level.name() + " of " + expedition.name() + " at " + std::to_string(difficulty));
        ASSERT_TRUE(wellFormed(level.tableauArray()));
        expedition.setCurrentDifficulty(difficulty);
        world().setCurrentExpedition(&expedition);
        expedition.setLevelIndex(static_cast<std::int32_t>(index));

        kestrin::Layout& layout = game().layout();
        layout.levelReset();
        layout.pack().init(difficulty);
        const std::int32_t stock = layout.pack().length();
        layout.levelReset();
        ASSERT_TRUE(layout.loadLevel(level));

        const auto& keys = level.tableauArray();
        const bool generated = keys.front() < 0;
        const std::int32_t cards = generated ? AUTO_CARDS : static_cast<std::int32_t>(keys.size());
        const auto& board = layout.tableau();
        ASSERT_EQ(board.countNumCards(), cards);
        EXPECT_EQ(layout.pack().length(), stock - cards - 1);
        ASSERT_NE(layout.activeCard(), nullptr);

        int chests = 0;
        for (const auto& [key, card] : board.dict()) {
            if (!generated) {
                EXPECT_TRUE(std::binary_search(keys.begin(), keys.end(), key)) << key;
            }
            EXPECT_EQ(card->getLocation(), key);
            bool covered = false;
            for (const std::int32_t offset : NEIGHBOURS) {
                const CardPtr other = board.lookupCard(key + offset);
                if (other) {
                    EXPECT_NE(other->depth(), card->depth()) << key << " and " << key + offset;
                    covered = covered || other->depth() < card->depth();
                }
            }
            EXPECT_EQ(card->open(), !covered) << key;
            if (card->open()) {
                EXPECT_TRUE(card->faceUp()) << key;
            }
            // The whole front row is open at the deal, and nothing behind it.
            EXPECT_EQ(card->open(), card->row() == 1) << key;
            chests += card->isTreasureChest() ? 1 : 0;
        }
        EXPECT_LE(chests, 1);
    }

    void dealWholeWorld() {
        for (const auto& country : world().countries()) {
            for (const auto& expedition : country->expeditions()) {
                for (std::size_t i = 0; i < expedition->levels().size(); ++i) {
                    for (std::int32_t d = Map::DIFF_NORMAL; d <= Map::DIFF_EXPERT; ++d) {
                        dealAndCheck(*expedition, i, d);
                    }
                }
            }
        }
    }
};

TEST_F(StageLayoutsTest, EveryQuestStageDealsAProperBoard) { dealWholeWorld(); }

TEST_F(StageLayoutsTest, EveryPartnerStageDealsAProperBoard) {
    start("vinto");
    player().depot().clearItemSlots();
    dealWholeWorld();
}

TEST_F(StageLayoutsTest, BoardsGrowWithTheRequirement) {
    // The mean board of each country is larger than the one before it, and the last stage of
    // the quest is the largest board of all.
    double previous = 0;
    std::size_t largest = 0;
    for (const auto& country : world().countries()) {
        double sum = 0;
        int stages = 0;
        for (const auto& expedition : country->expeditions()) {
            for (const auto& level : expedition->levels()) {
                const auto& keys = level->tableauArray();
                const std::size_t n = keys.front() < 0 ? AUTO_CARDS : keys.size();
                largest = std::max(largest, n);
                sum += static_cast<double>(n);
                ++stages;
            }
        }
        EXPECT_GT(sum / stages, previous) << country->name();
        previous = sum / stages;
    }
    EXPECT_EQ(expedition("Temple").levels().back()->tableauArray().size(), largest);
}

TEST_F(StageLayoutsTest, NamedShapes) {
    struct Case {
        const char* expedition;
        const char* stage;
        std::size_t cards;
        std::int32_t rows;
    };
    const Case cases[] = {
        {"Cairo", "TriPeaks", 28, 4}, {"Cairo", "TwinPeaks", 30, 5}, {"Cairo", "Pyramid", 21, 6},
        {"Cairo", "Great Pyramid", 26, 6}, {"Alexandria", "Lighthouse", 20, 8},
    };
    for (const Case& c : cases) {
        for (const auto& level : expedition(c.expedition).levels()) {
            if (level->name() == c.stage) {
                EXPECT_EQ(level->tableauArray().size(), c.cards) << c.stage;
                EXPECT_EQ(level->tableauArray().back() / 100, c.rows) << c.stage;
            }
        }
    }
}

TEST_F(StageLayoutsTest, BoardsStartAtTheFrontRowAndTheLeftmostColumn) {
    // The level screen centres a board by its highest column and places its lowest row at the
    // base line, taking the leftmost column and the front row to be 1.
    auto check = [](const Level& level) {
        const auto& keys = level.tableauArray();
        if (keys.front() < 0) {
            return;
        }
        std::int32_t row = Map::INDEX_NOT_SET;
        std::int32_t column = Map::INDEX_NOT_SET;
        for (const std::int32_t key : keys) {
            row = row < 0 ? key / 100 : std::min(row, key / 100);
            column = column < 0 ? key % 100 : std::min(column, key % 100);
        }
        EXPECT_EQ(row, 1) << level.name();
        EXPECT_EQ(column, 1) << level.name();
    };
    for (const char* key : {"", "vinto"}) {
        start(key);
        for (const auto& country : world().countries()) {
            for (const auto& expedition : country->expeditions()) {
                for (const auto& level : expedition->levels()) {
                    check(*level);
                }
            }
        }
    }
    world().academyinit();
    check(*world().currentLevel());
}

TEST_F(StageLayoutsTest, EveryBoardLeavesAStockToPlayFrom) {
    // A run is lost with any one stage, and a stage is played from what the board leaves of 52
    // cards and a joker: the largest boards keep a dozen cards to draw at Normal.
    constexpr std::size_t LARGEST_BOARD = 40;
    for (const char* key : {"", "vinto"}) {
        start(key);
        for (const auto& country : world().countries()) {
            for (const auto& expedition : country->expeditions()) {
                for (const auto& level : expedition->levels()) {
                    const auto& keys = level->tableauArray();
                    const std::size_t cards = keys.front() < 0 ? AUTO_CARDS : keys.size();
                    EXPECT_LE(cards, LARGEST_BOARD) << level->name() << " of " << expedition->name();
                }
            }
        }
    }
}
