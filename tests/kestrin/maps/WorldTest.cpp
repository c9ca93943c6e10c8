/*
 * Checks the world against the country data the game ships and against small texts parsed on the
 * spot. The fixture supplies world(), country() and expedition() for a fresh quest, while start()
 * and startAcademy() switch to another world, so the tests read world() again after those calls.
 * Expected values for the shipped quest sit in one table that a single test walks by expedition
 * name. The rest covers the spacing of map pins, the choice of the eighth country by partner key,
 * lookups by name and the loading of one country from JSON.
 */
#include "kestrin/maps/World.h"

#include "kestrin/EmbeddedFiles.h"
#include "kestrin/maps/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kestrin::maps::Country;
using kestrin::maps::Expedition;
using kestrin::maps::Map;
using kestrin::maps::MapPoint;
using kestrin::maps::World;
using kestrin::players::Purse;

class WorldTest : public kestrin::testing::WorldFixture {};

namespace {

// Keeps the order of countries(), so one comparison with a list checks the order, the names and
// the count together.
std::vector<std::string> countryNames(const World& world) {
    std::vector<std::string> names;
    for (const auto& c : world.countries()) {
        names.push_back(c->name());
    }
    return names;
}

// What one expedition must load as. Just the two end stages are named; the stages between them are
// covered by the counts in ShippedQuestContent.
struct ExpeditionRow {
    const char* country;
    const char* expedition;
    std::int32_t requirement;
    std::int32_t reward;
    const char* firstStage;
    const char* lastStage;
    const char* background;
};

// The quest's progression as the game is balanced; a slip in a data file shows here.
const ExpeditionRow QUEST[] = {
    {"Greece", "Athens", 1, 100, "Athens 1", "Athens 3", "athens"},
    {"Greece", "Olympia", 2, 150, "Olympia 1", "Olympia 3", "olympia"},
    {"Greece", "Delphi", 3, 200, "Delphi 1", "Delphi 3", "delphi"},
    {"Greece", "Mt. Olympus", 4, 350, "Mt. Olympus 1", "Mt. Olympus 5", "mtOlympus"},
    {"Egypt", "Valley", 4, 250, "Valley 1", "Valley 3", "valley"},
    {"Egypt", "Alexandria", 5, 300, "Lighthouse", "Library", "alexandria"},
    {"Egypt", "Nile", 6, 350, "Nile1", "Nile3", "nile"},
    {"Egypt", "Cairo", 7, 500, "TriPeaks", "Great Pyramid", "cairo"},
    {"Arabia", "Hanging Gardens", 7, 400, "Gardens 1", "Gardens 3", "hangingGardens"},
    {"Arabia", "River Tigris", 8, 500, "Tigris 1", "Tigris 3", "riverTigris"},
    {"Arabia", "Caravan", 9, 600, "Caravan 1", "Caravan 3", "caravan"},
    {"Arabia", "Baghdad", 10, 800, "Baghdad 1", "Baghdad 5", "baghdad"},
    {"China", "Forbidden Palace", 10, 700, "Palace 1", "Palace 3", "forbiddenPalace"},
    {"China", "Great Wall", 11, 800, "Great Wall 1", "Great Wall 3", "greatWall"},
    {"China", "Peking", 12, 900, "Peking 1", "Peking 3", "peking"},
    {"China", "Mountains", 13, 1100, "Mountains 1", "Mountains 5", "himalayas"},
    {"Italy", "Tuscany", 13, 1000, "Tuscany 1", "Tuscany 3", "tuscany"},
    {"Italy", "Pisa", 14, 1150, "Pisa 1", "Pisa 3", "pisa"},
    {"Italy", "Pompeii", 15, 1300, "Pompeii 1", "Pompeii 3", "pompeii"},
    {"Italy", "Aqueduct", 16, 1600, "Aqueduct 1", "Aqueduct 5", "aqueduct"},
    {"New World", "Inca", 16, 1400, "Inca 1", "Inca 3", "inca"},
    {"New World", "Nazca", 17, 1600, "Nazca 1", "Nazca 3", "nazca"},
    {"New World", "Mayan", 18, 1800, "Mayan 1", "Mayan 3", "mayan"},
    {"New World", "Olmec", 19, 2200, "Olmec 1", "Olmec 5", "olmec"},
    {"Britannia", "Stonehenge", 19, 2000, "Stonehenge 1", "Stonehenge 3", "stonehenge"},
    {"Britannia", "Caledonia", 20, 2200, "Caledonia 1", "Caledonia 3", "lochNess"},
    {"Britannia", "Glastonbury", 21, 2400, "Glastonbury 1", "Glastonbury 3", "glastonbury"},
    {"Britannia", "Camelot", 22, 2800, "Camelot 1", "Camelot 5", "camelot"},
    {"Atlantis", "Pillars of Hercules", 22, 2600, "Pillars of Hercules 1", "Pillars of Hercules 3",
     "pillarsOfHercules"},
    {"Atlantis", "Volcano", 23, 2800, "Volcano 1", "Volcano 3", "volcano"},
    {"Atlantis", "Plaza", 24, 3000, "Plaza 1", "Plaza 3", "plaza"},
    {"Atlantis", "Temple", 25, 3500, "Final1", "Final5", "temple"},
};

} // namespace

