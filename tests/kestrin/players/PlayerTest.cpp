/*
 * Checks the rules that change a player during play: levels and their rewards, the streak bonus,
 * payment, and the movement of items. An item is created at home, packed into a depot slot and
 * unpacked back to its shelf, and the effect list follows what the slots hold. A slot has to be
 * allowed with incMaxCrates() before incNumCrates() can add it, so tests that need room call them
 * in that order. Most cases use the fixture's own player, while stats, item register and academy
 * steps are read from the shared game.
 */
#include "kestrin/GameFixture.h"

#include "kestrin/Params.h"
#include "kestrin/Stats.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kestrin::players {
namespace {

// A player of its own beside the root's, so that each case starts from the new-player values;
// the root supplies the catalogue and a current expedition of multiplier 4.
class PlayerTest : public testing::GameFixture {
protected:
    // The bonus figures below rest on this value: a play adds the streak before it times 4, so the
    // first four plays add 0, 4, 8 and 12.
    static constexpr std::int32_t MULTIPLIER = 4;

    // The base must be set up first, because setStage() works on the game it creates and a new
    // player's Rulebook comes from that game's catalogue.
    void SetUp() override {
        GameFixture::SetUp();
        setStage(MULTIPLIER, 0, 0);
        _player = std::make_unique<Player>();
    }

    Player& p() { return *_player; }

    // Gives each shelf as name, "x" and count, for example "Horseshoe_1x2", in shelf order, so one
    // comparison covers content, grouping and order.
    std::vector<std::string> shelfNames() const {
        std::vector<std::string> names;
        for (const auto& shelf : _player->home().shelves()) {
            names.push_back(shelf->getName() + "x" + std::to_string(shelf->count()));
        }
        return names;
    }

