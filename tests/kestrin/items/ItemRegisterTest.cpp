/*
 * Builds item registers from the shipped file and from small JSON texts and checks the catalogue
 * they give. An entry yields one item per grade, and some entries also yield a lightweight variant
 * of each grade, named with a leading star. The tests follow the derived values (price,
 * obsolescence, weight, description), the catalogue order, and the marks that depend on the
 * player's level. Faulty entries must stop the constructor with an exception.
 */
#include "kestrin/items/ItemRegister.h"

#include "kestrin/EmbeddedFiles.h"
#include "kestrin/GameFixture.h"
#include "kestrin/effects/EffectFactory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

using kestrin::effects::Effect;
using kestrin::items::Item;
using kestrin::items::ItemPtr;
using kestrin::items::ItemRegister;

class ItemRegisterTest : public kestrin::testing::GameFixture {
protected:
    // Const access, enough for lookups and copies; a call that changes the register has to go
    // through game().
    const ItemRegister& catalogue() { return game().itemRegister(); }
    // Returns a reference to the catalogue's own item, not a copy. The name must exist, since the
    // result is dereferenced.
    const Item& entry(const char* name) {
        const auto item = catalogue().lookupItem(name);
        EXPECT_TRUE(item) << name;
        return *item;
    }
};

TEST_F(ItemRegisterTest, FifteenEntriesGiveThirtyItemsAndTwelveVariants) {
    // The item file goes on after its first fifteen entries; these alone make the catalogue here.
    nlohmann::json entries = nlohmann::json::parse(kestrin::EmbeddedFiles::get(ItemRegister::FILE_NAME));
    // Shortens the parsed array rather than a fixed text, so the first fifteen entries of the
    // shipped file have to keep their places for the counts below to hold.
    entries.erase(entries.begin() + 15, entries.end());
    const ItemRegister fifteen(entries.dump());
    const auto all = fifteen.collectAll();
    // 30 plain items and 12 lightweight variants make 42.
    EXPECT_EQ(all.size(), 42u);
    const auto lightweights = std::count_if(all.begin(), all.end(), [](const ItemPtr& i) { return i->lightweight(); });
    EXPECT_EQ(lightweights, 12);
    // The number after the underscore is the grade. An entry with a single grade uses 0, and the
    // others count from 1.
    for (const char* name : {"*Barometer_1", "*Barometer_4", "*Gear Up_0", "*Gear Down_0", "*Joker_0", "*Orb_1",
                             "*Orb_5"}) {
        EXPECT_TRUE(fifteen.lookupItem(name)) << name;
    }
    for (const char* name : {"*Rulebook_0", "*Eyeglass_1", "*Horseshoe_1", "*The Twister_0", "*Monkey Wrench_0"}) {
        EXPECT_FALSE(fifteen.lookupItem(name)) << name;
    }
    // An unknown name gives null from both lookup and cloning, not an exception.
    EXPECT_FALSE(fifteen.lookupItem("Nothing_1"));
    EXPECT_FALSE(catalogue().cloneItem("Nothing_1"));
}

