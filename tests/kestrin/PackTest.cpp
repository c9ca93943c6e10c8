/*
 * Checks how a card stock is built for a difficulty, drawn from, reordered and written to bytes.
 * The last element of cards() is the top of the stock, so the expected order texts read from
 * bottom to top. Stage, crates and seed are set through the fixture before init, because init
 * takes them from the shared game and player. In turn init changes the player: it moves packed
 * items into crates and refills the effect list. The block tests compare the written bytes with
 * the card blocks they consist of, then read them back.
 */
#include "kestrin/Pack.h"

#include "kestrin/GameFixture.h"
#include "kestrin/cards/SupplyCrate.h"
#include "kestrin/cards/TreasureChest.h"

#include <gtest/gtest.h>

#include <algorithm>

using kestrin::Pack;
using kestrin::Random;
using kestrin::cards::Card;
using kestrin::cards::CardPtr;
using kestrin::cards::SupplyCrate;
using kestrin::effects::Effect;
using platform::storage::ByteArray;

namespace {

// Takes a member function pointer, so one helper serves isRegular, isJoker and the rest. begin()
// and end() come from two separate cards() calls, which works as long as both refer to the same
// container.
int count(const Pack& pack, bool (Card::*test)() const) {
    return static_cast<int>(std::count_if(pack.cards().begin(), pack.cards().end(),
                                          [&](const CardPtr& c) { return ((*c).*test)(); }));
}

// Codes are listed from bottom to top. A code starting with '?' becomes a crate without an item;
// other codes go through Card::create.
std::vector<CardPtr> deck(std::initializer_list<const char*> codes) {
    std::vector<CardPtr> cards;
    for (const char* code : codes) {
        cards.push_back(code[0] == '?' ? std::make_shared<SupplyCrate>(nullptr) : Card::create(code));
    }
    return cards;
}

std::string order(const Pack& pack) {
    std::string text;
    for (const auto& card : pack.cards()) {
        text += card->getName() + " ";
    }
    return text;
}

} // namespace

class PackTest : public kestrin::testing::GameFixture {
protected:
    Pack pack;
};

TEST_F(PackTest, NormalBuild) {
    setStage(1, 2, 0);
    ownCrates(1);
    pack.init(1);
    // The 52 regular cards, one joker for difficulty 1, the 2 extra jokers of the stage and one
    // owned crate make 56.
    EXPECT_EQ(pack.length(), 52 + 1 + 2 + 1);
    EXPECT_EQ(count(pack, &Card::isRegular), 52);
    EXPECT_EQ(count(pack, &Card::isArmoured), 0);
    EXPECT_EQ(count(pack, &Card::isJoker), 3);
    EXPECT_EQ(count(pack, &Card::isSupplyCrate), 1);
    std::vector<int> indices;
    for (const auto& card : pack.cards()) {
        EXPECT_EQ(card->row(), Card::ROW_STOCK);
        EXPECT_FALSE(card->faceUp());
        if (card->isRegular()) {
            indices.push_back(card->index());
        }
    }
    // After sorting, entry i must equal i, which shows that indices 0 to 51 each occur once,
    // whatever order the shuffle gave.
    std::sort(indices.begin(), indices.end());
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(indices[static_cast<std::size_t>(i)], i);
    }
}

TEST_F(PackTest, JokersByDifficultyAndExtraJokers) {
    struct Case {
        int difficulty, extra, jokers;
    };
    // At difficulty 1 the extras add to one joker, so 3 extras give 4. The same 3 extras give 3
    // jokers at difficulty 2 and 2 at difficulty 3, while difficulty 0 without extras gives none.
    const Case cases[] = {{1, 0, 1}, {1, 3, 4}, {2, 1, 1}, {2, 3, 3}, {3, 1, 1}, {3, 3, 2}, {0, 0, 0}};
    for (const auto& c : cases) {
        setStage(1, c.extra, 0);
        Pack built;
        built.init(c.difficulty);
        EXPECT_EQ(count(built, &Card::isJoker), c.jokers) << c.difficulty << "/" << c.extra;
    }
}