    std::unique_ptr<Player> _player;
};

TEST_F(PlayerTest, NewPlayerOwnsOneSlotHoldingTheRulebook) {
    EXPECT_EQ(p().purse(), Purse(50, 10));
    EXPECT_EQ(p().prestige(), 1);
    EXPECT_EQ(p().experience(), 0);
    EXPECT_EQ(p().getExpGoal(), 100);
    EXPECT_EQ(p().streak(), 0);
    EXPECT_EQ(p().bonus(), 0);
    EXPECT_EQ(p().runningStreakTotal(), 0);
    const Depot& depot = p().depot();
    EXPECT_EQ(depot.numCrates(), 1);
    EXPECT_EQ(depot.maxCrates(), 1);
    EXPECT_EQ(depot.maxWeight(), 1);
    // ASSERT, since the next lines follow the slot's pointer.
    ASSERT_TRUE(depot.itemSlots()[0]);
    EXPECT_EQ(depot.itemSlots()[0]->name(), "Rulebook_0");
    EXPECT_EQ(depot.itemSlots()[0]->slotIndex(), 0);
    // The Rulebook alone uses up the starting weight limit of 1, and reaching the limit is not yet
    // overweight.
    EXPECT_EQ(depot.totalWeight(), 1);
    EXPECT_FALSE(depot.isOverweight());
    EXPECT_TRUE(p().home().shelves().empty());
    ASSERT_EQ(p().effectList().size(), 1u);
    EXPECT_EQ(p().effectList()[0]->status(), effects::Effect::HIDDEN);
}

TEST_F(PlayerTest, DepotRefreshesItsOwnPlayerNotTheRoots) {
    // The root's player here stands for a player that is not the one being built; on the very
    // first start the root has none at all, so the depot must not reach for it.
    game().player().effectList().clear();
    Player other;
    EXPECT_TRUE(game().player().effectList().empty());
    ASSERT_EQ(other.effectList().size(), 1u);
    // The effect must point to the item in the new player's own slot, not to an equal item
    // elsewhere.
    EXPECT_EQ(other.effectList()[0]->item(), other.depot().itemSlots()[0].get());
}

TEST_F(PlayerTest, ExpGoalsAndCrateLevels) {
    // The goals up to level 30 equal 50 * level * (level + 1): level 4 gives 50 * 4 * 5 = 1000.
    // For huge levels the product would not fit the type, so the goal stays at INT32_MAX and does
    // not wrap round.
    const std::vector<std::pair<std::int32_t, std::int32_t>> goals = {{1, 100}, {2, 300}, {3, 600}, {4, 1000},
                                                                     {5, 1500}, {10, 5500}, {30, 46500},
                                                                     {INT32_MAX, INT32_MAX}, {INT32_MAX - 1, INT32_MAX}};
    for (const auto& [level, goal] : goals) {
        EXPECT_EQ(Player::expGoal(level), goal) << level;
    }
    std::vector<std::int32_t> crateLevels;
    for (std::int32_t level = 1; level <= 13; ++level) {
        // Sets the level directly, without the rewards of levelling up, to list which levels bring
        // a crate: 1, 2 and then every third level from 4 on.
        p().setPrestige(level);
        if (p().newCrateThisLevel()) {
            crateLevels.push_back(level);
        }
    }
    EXPECT_EQ(crateLevels, (std::vector<std::int32_t>{1, 2, 4, 7, 10, 13}));
}

TEST_F(PlayerTest, ExperienceLevelsUpWithEveryReward) {
    struct Case {
        std::int32_t points;
        // The result is what incExperience() returns: the level reached, or 0 if the points
        // brought no new level. The experience is what remains towards the next goal.
        std::int32_t result, level, experience, diamonds, maxWeight, maxCrates;
    };
    const Case cases[] = {
        {50, 0, 1, 50, 10, 1, 1},
        {100, 2, 2, 0, 15, 2, 2},   // exactly the goal
        {250, 2, 2, 150, 15, 2, 2}, // the overflow carries over
        // 100 + 300 + 600 crosses three goals: levels 2, 3 and 4, crates at 2 and 4.
        {1000, 4, 4, 0, 25, 4, 3},
        {1001, 4, 4, 1, 25, 4, 3},
    };
    for (const Case& c : cases) {
        // A new player for each case, so that points and rewards don't add up from one row to the
        // next. Each level gained brings 5 diamonds and 1 unit of weight limit, so three levels
        // turn 10 diamonds into 25 and a limit of 1 into 4.
        Player fresh;
        EXPECT_EQ(fresh.incExperience(c.points), c.result) << c.points;
        EXPECT_EQ(fresh.prestige(), c.level) << c.points;
        EXPECT_EQ(fresh.experience(), c.experience) << c.points;
        EXPECT_EQ(fresh.purse().diamonds(), c.diamonds) << c.points;
        EXPECT_EQ(fresh.depot().maxWeight(), c.maxWeight) << c.points;
        EXPECT_EQ(fresh.depot().maxCrates(), c.maxCrates) << c.points;
        EXPECT_EQ(fresh.depot().numCrates(), 1) << "slots are bought, never given";
    }
}

TEST_F(PlayerTest, LevelUpMarksTheNewLevelsItems) {
    // The sum of the first two goals, which ends exactly at level 3. The marks are set on the
    // register's own entries, not on copies the player owns.
    p().incExperience(100 + 300);
    EXPECT_EQ(game().itemRegister().lookupItem("Barometer_1")->newScore(), 1);
    EXPECT_EQ(game().itemRegister().lookupItem("Eyeglass_1")->newScore(), 0);
}

TEST_F(PlayerTest, StreakBonusGrowsWithTheRunAndUndoTakesBackTheLastStep) {
    p().doStreak();
    p().doStreak();
    p().doStreak();
    EXPECT_EQ(p().streak(), 3);
    // Three plays add 0, 4 and 8.
    EXPECT_EQ(p().bonus(), 12);
    EXPECT_EQ(p().runningStreakTotal(), 3);

    // Takes back what the third play added, 2 * 4 = 8, and lowers the streak by one. The running
    // total is not reduced by an undo.
    p().undoStreak();
    EXPECT_EQ(p().streak(), 2);
    EXPECT_EQ(p().bonus(), 4);
    EXPECT_EQ(p().runningStreakTotal(), 3);

    p().undoStreak();
    EXPECT_EQ(p().streak(), 1);
    EXPECT_EQ(p().bonus(), 0);
    p().doStreak();
    EXPECT_EQ(p().bonus(), 4);
    // Setting the streak leaves the bonus at 4. The undo that follows starts from a streak of 1,
    // whose play had added 0, so the 4 must stay.
    p().setStreak(1);
    p().undoStreak();
    EXPECT_EQ(p().streak(), 0);
    EXPECT_EQ(p().bonus(), 4);

    // A stock draw restarts the count: the next play earns nothing.
    p().setStreak(0);
    p().doStreak();
    EXPECT_EQ(p().bonus(), 4);
    EXPECT_EQ(p().streak(), 1);
}

TEST_F(PlayerTest, BonusIsPaidOnlyForAWin) {
    for (int i = 0; i < 4; ++i) {
        p().doStreak();
    }
    // Four plays add 0 + 4 + 8 + 12. ASSERT, because the sums below start from this 24.
    ASSERT_EQ(p().bonus(), 24);
    // The stats belong to the shared game, so the test checks the increase and not an absolute
    // value.
    const std::int32_t statsBefore = game().stats().totalStreakBonus();
    p().awardBonus(true);
    // The 50 gold of a new player plus the bonus of 24. The same 24 also counts as experience and
    // stays below the first goal, so no level reward mixes in.
    EXPECT_EQ(p().purse().gold(), 74);
    EXPECT_EQ(p().experience(), 24);
    EXPECT_EQ(game().stats().totalStreakBonus(), statsBefore + 24);
    EXPECT_EQ(p().bonus(), 0);
    EXPECT_EQ(p().streak(), 0);

    // Builds the same bonus again, so that the false below has something to discard: gold stays at
    // 74 while bonus and streak are cleared.
    for (int i = 0; i < 4; ++i) {
        p().doStreak();
    }
    p().awardBonus(false);
    EXPECT_EQ(p().purse().gold(), 74);
    EXPECT_EQ(p().bonus(), 0);
    EXPECT_EQ(p().streak(), 0);
}

TEST_F(PlayerTest, CanAffordReportsDiamondsBeforeGold) {
    struct Case {
        Purse held, cost;
        std::int32_t answer;
    };
    // The first row lacks both kinds and must name diamonds; gold is named just when the diamonds
    // suffice. Holding exactly the cost is enough.
    const Case cases[] = {
        {Purse(0, 0), Purse(100, 5), Player::NEED_DIAMONDS},
        {Purse(0, 5), Purse(100, 5), Player::NEED_GOLD},
        {Purse(100, 5), Purse(100, 5), Player::AFFORD_OK},
        {Purse(0, 0), Purse(0, 0), Player::AFFORD_OK},
    };
    for (const Case& c : cases) {
        p().purse() = c.held;
        EXPECT_EQ(p().canAfford(c.cost), c.answer) << c.held.toString() << " for " << c.cost.toString();
    }
}

TEST_F(PlayerTest, PackingIgnoresTheWeightLimitThatOnlyTheStageStartTests) {
    // The allowance goes first, because a slot can't be added beyond the number allowed.
    p().depot().incMaxCrates();
    p().depot().incNumCrates();
    p().home().createItem("Barometer_1");
    // Without a slot number the item goes to the first free slot, which is 1 because the Rulebook
    // holds 0.
    const auto packed = p().packItem("Barometer_1");
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->slotIndex(), 1);
    // The Barometer weighs 2 and the Rulebook 1, against a limit of 1. Packing succeeds all the
    // same and just leaves the depot overweight.
    EXPECT_EQ(p().depot().totalWeight(), 3);
    EXPECT_TRUE(p().depot().isOverweight());
    p().depot().incMaxWeight(2);
    EXPECT_FALSE(p().depot().isOverweight()) << "equal to the limit is within it";
    EXPECT_EQ(p().effectList().size(), 2u);
}

