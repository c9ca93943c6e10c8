/*
 * Pins down the rules of a single card: how its index gives rank, suit and code, when it may be
 * played, how its rank and position change, and how it is saved. The card holds the index, while
 * row, column, depth, the two flags and armour live in a separate state object that can be
 * compared, copied and written by itself. The save tests build the expected bytes by hand and then
 * read them back through Card::byteReader, which picks the class from the index. Tests that use
 * the active card, the random generator, items or the effect list run on the game fixture; the
 * others need no game.
 */
#include "kestrin/cards/Card.h"

#include "kestrin/GameFixture.h"
#include "kestrin/cards/SupplyCrate.h"
#include "kestrin/cards/TreasureChest.h"

#include <gtest/gtest.h>

#include <set>

using kestrin::cards::Card;
using kestrin::cards::CardPtr;
using kestrin::cards::CardState;
using platform::storage::ByteArray;

namespace {

// Sets both flags because a card that is open but face down fails verify, and one that is face up
// but not open is never legal.
CardPtr openCard(const char* code) {
    auto card = Card::create(code);
    card->setFaceUp(true);
    card->setOpen(true);
    return card;
}

CardPtr openCard(std::int32_t index) {
    auto card = std::make_shared<Card>(index);
    card->setFaceUp(true);
    card->setOpen(true);
    return card;
}

// Writing leaves the position behind the last value, so a test that reads such bytes calls
// setPosition(0) first.
ByteArray ints(std::initializer_list<int> values) {
    ByteArray bytes;
    for (int v : values) {
        bytes.writeInt(v);
    }
    return bytes;
}

// Spells out the saved order by hand: a leading 1, row, column, depth, the two flags, then armour.
// Any change to that order in CardState breaks the byte comparisons here instead of quietly making
// old saves unreadable.
ByteArray stateBlock(int row, int column, int depth, bool faceUp, bool open, int armour) {
    ByteArray bytes = ints({1, row, column, depth});
    bytes.writeBoolean(faceUp);
    bytes.writeBoolean(open);
    bytes.writeInt(armour);
    return bytes;
}

} // namespace

TEST(CardTest, IndexGivesRankSuitAndCode) {
    struct Case {
        int index;
        int rank, suit;
        const char* code;
    };
    // For a regular card the rank is index / 4 + 1 and the suit index % 4 + 1, in the order c, d,
    // h, s: 37 gives 9 + 1 = 10 and 1 + 1 = 2, hence "td". The same sum still yields 14 and 1 for
    // 52, although its code is already "..", while -4 and 1000 give 99 for both.
    const Case cases[] = {
        {0, 1, 1, "ac"},   {1, 1, 2, "ad"},   {2, 1, 3, "ah"},   {3, 1, 4, "as"},  {4, 2, 1, "2c"},
        {37, 10, 2, "td"}, {51, 13, 4, "ks"}, {90, 99, 99, "XX"}, {98, 99, 99, "@@"}, {99, 99, 99, "??"},
        {52, 14, 1, ".."}, {-4, 99, 99, ".."}, {1000, 99, 99, ".."},
    };
    for (const auto& c : cases) {
        const Card card(c.index);
        EXPECT_EQ(card.rank(), c.rank) << c.index;
        EXPECT_EQ(card.suit(), c.suit) << c.index;
        EXPECT_EQ(card.getName(), c.code) << c.index;
    }
}

TEST(CardTest, CreateMapsEveryCodeBackToItsIndex) {
    for (int index = 0; index < 52; ++index) {
        EXPECT_EQ(Card::create(Card(index).getName())->index(), index);
    }
    EXPECT_TRUE(Card::create("XX")->isJoker());
    for (const char* bad : {"AH", "zz", "a", "ahh", "??", "", "1c"}) {
        EXPECT_THROW(Card::create(bad), std::invalid_argument) << bad;
    }
}

TEST(CardTest, KindTests) {
    EXPECT_TRUE(Card(51).isRegular());
    EXPECT_FALSE(Card(90).isRegular());
    EXPECT_TRUE(Card(90).isJoker());
    EXPECT_TRUE(Card(99).isSupplyCrate());
    EXPECT_TRUE(Card(98).isTreasureChest());
    EXPECT_TRUE(Card(98).isContainer());
    EXPECT_TRUE(Card(99).isContainer());
    EXPECT_FALSE(Card(90).isContainer());
}

