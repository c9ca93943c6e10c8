/*
 * Follows a chest from the choice of its prize to opening and saving. selectReward first tests for
 * a fragment while some are missing, then draws between diamonds and an item, and falls back to
 * diamonds when no item fits. The prize sits in the chest's reward until breakOpen hands it to the
 * player, the layout and the statistics. Several tests seed the game and a second generator alike,
 * so the order and number of draws are part of what is checked.
 */
#include "kestrin/cards/TreasureChest.h"

#include "kestrin/GameFixture.h"
#include "kestrin/cards/SupplyCrate.h"

#include <gtest/gtest.h>

#include <map>

using kestrin::Random;
using kestrin::cards::Card;
using kestrin::cards::SupplyCrate;
using kestrin::cards::TreasureChest;
using kestrin::effects::Effect;
using kestrin::players::Purse;
using platform::storage::ByteArray;

class TreasureChestTest : public kestrin::testing::GameFixture {};

TEST_F(TreasureChestTest, NewChestHasABlankRewardAndIsNeverEmpty) {
    TreasureChest chest;
    EXPECT_EQ(chest.index(), Card::INDEX_CHEST);
    ASSERT_TRUE(chest.reward());
    EXPECT_FALSE(chest.isEmpty());
    EXPECT_FALSE(chest.item());
    // Passing false leaves the reward null, yet the chest still does not count as empty, so
    // isEmpty says nothing about whether a reward can be used.
    EXPECT_FALSE(TreasureChest(false).reward());
    EXPECT_FALSE(TreasureChest(false).isEmpty());
}

TEST(TreasureChestTickets, ByDistanceFromTheExpeditionLevel) {
    const int t = 10;
    // The bands are not symmetrical. At level 10, requirements 8 to 12 earn three tickets, 13 to
    // 15 two and 16 to 19 one, while 7 and 20 already earn none.
    const std::map<int, int> expected = {{t - 3, 0}, {t - 2, 3}, {t, 3},     {t + 2, 3}, {t + 3, 2},
                                         {t + 5, 2}, {t + 6, 1}, {t + 9, 1}, {t + 10, 0}};
    for (const auto& [requirement, tickets] : expected) {
        EXPECT_EQ(TreasureChest::ticketsFor(requirement, t), tickets) << requirement;
    }
}

TEST_F(TreasureChestTest, WithAllFragmentsFoundNoFragmentTestIsDrawn) {
    setStage(5, 0, 4);
    setPrestige(5);
    for (int seed = 1; seed <= 40; ++seed) {
        game().setSeed(seed);
        TreasureChest chest;
        // Even at 100 percent no fragment comes out, because none is missing.
        const auto reward = chest.selectReward(100);
        EXPECT_FALSE(reward->fragment());
        // The first draw decides diamonds against an item.
        Random reference(seed);
        // The reference has drawn nothing yet, so it agrees only if selectReward went straight to
        // the 35 percent test for diamonds.
        EXPECT_EQ(reward->purse().diamonds() > 0, reference.percentBool(35)) << seed;
    }
}

TEST_F(TreasureChestTest, FragmentTestComesFirstWhileFragmentsAreMissing) {
    setStage(5, 0, 3);
    TreasureChest sure;
    // One fragment is still missing here, so 100 percent makes the result certain, and a fragment
    // comes without diamonds or item.
    EXPECT_TRUE(sure.selectReward(100)->fragment());
    EXPECT_TRUE(sure.reward()->purse().isEmpty());
    EXPECT_FALSE(sure.item());

    for (int seed = 1; seed <= 20; ++seed) {
        game().setSeed(seed);
        TreasureChest chest;
        const auto reward = chest.selectReward(0);
        EXPECT_FALSE(reward->fragment());
        Random reference(seed);
        reference.nextNumber(); // the fragment test at 0 percent still takes its draw
        EXPECT_EQ(reward->purse().diamonds() > 0, reference.percentBool(35)) << seed;
    }
}

