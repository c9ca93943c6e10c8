/*
 * Tests how a stage is dealt, refilled, saved and cleared up. The usual path is to set the seed,
 * make a stage, deal it, and then look at the board, the stock and the active card. Since a seed
 * fixes the order of the draws, some tests run a second generator beside the deal and foretell its
 * chest and fragment results; the others check rules that must hold over many seeds. The cards'
 * places are read from keys of row times 100 plus column. Game and player are shared through the
 * fixture, so the seed has to be set right before the deal it should govern.
 */
#include "kestrin/Layout.h"

#include "kestrin/StageFixture.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/Item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

using kestrin::Layout;
using kestrin::Random;
using kestrin::cards::Card;
using kestrin::cards::CardPtr;
using kestrin::cards::SupplyCrate;
using kestrin::cards::TreasureChest;
using kestrin::effects::Effect;
using kestrin::maps::Map;
using platform::storage::ByteArray;

namespace {

// The cast gives null for every other kind of card, so the first chest met is returned, or null
// when the board has none.
std::shared_ptr<TreasureChest> findChest(const kestrin::players::Tableau& board) {
    for (const auto& [key, card] : board.dict()) {
        if (auto chest = std::dynamic_pointer_cast<TreasureChest>(card)) {
            return chest;
        }
    }
    return nullptr;
}

// The cards a deal used: the board, the stock and the active card.
int cardsInPlay(Layout& layout) {
    return layout.tableau().countNumCards() + layout.pack().length() + (layout.activeCard() ? 1 : 0);
}

// Replays the generator up to the chest draw of a deal: the extras deck's shuffle, the stock's
// armour tests and its shuffle.
Random replayToChestDraw(std::int32_t seed, int stockSize) {
    // Each of the three passes draws one number per card, so a deal of 54 cards skips 52 + 52 + 54
    // = 158 numbers. The size is that of the whole deck before the board is laid, not of the stock
    // left afterwards. The caller's next draw is then the chest draw.
    Random random(seed);
    for (int i = 0; i < Card::NUM_REGULAR + Card::NUM_REGULAR + stockSize; ++i) {
        random.nextNumber();
    }
    return random;
}

} // namespace

class LayoutDealTest : public kestrin::testing::StageFixture {};

TEST_F(LayoutDealTest, FixedLayoutIsLaidFromTheLastKey) {
    // Key 202 means row 2, column 2. That card lies behind both 101 and 103, so it is one deep,
    // closed and face down, while the two in front are open.
    deal(makeStages({101, 103, 202}));
    const auto& board = layout().tableau();
    ASSERT_EQ(board.countNumCards(), 3);
    const CardPtr left = board.lookupCard(101);
    const CardPtr right = board.lookupCard(103);
    const CardPtr back = board.lookupCard(202);
    for (const auto& front : {left, right}) {
        EXPECT_EQ(front->depth(), 0);
        EXPECT_TRUE(front->open());
        EXPECT_TRUE(front->faceUp());
    }
    EXPECT_EQ(back->depth(), 1);
    EXPECT_FALSE(back->open());
    EXPECT_FALSE(back->faceUp());
    EXPECT_EQ(back->row(), 2);
    EXPECT_EQ(back->column(), 2);
}