TEST(CardTest, DebugNameAndText) {
    auto card = Card::create("ah");
    card->state().setArmour(1);
    card->setRow(2);
    card->setColumn(3);
    card->setDepth(4);
    EXPECT_EQ(card->getName(), "ah");
    EXPECT_EQ(card->getDebugName(), "AH");
    // Upper case marks armour. The middle number is row * 100 + column, here 2 * 100 + 3 = 203,
    // and the last is the depth.
    EXPECT_EQ(card->toString(), "AH:203:4");
    card->state().setArmour(0);
    EXPECT_EQ(card->getDebugName(), "ah");
}

TEST(CardTest, LegalityByRank) {
    struct Case {
        const char* card;
        const char* target;
        bool legal;
    };
    // Ranks must differ by exactly one and the suit plays no part; king and ace count as
    // neighbours, so 13 meets 1, but ace on queen, 1 against 12, fails. A joker goes with any of
    // these cards from either side.
    const Case cases[] = {
        {"ac", "kd", true},  {"kh", "as", true},  {"2s", "ah", true},  {"qc", "kc", true},  {"5d", "6d", true},
        {"5d", "4h", true},  {"5d", "5h", false}, {"5d", "7d", false}, {"2c", "kc", false}, {"ac", "qc", false},
        {"XX", "7h", true},  {"7h", "XX", true},  {"XX", "XX", true},
    };
    for (const auto& c : cases) {
        const auto card = openCard(c.card);
        // The target stays closed and face down: only the card being played has to be open.
        const auto target = Card::create(c.target);
        EXPECT_EQ(card->isLegal(target.get()), c.legal) << c.card << " on " << c.target;
    }
}

TEST(CardTest, LegalityNeedsAnOpenCardAndATarget) {
    auto card = Card::create("5d");
    card->setFaceUp(true);
    const auto target = Card::create("6d");
    EXPECT_FALSE(card->isLegal(target.get())) << "face up but covered";
    card->setOpen(true);
    // An explicit null means no target and does not fall back to the active card, as a call
    // without an argument does.
    EXPECT_FALSE(card->isLegal(nullptr));
    EXPECT_FALSE(openCard(90)->isLegal(nullptr)) << "a joker still needs a target";

    // No regular card plays on a container.
    EXPECT_FALSE(card->isLegal(Card(Card::INDEX_CRATE).clone().get()));
}

TEST(CardTest, OpenContainersAreAlwaysTakenClosedOnesNever) {
    for (int index : {Card::INDEX_CRATE, Card::INDEX_CHEST}) {
        const auto open = openCard(index);
        // An open container is legal even with a null target, so the open flag alone decides for
        // it.
        EXPECT_TRUE(open->isLegal(nullptr));
        EXPECT_TRUE(open->isLegal(Card::create("5d").get()));
        const Card closed(index);
        EXPECT_FALSE(closed.isLegal(Card::create("5d").get()));
        EXPECT_FALSE(closed.isLegal(nullptr));
    }
}

class CardGameTest : public kestrin::testing::GameFixture {};

// Without an argument the active card is looked up at each call, so the same five is legal on the
// six and no longer legal once the nine is active.
TEST_F(CardGameTest, DefaultTargetIsTheActiveCard) {
    const auto card = openCard("5d");
    EXPECT_FALSE(card->isLegal()) << "no active card yet";
    game().layout().setActiveCard(Card::create("6s"));
    EXPECT_TRUE(card->isLegal());
    game().layout().setActiveCard(Card::create("9s"));
    EXPECT_FALSE(card->isLegal());
}

TEST(CardTest, NudgesWrapAroundAndKeepTheSuit) {
    auto king = Card::create("kh");
    king->nudgeUp();
    EXPECT_EQ(king->getName(), "ah");
    auto ace = Card::create("ac");
    ace->nudgeDown();
    EXPECT_EQ(ace->getName(), "kc");
    auto five = Card::create("5s");
    five->nudgeUp();
    five->nudgeDown();
    five->nudgeDown();
    // One step up and two down: 5, 6, 5, 4.
    EXPECT_EQ(five->getName(), "4s");

    auto joker = Card::create("XX");
    joker->nudgeUp();
    EXPECT_TRUE(joker->isJoker());
}

