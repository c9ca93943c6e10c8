/*
 * Exercises the board of overlapping cards: placing, removing, replacing, searching, rebuilding
 * and saving them. A card is filed under row * 100 + column, and its depth tells how far down it
 * lies, with 0 on top. Placing a card pushes the cards beneath it deeper, removing one can open
 * and turn what it covered, and rebuild derives keys and depths afresh. Tests therefore place the
 * lowest cards first and call doOpenSweep when they need cards opened. Overlapping neighbours must
 * differ in depth, because that difference alone says which one lies over the other.
 */
#include "kestrin/players/Tableau.h"

#include "kestrin/GameFixture.h"
#include "kestrin/Tracer.h"
#include "kestrin/cards/SupplyCrate.h"
#include "kestrin/cards/TreasureChest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using kestrin::cards::Card;
using kestrin::cards::CardPtr;
using kestrin::players::Tableau;
using platform::storage::ByteArray;

namespace {

// Row and column must be set before the card goes to a board, which files it by the location they
// form: row 1, column 5 gives 105.
CardPtr at(const char* code, int row, int column) {
    auto card = Card::create(code);
    card->setRow(row);
    card->setColumn(column);
    return card;
}

// Hands back the same card object the board holds, so a test can watch its depth and state change
// as further cards arrive.
CardPtr place(Tableau& board, const char* code, int row, int column) {
    auto card = at(code, row, column);
    board.addCard(card);
    return card;
}

// A set drops order and repeats, so two cards of one name count once. Tests that care about the
// number check the size separately.
std::set<std::string> names(const std::vector<CardPtr>& cards) {
    std::set<std::string> out;
    for (const auto& card : cards) {
        out.insert(card->getName());
    }
    return out;
}

// Rebuilding must keep, for every pair of neighbours, which one lies over the other.
std::set<std::pair<std::string, std::string>> overRelation(const Tableau& board) {
    std::set<std::pair<std::string, std::string>> over;
    for (const auto& [location, card] : board.dict()) {
        // Takes direct neighbours only and identifies cards by name, so a board compared this way
        // needs a different name for each card. collectUnders raises on neighbours of equal depth,
        // which makes this a check of the board as well.
        for (const auto& under : board.collectUnders(*card)) {
            over.emplace(card->getName(), under->getName());
        }
    }
    return over;
}

} // namespace

class TableauTest : public kestrin::testing::GameFixture {
protected:
    // GoogleTest builds a new fixture for each test, so the board starts empty. It stands apart
    // from the game's own layout, though collectLegals still takes the active card from there.
    Tableau board;
};

TEST_F(TableauTest, SingleCardIsOnTopAndOpensWithTheSweep) {
    const auto card = place(board, "ah", 1, 5);
    EXPECT_EQ(card->depth(), 0);
    EXPECT_EQ(board.lookupCard(105), card);
    EXPECT_FALSE(board.lookupCard(106));
    EXPECT_FALSE(card->open());
    board.doOpenSweep();
    EXPECT_TRUE(card->open());
    EXPECT_TRUE(card->faceUp());
    EXPECT_EQ(board.countNumCards(), 1);
    EXPECT_FALSE(board.isEmpty());
}

TEST_F(TableauTest, CardsTwoColumnsApartDoNotOverlap) {
    // Columns 3 and 5 are two apart and do not touch, so both cards keep depth 0. One column apart
    // in the next row is enough to overlap, as the pyramid further down shows.
    const auto a = place(board, "2c", 1, 3);
    const auto b = place(board, "3c", 1, 5);
    EXPECT_EQ(a->depth(), 0);
    EXPECT_EQ(b->depth(), 0);
    EXPECT_TRUE(board.collectUnders(*b).empty());
}