TEST_F(TreasureChestTest, DiamondPrizeShrinksWithThePlayersLeadButNeverBelowOne) {
    setStage(3, 0, 4);
    struct Case {
        int prestige;
        int minDiamonds, maxDiamonds;
    };
    // The range is 1 to 5 moved down by prestige minus level, which is 3 here. Prestige 1 gives a
    // lead of -2 and so 3 to 7; prestige 13 gives a lead of 10, which would be -9 to -5, and both
    // ends are raised to 1.
    const Case cases[] = {{3, 1, 5}, {1, 3, 7}, {13, 1, 1}};
    for (const auto& c : cases) {
        setPrestige(c.prestige);
        int seen = 0;
        for (int seed = 1; seed <= 200; ++seed) {
            game().setSeed(seed);
            TreasureChest chest;
            const auto reward = chest.selectReward(0);
            // No diamonds means that this seed drew an item, which has no bearing on the range.
            if (reward->purse().diamonds() == 0) {
                continue;
            }
            ++seen;
            EXPECT_EQ(reward->purse().gold(), 0);
            EXPECT_GE(reward->purse().diamonds(), c.minDiamonds) << c.prestige;
            EXPECT_LE(reward->purse().diamonds(), c.maxDiamonds) << c.prestige;
        }
        // Without this the test would pass even if every seed had been skipped.
        EXPECT_GT(seen, 0);
    }
}

TEST_F(TreasureChestTest, ItemPrizeIsAHiddenConsumableNearTheExpeditionLevel) {
    setStage(10, 0, 4);
    int items = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        game().setSeed(seed);
        TreasureChest chest;
        const auto reward = chest.selectReward(0);
        if (!reward->item()) {
            continue;
        }
        ++items;
        const auto& item = *reward->item();
        EXPECT_FALSE(item.durable()) << item.name();
        // 8 and 19 are the outermost requirements that still earn a ticket at level 10.
        EXPECT_GE(item.requirement(), 8) << item.name();
        EXPECT_LE(item.requirement(), 19) << item.name();
        EXPECT_EQ(item.slotIndex(), -1);
        EXPECT_NE(game().itemRegister().lookupItem(item.name()), reward->item()) << "a copy, not the entry";
        for (const auto& effect : item.effects()) {
            // Effects stay hidden while the item is in the chest; breakOpen makes them available.
            EXPECT_EQ(effect->status(), Effect::HIDDEN);
        }
    }
    EXPECT_GT(items, 0);
}

TEST_F(TreasureChestTest, NoConsumableInReachGivesDiamondsInstead) {
    setStage(100, 0, 4);
    for (int seed = 1; seed <= 30; ++seed) {
        game().setSeed(seed);
        TreasureChest chest;
        // At level 100 no consumable earns a ticket, so seeds that draw an item must end in
        // diamonds too, and never in an empty prize.
        const auto reward = chest.selectReward(0);
        EXPECT_FALSE(reward->item());
        EXPECT_GE(reward->purse().diamonds(), 1);
    }
}

TEST_F(TreasureChestTest, BreakOpenPaysEveryKindOfPrize) {
    auto& layout = game().layout();
    TreasureChest itemChest;
    itemChest.setItem(catalogueCopy("Orb_1"));
    // Item and diamonds are set together by hand, so that one opening has to pay out both.
    itemChest.reward()->setPurse(Purse(0, 2));
    const auto reward = itemChest.breakOpen();
    ASSERT_EQ(reward, itemChest.reward());
    const auto& item = reward->item();
    EXPECT_EQ(item->slotIndex(), 99);
    EXPECT_TRUE(item->isTreasure());
    EXPECT_EQ(item->effects()[0]->status(), Effect::AVAILABLE);
    ASSERT_EQ(player().effectList().size(), 1u);
    // Opening a chest is what enters the effects in the player's list, and it enters the item's
    // own objects.
    EXPECT_EQ(player().effectList()[0], item->effects()[0]);
    EXPECT_EQ(layout.foundItems(), std::vector{item});
    EXPECT_EQ(player().packedItems(), std::vector{item});
    // The chest's 2 diamonds are already part of the 12.
    EXPECT_EQ(player().purse(), Purse(50, 12));
    EXPECT_EQ(game().stats().treasuresFound(), 1);

    TreasureChest fragmentChest;
    fragmentChest.reward()->setFragment(true);
    fragmentChest.breakOpen();
    EXPECT_EQ(game().currentCountry()->foundFragments(), 1);
    // A fragment counts as a treasure as well, although it adds no item.
    EXPECT_EQ(game().stats().treasuresFound(), 2);
}

