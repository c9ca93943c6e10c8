/*
 * Checks the backdrop table against the art inventory and then the pictures that BGCreator
 * composes from it. The inventory is read into one set of picture names per texture set, and the
 * table's entries for the countries and expeditions in the world data are looked up in those sets.
 * The pairs seen on the way are collected, so that table rows nobody uses show up as well. The
 * later cases build backdrops and check their layers, size and position, the plain one for a
 * country whose set is not loaded, and rows shared by two ids.
 */
#include "view/sceneScreens/level/BGCreator.h"

#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "view/sceneScreens/level/BackdropTable.h"
#include "view/sceneScreens/level/LevelFixture.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using view::sceneScreens::level::BackdropTable;
using view::sceneScreens::level::BGCreator;

// The pictures of each texture set, as the art inventory names them.
std::map<std::string, std::set<std::string>> inventorySets() {
    // If the inventory cannot be opened the map stays empty, and the first country checked fails
    // for want of its texture set.
    std::map<std::string, std::set<std::string>> sets;
    std::ifstream in(std::string(VELLORAN_SOURCE_DIR) + "/tools/art/inventory.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        // Declared inside the loop, so a line with too few columns leaves the later fields empty
        // and fails the folder test instead of keeping values from the line before.
        std::string name, folder, atlas;
        std::getline(fields, name, '\t');
        std::getline(fields, folder, '\t');
        std::getline(fields, atlas, '\t');
        if (folder != "countries" && folder != "partner_countries") continue;
        // Cuts the atlas name at its last underscore, so the numbered sheets of one set are
        // merged: greece_0 and greece_1 would both count as greece. A name without an underscore
        // is kept whole.
        sets[atlas.substr(0, atlas.rfind('_'))].insert(name);
    }
    return sets;
}

class BGCreatorTest : public viewtest::LevelFixture {};

TEST_F(BGCreatorTest, EveryExpeditionOfEveryCountryResolvesEveryPictureItNames) {
    const auto sets = inventorySets();
    // The expedition ids that stand on their base alone.
    const std::set<std::string> bare = {"casino", "tutorial", "hangingGardens"};
    std::set<std::pair<std::string, std::string>> used;
    // A failed ASSERT in here leaves only the lambda, so the remaining countries are still
    // checked.
    const auto check = [&](const kestrin::maps::Country& country) {
        const std::string set = lib::AssetsLib::toLower(country.name());
        ASSERT_TRUE(sets.count(set)) << "no texture set " << set;
        const auto& pictures = sets.at(set);
        const auto base = BackdropTable::baseOf(country.baseBackground());
        // baseOf answers an unknown id with the fallback base and not with an error, so a missing
        // entry can only be noticed by comparing the name.
        EXPECT_STRNE(base.picture, BackdropTable::FALLBACK_BASE) << country.name() << " has a base of its own";
        EXPECT_TRUE(pictures.count(base.picture)) << base.picture << " in " << set;
        if (base.top) {
            EXPECT_TRUE(pictures.count(base.top)) << base.top << " in " << set;
        }
        // The fallback is drawn from the country's own set, so each set has to carry it even
        // though no country here uses it.
        EXPECT_TRUE(pictures.count(BackdropTable::FALLBACK_BASE)) << "the fallback in " << set;
        for (const auto& expedition : country.expeditions()) {
            SCOPED_TRACE(country.name() + " " + expedition->name());
            const auto& placements = BackdropTable::placementsOf(country.baseBackground(), expedition->background());
            // Works both ways: a bare expedition must have no scenery, and any other must have
            // some. A missing row would come back empty and fail here.
            EXPECT_EQ(placements.empty(), bare.count(expedition->background()) == 1)
                << "scenery for " << expedition->background();
            for (const auto& placement : placements)
                EXPECT_TRUE(pictures.count(placement.picture)) << placement.picture << " in " << set;
            used.insert({country.baseBackground(), expedition->background()});
        }
    };
    for (const char* partner : {"quarlin", "ambertoft", "vinto"}) {
        // Each partner has a world of its own, so the game is set up again before its countries
        // are walked.
        game().init(partner);
        for (const auto& country : game().world().countries()) check(*country);
    }
    game().init(PARTNER);
    game().startAcademy();
    ASSERT_NE(game().currentCountry(), nullptr);
    // The academy's country is taken from the running game, which is why startAcademy has to come
    // first.
    check(*game().currentCountry());
    // The academy's postcards compose two scenes of their own.
    for (const char* postcard : {"tutorial_intro", "tutorial_complete"}) {
        for (const auto& placement : BackdropTable::placementsOf("baseAcademia", postcard))
            EXPECT_TRUE(sets.at("academia").count(placement.picture)) << placement.picture;
        used.insert({"baseAcademia", postcard});
    }
    // No row of the table is left that no expedition names.
    for (const auto& scenery : BackdropTable::sceneries())
        for (const char* id : scenery.expeditionIds) {
            // The check in the other direction: a misspelt id in the table would never be asked
            // for by the world data, and only shows up here.
            const bool named = used.count({scenery.backgroundId, id}) == 1;
            // Two Chinese ids share rows with the ones the world data uses.
            if (!named) {
                EXPECT_TRUE(std::string(id) == "peking" || std::string(id) == "himalayas") << id;
            }
        }
}

