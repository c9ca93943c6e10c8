/*
 * Checks the shop against a running game: what it lists, what it charges and pays, and when it
 * refuses. Prices and stock depend on the player's level, so tests call setPrestige first and then
 * ask the shop again. A purchase moves through the purse, the home shelves and either the
 * achievement engine or, in the academy, the step counter. Refused deals are followed by a look at
 * the purse, which must not have changed.
 */
#include "kestrin/GameFixture.h"

#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
#include "kestrin/quests/AchieveEngine.h"
#include "kestrin/quests/QuestEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrin::players {
namespace {

class ShopTest : public testing::GameFixture {
protected:
    Shop& shop() { return game().shop(); }

    // Keeps the order and any repeats of the list, since the ordering tests compare whole lists.
    // Entries must not be null.
    static std::vector<std::string> names(const std::vector<items::ItemPtr>& list) {
        std::vector<std::string> out;
        for (const auto& item : list) {
            out.push_back(item->name());
        }
        return out;
    }
};

TEST_F(ShopTest, ExchangeRateGrowsWithTheLevel) {
    // The listed rates equal 5 * level * (level + 1): level 3 gives 5 * 3 * 4 = 60, level 10 gives
    // 550.
    const std::vector<std::pair<std::int32_t, std::int32_t>> rates = {{1, 10}, {2, 30}, {3, 60}, {4, 100}, {5, 150}, {10, 550}};
    for (const auto& [level, rate] : rates) {
        setPrestige(level);
        EXPECT_EQ(shop().getDiamondExchangeRate(), rate) << level;
    }
}

TEST_F(ShopTest, ConvertingDiamondsIntoGold) {
    player().purse() = Purse(0, 3);
    EXPECT_FALSE(shop().purchaseGold(4));
    EXPECT_FALSE(shop().purchaseGold(0)) << "an amount below 1 is refused";
    EXPECT_FALSE(shop().purchaseGold(-2)) << "a negative amount would turn gold into diamonds";
    EXPECT_EQ(player().purse(), Purse(0, 3));
    EXPECT_TRUE(shop().purchaseGold(3)) << "exactly the diamonds held";
    EXPECT_EQ(player().purse(), Purse(30, 0));
    // The rate is taken at the moment of the exchange: the one diamond added now brings 30 gold,
    // where each of the three before brought 10.
    setPrestige(2);
    player().purse().incDiamonds(1);
    EXPECT_TRUE(shop().purchaseGold(1));
    EXPECT_EQ(player().purse(), Purse(60, 0));
}

TEST_F(ShopTest, SalePriceIsHalfTheValueWithDiamondsAtTheCurrentRate) {
    const auto horseshoe = catalogueCopy("Horseshoe_1"); // 75 gold
    const auto twister = catalogueCopy("The Twister_0"); // 35 diamonds
    // Half of 75 is rounded down to 37. Diamonds are turned into gold first: 35 * 10 / 2 = 175,
    // and at level 3, where the rate is 60, 35 * 60 / 2 = 1050.
    EXPECT_EQ(shop().getSalePrice(*horseshoe), 37);
    EXPECT_EQ(shop().getSalePrice(*twister), 175);
    setPrestige(3);
    EXPECT_EQ(shop().getSalePrice(*twister), 1050);
}

TEST_F(ShopTest, SellingTakesOnlyHomeItems) {
    EXPECT_FALSE(shop().sellItem("Horseshoe_1"));
    player().home().createItem("Horseshoe_1");
    // Packing takes the copy out of the home, so the shop finds nothing to sell until a second one
    // is created there.
    ASSERT_TRUE(player().packItem("Horseshoe_1", 0));
    EXPECT_FALSE(shop().sellItem("Horseshoe_1")) << "its only copy is packed";
    player().home().createItem("Horseshoe_1");
    const std::int32_t gold = player().purse().gold();
    EXPECT_TRUE(shop().sellItem("Horseshoe_1"));
    EXPECT_EQ(player().purse().gold(), gold + 37);
    EXPECT_FALSE(player().home().containsItem("Horseshoe_1"));
}

TEST_F(ShopTest, BuyingChargesTheCostAndCountsForTheAchievement) {
    std::vector<quests::QuestEvent> alerts;
    game().achieveEngine().addEventListener(quests::QuestEvent::ALERT_ACHIEVEMENT,
                                            [&alerts](const quests::QuestEvent& e) { alerts.push_back(e); });
    player().purse() = Purse(100, 0);
    EXPECT_FALSE(shop().purchaseItem("Eyeglass_1")) << "unlocks at level 2";
    EXPECT_FALSE(shop().purchaseItem("No Such Item_1"));
    setPrestige(2);
    // The level now suffices, so this refusal can only come from the price: 150 gold against the
    // 100 held.
    EXPECT_FALSE(shop().purchaseItem("Eyeglass_1")) << "150 gold";
    EXPECT_EQ(player().purse(), Purse(100, 0));
    EXPECT_TRUE(alerts.empty());

    EXPECT_TRUE(shop().purchaseItem("Horseshoe_1"));
    // 100 less 75 leaves 25 gold. The diamond named in the achievement's text is not in the purse
    // at this point, so the purchase itself does not pay the reward.
    EXPECT_EQ(player().purse(), Purse(25, 0));
    EXPECT_EQ(player().home().findItemShelf("Horseshoe_1")->count(), 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].questText(), "Purchase 1 Item from the shop\nReward 1 diamond(s)");
}