TEST_F(WorldTest, FreshQuestWorldIsInMapOrderWithGreeceAndAthensInFocus) {
    EXPECT_EQ(countryNames(world()), (std::vector<std::string>{"Greece", "Egypt", "Arabia", "China", "Italy",
                                                                "New World", "Britannia", "Atlantis"}));
    EXPECT_EQ(world().loadVersion(), 0);
    // Pointers are compared, so the world must focus on the very object that the lookup finds and
    // not on an equal copy. ASSERT ends the test here because the checks below describe that
    // focus.
    ASSERT_EQ(world().currentCountry(), &country("Greece"));
    ASSERT_EQ(world().currentExpedition(), &expedition("Athens"));
    // The focus goes no deeper than the expedition: until a stage is picked the index is
    // INDEX_NOT_SET and there is no current level.
    EXPECT_EQ(world().currentLevel(), nullptr);
    EXPECT_EQ(expedition("Athens").levelIndex(), Map::INDEX_NOT_SET);
    EXPECT_EQ(expedition("Athens").currentDifficulty(), Map::DIFF_NORMAL);
    EXPECT_EQ(country("Greece").foundFragments(), 1);
    EXPECT_EQ(country("Greece").newScore(), 1);
    EXPECT_EQ(expedition("Athens").newScore(), 1);
    for (const auto& c : world().countries()) {
        EXPECT_FALSE(c->purchased()) << c->name();
        // Purse takes gold first and diamonds second, so each country costs ten diamonds and no
        // gold.
        EXPECT_EQ(c->cost(), Purse(0, 10)) << c->name();
        EXPECT_FALSE(c->isPartner()) << c->name();
        // Greece is left out because it already has one fragment and is marked new, as checked
        // above; the other seven must start at zero.
        if (c->name() != "Greece") {
            EXPECT_EQ(c->foundFragments(), 0) << c->name();
            EXPECT_EQ(c->newScore(), 0) << c->name();
        }
    }
}