TEST_F(TableauTest, NewCardPushesTheChainBeneathIt) {
    const auto bottom = place(board, "9s", 3, 5);
    const auto middle = place(board, "8s", 2, 5);
    EXPECT_EQ(bottom->depth(), 1);
    EXPECT_EQ(middle->depth(), 0);
    // The push runs down the whole chain: the middle card goes from 0 to 1, and the bottom one,
    // which the new card does not touch, from 1 to 2.
    const auto top = place(board, "7s", 1, 5);
    EXPECT_EQ(top->depth(), 0);
    EXPECT_EQ(middle->depth(), 1);
    EXPECT_EQ(bottom->depth(), 2);
    // A deeper card outside the chain stays where it is.
    const auto aside = place(board, "5d", 3, 7); // overlaps nothing of row 1
    EXPECT_EQ(aside->depth(), 0);
}

TEST_F(TableauTest, EleventhLevelRaises) {
    // Eleven cards stacked in one column reach depth 10; a twelfth on top pushes the deepest to 11.
    for (int row = 12; row >= 2; --row) {
        place(board, "2h", row, 0);
    }
    try {
        place(board, "3h", 1, 0);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // Only the start of the message is fixed; whatever follows it may change.
        EXPECT_TRUE(std::string(e.what()).starts_with("maxDepth exceeded in pushCardDown")) << e.what();
    }
}

TEST_F(TableauTest, TenLevelsAreAllowed) {
    CardPtr deepest;
    // The break at row 2 ends the loop after ten cards, rows 11 to 2, which leaves the deepest at
    // 9. The card placed at row 1 afterwards brings it to 10, the last depth accepted.
    for (int row = 11; row >= 1; --row) {
        auto card = place(board, "2h", row, 0);
        if (row == 11) {
            deepest = card;
        }
        if (row == 2) {
            break;
        }
    }
    EXPECT_EQ(deepest->depth(), 9);
    place(board, "4h", 1, 0);
    EXPECT_EQ(deepest->depth(), 10);
}

TEST_F(TableauTest, RemovingTheOnlyCoverFlipsTheCard) {
    const auto under = place(board, "kd", 2, 5);
    const auto left = place(board, "qd", 1, 4);
    const auto right = place(board, "jd", 1, 6);
    board.doOpenSweep();
    EXPECT_FALSE(under->faceUp());

    // The result lists the cards turned face up by the removal. With the right card still at
    // column 6 the king stays covered, so the list is empty.
    EXPECT_TRUE(board.removeCard(left).empty()) << "still covered by the right card";
    EXPECT_FALSE(under->open());
    EXPECT_FALSE(under->faceUp());
    EXPECT_EQ(left->getLocation(), 104) << "the removed card keeps its state";

    const auto flips = board.removeCard(right);
    EXPECT_EQ(flips, std::vector{under});
    EXPECT_TRUE(under->open());
    EXPECT_TRUE(under->faceUp());
}

TEST_F(TableauTest, RevealedCoveredCardOpensWithoutBeingAFlip) {
    const auto under = place(board, "kd", 2, 5);
    const auto cover = place(board, "qd", 1, 5);
    // The card is already showing while still covered. Removing the cover opens it, but its face
    // does not turn, so it must not be reported as a flip.
    under->setFaceUp(true);
    EXPECT_TRUE(board.removeCard(cover).empty());
    EXPECT_TRUE(under->open());
}

TEST_F(TableauTest, RemovingAStaleCardLeavesTheCardThatNowLiesThere) {
    const auto first = place(board, "kd", 1, 5);
    board.removeCard(first);
    const auto second = place(board, "qd", 1, 5);
    // The first card still carries location 105, so a removal by key alone would take the second
    // one. The board has to compare the card itself.
    board.removeCard(first);
    EXPECT_EQ(board.lookupCard(105), second);
}

TEST_F(TableauTest, TwoCardsAtOneLocationAreRefused) {
    place(board, "kd", 1, 5);
    EXPECT_THROW(place(board, "qd", 1, 5), std::logic_error);
    EXPECT_EQ(board.lookupCard(105)->getName(), "kd");
}

TEST_F(TableauTest, EqualDepthNeighboursAreABrokenBoard) {
    const auto a = place(board, "kd", 1, 5);
    const auto b = place(board, "qd", 2, 5);
    // With equal depths neither card lies over the other, so both searches must raise instead of
    // choosing one.
    b->setDepth(a->depth());
    EXPECT_THROW(board.collectUnders(*a), std::runtime_error);
    EXPECT_THROW(board.collectOvers(*b), std::runtime_error);
}