TEST_F(ShopTest, BuyingInTheAcademyCountsAStepAndNoAchievement) {
    game().startAcademy();
    const std::int32_t step = game().academyStep();
    EXPECT_TRUE(shop().purchaseItem("Horseshoe_1"));
    EXPECT_EQ(game().academyStep(), step + 1);
    EXPECT_EQ(game().achieveEngine().getAchievement(quests::AchieveEngine::BUY_ITEMS)->counter(), 0);
    EXPECT_TRUE(shop().sellItem("Horseshoe_1"));
    EXPECT_EQ(game().academyStep(), step + 1) << "selling counts no step";
}

TEST_F(ShopTest, TheAcademysShopSellsOnlyTheSharpshooter) {
    game().startAcademy();
    EXPECT_EQ(names(shop().getAvailableItems()), (std::vector<std::string>{"Sharpshooter_1"}));
    // Read before the purchase, so that the difference of 2 below covers both the purchase and the
    // packing.
    const std::int32_t step = game().academyStep();
    ASSERT_TRUE(shop().purchaseItem("Sharpshooter_1")) << "within the academy's purse and level";
    ASSERT_TRUE(player().packItem("Sharpshooter_1", player().depot().getFirstEmptySlot()));
    EXPECT_FALSE(player().depot().isOverweight());
    EXPECT_EQ(game().academyStep(), step + 2) << "a step for the purchase and one for the packing";
    EXPECT_EQ(player().depot().itemSlots()[0]->effects()[0]->getName(), "TK");
}

TEST_F(ShopTest, CrateSlotPrices) {
    Depot& depot = player().depot();
    depot.incMaxCrates();
    // The price follows the number of crates owned: the second costs 10 diamonds, the third 15.
    // Having the diamonds is not enough, as the 20 left would cover the third crate but the
    // allowed maximum is still 2.
    EXPECT_EQ(shop().getPurchaseCrateCost(), Purse(0, 10));
    player().purse() = Purse(0, 30);
    EXPECT_TRUE(shop().purchaseCrate());
    EXPECT_EQ(depot.numCrates(), 2);
    EXPECT_EQ(player().purse(), Purse(0, 20));
    EXPECT_EQ(shop().getPurchaseCrateCost(), Purse(0, 15));
    EXPECT_FALSE(shop().purchaseCrate()) << "only two slots allowed";
    EXPECT_EQ(player().purse(), Purse(0, 20)) << "nothing charged";

    depot.incMaxCrates();
    player().purse() = Purse(0, 14);
    EXPECT_FALSE(shop().purchaseCrate()) << "too dear";
    EXPECT_EQ(depot.numCrates(), 2);

    ownCrates(7);
    EXPECT_EQ(shop().getPurchaseCrateCost(), Purse(0, 40));
    ownCrates(8);
    EXPECT_EQ(shop().getPurchaseCrateCost(), Purse(0, 999));
    ownCrates(10);
    EXPECT_EQ(shop().getPurchaseCrateCost(), Purse(0, 999)) << "beyond the table, its last price";
}

TEST_F(ShopTest, ListsOrderByRequirementThenPriceTextThenWeight) {
    setPrestige(1);
    // The greater price text stands first: '7' is above '1', so 75gp precedes 1d. That is the
    // reverse of the ascending order Purse::compare gives.
    EXPECT_EQ(names(shop().getAvailableItems()), (std::vector<std::string>{"Horseshoe_1", "Rulebook_0"}))
        << "75gp sorts before 1d by its first character";

    setPrestige(3);
    // 375gp before 20d: prices compare as text, not by value.
    EXPECT_EQ(names(shop().getNewItems()), (std::vector<std::string>{"Barometer_1", "The Quick Peek_0", "Peek_1"}));
    setPrestige(5);
    // Equal prices: the heavier first.
    EXPECT_EQ(names(shop().getNewItems()), (std::vector<std::string>{"Orb_1", "*Barometer_1"}));
    setPrestige(27);
    EXPECT_TRUE(shop().getNewItems().empty()) << "a level that unlocks nothing";
}

TEST_F(ShopTest, ObsoleteItemsLeaveTheListUnlessOwned) {
    setPrestige(4);
    // Held in a variable because std::count needs both iterators from the same vector. It is a
    // snapshot, so it has to be fetched again once the home has changed.
    auto list = names(shop().getAvailableItems());
    EXPECT_EQ(std::count(list.begin(), list.end(), "Horseshoe_1"), 0) << "Horseshoe II unlocks at 4";
    EXPECT_EQ(std::count(list.begin(), list.end(), "Horseshoe_2"), 1);
    player().home().createItem("Horseshoe_1");
    list = names(shop().getAvailableItems());
    EXPECT_EQ(std::count(list.begin(), list.end(), "Horseshoe_1"), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), "Rulebook_0"), 1);
}

} // namespace
} // namespace kestrin::players