// Before the reward block carried the flag, a chest drawn as a fragment came back from the saved
// game with no prize at all.
TEST_F(TreasureChestTest, FragmentSurvivesTheSavedGame) {
    TreasureChest chest;
    chest.reward()->setFragment(true);
    chest.setRow(2);
    chest.setColumn(3);
    ByteArray bytes = chest.writeBytes();
    bytes.setPosition(0);
    const auto read = std::dynamic_pointer_cast<TreasureChest>(Card::byteReader(bytes));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getLocation(), 203);
    EXPECT_TRUE(read->reward()->fragment());
    // Opens the chest that was read back, to show that the restored flag still pays out and is not
    // merely stored.
    read->breakOpen();
    EXPECT_EQ(game().currentCountry()->foundFragments(), 1);
}

TEST_F(TreasureChestTest, ChestBlockKeepsTheItemsEffectsOutOfTheListUntilOpened) {
    TreasureChest chest;
    chest.setItem(catalogueCopy("Horseshoe_2"));
    ByteArray expected;
    for (int v : {1, 98}) {
        expected.writeInt(v);
    }
    expected.writeBytes(chest.state().writeBytes());
    // The item has no entry of its own in the chest's block; it travels inside the reward block.
    expected.writeBytes(chest.reward()->writeBytes());
    EXPECT_EQ(chest.writeBytes(), expected);

    expected.setPosition(0);
    const auto read = std::dynamic_pointer_cast<TreasureChest>(Card::byteReader(expected));
    ASSERT_TRUE(read && read->item());
    EXPECT_EQ(read->item()->name(), "Horseshoe_2");
    // This is the opposite of a crate, whose effects join the list as soon as it is read. A
    // chest's effects have to wait for breakOpen.
    EXPECT_TRUE(player().effectList().empty());
}

TEST_F(TreasureChestTest, VersionOneChestBlockStillReads) {
    ByteArray old;
    for (int v : {1, 98}) {
        old.writeInt(v);
    }
    old.writeBytes(kestrin::cards::CardState().writeBytes());
    old.writeInt(1);
    old.writeUTF("empty");
    // The old reward part ends with the purse and has no fragment flag. The reader must go by the
    // leading number and leave the flag false, since trying to read it would run past the end.
    old.writeBytes(Purse(0, 3).writeBytes());
    old.setPosition(0);
    const auto read = std::dynamic_pointer_cast<TreasureChest>(Card::byteReader(old));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->reward()->purse(), Purse(0, 3));
    EXPECT_FALSE(read->reward()->fragment());
    EXPECT_EQ(old.bytesAvailable(), 0u);
}

TEST_F(TreasureChestTest, CrateBreakOpenMakesItsEffectsAvailable) {
    SupplyCrate empty(nullptr);
    EXPECT_TRUE(empty.isEmpty());
    // An empty crate gives back null and adds nothing to the found items, so callers must check
    // the result.
    EXPECT_FALSE(empty.breakOpen());
    EXPECT_TRUE(game().layout().foundItems().empty());

    auto item = catalogueCopy("Monkey Wrench_0");
    SupplyCrate crate(item);
    EXPECT_FALSE(crate.isEmpty());
    // The crate returns the same item object, not a copy, so the effects checked below are the
    // ones the crate changed.
    EXPECT_EQ(crate.breakOpen(), item);
    for (const auto& effect : item->effects()) {
        EXPECT_EQ(effect->status(), Effect::AVAILABLE);
    }
    EXPECT_EQ(game().layout().foundItems(), std::vector{item});
    EXPECT_TRUE(player().effectList().empty()) << "the deal put them there already";
}