TEST_F(TableauTest, UndersAndOversDirectAndRecursive) {
    // A pyramid: row 3 at columns 4 and 6, row 2 at 5, row 1 at 5.
    const auto r3a = place(board, "9c", 3, 4);
    const auto r3b = place(board, "9d", 3, 6);
    const auto r2 = place(board, "8c", 2, 5);
    const auto r1 = place(board, "7c", 1, 5);
    // Row 3 is two rows away from r1 and so not a direct neighbour; it is reached only through r2
    // in the recursive search.
    EXPECT_EQ(board.collectUnders(*r1), std::vector{r2});
    EXPECT_EQ(names(board.collectUnders(*r1, true)), (std::set<std::string>{"8c", "9c", "9d"}));
    // The set of names above would hide a card collected twice, so the length is checked too.
    EXPECT_EQ(board.collectUnders(*r1, true).size(), 3u);
    EXPECT_EQ(board.collectOvers(*r3a), std::vector{r2});
    EXPECT_EQ(names(board.collectOvers(*r3b, true)), (std::set<std::string>{"8c", "7c"}));
    // Root cards are those with nothing beneath them, here the two of row 3.
    EXPECT_EQ(names(board.collectRootCards()), (std::set<std::string>{"9c", "9d"}));
}

TEST_F(TableauTest, Collections) {
    const auto bottom = place(board, "kd", 2, 5);
    place(board, "XX", 1, 4);
    const auto crate = std::make_shared<kestrin::cards::SupplyCrate>(catalogueCopy("Orb_1"));
    crate->setRow(1);
    crate->setColumn(6);
    board.addCard(crate);
    // A crate without an item is allowed. It counts as a card but adds nothing to
    // collectRemainingItems, which is why one item is expected from two crates.
    auto empty = std::make_shared<kestrin::cards::SupplyCrate>(nullptr);
    empty->setRow(1);
    empty->setColumn(10);
    board.addCard(empty);
    place(board, "5h", 1, 8);
    board.doOpenSweep();

    EXPECT_EQ(board.collectAllCards().size(), 5u);
    EXPECT_EQ(names(board.collectRegulars()), (std::set<std::string>{"kd", "5h"}));
    EXPECT_EQ(names(board.collectOpens()), (std::set<std::string>{"XX", "??", "5h"}));
    EXPECT_EQ(names(board.collectOpenRegulars()), (std::set<std::string>{"5h"}));
    EXPECT_EQ(board.collectAllFaceDownCards(), std::vector{bottom});
    ASSERT_EQ(board.collectRemainingItems().size(), 1u);
    EXPECT_EQ(board.collectRemainingItems()[0], crate->item());

    game().layout().setActiveCard(Card::create("4c"));
    // With no argument the active card of the game's layout decides, here the 4c, and the 5h is
    // one rank from it.
    EXPECT_EQ(names(board.collectLegals()), (std::set<std::string>{"XX", "??", "5h"}));
    const auto queen = Card::create("qc");
    // A card passed in takes the place of the active one. The 5h does not fit a queen, and the
    // king, though next in rank, is left out because it is still covered.
    EXPECT_EQ(names(board.collectLegals(queen.get())), (std::set<std::string>{"XX", "??"}));
}

TEST_F(TableauTest, CardsByDepthAreTopFirstThenByLocation) {
    place(board, "9c", 3, 4);
    place(board, "9d", 3, 8);
    place(board, "8c", 2, 5);
    place(board, "7c", 1, 5);
    place(board, "2c", 1, 1);
    const auto ordered = board.collectCardsByDepth();
    std::vector<std::pair<int, int>> keys;
    for (const auto& card : ordered) {
        keys.emplace_back(card->depth(), card->getLocation());
    }
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{0, 101}, {0, 105}, {0, 308}, {1, 205}, {2, 304}}));
    EXPECT_TRUE(Tableau::orderDepthThenLocation(ordered[0], ordered[1]));
    // A card must not sort before itself: std::sort requires a strict order, and a true result for
    // equal elements would break it.
    EXPECT_FALSE(Tableau::orderDepthThenLocation(ordered[1], ordered[1]));
}