TEST_F(CardGameTest, RandomiseRankAlwaysChangesTheRankWithOneDraw) {
    std::set<int> ranksSeen;
    for (int i = 0; i < 300; ++i) {
        auto card = std::make_shared<Card>(i % 52);
        const int rank = card->rank();
        const int suit = card->suit();
        // This is a copy taken before the call, so it still stands where the game's generator
        // stood. After one number is skipped, both must yield the same next number; a second draw
        // inside randomiseRank would put them out of step and shift every later result of a seeded
        // game.
        kestrin::Random reference = game().random();
        card->randomiseRank();
        EXPECT_NE(card->rank(), rank);
        EXPECT_EQ(card->suit(), suit);
        ranksSeen.insert(card->rank());
        // Exactly one draw was taken.
        reference.nextNumber();
        // Draws from a temporary copy, so the check itself does not advance the game's generator.
        EXPECT_EQ(reference.nextNumber(), kestrin::Random(game().random()).nextNumber());
    }
    // Excluding the old rank must not put any rank out of reach for good, the ace and king at the
    // ends included.
    EXPECT_EQ(ranksSeen.size(), 13u);
}

TEST(CardTest, CopyCloneWasteAndSwap) {
    auto a = Card::create("7h");
    a->setRow(3);
    a->setColumn(5);
    a->setDepth(2);
    a->setFaceUp(true);
    a->setOpen(true);
    a->state().setArmour(1);

    const auto clone = a->clone();
    EXPECT_EQ(clone->index(), a->index());
    EXPECT_EQ(clone->state(), a->state());
    // Equal values are not enough: with a shared state object, moving the clone would move the
    // original too.
    EXPECT_NE(&clone->state(), &a->state());

    auto b = Card::create("2c");
    b->copy(*a);
    EXPECT_EQ(b->getName(), "7h");
    EXPECT_EQ(b->rank(), 7);
    EXPECT_EQ(b->state(), a->state());

    auto c = Card::create("9d");
    c->setRow(1);
    c->setColumn(9);
    c->setDepth(0);
    // Row, column, depth and both flags change places, while index and armour stay. The nine goes
    // from 109 to 305 and opens; the seven goes to 109 and turns face down, because the nine was.
    c->swapPosition(*a);
    EXPECT_EQ(c->getLocation(), 305);
    EXPECT_EQ(c->depth(), 2);
    EXPECT_TRUE(c->open());
    EXPECT_EQ(c->armour(), 0) << "armour stays with its card";
    EXPECT_EQ(a->getLocation(), 109);
    EXPECT_FALSE(a->faceUp());
    EXPECT_EQ(a->armour(), 1);
    EXPECT_EQ(a->getName(), "7h");

    a->setWaste();
    // Row -9 marks waste; the rest of the position is cleared and both flags drop, but armour
    // survives.
    EXPECT_EQ(a->state().toString(), "[r=-9 c=0 d=0 f=false o=false a=1]");
}

TEST(CardStateTest, NewActiveAndInit) {
    CardState state;
    EXPECT_EQ(state.toString(), "[r=-1 c=0 d=-1 f=false o=false a=0]");
    state.setRow(4);
    state.setColumn(7);
    state.setArmour(1);
    EXPECT_EQ(state.getLocation(), 407);
    state.setActive();
    // Becoming active resets the position and turns the card up without opening it. Armour is kept
    // here, and only init clears it.
    EXPECT_EQ(state.toString(), "[r=0 c=0 d=0 f=true o=false a=1]");
    state.init();
    EXPECT_EQ(state, CardState());
    const auto copy = state.clone();
    EXPECT_EQ(*copy, state);
}

TEST(CardStateTest, VerifyChecksTheRanges) {
    CardState state;
    EXPECT_NO_THROW(state.verify());
    state.setOpen(true);
    EXPECT_THROW(state.verify(), std::logic_error) << "open but face down";
    // Repairs the first fault, so that the next throw can come only from the column.
    state.setFaceUp(true);
    state.setColumn(21);
    EXPECT_THROW(state.verify(), std::logic_error);
    EXPECT_THROW(Card(101).verify(), std::logic_error);
    EXPECT_NO_THROW(Card(99).verify());
}

TEST(CardStateTest, SaveBlockBytes) {
    CardState state;
    state.setRow(2);
    state.setColumn(11);
    state.setDepth(3);
    state.setFaceUp(true);
    state.setArmour(1);
    const ByteArray bytes = state.writeBytes();
    EXPECT_EQ(bytes, stateBlock(2, 11, 3, true, false, 1));

    ByteArray in = bytes;
    in.setPosition(0);
    CardState read;
    read.readBytes(in);
    EXPECT_EQ(read, state);
}

