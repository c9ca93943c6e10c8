/*
 * Checks the text of a reward and its byte block: a version, the item's name or "empty", the purse
 * and, from version 2 on, a fragment flag. Blocks are written, rewound with setPosition(0) and
 * read into a fresh Reward, so nothing can be left over from the writer.
 */
#include "kestrin/Reward.h"

#include "kestrin/GameFixture.h"

#include <gtest/gtest.h>

using kestrin::Reward;
using kestrin::players::Purse;
using platform::storage::ByteArray;

class RewardTest : public kestrin::testing::GameFixture {};

TEST_F(RewardTest, TextIsPurseThenItemThenNothing) {
    Reward reward;
    EXPECT_EQ(reward.toString(), "");
    reward.setItem(catalogueCopy("Orb_1"));
    EXPECT_EQ(reward.toString(), "Orb_1");
    reward.setPurse(Purse(0, 3));
    // The item is still set, but a purse with something in it takes its place in the text.
    EXPECT_EQ(reward.toString(), "3d ");
}

TEST_F(RewardTest, BlockCarriesTheFragmentFlag) {
    Reward reward;
    reward.setFragment(true);
    ByteArray expected;
    expected.writeInt(2);
    expected.writeUTF("empty");
    expected.writeBytes(Purse().writeBytes());
    expected.writeBoolean(true);
    EXPECT_EQ(reward.writeBytes(), expected);

    expected.setPosition(0);
    Reward read;
    read.readBytes(expected);
    EXPECT_TRUE(read.fragment());
    EXPECT_FALSE(read.item());
    EXPECT_TRUE(read.purse().isEmpty());
}

TEST_F(RewardTest, ItemAndPurseRoundTripWithoutJoiningTheEffectList) {
    Reward reward;
    reward.setItem(catalogueCopy("Eyeglass_3"));
    reward.setPurse(Purse(0, 4));
    ByteArray bytes = reward.writeBytes();
    bytes.setPosition(0);
    Reward read;
    read.readBytes(bytes);
    ASSERT_TRUE(read.item());
    EXPECT_EQ(read.item()->name(), "Eyeglass_3");
    EXPECT_EQ(read.purse(), Purse(0, 4));
    EXPECT_FALSE(read.fragment());
    // Unlike an item read from a crate in the stock, a reward's item adds no effects to the
    // player's list.
    EXPECT_TRUE(player().effectList().empty());
    EXPECT_EQ(bytes.bytesAvailable(), 0u);
}

TEST_F(RewardTest, VersionOneBlocksReadWithoutAFlag) {
    ByteArray old;
    old.writeInt(1);
    old.writeUTF("empty");
    old.writeBytes(Purse(0, 2).writeBytes());
    old.writeInt(12345); // whatever follows belongs to the next block
    old.setPosition(0);
    Reward read;
    read.readBytes(old);
    EXPECT_FALSE(read.fragment());
    EXPECT_EQ(read.purse(), Purse(0, 2));
    // Reading a flag from a version 1 block would use up part of this number, and the next block
    // would start at the wrong place.
    EXPECT_EQ(old.readInt(), 12345);
}

TEST_F(RewardTest, UnknownVersionRaises) {
    ByteArray bytes;
    bytes.writeInt(7);
    bytes.writeUTF("empty");
    bytes.setPosition(0);
    Reward read;
    EXPECT_THROW(read.readBytes(bytes), std::runtime_error);
}