TEST_F(TableauTest, RebuildCloseGapsAndKeepsTheStacking) {
    const auto r3 = place(board, "9c", 3, 5);
    const auto r2 = place(board, "8c", 2, 5);
    const auto r1 = place(board, "7c", 1, 5);
    const auto far = place(board, "6c", 2, 9);
    // Gaps as removals leave them.
    r3->setDepth(7);
    r2->setDepth(4);
    far->setDepth(3);
    const auto before = overRelation(board);
    board.rebuild();
    EXPECT_EQ(overRelation(board), before);
    // Depths 7, 4 and 0 close up to 2, 1 and 0. The card at column 9 overlaps nothing, so it falls
    // from 3 to 0.
    EXPECT_EQ(r1->depth(), 0);
    EXPECT_EQ(far->depth(), 0);
    EXPECT_EQ(r2->depth(), 1);
    EXPECT_EQ(r3->depth(), 2);
}

TEST_F(TableauTest, RebuildRekeysSwappedCards) {
    const auto back = place(board, "9c", 2, 5);
    const auto front = place(board, "7c", 1, 5);
    // The swap is given the two cards but no board, so it is the rebuild that must file each under
    // its new location.
    back->swapPosition(*front);
    board.rebuild();
    EXPECT_EQ(board.lookupCard(105), back);
    EXPECT_EQ(board.lookupCard(205), front);
    EXPECT_EQ(back->depth(), 0);
    EXPECT_EQ(front->depth(), 1);
}

TEST_F(TableauTest, ForceReplaceTakesStateAndKey) {
    const auto under = place(board, "9c", 2, 5);
    const auto old = place(board, "7c", 1, 5);
    old->state().setArmour(1);
    board.doOpenSweep();
    auto chest = std::make_shared<kestrin::cards::TreasureChest>();
    EXPECT_TRUE(board.forceReplaceCard(under, chest));
    EXPECT_EQ(board.lookupCard(205), chest);
    // The chest was never given a row or column; it takes them over with the rest of the replaced
    // card's state, which keeps its key and location in step.
    EXPECT_EQ(chest->state(), under->state());
    // A card that is not on the board gives false instead of an error.
    EXPECT_FALSE(board.forceReplaceCard(Card::create("2d"), chest));
}

TEST_F(TableauTest, Bounds) {
    const auto empty = board.calcBounds();
    EXPECT_EQ(empty.numCards(), 0);
    // For an empty board the minimums are 999 and the maximums -1. A minimum above its maximum
    // marks the range as empty, so numCards should be looked at before the limits are used.
    EXPECT_EQ(empty.minRow(), 999);
    EXPECT_EQ(empty.maxRow(), -1);
    EXPECT_EQ(empty.minColumn(), 999);
    EXPECT_EQ(empty.maxColumn(), -1);
    EXPECT_EQ(empty.minDepth(), 999);
    EXPECT_EQ(empty.maxDepth(), -1);

    place(board, "9c", 3, 4);
    place(board, "8c", 2, 5);
    place(board, "2c", 1, 11);
    const auto bounds = board.calcBounds();
    EXPECT_EQ(bounds.numCards(), 3);
    EXPECT_EQ(bounds.minRow(), 1);
    EXPECT_EQ(bounds.maxRow(), 3);
    EXPECT_EQ(bounds.minColumn(), 4);
    EXPECT_EQ(bounds.maxColumn(), 11);
    EXPECT_EQ(bounds.minDepth(), 0);
    // Only the 9c lies under another card, the 8c, so the greatest depth is 1.
    EXPECT_EQ(bounds.maxDepth(), 1);
}