TEST_F(CardGameTest, CardBlocksAreByteExactAndReadBackByKind) {
    auto card = Card::create("td");
    card->setRow(1);
    card->setColumn(4);
    card->setDepth(0);
    card->setFaceUp(true);
    card->setOpen(true);
    ByteArray expected = ints({1, 37});
    expected.writeBytes(stateBlock(1, 4, 0, true, true, 0));
    EXPECT_EQ(card->writeBytes(), expected);

    ByteArray in = expected;
    in.setPosition(0);
    const auto read = Card::byteReader(in);
    EXPECT_EQ(read->index(), 37);
    EXPECT_EQ(read->state(), card->state());
    const Card& plain = *read;
    // On a reference to a polymorphic class typeid gives the real type, so a crate or chest made
    // for index 37 would fail here.
    EXPECT_EQ(typeid(plain), typeid(Card));

    // An index the game never writes still reads as a plain card.
    ByteArray odd = ints({1, 77});
    odd.writeBytes(stateBlock(-1, 0, -1, false, false, 0));
    odd.setPosition(0);
    EXPECT_EQ(Card::byteReader(odd)->getName(), "..");
}

TEST_F(CardGameTest, EmptyCrateBlockEndsWithEmpty) {
    kestrin::cards::SupplyCrate crate(nullptr);
    ByteArray expected = ints({1, 99});
    expected.writeBytes(stateBlock(-1, 0, -1, false, false, 0));
    // The word "empty" stands where an item's name would be, so the reader can tell that no item
    // data follows.
    expected.writeUTF("empty");
    EXPECT_EQ(crate.writeBytes(), expected);

    expected.setPosition(0);
    const auto read = std::dynamic_pointer_cast<kestrin::cards::SupplyCrate>(Card::byteReader(expected));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->isEmpty());
    EXPECT_EQ(expected.bytesAvailable(), 0u);
}

TEST_F(CardGameTest, CrateBlockCarriesItsItemAndRejoinsTheEffectList) {
    auto item = catalogueCopy("Orb_2");
    item->setSlotIndex(1);
    item->effects()[0]->setStatus(kestrin::effects::Effect::AVAILABLE);
    kestrin::cards::SupplyCrate crate(item);

    ByteArray expected = ints({1, 99});
    expected.writeBytes(stateBlock(-1, 0, -1, false, false, 0));
    expected.writeUTF("Orb_2");
    expected.writeInt(1);
    expected.writeInt(1);
    expected.writeInt(2);
    EXPECT_EQ(crate.writeBytes(), expected);

    expected.setPosition(0);
    const auto read = std::dynamic_pointer_cast<kestrin::cards::SupplyCrate>(Card::byteReader(expected));
    ASSERT_TRUE(read && read->item());
    EXPECT_EQ(read->item()->name(), "Orb_2");
    EXPECT_EQ(read->item()->slotIndex(), 1);
    // The unique id is not saved, so the item gets a new one on loading and must not be matched by
    // its old id.
    EXPECT_NE(read->item()->uniqueID(), item->uniqueID());
    ASSERT_EQ(player().effectList().size(), 1u);
    // The list holds the very effect object the item owns, not a copy, so a status change is seen
    // from both sides.
    EXPECT_EQ(player().effectList()[0], read->item()->effects()[0]);
    EXPECT_EQ(player().effectList()[0]->status(), kestrin::effects::Effect::AVAILABLE);
}

TEST_F(CardGameTest, TruncatedCardBlocksRaiseTheEndOfFileError) {
    auto crate = std::make_shared<kestrin::cards::SupplyCrate>(catalogueCopy("Orb_1"));
    const std::vector<CardPtr> cards = {Card::create("7h"), crate, std::make_shared<kestrin::cards::TreasureChest>()};
    for (const auto& card : cards) {
        const std::vector<std::uint8_t> full = card->writeBytes().bytes();
        // Tries every proper prefix, from no bytes to one byte short, so each field of each kind
        // of card is cut once. Any other exception type escapes the handler and fails the test.
        for (std::size_t cut = 0; cut < full.size(); ++cut) {
            ByteArray in(std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
            try {
                Card::byteReader(in);
                ADD_FAILURE() << card->getName() << " cut at " << cut;
            } catch (const platform::storage::ByteArrayError& e) {
                EXPECT_TRUE(std::string(e.what()).starts_with("End of file was encountered"));
            }
        }
    }
}