TEST_F(PackTest, ArmourTestsTakeOneDrawPerRegularCardBeforeTheShuffle) {
    for (int difficulty : {1, 2, 3}) {
        game().setSeed(99);
        setStage(1, 0, 0);
        Pack built;
        built.init(difficulty);
        // A second generator with the same seed repeats the draws init has to make, in the same
        // order. An added, dropped or moved draw in init makes the two drift apart.
        Random reference(99);
        int armoured = 0;
        const int percent[] = {0, 0, 20, 50};
        // The loop draws at difficulty 1 too, where the chance is 0: percentBool uses up a draw
        // even when its answer is fixed.
        for (int i = 0; i < 52; ++i) {
            armoured += reference.percentBool(percent[difficulty]) ? 1 : 0;
        }
        EXPECT_EQ(count(built, &Card::isArmoured), armoured) << difficulty;
        // The shuffle follows: one draw per card.
        std::vector<int> positions(static_cast<std::size_t>(built.length()));
        reference.shuffleArray(positions);
        // Equal next values show that init made 52 draws for armour plus built.length() for the
        // shuffle. The contents of positions play no part, just its size.
        EXPECT_EQ(game().random().nextNumber(), reference.nextNumber());
    }
    EXPECT_THROW(pack.init(4), std::out_of_range);
    EXPECT_THROW(pack.init(-1), std::out_of_range);
}

TEST_F(PackTest, SameSeedSameStock) {
    game().setSeed(321);
    pack.init(3);
    game().setSeed(321);
    Pack again;
    again.init(3);
    // At difficulty 3 both the armour and the order come from the generator, and the bytes cover
    // both.
    EXPECT_EQ(again.writeBytes(), pack.writeBytes());
}

TEST_F(PackTest, PackedItemsTravelInCratesWithHiddenEffects) {
    ownCrates(3);
    auto item = catalogueCopy("Monkey Wrench_0");
    // USED is set so that the HIDDEN check below proves that packing changes the status.
    item->effects()[0]->setStatus(Effect::USED);
    ASSERT_TRUE(player().depot().addItem(item, 1));
    player().effectList().push_back(catalogueCopy("Orb_1")->effects()[0]); // from an earlier stage

    pack.init(1);
    EXPECT_EQ(count(pack, &Card::isSupplyCrate), 3);
    int filled = 0;
    for (const auto& card : pack.cards()) {
        if (const auto crate = std::dynamic_pointer_cast<SupplyCrate>(card); crate && !crate->isEmpty()) {
            EXPECT_EQ(crate->item(), item);
            ++filled;
        }
    }
    EXPECT_EQ(filled, 1);
    // Packing takes the item out of its slot and its weight off the depot; packedItems still
    // remembers it.
    EXPECT_TRUE(player().depot().getAllItems().empty());
    EXPECT_EQ(player().depot().totalWeight(), 0);
    EXPECT_EQ(player().packedItems(), std::vector{item});
    ASSERT_EQ(player().effectList().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(player().effectList()[i], item->effects()[i]);
        EXPECT_EQ(player().effectList()[i]->status(), Effect::HIDDEN);
    }
    EXPECT_EQ(pack.collectRemainingItems(), std::vector{item});
}

TEST_F(PackTest, DrawingAndPushing) {
    EXPECT_FALSE(pack.popCard());
    EXPECT_FALSE(pack.peekTopCard());
    auto card = Card::create("5h");
    card->setRow(1);
    card->setColumn(7);
    card->setFaceUp(true);
    card->setOpen(true);
    pack.pushCard(card);
    // pushCard resets the row, column, depth and both flags set above. Extras added next keep
    // depth -1 instead of the 0 given here.
    EXPECT_EQ(card->state().toString(), "[r=-1 c=0 d=0 f=false o=false a=0]");
    pack.addExtras(deck({"2c", "3c"}));
    EXPECT_EQ(pack.peekTopCard()->getName(), "3c");
    EXPECT_EQ(pack.cards()[1]->depth(), -1) << "extras keep their state";
    pack.reverse();
    EXPECT_EQ(order(pack), "3c 2c 5h ");
    EXPECT_EQ(pack.popCard(), card);
    EXPECT_EQ(pack.length(), 2);
    pack.cards()[0]->state().setArmour(1);
    // After the pop, 3c is at index 0; armour shows as an upper-case name until clearArmour.
    EXPECT_EQ(pack.toString(), "pack: 3C,2c [2]");
    pack.clearArmour();
    EXPECT_EQ(pack.toString(), "pack: 3c,2c [2]");
}

TEST_F(PackTest, CrateOnTopMakesWayForTheNextCardThatIsNotOne) {
    struct Case {
        std::initializer_list<const char*> codes;
        const char* after;
    };
    const Case cases[] = {
        {{"2c", "5h", "??"}, "2c ?? 5h "},
        {{"2c", "5h", "??", "??"}, "2c ?? ?? 5h "},
        {{"2c", "??", "??"}, "2c ?? ?? "},
        {{"2c", "??"}, "2c ?? "},
        {{"??"}, "?? "},
        {{"2c", "5h"}, "2c 5h "},
    };
    for (const auto& c : cases) {
        Pack stock;
        stock.addExtras(deck(c.codes));
        stock.ensureTopCardIsntCrate();
        EXPECT_EQ(order(stock), c.after);
    }
}