TEST_F(TableauTest, PicturesForTheTraceChannel) {
    std::vector<std::string> lines;
    kestrin::Tracer::setSink([&](const std::string& line) { lines.push_back(line); });
    kestrin::Tracer::setMode(kestrin::Tracer::MODE_TRACE);
    place(board, "9c", 2, 1);
    auto armoured = place(board, "ah", 1, 0);
    armoured->state().setArmour(1);
    place(board, "td", 1, 3);
    board.doOpenSweep();
    board.display();
    board.calcBounds().display();
    kestrin::Tracer::setMode(kestrin::Tracer::MODE_NONE);
    // The sink holds a reference to the local vector, so it has to be cleared before the test ends
    // and the vector is gone.
    kestrin::Tracer::setSink({});
#ifdef NDEBUG
    EXPECT_TRUE(lines.empty());
#else
    // The higher row is printed first, with two characters for each column. The covered 9c shows
    // as **, the armour turns ah into capitals, and the empty columns 1 and 2 give four spaces.
    // Builds with NDEBUG trace nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{"  **", "AH    td", "bounds: cards=3 row=1-2 col=0-3 dep=0-1"}));
#endif
}

TEST_F(TableauTest, BlockRoundTripKeepsKeysAndStates) {
    place(board, "9c", 3, 4);
    place(board, "8c", 2, 5);
    auto crate = std::make_shared<kestrin::cards::SupplyCrate>(catalogueCopy("Orb_1"));
    crate->setRow(1);
    crate->setColumn(5);
    board.addCard(crate);
    board.doOpenSweep();
    // Gives one card a state that differs from a fresh one, so a reader that lost the armour would
    // be noticed.
    board.lookupCard(304)->state().setArmour(1);

    const ByteArray bytes = board.writeBytes();
    ByteArray expected;
    expected.writeInt(1);
    expected.writeInt(3);
    // After version and count the cards follow in ascending order of key, whatever order they were
    // placed in.
    for (int key : {105, 205, 304}) {
        expected.writeBytes(board.lookupCard(key)->writeBytes());
    }
    EXPECT_EQ(bytes, expected);

    // Reading moves the position, so it works on a copy and the original bytes stay available for
    // the final comparison.
    ByteArray in = bytes;
    in.setPosition(0);
    Tableau read;
    place(read, "2s", 1, 1); // whatever was there goes
    read.readBytes(in);
    EXPECT_EQ(in.bytesAvailable(), 0u);
    ASSERT_EQ(read.countNumCards(), 3);
    for (const auto& [key, card] : board.dict()) {
        const auto copy = read.lookupCard(key);
        ASSERT_TRUE(copy) << key;
        EXPECT_EQ(copy->index(), card->index());
        EXPECT_EQ(copy->state(), card->state());
    }
    // Writing the copy again also covers what the comparison of index and state leaves out.
    EXPECT_EQ(read.writeBytes(), bytes);
}

TEST_F(TableauTest, BadBlocksRaiseAndLeaveTheBoard) {
    place(board, "kd", 1, 1);
    const auto card = at("2c", 1, 5);
    struct Case {
        const char* what;
        ByteArray bytes;
    };
    std::vector<Case> cases;
    {
        ByteArray b;
        b.writeInt(1);
        b.writeInt(-1);
        cases.push_back({"negative count", b});
    }
    {
        ByteArray b;
        b.writeInt(1);
        b.writeInt(2);
        // Each card is valid by itself; the block is wrong only because both claim location 105.
        b.writeBytes(card->writeBytes());
        b.writeBytes(card->writeBytes());
        cases.push_back({"same key twice", b});
    }
    {
        ByteArray b;
        b.writeInt(1);
        b.writeInt(2);
        b.writeBytes(card->writeBytes());
        cases.push_back({"too few cards", b});
    }
    for (auto& c : cases) {
        c.bytes.setPosition(0);
        EXPECT_THROW(board.readBytes(c.bytes), std::runtime_error) << c.what;
        // The same board serves all the cases, so a reader that cleared or filled it before the
        // block had been read in full would show here as a count other than 1.
        EXPECT_EQ(board.countNumCards(), 1) << c.what;
    }
}
