/*
 * Checks single items and their effects: how an effect is created and bound to its item, what a
 * copy takes over, and how an item is saved and read back. A saved block is the item's name, then
 * its slot, the number of effects and one status per effect. Everything else comes from the
 * catalogue entry of that name, so reading needs a game with a register.
 */
#include "kestrin/items/Item.h"

#include "kestrin/GameFixture.h"
#include "kestrin/effects/EffectFactory.h"

#include <gtest/gtest.h>

using kestrin::effects::Effect;
using kestrin::effects::EffectFactory;
using kestrin::items::Item;
using platform::storage::ByteArray;

// For tests that need the game's catalogue or player; the ones that work on bare objects use plain
// TEST.
class ItemTest : public kestrin::testing::GameFixture {};

TEST(ItemRomanTest, Numerals) {
    // Zero gives an empty text. The other cases cover the subtractive pairs, for example 1994 = M
    // + CM + XC + IV, up to 3999.
    const std::pair<int, const char*> cases[] = {{0, ""},     {1, "I"},      {2, "II"},        {4, "IV"},
                                                 {9, "IX"},   {14, "XIV"},   {40, "XL"},       {90, "XC"},
                                                 {400, "CD"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}};
    for (const auto& [n, text] : cases) {
        EXPECT_EQ(Item::generateRomanNumeral(n), text) << n;
    }
}

TEST(EffectFactoryTest, KnowsTheFourteenCodes) {
    Item owner;
    for (const auto code : EffectFactory::CODES) {
        const auto effect = EffectFactory::create(code, &owner);
        EXPECT_EQ(effect->code(), code);
        EXPECT_EQ(effect->getName(), code);
        EXPECT_EQ(effect->item(), &owner);
        EXPECT_EQ(effect->status(), Effect::HIDDEN);
    }
    EXPECT_THROW(EffectFactory::create("XY", &owner), std::invalid_argument);
    // Codes are case-sensitive: RK exists, rk does not.
    EXPECT_THROW(EffectFactory::create("rk", &owner), std::invalid_argument);
    // The base class has no code of its own and answers with a fixed name.
    EXPECT_EQ(Effect(nullptr).getName(), "error");
}

TEST(ItemEffectTest, CreateEffectReadsTheInstantMark) {
    Item item;
    // The first two characters are the code, and an exclamation mark after them makes the effect
    // instant. Another character there, as in "RKx", is dropped without an error.
    const auto instant = item.createEffect("SL!", 2);
    const auto plain = item.createEffect("SL", 0);
    const auto extra = item.createEffect("RKx", 1);
    EXPECT_TRUE(instant->instant());
    EXPECT_EQ(instant->code(), "SL");
    EXPECT_EQ(instant->strength(), 2);
    EXPECT_FALSE(plain->instant());
    EXPECT_FALSE(extra->instant());
    EXPECT_EQ(extra->code(), "RK");
    // createEffect also adds the new effect to the item, so three calls leave three effects.
    EXPECT_EQ(item.effects().size(), 3u);
    EXPECT_THROW(item.createEffect("XY", 1), std::invalid_argument);
}

TEST_F(ItemTest, CopyIsFreshWithHiddenEffectsAndNoSlot) {
    const auto entry = game().itemRegister().lookupItem("Monkey Wrench_0");
    auto owned = game().itemRegister().cloneItem("Monkey Wrench_0");
    // Slot and statuses are moved away from their starting values, so that a copy which took them
    // over would be noticed.
    owned->setSlotIndex(2);
    owned->effects()[0]->setStatus(Effect::USED);
    owned->effects()[1]->setStatus(Effect::ACTIVE);

    const Item copy(*owned);
    // A copy is an item of its own, with an ID that matches neither its source nor the catalogue
    // entry.
    EXPECT_NE(copy.uniqueID(), owned->uniqueID());
    EXPECT_NE(copy.uniqueID(), entry->uniqueID());
    EXPECT_EQ(copy.slotIndex(), -1);
    EXPECT_EQ(copy.name(), "Monkey Wrench_0");
    EXPECT_EQ(copy.displayName(), "Monkey Wrench");
    EXPECT_EQ(copy.cost(), owned->cost());
    EXPECT_EQ(copy.description(), owned->description());
    ASSERT_EQ(copy.effects().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(copy.effects()[i]->status(), Effect::HIDDEN);
        // The effects must be new objects that point to the copy. Shared ones would let a status
        // change in one item show up in the other.
        EXPECT_EQ(copy.effects()[i]->item(), &copy);
        EXPECT_EQ(copy.effects()[i]->code(), owned->effects()[i]->code());
        EXPECT_NE(copy.effects()[i], owned->effects()[i]);
    }
}