TEST_F(PackTest, AcademyFirstDeck) {
    game().startAcademy();
    pack.init(1);
    EXPECT_EQ(order(pack), "7h 4c 8d jd ts 3s 9d th 2h kd ah qc js td ");
    EXPECT_EQ(game().academyStep(), 2);
}

TEST_F(PackTest, AcademySecondDeck) {
    game().continueAcademy();
    ownCrates(2);
    auto first = catalogueCopy("Orb_1");
    auto last = catalogueCopy("Monkey Wrench_0");
    player().depot().addItem(first, 0);
    player().depot().addItem(last, 1);
    player().levelReset(); // the stage start empties the effect list that packing filled
    pack.init(1);
    EXPECT_EQ(order(pack), "2d as 3d 6h jh ks 8c 7h ?? qc 9s ?? 7c 5s @@ ");
    // Of the two crates, the one at index 8 is empty and the one at index 11 holds the item of the
    // last slot. The first slot's item does not travel.
    EXPECT_TRUE(std::dynamic_pointer_cast<SupplyCrate>(pack.cards()[8])->isEmpty());
    EXPECT_EQ(std::dynamic_pointer_cast<SupplyCrate>(pack.cards()[11])->item(), last);
    const auto chest = std::dynamic_pointer_cast<kestrin::cards::TreasureChest>(pack.peekTopCard());
    ASSERT_TRUE(chest && chest->item());
    EXPECT_EQ(chest->item()->name(), "Rulebook_0");
    EXPECT_EQ(player().packedItems(), std::vector{last});
    EXPECT_EQ(player().effectList(), std::vector{last->effects()[0]});
    EXPECT_EQ(player().depot().getAllItems().size(), 2u) << "the slots stay as they are";
    EXPECT_EQ(game().academyStep(), 102);
}

TEST_F(PackTest, AcademySecondDeckNeedsAPackedItem) {
    game().continueAcademy();
    EXPECT_THROW(pack.init(1), std::logic_error);
}

TEST_F(PackTest, BlockRoundTripKeepsOrderAndStates) {
    ownCrates(2);
    player().depot().addItem(catalogueCopy("Orb_2"), 0);
    pack.init(3);
    pack.addExtras({std::make_shared<kestrin::cards::TreasureChest>()});
    const ByteArray bytes = pack.writeBytes();
    ByteArray expected;
    expected.writeInt(1);
    expected.writeInt(pack.length());
    for (const auto& card : pack.cards()) {
        expected.writeBytes(card->writeBytes());
    }
    EXPECT_EQ(bytes, expected);

    // Emptied so that the single effect found at the end can only come from reading the crate's
    // item.
    player().effectList().clear();
    ByteArray in = bytes;
    in.setPosition(0);
    Pack read;
    // The king must be gone after the read, which replaces the stock instead of adding to it.
    read.addExtras(deck({"kd"}));
    read.readBytes(in);
    EXPECT_EQ(in.bytesAvailable(), 0u);
    ASSERT_EQ(read.length(), pack.length());
    for (std::size_t i = 0; i < pack.cards().size(); ++i) {
        EXPECT_EQ(read.cards()[i]->index(), pack.cards()[i]->index());
        EXPECT_EQ(read.cards()[i]->state(), pack.cards()[i]->state());
    }
    EXPECT_EQ(read.writeBytes(), bytes);
    EXPECT_EQ(player().effectList().size(), 1u) << "the crate's item rejoined the effect list";
}

TEST_F(PackTest, BadBlocksRaiseAndLeaveTheStock) {
    pack.addExtras(deck({"kd"}));
    // -3 is an impossible count, and 2 promises one card more than the block holds. Since "kd"
    // must survive both, the read may replace the stock just after all cards have been read.
    for (const int declared : {-3, 2}) {
        ByteArray bytes;
        bytes.writeInt(1);
        bytes.writeInt(declared);
        bytes.writeBytes(Card::create("2c")->writeBytes());
        bytes.setPosition(0);
        EXPECT_THROW(pack.readBytes(bytes), std::runtime_error) << declared;
        EXPECT_EQ(order(pack), "kd ");
    }
}