TEST_F(LayoutDealTest, GeneratedLayouts) {
    struct Case {
        std::vector<std::int32_t> array;
        std::map<std::int32_t, std::vector<std::int32_t>> columnsByRow;
    };
    // Neighbouring cards in a row stand two columns apart, so span(1, 11) is six cards: 1, 3, 5,
    // 7, 9 and 11.
    auto span = [](std::int32_t first, std::int32_t last) {
        std::vector<std::int32_t> columns;
        for (std::int32_t c = first; c <= last; c += 2) {
            columns.push_back(c);
        }
        return columns;
    };
    // The three numbers are style, width and height. Style -1 has equal rows, and 6 × 6 gives 36
    // cards. Style -2 shortens every second row by one: 7 × 7 gives 4 × 7 + 3 × 6 = 46. Style -3
    // lengthens it by one: width 10 gives 10 + 11 + 10 + 11 = 42 in four rows, and a fifth would
    // make 52, above the limit of 50.
    const std::vector<Case> cases = {
        {{-1, 6, 6}, {{1, span(1, 11)}, {2, span(1, 11)}, {3, span(1, 11)}, {4, span(1, 11)}, {5, span(1, 11)}, {6, span(1, 11)}}},
        // 10 × 10 is too many: the height falls to 50 div 10.
        {{-1, 10, 10}, {{1, span(1, 19)}, {2, span(1, 19)}, {3, span(1, 19)}, {4, span(1, 19)}, {5, span(1, 19)}}},
        {{-2, 7, 7},
         {{1, span(1, 13)}, {2, span(2, 12)}, {3, span(1, 13)}, {4, span(2, 12)}, {5, span(1, 13)}, {6, span(2, 12)}, {7, span(1, 13)}}},
        // Widths and heights above 10 are capped; 12 × 3 becomes 10 × 3.
        {{-2, 12, 3}, {{1, span(1, 19)}, {2, span(2, 18)}, {3, span(1, 19)}}},
        // The expanding pattern: long alternate rows, capped so that the cards stay within 50.
        {{-3, 10, 10}, {{1, span(1, 19)}, {2, span(0, 20)}, {3, span(1, 19)}, {4, span(0, 20)}}},
        {{-3, 4, 5}, {{1, span(1, 7)}, {2, span(0, 8)}, {3, span(1, 7)}, {4, span(0, 8)}, {5, span(1, 7)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.array));
        deal(makeStages(c.array));
        // The columns are added in the order the board is walked and compared with rising spans,
        // so the test counts on dict() giving its keys in rising order.
        std::map<std::int32_t, std::vector<std::int32_t>> laid;
        for (const auto& [key, card] : layout().tableau().dict()) {
            laid[card->row()].push_back(card->column());
            // Only the front row is open at the start.
            EXPECT_EQ(card->open(), card->row() == 1) << card->toString();
        }
        EXPECT_EQ(laid, c.columnsByRow);
        EXPECT_NO_THROW(layout().tableau().verify());
    }
}

TEST_F(LayoutDealTest, RectangleStacksEachColumn) {
    deal(makeStages({-1, 6, 6}));
    EXPECT_EQ(layout().tableau().countNumCards(), 36);
    for (std::int32_t row = 1; row <= 6; ++row) {
        for (std::int32_t column = 1; column <= 11; column += 2) {
            const CardPtr card = layout().tableau().lookupCard(row * 100 + column);
            ASSERT_TRUE(card);
            // Cards of a rectangle lie exactly behind each other: the card at 611 has five in
            // front of it and so depth 5.
            EXPECT_EQ(card->depth(), row - 1);
        }
    }
}

// The styles with a meaning are -1, -2 and -3. The reset is done before the try block, so the
// awaited error can come only from loadLevel.
TEST_F(LayoutDealTest, UnknownAutoStyleRaises) {
    const auto& level = makeStages({-4, 5, 5});
    layout().levelReset();
    try {
        layout().loadLevel(level);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Illegal AutoLevel style");
    }
}

// One seed, one deal: a change to the order of the draws changes this stage.
TEST_F(LayoutDealTest, ASeedAlwaysDealsTheSameStage) {
    auto dealAndDescribe = [this] {
        const auto& level = makeStages({101, 103, 105, 202, 204});
        // The seed is set after the stage is made and directly before the deal, so that nothing
        // drawn in between can shift the result.
        game().setSeed(4321);
        deal(level);
        std::string text;
        for (const auto& [key, card] : layout().tableau().dict()) {
            text += std::to_string(key) + "=" + card->getDebugName() + " ";
        }
        text += "active=" + layout().activeCard()->getName() + " stock=";
        for (const auto& card : layout().pack().cards()) {
            text += card->getName();
        }
        return text;
    };
    const std::string first = dealAndDescribe();
    EXPECT_EQ(first, "101=2c 103=tc 105=7h 202=5d 204=as active=8h "
                     "stock=qcthacjc2h5hksts2s3s7cjdah3dkd9c6d4c2d4dqs5c8djs3h7d9d6c9hjh6hqh4s8s7skckh4had9sXX3ctdqd6s??5s8c");
    // The 52 regular cards and two others, less the five on the board and the active one, leave 48
    // in the stock.
    EXPECT_EQ(layout().pack().length(), 52 + 1 + 1 - 5 - 1);

    // A rebuilt game must deal the same stage from the same seed, so no earlier draw or deck order
    // may carry over.
    game().init("");
    EXPECT_EQ(dealAndDescribe(), first);
}

TEST_F(LayoutDealTest, FirstActiveCardIsNeverACrate) {
    ownCrates(3);
    for (std::int32_t seed = 1; seed <= 40; ++seed) {
        game().setSeed(seed);
        deal(makeStages({101, 103}));
        ASSERT_TRUE(layout().activeCard());
        EXPECT_FALSE(layout().activeCard()->isContainer()) << seed;
        EXPECT_EQ(layout().activeCard()->row(), Card::ROW_ACTIVE);
        // Laying the first active card is part of the deal and not a move: it starts no streak and
        // leaves nothing to undo.
        EXPECT_EQ(player().streak(), 0);
        EXPECT_FALSE(layout().canUndo());
    }
}

TEST_F(LayoutDealTest, ChestChanceGrowsWithTheStageNumber) {
    // On the third stage the chance is 30 percent: a chest exactly when the chest draw,
    // replayed from the seed, is below 30.
    int planted = 0;
    for (std::int32_t seed = 1; seed <= 120; ++seed) {
        game().setSeed(seed);
        // The last two numbers are the count of stages and the index of the one dealt, counted
        // from 0: index 2 is the third stage, with a chance of 3 × 10 percent.
        const auto& level = makeStages({101, 103, 105, 107, 202, 204, 206}, 3, 2);
        deal(level);
        // The count is taken after the deal but equals the deck before it: a chest takes the place
        // of a card that leaves the stage, so the sum stays the same.
        Random replay = replayToChestDraw(seed, cardsInPlay(layout()));
        const bool expected = replay.nextMax(100) < 30;
        EXPECT_EQ(findChest(layout().tableau()) != nullptr, expected) << "seed " << seed;
        planted += expected ? 1 : 0;
    }
    // About 36 of 120 seeds should plant a chest. The wide bounds catch a replay that has gone all
    // one way, in which the comparison above would prove little.
    EXPECT_GT(planted, 15);
    EXPECT_LT(planted, 60);
}

TEST_F(LayoutDealTest, FragmentPercentFallsWithFragmentsFound) {
    // On a tenth stage a chest is sure; with 2 fragments found the fragment test is 3 percent.
    int fragments = 0;
    for (std::int32_t seed = 1; seed <= 400; ++seed) {
        game().setSeed(seed);
        const auto& level = makeStages({101, 103, 202}, 10, 9, Map::DIFF_NORMAL, false, 2);
        deal(level);
        Random replay = replayToChestDraw(seed, cardsInPlay(layout()));
        // This draw must stay although its result is sure: it uses up the chest draw, and the
        // fragment draw is the number after it.
        ASSERT_LT(replay.nextMax(100), 100);
        const bool expected = replay.nextMax(100) < 3;
        const auto chest = findChest(layout().tableau());
        ASSERT_TRUE(chest) << seed;
        EXPECT_EQ(chest->reward()->fragment(), expected) << "seed " << seed;
        fragments += expected ? 1 : 0;
    }
    // Three percent of 400 seeds is about 12, so more than two shows that both outcomes were met.
    EXPECT_GT(fragments, 2);
}

TEST_F(LayoutDealTest, PartnerCountryFragmentsComeOnTheExpertFinalStageInTurn) {
    struct Case {
        const char* name;
        std::int32_t difficulty;
        std::int32_t found;
        std::int32_t stageIndex;
        bool alwaysFragment;
    };
    // The first case fulfils all the conditions: Expert, the last of three stages, and one
    // fragment found for the expedition with index 1. Each of the others breaks a single one.
    const Case cases[] = {
        {"expert final stage, second expedition, one found", Map::DIFF_EXPERT, 1, 2, true},
        {"hard", Map::DIFF_HARD, 1, 2, false},
        {"fragments found do not match the expedition", Map::DIFF_EXPERT, 0, 2, false},
        {"not the final stage", Map::DIFF_EXPERT, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::int32_t seed = 1; seed <= 30; ++seed) {
            game().setSeed(seed);
            deal(makeStages({101, 103, 202}, 3, c.stageIndex, c.difficulty, true, c.found, 1));
            const auto chest = findChest(layout().tableau());
            if (c.alwaysFragment) {
                // By its number this stage would have a chest in only 30 percent of deals, so
                // finding one for all 30 seeds shows that the fragment's chest is sure.
                ASSERT_TRUE(chest) << seed;
                EXPECT_TRUE(chest->reward()->fragment()) << seed;
            } else if (chest) {
                // An ordinary chest may still turn up in these cases, but it must not hold a
                // fragment.
                EXPECT_FALSE(chest->reward()->fragment()) << seed;
            }
        }
    }
}

TEST_F(LayoutDealTest, ChestTakesARootPlaceAndTheCardItReplacesLeaves) {
    // At Expert half the board is armoured; the chest never is, and nothing lies under it.
    for (std::int32_t seed = 1; seed <= 40; ++seed) {
        game().setSeed(seed);
        deal(makeStages({101, 103, 105, 202, 204, 303}, 10, 9, Map::DIFF_EXPERT));
        const auto chest = findChest(layout().tableau());
        ASSERT_TRUE(chest) << seed;
        EXPECT_EQ(chest->armour(), 0);
        // A root has no card beneath it. The lookup after this checks that the chest's own
        // location and the board's key for it agree.
        EXPECT_TRUE(layout().tableau().collectUnders(*chest).empty()) << chest->toString();
        EXPECT_EQ(layout().tableau().lookupCard(chest->getLocation()), chest);
        EXPECT_NO_THROW(layout().tableau().verify());

        std::set<std::int32_t> regulars;
        auto note = [&](const CardPtr& card) {
            if (card->isRegular()) {
                // insert reports false for an index already in the set, so a regular card that is
                // both on the board and in the stock is caught here.
                EXPECT_TRUE(regulars.insert(card->index()).second) << "twice: " << card->toString();
            }
        };
        for (const auto& [key, card] : layout().tableau().dict()) {
            note(card);
        }
        for (const auto& card : layout().pack().cards()) {
            note(card);
            EXPECT_EQ(card->armour(), 0) << "armour left in the stock";
        }
        note(layout().activeCard());
        // A full deck has 52 regular cards, and the one the chest replaced must be in none of the
        // three places: 52 - 1 = 51.
        EXPECT_EQ(regulars.size(), 51u) << "the replaced card must leave the stage";
    }
}

TEST_F(LayoutDealTest, ChestFindsARootWhenNoRootIsRegular) {
    // A board whose only root is a joker: the regular card swaps into the root's place first.
    // Stage 10 makes the chest sure; extra jokers make jokers likely at the back.
    for (std::int32_t seed = 1; seed <= 60; ++seed) {
        game().setSeed(seed);
        // The card at 202 lies behind 101 and is the only root. The final 40 is the number of
        // extra jokers, which often puts a joker there.
        deal(makeStages({101, 202}, 10, 9, Map::DIFF_NORMAL, false, 0, 0, 40));
        const auto chest = findChest(layout().tableau());
        // A missing chest is allowed only if the board holds no regular card at all; one at 101 is
        // enough, since it can change places with the root first.
        if (!chest) {
            // Only when no regular card could make way for it.
            EXPECT_TRUE(layout().tableau().collectRegulars().empty()) << seed;
            continue;
        }
        EXPECT_EQ(chest->row(), 2) << "the chest lies at the board's one root";
        // The chest replaces a card and is not added, so the board still has two.
        EXPECT_EQ(layout().tableau().countNumCards(), 2);
        EXPECT_NO_THROW(layout().tableau().verify());
    }
}

TEST_F(LayoutDealTest, ExtrasDeckRenewsWhenItHoldsTooFew) {
    layout().levelReset();
    EXPECT_EQ(layout().extrasDeck().size(), 52u);
    const auto first = layout().getExtras(49);
    ASSERT_EQ(first.size(), 49u);
    EXPECT_EQ(layout().extrasDeck().size(), 3u);
    // Three cards are left and five are wanted. The deck is renewed to 52 before any is taken, so
    // 47 remain; the three old ones are not used up first, which would have left 50.
    const auto taken = layout().getExtras(5);
    ASSERT_EQ(taken.size(), 5u);
    EXPECT_EQ(layout().extrasDeck().size(), 47u);
    for (const auto& card : taken) {
        EXPECT_TRUE(card->isRegular());
        EXPECT_EQ(card->state(), kestrin::cards::CardState());
    }
}

TEST_F(LayoutDealTest, ExtrasAreTakenFromTheTopInOrder) {
    layout().levelReset();
    // The copy is needed because getExtras takes the cards out of the deck. The top is the end of
    // the list, so the first card taken is the one at index 51.
    const auto deck = layout().extrasDeck();
    const auto taken = layout().getExtras(3);
    EXPECT_EQ(taken[0], deck[51]);
    EXPECT_EQ(taken[1], deck[50]);
    EXPECT_EQ(taken[2], deck[49]);
}

TEST_F(LayoutDealTest, SetActiveCardSendsTheOldOneToTheWaste) {
    layout().levelReset();
    const CardPtr first = Card::create("7h");
    const CardPtr second = Card::create("8h");
    // The armour shows that a card keeps its state on the way to the waste; only its row and its
    // face change.
    first->state().setArmour(1);
    layout().setActiveCard(first);
    layout().setActiveCard(second);
    EXPECT_EQ(layout().activeCard(), second);
    EXPECT_EQ(second->row(), Card::ROW_ACTIVE);
    EXPECT_TRUE(second->faceUp());
    // The active card is face up without being open, so the two flags can't stand in for each
    // other.
    EXPECT_FALSE(second->open());
    EXPECT_EQ(first->row(), Card::ROW_WASTE);
    EXPECT_FALSE(first->faceUp());
    EXPECT_EQ(first->armour(), 1);
}

TEST_F(LayoutDealTest, RecoverItemsReturnsWhatWasNotUsedUp) {
    clearStage("5h");
    auto durableUsed = catalogueCopy("Rulebook_0");
    // Four found items cover the rule: a durable item comes back even when used, a consumable one
    // only while its effect is still available. Used or switched on, it is spent.
    durableUsed->effects()[0]->setStatus(Effect::USED);
    auto consumableUsed = catalogueCopy("Orb_1");
    consumableUsed->effects()[0]->setStatus(Effect::USED);
    auto consumableSwitchedOn = catalogueCopy("Orb_2");
    consumableSwitchedOn->effects()[0]->setStatus(Effect::ACTIVE);
    auto consumableFound = catalogueCopy("Orb_3");
    consumableFound->effects()[0]->setStatus(Effect::AVAILABLE);
    layout().foundItems() = {durableUsed, consumableUsed, consumableSwitchedOn, consumableFound};

    auto onBoard = catalogueCopy("Eyeglass_1");
    placeCrate(onBoard, 1, 1);
    // Crates without an item must be passed over and add no null to the result.
    placeCrate(nullptr, 1, 3);
    auto inStockBottom = catalogueCopy("Horseshoe_1");
    auto inStockTop = catalogueCopy("Horseshoe_2");
    stock(std::make_shared<SupplyCrate>(inStockBottom));
    stock(std::make_shared<SupplyCrate>(nullptr));
    stock(std::make_shared<SupplyCrate>(inStockTop));

    // The order matters too: found items first, then the board's crates, then the stock's from the
    // bottom up.
    const std::vector<kestrin::items::ItemPtr> expected = {durableUsed, consumableFound, onBoard, inStockBottom,
                                                           inStockTop};
    EXPECT_EQ(layout().recoverItems(), expected);
}

TEST_F(LayoutDealTest, SaveBlockRoundTrip) {
    ownCrates(2);
    deal(makeStages({101, 103, 105, 202, 204, 303}, 10, 9, Map::DIFF_HARD));
    // A salvage costs diamonds, so they are given first. It sets the salvage count to 1, which
    // must be seen in the block and again after reading.
    setDiamonds(10);
    ASSERT_TRUE(layout().salvage());
    layout().makeMove(kestrin::Move(kestrin::Move::STOCK));
    layout().foundItems().push_back(catalogueCopy("Orb_2"));
    layout().foundItems().back()->effects()[0]->setStatus(Effect::AVAILABLE);

    ByteArray saved = layout().writeBytes();
    // The fields in the saved game's order: version, active card, stock, board, salvage count,
    // found count and the found items.
    ByteArray expected;
    expected.writeInt(1234);
    expected.writeBytes(layout().activeCard()->writeBytes());
    expected.writeBytes(layout().pack().writeBytes());
    expected.writeBytes(layout().tableau().writeBytes());
    expected.writeInt(1);
    expected.writeInt(static_cast<std::int32_t>(layout().foundItems().size()));
    for (const auto& item : layout().foundItems()) {
        expected.writeBytes(item->writeBytes());
    }
    EXPECT_EQ(saved, expected);
    // The position stands at the end after writing; without this step readBytes would find nothing
    // to read.
    saved.setPosition(0);

    const auto effectsBefore = player().effectList().size();
    layout().readBytes(saved);
    EXPECT_EQ(saved.bytesAvailable(), 0u);
    EXPECT_EQ(layout().writeBytes(), saved);
    EXPECT_EQ(layout().salvageCount(), 1);
    EXPECT_EQ(layout().getSalvageCost().diamonds(), 2) << "the salvage count goes on";
    EXPECT_FALSE(layout().canUndo()) << "a restored stage has nothing to undo";
    // The layout already held this item when the block was read, so a single entry shows that
    // reading replaces the list and does not add to it.
    ASSERT_EQ(layout().foundItems().size(), 1u);
    EXPECT_EQ(layout().foundItems()[0]->name(), "Orb_2");
    EXPECT_EQ(layout().foundItems()[0]->effects()[0]->status(), Effect::AVAILABLE);
    EXPECT_GT(player().effectList().size(), effectsBefore) << "the found item's effects rejoin the list";
    // The extras deck is not in the block, so it is full again after reading.
    EXPECT_EQ(layout().extrasDeck().size(), 52u);
}

TEST_F(LayoutDealTest, TruncatedSaveBlockRaises) {
    deal(makeStages({101, 103, 202}));
    const ByteArray saved = layout().writeBytes();
    // With no found items the block ends in their count, so leaving out three bytes cuts into that
    // last number and reading it must raise an error.
    std::vector<std::uint8_t> cut(saved.bytes().begin(), saved.bytes().end() - 3);
    ByteArray truncated(cut);
    EXPECT_THROW(layout().readBytes(truncated), platform::storage::ByteArrayError);
}

TEST_F(LayoutDealTest, AcademyDealsItsOwnDeckAndExtrasAndNoChest) {
    game().startAcademy();
    // On a tenth stage a chest is otherwise sure, so its absence comes from the academy and not
    // from chance.
    deal(makeStages({101, 103, 202}, 10, 9));
    EXPECT_FALSE(findChest(layout().tableau())) << "no chest is planted in the academy";
    // The academy's deck has 14 cards: three on the board, the active one and ten in the stock.
    EXPECT_EQ(layout().tableau().countNumCards() + layout().pack().length() + 1, 14);
    EXPECT_EQ(layout().extrasDeck().size(), 57u);
    std::string extras;
    for (const auto& card : layout().getExtras(5)) {
        extras += card->getName() + " ";
    }
    EXPECT_EQ(extras, "qh kh ah 4c 9h ");

    // Every move handed to the engine is an academy step, legal or not.
    const auto step = game().academyStep();
    layout().makeMove(kestrin::Move(kestrin::Move::STOCK));
    // The card at 202 lies behind 101 and 103 and can't be played, so this is the move that is not
    // legal; it counts a step all the same.
    layout().makeMove(kestrin::Move(kestrin::Move::NORMAL, layout().tableau().lookupCard(202)));
    EXPECT_EQ(game().academyStep(), step + 2);
}
