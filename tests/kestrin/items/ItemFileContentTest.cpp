/*
 * Checks the shipped item catalogue against what the rest of the game needs from it: an item for
 * every effect, a first Sharpshooter that the academy's player can buy and carry, and a consumable
 * within reach of the chests of each expedition. The items come from the game's register and the
 * expeditions from the started world, so a change to either set of data can make these tests fail.
 */
#include "kestrin/items/ItemRegister.h"

#include "kestrin/GameState.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/Item.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/WorldFixture.h"
#include "kestrin/players/Player.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using kestrin::items::ItemPtr;

namespace {

// Compared for equality with the codes found in the catalogue, so an effect without an item fails,
// and so does an item with a code not listed here.
const std::set<std::string> EFFECT_CODES = {"RK", "EG", "TN", "HS", "SL", "EC", "RR",
                                            "TR", "TK", "PC", "NU", "ND", "SJ", "RC"};

// A chest's item draw gives tickets to consumables from two levels below the expedition's
// requirement to nine above it.
constexpr std::int32_t TICKETS_BELOW = 2;
constexpr std::int32_t TICKETS_ABOVE = 9;

// The weight limit of the academy's crates.
constexpr std::int32_t ACADEMY_WEIGHT_LIMIT = 3;

} // namespace

class ItemFileContentTest : public kestrin::testing::WorldFixture {
protected:
    const kestrin::items::ItemRegister& catalogue() { return game().itemRegister(); }
};

TEST_F(ItemFileContentTest, EveryEffectHasAConsumable) {
    std::set<std::string> consumable;
    // Codes on any item, durable or not; the set above takes only those found on a consumable.
    std::set<std::string> any;
    for (const ItemPtr& item : catalogue().collectAll()) {
        for (const auto& effect : item->effects()) {
            any.insert(effect->code());
            if (!item->durable()) {
                consumable.insert(effect->code());
            }
        }
    }
    EXPECT_EQ(any, EFFECT_CODES);
    // The one code allowed to appear on durable items alone.
    std::set<std::string> lasting = {"SL"};
    for (const std::string& code : EFFECT_CODES) {
        if (!lasting.count(code)) {
            EXPECT_TRUE(consumable.count(code)) << code;
        }
    }
}

TEST_F(ItemFileContentTest, SharpshooterFitsTheAcademy) {
    const ItemPtr first = catalogue().lookupItem("Sharpshooter_1");
    // The later checks dereference this item, so the test stops here if it is missing.
    ASSERT_TRUE(first);
    EXPECT_TRUE(catalogue().lookupItem("Sharpshooter_2")) << "at least two grades";
    ASSERT_EQ(first->effects().size(), 1u);
    EXPECT_EQ(first->effects()[0]->code(), "TK");
    // The price must be in gold alone and within ACADEMY_GOLD.
    EXPECT_EQ(first->cost().diamonds(), 0);
    EXPECT_LE(first->cost().gold(), kestrin::players::Player::ACADEMY_GOLD);
    EXPECT_LE(first->requirement(), kestrin::players::Player::ACADEMY_LEVEL);
    EXPECT_LE(first->weight(), ACADEMY_WEIGHT_LIMIT);
    EXPECT_EQ(first->displayName(), "Sharpshooter I");
}

TEST_F(ItemFileContentTest, EveryExpeditionsChestsCanDrawAConsumable) {
    const auto consumables = catalogue().collectAllConsumables();
    // Both ends of the range count. An expedition with requirement 10 is covered by a consumable
    // with a requirement from 8 to 19, and one such item is enough.
    auto covered = [&](std::int32_t t) {
        for (const ItemPtr& item : consumables) {
            if (item->requirement() >= t - TICKETS_BELOW && item->requirement() <= t + TICKETS_ABOVE) {
                return true;
            }
        }
        return false;
    };
    for (const char* key : {"", "vinto"}) {
        // Each start comes before the countries are read, so the expeditions of both worlds are
        // checked.
        start(key);
        for (const auto& country : world().countries()) {
            for (const auto& expedition : country->expeditions()) {
                EXPECT_TRUE(covered(expedition->requirement())) << expedition->name();
            }
        }
    }
    // The academy is set up separately, and its current expedition is checked by the same rule.
    world().academyinit();
    EXPECT_TRUE(covered(world().currentExpedition()->requirement()));
}