// The shared pointer keeps the effect alive after its item is gone. The item has to clear the
// effect's bare back pointer when it is destroyed, or the pointer would dangle.
TEST_F(ItemTest, EffectsOutlivingTheirItemNoLongerPointAtIt) {
    auto item = game().itemRegister().cloneItem("Orb_1");
    const auto effect = item->effects()[0];
    EXPECT_EQ(effect->item(), item.get());
    item.reset();
    EXPECT_EQ(effect->item(), nullptr);
}

TEST_F(ItemTest, DerivedValues) {
    const auto item = game().itemRegister().cloneItem("*Barometer_2");
    // For a gold price the sort value is the amount itself, here 2100gp.
    EXPECT_EQ(item->sortCost(), 2100);
    EXPECT_EQ(game().itemRegister().lookupItem("The Cyclone_0")->sortCost(), 200000000);
    EXPECT_FALSE(item->isTreasure());
    // Being a treasure is decided by the slot, not by the kind of item.
    item->setSlotIndex(Item::TREASURE);
    EXPECT_TRUE(item->isTreasure());
}

TEST_F(ItemTest, SaveBlockIsNameSlotCountStatuses) {
    auto item = game().itemRegister().cloneItem("Monkey Wrench_0");
    item->setSlotIndex(3);
    item->effects()[1]->setStatus(Effect::USED);
    ByteArray expected;
    expected.writeUTF("Monkey Wrench_0");
    // Slot 3, two effects, then status 1 for HIDDEN and 4 for USED. These numbers are part of the
    // save format.
    for (int v : {3, 2, 1, 4}) {
        expected.writeInt(v);
    }
    EXPECT_EQ(item->writeBytes(), expected);

    for (const bool push : {false, true}) {
        // The list is emptied for each round, so the count checked below comes from this read
        // alone. The bytes are copied because reading moves the position.
        player().effectList().clear();
        ByteArray in = expected;
        in.setPosition(0);
        const auto read = Item::byteReader(in, push);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->name(), "Monkey Wrench_0");
        EXPECT_EQ(read->slotIndex(), 3);
        EXPECT_NE(read->uniqueID(), item->uniqueID());
        EXPECT_EQ(read->effects()[0]->status(), Effect::HIDDEN);
        EXPECT_EQ(read->effects()[1]->status(), Effect::USED);
        // With push set, both effects join the player's list, even the one that is still HIDDEN.
        EXPECT_EQ(player().effectList().size(), push ? 2u : 0u);
        EXPECT_EQ(in.bytesAvailable(), 0u);
    }
}

TEST_F(ItemTest, EmptyNameIsNoItem) {
    ByteArray bytes;
    // A null item is written so that it reads back as null. The reader must stop right after it,
    // with no slot or count to consume, which the 42 that follows proves.
    Item::writeItemOrEmpty(bytes, nullptr);
    bytes.writeInt(42);
    bytes.setPosition(0);
    EXPECT_FALSE(Item::byteReader(bytes, true));
    EXPECT_EQ(bytes.readInt(), 42);
}

TEST_F(ItemTest, BlocksThatDoNotFitTheCatalogue) {
    // More statuses than effects: the extras are read and dropped, and the next block follows.
    ByteArray extra;
    extra.writeUTF("Orb_1");
    // Slot 0, a count of 3, the statuses 2, 4, 4, and then 77 as the start of the next data. Orb_1
    // has one effect, which takes the 2, AVAILABLE.
    for (int v : {0, 3, 2, 4, 4, 77}) {
        extra.writeInt(v);
    }
    extra.setPosition(0);
    const auto read = Item::byteReader(extra, false);
    ASSERT_EQ(read->effects().size(), 1u);
    EXPECT_EQ(read->effects()[0]->status(), Effect::AVAILABLE);
    EXPECT_EQ(extra.readInt(), 77);

    // An unknown name raises only after its block is read, so a reader that recovers stays in step.
    ByteArray unknown;
    unknown.writeUTF("Vanished_2");
    // Slot 1, one effect with status 2, then 77 as the marker.
    for (int v : {1, 1, 2, 77}) {
        unknown.writeInt(v);
    }
    unknown.setPosition(0);
    EXPECT_THROW(Item::byteReader(unknown, true), std::runtime_error);
    EXPECT_EQ(unknown.readInt(), 77);
    // Push was requested, but a failed read must leave the player's list untouched.
    EXPECT_TRUE(player().effectList().empty());

    struct Garbled {
        int count;
        int status;
    };
    // A negative count, and statuses just outside the range 1 to 4 on either side. Orb_1 is a
    // known name, so it is the numbers that cause the exception.
    for (const auto& g : {Garbled{-1, 1}, Garbled{1, 0}, Garbled{1, 5}}) {
        ByteArray bytes;
        bytes.writeUTF("Orb_1");
        bytes.writeInt(0);
        bytes.writeInt(g.count);
        bytes.writeInt(g.status);
        bytes.setPosition(0);
        EXPECT_THROW(Item::byteReader(bytes, false), std::runtime_error) << g.count << "/" << g.status;
    }
}