TEST_F(BGCreatorTest, TheLandscapeIsAsWideAsTheStageAndStandsOnItsBottomEdge) {
    struct Case {
        const char* backgroundId;
        const char* expeditionId;
        int pictures;
    };
    const Case cases[] = {
        {"baseGreece", "athens", 3},
        // An id the table lacks: the fallback base alone.
        {"baseNowhere", "athens", 1},
        {"baseGreece", "nowhere", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.backgroundId) + " " + c.expeditionId);
        auto bg = BGCreator::getInstance().getBackground(c.backgroundId, c.expeditionId, "Greece");
        EXPECT_EQ(bg->numChildren(), c.pictures);
        EXPECT_FALSE(bg->touchable());
        EXPECT_TRUE(bg->isFlattened());
        const auto bounds = bg->bounds();
        // The landscape is scaled by a fraction, so width and bottom edge are compared with a
        // small tolerance.
        EXPECT_NEAR(bounds.width, W, 1e-6);
        EXPECT_NEAR(bounds.bottom(), H, 1e-6);
    }
    // Arabia's hanging gardens: the base and its top layer, with no scenery between. One
    // country set is held at a time: Arabia's replaces Greece's.
    lib::AssetsLib::setupAssetManager("arabia");
    // Art is registered after the switch, because the textures have to go into Arabia's set and
    // not the one it replaces.
    registerArt("countries", "arabia", "arabia_");
    auto gardens = BGCreator::getInstance().getBackground("baseArabia", "hangingGardens", "Arabia");
    ASSERT_EQ(gardens->numChildren(), 2);
    const auto* set = lib::AssetsLib::getAssetManager("arabia");
    // Child 1 is drawn over child 0, so this pins the atmosphere layer above the base.
    EXPECT_EQ(static_cast<platform::display::Image*>(gardens->getChildAt(1))->texture(),
              set->getTexture("arabia-bg-Atmosphere"));
    // Two callers never share a picture.
    EXPECT_NE(BGCreator::getInstance().getBackground("baseArabia", "hangingGardens", "Arabia").get(), gardens.get());
}

TEST_F(BGCreatorTest, ACountryWithoutItsSetGetsAPlainBackdrop) {
    auto bg = BGCreator::getInstance().getBackground("baseItaly", "pisa", "Italy");
    // Italy's set was not set up here, so the backdrop is a single plain quad instead of an image.
    // The count is asserted first because the next line reads child 0.
    ASSERT_EQ(bg->numChildren(), 1);
    EXPECT_NE(dynamic_cast<platform::display::Quad*>(bg->getChildAt(0)), nullptr);
    EXPECT_NEAR(bg->bounds().bottom(), H, 1e-6);
}

TEST_F(BGCreatorTest, SharedRowsAndRepeatedPicturesKeepTheirPlaces) {
    // Compares addresses, not contents: both ids have to lead to the same row, so a change to one
    // scene cannot miss the other.
    EXPECT_EQ(&BackdropTable::placementsOf("baseChina", "peking"),
              &BackdropTable::placementsOf("baseChina", "forbiddenPalace"));
    EXPECT_EQ(&BackdropTable::placementsOf("baseChina", "himalayas"),
              &BackdropTable::placementsOf("baseChina", "greatWall"));
    const auto& baghdad = BackdropTable::placementsOf("baseArabia", "baghdad");
    ASSERT_EQ(baghdad.size(), 4u);
    // One picture may stand in a scene more than once, told apart by its scale, so placements must
    // not be merged by picture name.
    EXPECT_STREQ(baghdad[0].picture, baghdad[1].picture);
    EXPECT_NE(baghdad[0].scale, baghdad[1].scale);
}

} // namespace