// Walks the table row by row and then checks the figures a country shares with its expeditions. In
// the table a country's first requirement equals the last one of the country before it: Greece
// ends at 4 and Egypt starts at 4, Egypt ends at 7 and Arabia starts at 7.
TEST_F(WorldTest, ShippedQuestContent) {
    int stages = 0;
    for (const ExpeditionRow& row : QUEST) {
        // Adds the expedition's name to the failure messages of this pass, since the checks below
        // don't mention which row they are on.
        SCOPED_TRACE(row.expedition);
        const Expedition& e = expedition(row.expedition);
        // The lookup goes by expedition name alone, so this confirms that the name belongs to the
        // expected country before the figures are compared.
        ASSERT_EQ(e.country()->name(), row.country);
        EXPECT_EQ(e.requirement(), row.requirement);
        EXPECT_EQ(e.goldReward(), row.reward);
        EXPECT_EQ(e.background(), row.background);
        EXPECT_TRUE(e.purchased());
        EXPECT_EQ(e.levels().front()->name(), row.firstStage);
        EXPECT_EQ(e.levels().back()->name(), row.lastStage);
        EXPECT_FALSE(e.buttonTexture().empty());
        stages += static_cast<int>(e.levels().size());
    }
    // Four expeditions of 3, 3, 3 and 5 stages in each of the eight countries.
    EXPECT_EQ(stages, 8 * 14);
    // A total of 112 stages could still be spread wrongly, so each country must also have four
    // expeditions with the five-stage one last.
    for (const auto& c : world().countries()) {
        SCOPED_TRACE(c->name());
        // ASSERT, because the lines below index the fourth expedition and would read past the end
        // of a shorter list.
        ASSERT_EQ(c->expeditions().size(), 4u);
        EXPECT_EQ(c->expeditions()[3]->levels().size(), 5u);
        // A country pays the reward of its last expedition and asks the requirement of its first.
        // For Greece that is 350 from Mt. Olympus and 1 from Athens.
        EXPECT_EQ(c->expeditions()[3]->goldReward(), c->goldReward());
        EXPECT_EQ(c->requirement(), c->expeditions()[0]->requirement());
    }
    EXPECT_EQ(country("Greece").goldReward(), 350);
    EXPECT_EQ(country("Atlantis").goldReward(), 3500);
    // Samples of the texture and background names. "New World" shows that the name in the data has
    // no space although the country's name does.
    EXPECT_EQ(country("New World").baseBackground(), "baseNewWorld");
    EXPECT_EQ(country("Egypt").buttonTexture(), "pinEgyptUp");
    EXPECT_EQ(country("Italy").mapBackground(), "mapItaly");

    // Extra jokers: two on the very first stage, one on the rest of Greece, none beyond it.
    for (const auto& e : country("Greece").expeditions()) {
        for (const auto& level : e->levels()) {
            EXPECT_EQ(level->extraJokers(), level->name() == "Athens 1" ? 2 : 1) << level->name();
        }
    }
    // Cairo is the sample for the countries beyond Greece.
    for (const auto& level : expedition("Cairo").levels()) {
        EXPECT_EQ(level->extraJokers(), 0) << level->name();
    }
    // Takes the third stage by index and shows that a negative entry in a tableau list is loaded
    // unchanged and in its place.
    EXPECT_EQ(expedition("Forbidden Palace").levels()[2]->tableauArray(), (std::vector<std::int32_t>{-1, 6, 6}));
}

// Compares each pair once by starting the inner loop one past the outer one, which makes 28 pairs
// for eight countries. Expeditions are compared just within their own country.
TEST_F(WorldTest, PinsOfTheMapDoNotOverlap) {
    constexpr double PIN_WIDTH = 96;
    constexpr double PIN_HEIGHT = 128;
    auto apart = [&](const MapPoint& a, const MapPoint& b) {
        // Two boxes of the same size overlap only if they are too close on both axes, so enough
        // distance on one axis will do. Pins 96 apart in x and level in y pass, since touching
        // edges count as apart; pins 95 apart in x and 127 in y fail.
        return std::abs(a.x - b.x) >= PIN_WIDTH || std::abs(a.y - b.y) >= PIN_HEIGHT;
    };
    const auto& countries = world().countries();
    for (std::size_t i = 0; i < countries.size(); ++i) {
        for (std::size_t j = i + 1; j < countries.size(); ++j) {
            EXPECT_TRUE(apart(countries[i]->buttonLoc(), countries[j]->buttonLoc()))
                << countries[i]->name() << " and " << countries[j]->name();
        }
        const auto& expeditions = countries[i]->expeditions();
        for (std::size_t a = 0; a < expeditions.size(); ++a) {
            for (std::size_t b = a + 1; b < expeditions.size(); ++b) {
                EXPECT_TRUE(apart(expeditions[a]->buttonLoc(), expeditions[b]->buttonLoc()))
                    << expeditions[a]->name() << " and " << expeditions[b]->name();
            }
        }
    }
}