TEST_F(ItemRegisterTest, BarometerFamily) {
    struct Row {
        const char* name;
        const char* displayName;
        int strength, requirement, obsoleteAt, weight;
        const char* cost;
    };
    // How a pair of rows is related: *Barometer_1 costs 2 * 375 = 750, needs level 3 + 2 = 5 and
    // weighs 1 instead of 2, with the same strength. A grade becomes obsolete at the requirement
    // of the next one, so Barometer_1 ends at 10 where Barometer_2 begins, and its variant ends at
    // 12. The top grade has 999, and the variant's value is not raised beyond that.
    const Row rows[] = {
        {"Barometer_1", "Barometer I", 0, 3, 10, 2, "375gp"},    {"*Barometer_1", "Barometer I", 0, 5, 12, 1, "750gp"},
        {"Barometer_2", "Barometer II", 1, 10, 15, 2, "1050gp"}, {"*Barometer_2", "Barometer II", 1, 12, 17, 1, "2100gp"},
        {"Barometer_3", "Barometer III", 2, 15, 20, 2, "3000gp"}, {"*Barometer_3", "Barometer III", 2, 17, 22, 1, "6000gp"},
        {"Barometer_4", "Barometer IV", 3, 20, 999, 2, "4500gp"}, {"*Barometer_4", "Barometer IV", 3, 22, 999, 1, "9000gp"},
    };
    // Indexed by grade - 1, so a variant shares the text of its plain item. The space after "1
    // crate" makes a wrongly plural "1 crates" fail.
    const char* descriptions[] = {"0 crates", "1 crate ", "2 crates", "3 crates"};
    for (const auto& row : rows) {
        const Item& item = entry(row.name);
        EXPECT_EQ(item.displayName(), row.displayName);
        ASSERT_EQ(item.effects().size(), 1u);
        EXPECT_EQ(item.effects()[0]->code(), "TN");
        EXPECT_EQ(item.effects()[0]->strength(), row.strength) << row.name;
        EXPECT_EQ(item.requirement(), row.requirement) << row.name;
        EXPECT_EQ(item.obsoleteAt(), row.obsoleteAt) << row.name;
        EXPECT_EQ(item.weight(), row.weight) << row.name;
        EXPECT_EQ(item.cost().toString(), row.cost) << row.name;
        EXPECT_NE(item.description().find(std::string("bringing ") + descriptions[item.grade() - 1]),
                  std::string::npos)
            << item.description();
        EXPECT_EQ(item.lightweight(), row.name[0] == '*');
    }
}

TEST_F(ItemRegisterTest, OneGradeEntriesAndDurables) {
    // With one grade there is no numeral in the display name, and no later grade to make the item
    // obsolete, hence 999.
    const Item& rulebook = entry("Rulebook_0");
    EXPECT_EQ(rulebook.displayName(), "Rulebook");
    EXPECT_EQ(rulebook.grade(), 0);
    EXPECT_TRUE(rulebook.durable());
    // The trailing space belongs to the text form of a diamond price.
    EXPECT_EQ(rulebook.cost().toString(), "1d ");
    EXPECT_EQ(rulebook.obsoleteAt(), 999);
    ASSERT_EQ(rulebook.effects().size(), 1u);
    EXPECT_EQ(rulebook.effects()[0]->code(), "SL");
    EXPECT_TRUE(rulebook.effects()[0]->instant());

    const Item& twister = entry("The Twister_0");
    EXPECT_EQ(twister.cost().toString(), "35d ") << "diamond prices are not scaled";
    const Item& wrench = entry("Monkey Wrench_0");
    // One item may carry several effects, and they keep the order in which the file names them.
    ASSERT_EQ(wrench.effects().size(), 2u);
    EXPECT_EQ(wrench.effects()[0]->code(), "NU");
    EXPECT_EQ(wrench.effects()[1]->code(), "ND");
    EXPECT_FALSE(wrench.effects()[0]->instant());
    for (const auto& effect : wrench.effects()) {
        // Each effect points back to the catalogue item that owns it, compared by address.
        EXPECT_EQ(effect->item(), &wrench);
        EXPECT_EQ(effect->status(), Effect::HIDDEN);
    }
    // Grade 6 has no successor and stays at 999, while grade 5 ends at 20.
    EXPECT_EQ(entry("Horseshoe_6").obsoleteAt(), 999);
    EXPECT_EQ(entry("Horseshoe_5").obsoleteAt(), 20);
}

TEST_F(ItemRegisterTest, DescriptionsFillTheFirstPlaceholders) {
    // Grades 1 and 3 of the same entry show the noun following the number: 1 card, 3 cards. The
    // time in Horseshoe_1 is singular for the same reason.
    EXPECT_EQ(entry("Orb_1").description(), "Destroys 1 randomly selected face up card");
    EXPECT_EQ(entry("Orb_3").description(), "Destroys 3 randomly selected face up cards");
    EXPECT_EQ(entry("Eyeglass_2").description(), "Reveals entire tableau for 4 seconds");
    EXPECT_EQ(entry("Horseshoe_1").description(),
              "Tranforms active card to random card. Repeat 1 time, stopping if legal move is found");
    EXPECT_EQ(entry("The Hurricane_0").description(),
              "Randomly redistributes all tableau cards, bringing 2 crates (if any) to the front");
    // A description without a number in it comes through as plain text.
    EXPECT_EQ(entry("Gear Up_0").description(), "Transforms targeted card by increasing its rank by one");
}