TEST_F(PlayerTest, RefusedPackingLeavesTheHomeAsItWas) {
    // The second horseshoe is created last and still joins the first shelf, so the snapshot below
    // shows both grouping and shelf order.
    p().home().createItem("Horseshoe_1");
    p().home().createItem("The Quick Peek_0");
    p().home().createItem("Horseshoe_1");
    const auto before = shelfNames();
    ASSERT_EQ(before, (std::vector<std::string>{"Horseshoe_1x2", "The Quick Peek_0x1"}));

    EXPECT_FALSE(p().packItem("Eyeglass_1")) << "not at home";
    EXPECT_FALSE(p().packItem("The Quick Peek_0")) << "no slot free";
    EXPECT_FALSE(p().packItem("The Quick Peek_0", 0)) << "slot taken";
    EXPECT_FALSE(p().packItem("The Quick Peek_0", 5)) << "slot not owned";
    // Compared after all four refusals: an item taken off its shelf before the slot was checked
    // would be missing here or stand in another place.
    EXPECT_EQ(shelfNames(), before);
    EXPECT_EQ(p().depot().itemSlots()[0]->name(), "Rulebook_0");
}

TEST_F(PlayerTest, PackingCountsAnAcademyStep) {
    game().startAcademy();
    // Read after startAcademy(), so that the comparison below counts just the packing. The shared
    // game's player is used here because the step is the game's own.
    const std::int32_t step = game().academyStep();
    game().player().home().createItem("Horseshoe_1");
    ASSERT_TRUE(game().player().packItem("Horseshoe_1", 1));
    EXPECT_EQ(game().academyStep(), step + 1);
    EXPECT_FALSE(game().player().packItem("Horseshoe_1"));
    EXPECT_EQ(game().academyStep(), step + 1) << "a refused packing counts nothing";
}