// Starts a new world for each key and looks at its last country. A partner's country takes the
// place of Atlantis instead of joining it, so the count stays at eight, and a key such as
// "quarlin" can still lead to Atlantis.
TEST_F(WorldTest, PartnerKeysChooseTheEighthCountry) {
    struct Case {
        const char* key;
        const char* eighth;
        const char* firstExpedition;
    };
    const Case cases[] = {
        {"", "Atlantis", "Pillars of Hercules"},
        {"quarlin", "Atlantis", "Pillars of Hercules"},
        {"vinto", "Vinto", "Vinto First Expedition"},
        {"ambertoft", "Ambertoft", "Ambertoft Lobby"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Must come before the reads of world() below, which describe the world this key produces.
        start(c.key);
        // back() is the eighth country only if there are exactly eight.
        ASSERT_EQ(world().countries().size(), 8u);
        const Country& eighth = *world().countries().back();
        EXPECT_EQ(eighth.name(), c.eighth);
        EXPECT_EQ(eighth.expeditions().front()->name(), c.firstExpedition);
        // Both lookups must return the objects held in the lists, which shows that the replacement
        // country can be found under its own names.
        EXPECT_EQ(world().getCountry(c.eighth), &eighth);
        EXPECT_EQ(world().getExpedition(c.firstExpedition), eighth.expeditions().front().get());
        EXPECT_EQ(world().currentCountry()->name(), "Greece");
        // Derived from the expected name so that the same checks serve both kinds: a partner's
        // country is owned, unlocked and marked new from the start, while Atlantis is none of
        // these.
        const bool partner = std::string(c.eighth) != "Atlantis";
        EXPECT_EQ(eighth.isPartner(), partner);
        EXPECT_EQ(eighth.purchased(), partner);
        EXPECT_EQ(eighth.isUnlocked(), partner);
        EXPECT_EQ(eighth.expeditions().front()->newScore(), partner ? 1 : 0);
        if (partner) {
            EXPECT_EQ(eighth.requirement(), Country::PARTNER_REQUIREMENT);
            EXPECT_EQ(eighth.baseBackground(), "baseCasino");
            // The country answers to its own name, as checked above, and not to the word
            // "partner".
            EXPECT_EQ(world().getCountry("partner"), nullptr);
            EXPECT_EQ(eighth.expeditions().front()->levels().front()->extraJokers(), 2);
            EXPECT_EQ(eighth.expeditions().back()->levels().size(), 5u);
        }
    }
}

TEST_F(WorldTest, LookupsByName) {
    // The stage called "Temple" in Alexandria is no expedition; Atlantis's expedition is.
    EXPECT_EQ(world().getExpedition("Temple")->country()->name(), "Atlantis");
    EXPECT_EQ(world().getCountry("Egypt")->name(), "Egypt");
    EXPECT_EQ(world().getCountry("Narnia"), nullptr);
    // "Lighthouse" is the first stage of Alexandria. Stage names are not searched, and a name that
    // isn't found gives a null pointer instead of an error.
    EXPECT_EQ(world().getExpedition("Lighthouse"), nullptr);
    EXPECT_EQ(world().getExpedition(""), nullptr);
}

// Feeds loadJSON a small country whose values differ from one another, so that a value read from
// the wrong level of the text would show. The unknown key and the stage's "background" must not
// stop the load.
TEST_F(WorldTest, CountryFileOptionalKeysAndCleanUp) {
    // A quoted text broken over two lines joins without a space; absent keys take their defaults.
    const char* file = "{\"country\": \"Test\nland\", \"buttonTexture\": \"pinGreece\", \"buttonLoc\": [12.5, 30],\n"
                       "\t\"cost\": \"7d\", \"reward\": 40, \"unknown\": true, \"expeditions\": [\n"
                       "  {\"expedition\": \"High\", \"requirement\": 9, \"reward\": 90, \"levels\": [\n"
                       "     {\"level\": \"High 1\", \"tableau\": [101, 103], \"background\": \"ignored\"}]},\n"
                       "  {\"expedition\": \"Low\", \"requirement\": 6, \"reward\": 60, \"cost\": 300, \"levels\": [\n"
                       "     {\"level\": \"Low 1\", \"tableau\": [-1, 6, 6], \"extraJokers\": 3}]}]}";
    Country* c = world().loadJSON(file);
    EXPECT_EQ(c->name(), "Testland");
    // A cost written as text with a "d" counts diamonds, so "7d" is Purse(0, 7). A bare number
    // counts gold, which is how 300 becomes Purse(300, 0) for the second expedition below.
    EXPECT_EQ(c->cost(), Purse(0, 7));
    // The country's own "reward" key gives 40; the last expedition's 60 does not replace it.
    EXPECT_EQ(c->goldReward(), 40);
    EXPECT_EQ(c->buttonLoc(), (MapPoint{12.5, 30}));
    // The text gives the country no requirement of its own. The 6 comes from Low, the smaller of 9
    // and 6, although High stands first; the shipped countries can't show this because their first
    // expedition is also their lowest.
    EXPECT_EQ(c->requirement(), 6);
    EXPECT_FALSE(c->purchased());
    EXPECT_EQ(c->world(), &world());
    // Expeditions keep the order of the text and are not sorted by requirement, so High is at
    // index 0.
    const Expedition& high = *c->expeditions()[0];
    EXPECT_TRUE(high.cost().isEmpty());
    EXPECT_EQ(high.goldReward(), 90);
    EXPECT_EQ(high.levels()[0]->extraJokers(), 0);
    EXPECT_EQ(high.levels()[0]->tableauArray(), (std::vector<std::int32_t>{101, 103}));
    // Loading also sets the links upward, from stage to expedition here and from country to world
    // above.
    EXPECT_EQ(high.levels()[0]->expedition(), &high);
    EXPECT_EQ(c->expeditions()[1]->cost(), Purse(300, 0));
    EXPECT_EQ(c->expeditions()[1]->levels()[0]->extraJokers(), 3);

    // Text that breaks off in the middle must raise an exception and not return a half-filled
    // country.
    EXPECT_THROW(world().loadJSON("{\"country\": "), std::exception);
}

TEST_F(WorldTest, AcademyWorldHasOneStageReadyAtOnce) {
    // Switches the game to the academy, so world() has to be read after this call.
    game().startAcademy();
    const World& academy = world();
    ASSERT_EQ(academy.countries().size(), 1u);
    const Country& c = *academy.countries().front();
    EXPECT_EQ(c.name(), "academia");
    // Unlike the countries of a fresh quest, this one is owned from the start.
    EXPECT_TRUE(c.purchased());
    EXPECT_EQ(c.goldReward(), 1);
    EXPECT_EQ(c.foundFragments(), 1);
    EXPECT_EQ(c.newScore(), 1);
    EXPECT_EQ(c.baseBackground(), "baseAcademia");
    ASSERT_EQ(c.expeditions().size(), 1u);
    const Expedition& tutorial = *c.expeditions().front();
    EXPECT_EQ(tutorial.name(), "Tutorial");
    EXPECT_EQ(tutorial.newScore(), 1);
    EXPECT_EQ(tutorial.requirement(), 1);
    EXPECT_EQ(academy.currentExpedition(), &tutorial);
    EXPECT_EQ(academy.currentCountry(), &c);
    // The first stage is already selected, where a fresh quest leaves the index at INDEX_NOT_SET.
    // That is why currentLevel() can be used below without picking a stage first.
    EXPECT_EQ(tutorial.levelIndex(), 0);
    ASSERT_NE(academy.currentLevel(), nullptr);
    EXPECT_EQ(academy.currentLevel()->name(), "Tutorial 1");
    EXPECT_EQ(academy.currentLevel()->tableauArray().size(), 11u);
    EXPECT_EQ(academy.currentLevel()->extraJokers(), 0);
    EXPECT_EQ(academy.loadVersion(), 0);
}