TEST_F(ItemRegisterTest, ConsumablesInCatalogueOrder) {
    const auto consumables = catalogue().collectAllConsumables();
    ASSERT_FALSE(consumables.empty());
    for (const auto& item : consumables) {
        EXPECT_FALSE(item->durable()) << item->name();
    }
    // Neighbours are compared backwards: the later item must not sort before the earlier one.
    // Items that tie pass as well, which a forward check with a strict comparison would reject.
    for (std::size_t i = 1; i < consumables.size(); ++i) {
        EXPECT_FALSE(Item::orderRequirementThenCostThenName(*consumables[i], *consumables[i - 1]))
            << consumables[i - 1]->name() << " before " << consumables[i]->name();
    }
    EXPECT_EQ(consumables.front()->name(), "Horseshoe_1");
    // Same requirement and price: the name decides.
    const auto at = [&](const char* name) {
        return std::find_if(consumables.begin(), consumables.end(),
                            [&](const ItemPtr& i) { return i->name() == name; }) -
               consumables.begin();
    };
    // Both need level 5 and cost 750gp, and the star sorts before the letter O.
    EXPECT_LT(at("*Barometer_1"), at("Orb_1"));
}

TEST_F(ItemRegisterTest, UnlockedFollowsThePlayersLevel) {
    // At level 3 Barometer_1, which needs exactly 3, is unlocked, while Barometer_2 with 10 is
    // not.
    setPrestige(3);
    for (const auto& item : catalogue().collectAllUnlocked()) {
        EXPECT_LE(item->requirement(), 3) << item->name();
    }
    EXPECT_TRUE(entry("Barometer_1").unlocked());
    EXPECT_FALSE(entry("Barometer_2").unlocked());
    setPrestige(10);
    // Obsolescence begins at the level itself: Barometer_1 has obsoleteAt 10 and counts as
    // obsolete at 10, the level at which Barometer_2 comes in.
    EXPECT_TRUE(entry("Barometer_1").isObsolete());
    EXPECT_FALSE(entry("Barometer_2").isObsolete());
}

TEST_F(ItemRegisterTest, NewScoreMarksExactlyTheLevelsItems) {
    // Before any call the marks stand at level 1.
    for (const auto& item : catalogue().collectAll()) {
        EXPECT_EQ(item->newScore(), item->requirement() == 1 ? 1 : 0) << item->name();
    }
    // The call must also clear the old marks: items of level 1 have to read 0 afterwards.
    game().itemRegister().doNewScore(3);
    for (const auto& item : catalogue().collectAll()) {
        EXPECT_EQ(item->newScore(), item->requirement() == 3 ? 1 : 0) << item->name();
    }
}

TEST(ItemRegisterFileTest, FaultsInTheFileStopTheBuild) {
    // A template for a one-item file; %s is the place for the effect code.
    const std::string entry =
        R"({"name": "Thing", "effect": ["%s"], "strength": [1], "requirement": [1], "weight": [2], "cost": [10],
           "description": "x"})";
    const auto file = [&](const char* code) {
        std::string text = entry;
        text.replace(text.find("%s"), 2, code);
        return "[" + text + "]";
    };
    // Proves that the template itself is valid, so the failures below come from the changed part
    // alone.
    EXPECT_NO_THROW(ItemRegister(file("RK")));
    try {
        ItemRegister bad(file("XY"));
        // Reached if the constructor does not throw; FAIL then ends the test.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("Illegal item effectString"));
    }
    try {
        // Cutting the first and last character strips the brackets, and the two bare entries are
        // joined in a new array. They differ in their effect but share the name Thing, so the name
        // alone causes the clash.
        ItemRegister duplicate("[" + file("RK").substr(1, file("RK").size() - 2) + "," +
                               file("EG").substr(1, file("EG").size() - 2) + "]");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("duplicate Item name!"));
    }
}