TEST_F(PlayerTest, UnpackSendsTheItemHomeByItsNumber) {
    // Copies the pointer out of the slot, so the item can still be examined once the slot is
    // empty.
    const auto rulebook = p().depot().itemSlots()[0];
    // A number that matches no slot's item must be refused and change nothing.
    EXPECT_FALSE(p().unpackItem(rulebook->uniqueID() + 1000));
    EXPECT_EQ(p().depot().totalWeight(), 1);

    ASSERT_TRUE(p().unpackItem(rulebook->uniqueID()));
    EXPECT_FALSE(p().depot().itemSlots()[0]);
    EXPECT_EQ(p().depot().totalWeight(), 0);
    EXPECT_TRUE(p().effectList().empty());
    EXPECT_TRUE(p().home().containsItem("Rulebook_0"));
    EXPECT_TRUE(p().ownsItem("Rulebook_0"));
    EXPECT_EQ(rulebook->slotIndex(), 0) << "it remembers its slot for the next packing";

    p().depot().incMaxCrates();
    p().depot().incNumCrates();
    // Slots 0 and 1 are both free now, and packing without a slot number puts the item back into
    // the slot it remembers.
    EXPECT_EQ(p().packItem("Rulebook_0")->slotIndex(), 0);
}

TEST_F(PlayerTest, RecoveryReturnsEachSurvivorToItsSlotElseTheFirstFreeElseHome) {
    Depot& depot = p().depot();
    depot.incMaxCrates();
    depot.incNumCrates();
    depot.incMaxCrates();
    depot.incNumCrates();
    const auto ownSlot = catalogueCopy("Horseshoe_1");
    ownSlot->setSlotIndex(2);
    const auto slotTaken = catalogueCopy("Eyeglass_1");
    slotTaken->setSlotIndex(0); // the rulebook still holds slot 0
    const auto chestItem = catalogueCopy("Orb_1");
    chestItem->setSlotIndex(items::Item::TREASURE);
    const auto noRoom = catalogueCopy("Horseshoe_2");
    noRoom->setSlotIndex(1);

    // The order of the list decides who gets a slot. Horseshoe_1 returns to its free slot 2.
    // Eyeglass_1 finds slot 0 taken and moves to 1, the first free one. Horseshoe_2 then wants
    // slot 1, finds it taken and no other left, and goes home.
    depot.recoverItems({ownSlot, slotTaken, chestItem, noRoom});
    EXPECT_EQ(depot.itemSlots()[2], ownSlot);
    EXPECT_EQ(depot.itemSlots()[1], slotTaken);
    EXPECT_EQ(slotTaken->slotIndex(), 1);
    EXPECT_TRUE(p().home().containsItem("Orb_1")) << "a chest's item goes home";
    EXPECT_TRUE(p().home().containsItem("Horseshoe_2"));
    // The Rulebook and the two items that found a slot, at 1 each; items sent home add neither
    // weight nor effects.
    EXPECT_EQ(depot.totalWeight(), 3);
    EXPECT_EQ(p().effectList().size(), 3u);
}

