// Every stage of every country file, dealt at every difficulty through the stage engine, and
// the limits on size, depth and jokers that the difficulty curve of the quest is tuned within.
#include "kestrin/Layout.h"
#include "kestrin/Params.h"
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

// The size curve of the boards: 16 cards at the first level, half a card more at each level
// after it, and up to 3 more towards the last stage of an expedition; every board but the
// quest's last stays within SIZE_SPAN cards of it.
constexpr double FIRST_SIZE = 16;
constexpr double SIZE_PER_LEVEL = 0.5;
constexpr double SIZE_ACROSS_EXPEDITION = 3;
constexpr double SIZE_SPAN = 6;
// Rows a board may have: depth weighs most on how often a stage is won.
std::int32_t maxRows(std::int32_t requirement) { return requirement < 12 ? 4 : requirement < 24 ? 5 : 6; }
// Every deal at Normal leaves at least this many cards to draw.
constexpr std::int32_t MIN_STOCK = 18;

// The stages with extra jokers: Greece's and the partner's first floor, as the world's content
// gives them, and the one generated layout, six straight stacks of six with only their fronts
// open, which its jokers bring to the curve of the stages around it.
std::int32_t extraJokersOf(const Expedition& expedition, std::size_t index) {
    if (expedition.country()->name() == "Greece") {
        return expedition.name() == "Athens" && index == 0 ? 2 : 1;
    }
    if (expedition.name() == "First Floor" || expedition.name() == "Vinto First Expedition") {
        return 2;
    }
    return expedition.name() == "Forbidden Palace" && index == 2 ? 8 : 0;
}

std::size_t cardsOf(const Level& level) {
    const auto& keys = level.tableauArray();
    return keys.front() < 0 ? AUTO_CARDS : keys.size();
}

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

        EXPECT_EQ(level.extraJokers(), extraJokersOf(expedition, index));
        const std::int32_t jokers = kestrin::Params::NUM_JOKERS[static_cast<std::size_t>(difficulty)] +
                                    std::max(0, level.extraJokers() - (difficulty - 1));
        std::int32_t dealtJokers = layout.activeCard()->isJoker() ? 1 : 0;
        for (const auto& card : layout.pack().cards()) {
            dealtJokers += card->isJoker() ? 1 : 0;
        }
        for (const auto& [key, card] : board.dict()) {
            dealtJokers += card->isJoker() ? 1 : 0;
        }
        EXPECT_EQ(dealtJokers, jokers);
        if (difficulty == Map::DIFF_NORMAL) {
            EXPECT_GE(layout.pack().length(), MIN_STOCK);
        }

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

TEST_F(StageLayoutsTest, BoardsKeepToTheSizeAndDepthOfTheirLevel) {
    // A board far larger or deeper than those of its level is a wall in the curve: the
    // eight-row lighthouse and the pyramids of thirty cards once were.
    for (const char* key : {"", "vinto"}) {
        start(key);
        for (const auto& country : world().countries()) {
            for (const auto& expedition : country->expeditions()) {
                const auto& levels = expedition->levels();
                for (std::size_t i = 0; i < levels.size(); ++i) {
                    const Level& level = *levels[i];
                    const auto& keys = level.tableauArray();
                    if (keys.front() < 0) {
                        continue;
                    }
                    SCOPED_TRACE(level.name() + " of " + expedition->name());
                    const std::int32_t requirement = expedition->requirement();
                    EXPECT_LE(keys.back() / 100, maxRows(requirement));
                    if (expedition->name() == "Temple" && i + 1 == levels.size()) {
                        continue;
                    }
                    const double curve = FIRST_SIZE + SIZE_PER_LEVEL * (requirement - 1) +
                                         SIZE_ACROSS_EXPEDITION * static_cast<double>(i) /
                                             static_cast<double>(std::max<std::size_t>(1, levels.size() - 1));
                    EXPECT_NEAR(static_cast<double>(keys.size()), curve, SIZE_SPAN);
                }
            }
        }
    }
}

TEST_F(StageLayoutsTest, NoTwoStagesOfAnExpeditionDealTheSameBoard) {
    for (const char* key : {"", "vinto"}) {
        start(key);
        for (const auto& country : world().countries()) {
            for (const auto& expedition : country->expeditions()) {
                std::set<std::vector<std::int32_t>> boards;
                for (const auto& level : expedition->levels()) {
                    EXPECT_TRUE(boards.insert(level->tableauArray()).second) << level->name() << " of " << expedition->name();
                }
            }
        }
    }
}

TEST_F(StageLayoutsTest, TheLastStageOfTheQuestIsItsLargestBoard) {
    std::size_t largest = 0;
    const Level* last = nullptr;
    for (const auto& country : world().countries()) {
        for (const auto& expedition : country->expeditions()) {
            for (const auto& level : expedition->levels()) {
                if (level->tableauArray().front() > 0) {
                    largest = std::max(largest, cardsOf(*level));
                }
                last = level.get();
            }
        }
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->name(), "Final5");
    EXPECT_EQ(cardsOf(*last), largest);
}

TEST_F(StageLayoutsTest, NamedShapes) {
    struct Case {
        const char* expedition;
        const char* stage;
        std::size_t cards;
        std::int32_t rows;
    };
    const Case cases[] = {
        {"Cairo", "TriPeaks", 18, 3},       {"Cairo", "TwinPeaks", 24, 3},       {"Cairo", "Pyramid", 14, 4},
        {"Cairo", "Sphynx", 23, 3},         {"Cairo", "Great Pyramid", 22, 4},   {"Alexandria", "Lighthouse", 16, 4},
        {"Alexandria", "Temple", 21, 4},    {"Alexandria", "Library", 23, 3},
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