TEST(ItemRegisterFileTest, CostScalingAndLightweightRules) {
    const ItemRegister catalogue(R"([
        {"name": "Cheap", "effect": ["RK"], "strength": [1, 2], "requirement": [1, 998], "weight": [2, 2],
         "cost": [75, "4d"], "description": "plain"},
        {"name": "Light", "effect": ["EC"], "strength": [1], "requirement": [1], "weight": [1], "cost": [10],
         "description": "plain"}])");
    // A gold price is multiplied by 1.5 and cut to a whole number: 75 becomes 112.5, then 112. The
    // variant doubles the cut value, giving 224 and not 225.
    EXPECT_EQ(catalogue.lookupItem("Cheap_1")->cost().gold(), 112);
    EXPECT_EQ(catalogue.lookupItem("*Cheap_1")->cost().gold(), 224);
    // Diamonds skip the factor of 1.5, but the doubling for the variant still applies: 4 becomes
    // 8.
    EXPECT_EQ(catalogue.lookupItem("Cheap_2")->cost().diamonds(), 4);
    EXPECT_EQ(catalogue.lookupItem("*Cheap_2")->cost().diamonds(), 8);
    // The plain first grade takes the second grade's requirement, 998. Its variant would reach 998
    // + 2 = 1000 and is held at 999.
    EXPECT_EQ(catalogue.lookupItem("Cheap_1")->obsoleteAt(), 998);
    EXPECT_EQ(catalogue.lookupItem("*Cheap_1")->obsoleteAt(), 999) << "capped at never";
    EXPECT_EQ(catalogue.lookupItem("*Cheap_2")->obsoleteAt(), 999);
    // Light already weighs 1 and has no variant. The total is two Cheap grades, their two variants
    // and Light, which makes 5.
    EXPECT_FALSE(catalogue.lookupItem("*Light_0"));
    EXPECT_EQ(catalogue.size(), 5u);
}

TEST(ItemRegisterFileTest, CatalogueOrderComparesPricesAsText) {
    // First costs the most but needs the lowest level, so the requirement outranks the price. Dear
    // and Cheap tie on level 4 and come to 1050gp and 375gp; as text, "1" sorts before "3", so the
    // dearer one comes first.
    const ItemRegister catalogue(R"([
        {"name": "Dear", "effect": ["RK"], "strength": [1], "requirement": [4], "weight": [1], "cost": [700],
         "description": ""},
        {"name": "Cheap", "effect": ["RK"], "strength": [1], "requirement": [4], "weight": [1], "cost": [250],
         "description": ""},
        {"name": "First", "effect": ["RK"], "strength": [1], "requirement": [2], "weight": [1], "cost": [9999],
         "description": ""}])");
    std::vector<std::string> names;
    for (const auto& item : catalogue.collectAllConsumables()) {
        names.push_back(item->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"First_0", "Dear_0", "Cheap_0"})) << "1050gp before 375gp";
}

TEST(ItemRegisterFileTest, FileTextIsCleanedUpBeforeParsing) {
    // After C++ unescaping, the text has a real tab inside the name, a backslash followed by n
    // inside the code, two backslashes in the description and a line break between the fields. The
    // backslash and its n must go together, or the code would read RnK.
    const ItemRegister catalogue("[{\"name\": \"Sp\tlit\", \"effect\": [\"R\\nK\"], \"strength\": [1],\n"
                                 "\"requirement\": [1], \"weight\": [1], \"cost\": [10], \"description\": \"a\\\\b\"}]");
    const auto item = catalogue.lookupItem("Split_0");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->effects()[0]->code(), "RK");
    EXPECT_EQ(item->description(), "ab");
}