TEST_F(PlayerTest, UsingAnItemRemovesOnlyConsumables) {
    Depot& depot = p().depot();
    depot.incMaxCrates();
    depot.incNumCrates();
    const auto horseshoe = catalogueCopy("Horseshoe_1");
    ASSERT_TRUE(depot.addItem(horseshoe));
    const auto rulebook = depot.itemSlots()[0];
    // Both items are used in the same way. The Rulebook stays in its slot, while the horseshoe, a
    // consumable, leaves slot 1 empty.
    depot.useItem(rulebook.get());
    depot.useItem(horseshoe.get());
    EXPECT_EQ(depot.itemSlots()[0], rulebook);
    EXPECT_FALSE(depot.itemSlots()[1]);
    EXPECT_EQ(depot.totalWeight(), 1);
}

TEST_F(PlayerTest, CrateAllowanceStopsAtTenOwnedSlots) {
    Depot& depot = p().depot();
    // A new player owns one slot and is allowed one, so adding another fails until the allowance
    // rises.
    EXPECT_FALSE(depot.incNumCrates()) << "no more slots owned than allowed";
    // Raises the allowance before each new slot, as the check above demands, and ends with ten
    // owned and ten allowed.
    while (depot.numCrates() < Depot::CRATES_LIMIT) {
        ASSERT_TRUE(depot.incMaxCrates());
        ASSERT_TRUE(depot.incNumCrates());
    }
    EXPECT_FALSE(depot.incMaxCrates());
    EXPECT_EQ(depot.maxCrates(), 10);
    // Nine of the ten are empty, since the Rulebook still holds slot 0; that is also why the first
    // empty slot is 1.
    EXPECT_EQ(depot.getNumEmptyCrates(), 9);
    EXPECT_EQ(depot.getFirstEmptySlot(), 1);
}

TEST_F(PlayerTest, HomeShelvesConsumablesTogetherAndDurablesApart) {
    Home& home = p().home();
    home.createItem("The Quick Peek_0");
    home.createItem("The Quick Peek_0");
    for (int i = 0; i < 3; ++i) {
        home.createItem("Horseshoe_1");
    }
    EXPECT_EQ(shelfNames(),
              (std::vector<std::string>{"The Quick Peek_0x1", "The Quick Peek_0x1", "Horseshoe_1x3"}));
    EXPECT_EQ(home.findItemShelf("Horseshoe_1")->count(), 3);
    // A name the catalogue lacks gives an empty result and must not leave a shelf behind.
    EXPECT_FALSE(home.createItem("No Such Item_1"));

    // Fetching takes one item. A shelf that held just that item disappears with it, so one of the
    // two equal shelves is left.
    EXPECT_TRUE(home.fetchItem("The Quick Peek_0"));
    EXPECT_EQ(shelfNames(), (std::vector<std::string>{"The Quick Peek_0x1", "Horseshoe_1x3"}));
    EXPECT_FALSE(home.fetchItem("Eyeglass_1"));
    EXPECT_TRUE(home.fetchItem("The Quick Peek_0"));
    EXPECT_FALSE(home.containsItem("The Quick Peek_0"));
    EXPECT_EQ(shelfNames(), (std::vector<std::string>{"Horseshoe_1x3"}));
}

} // namespace
} // namespace kestrin::players
