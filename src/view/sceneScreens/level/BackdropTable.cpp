/*
 * Holds the landscape data and answers two lookups on it: a background id gives the base layer,
 * and that id with an expedition id gives the scenery to draw over it. Both lookups scan their
 * table from the start and take the first match. An unknown id is no error: it yields the fallback
 * base or an empty list, so callers need no check of their own. The tables are built on first use
 * and never change afterwards, so references into them stay valid while the program runs.
 */
#include "view/sceneScreens/level/BackdropTable.h"

namespace view::sceneScreens::level {

// Each row holds a background id, its base picture and its top layer. Only baseArabia and
// baseChina have a top layer; the others carry null, which callers must test before using it as a
// name.
const std::vector<BackdropTable::Base>& BackdropTable::bases() {
    // Picture names are lookup keys and must match the texture names to the letter, whatever the
    // spelling of the id beside them, as with baseBritannia and brittania-bg.
    static const std::vector<Base> table = {
        {"baseEgypt", "egypt-bg", nullptr},
        {"baseBritannia", "brittania-bg", nullptr},
        {"baseGreece", "greece-bg", nullptr},
        {"baseArabia", "arabia-bg", "arabia-bg-Atmosphere"},
        {"baseAtlantis", "atlantis-bg", nullptr},
        {"baseItaly", "italy-bg", nullptr},
        {"baseNewWorld", "newWorld-bg", nullptr},
        {"baseChina", "china-bg", "china-bg-Mountains2"},
        {"baseCasino", "Ambertoft-bg", nullptr},
        {"baseAcademia", "academia-bg", nullptr},
    };
    return table;
}

// Each row holds a background id, the expedition ids it serves and the placements. A base may have
// no row here, as baseCasino does, and is then drawn without scenery.
const std::vector<BackdropTable::Scenery>& BackdropTable::sceneries() {
    // Later placements cover earlier ones, so their order within a row matters. For valley on a
    // base of 1000 by 800, the ruin goes to (40, 272), the pyramid to (710, 320), and egypt-top is
    // drawn over both from (0, 168). A picture may appear twice in a row at different scales, as
    // egypt-bg_pyramid_1 does for cairo. The empty list for hangingGardens gives the same result
    // as having no row.
    static const std::vector<Scenery> table = {
        {"baseAcademia", {"tutorial_intro"}, {{"tut-cards", 1, 36, 30}}},
        {"baseAcademia", {"tutorial_complete"}, {{"Rulebook-halo", 2.25, 33, 28}}},
        {"baseEgypt", {"valley"}, {{"egypt-bg_ruin_1", 1, 4, 34}, {"egypt-bg_pyramid_2", 1, 71, 40}, {"egypt-top", 1, 0, 21}}},
        {"baseEgypt",
         {"alexandria"},
         {{"egypt-bg_ruin_3", 1, 69, 29}, {"egypt-bg_ruin_2", 1, 0, 12}, {"egypt-top", 1, 0, 21}}},
        {"baseEgypt",
         {"nile"},
         {{"egypt-bg_ruin_4", 1, 7, 26}, {"egypt-bg_pyramid_1", 0.7, 57, 22}, {"egypt-top", 1, 0, 21}}},
        {"baseEgypt",
         {"cairo"},
         {{"egypt-bg_pyramid_2", 0.7, 53, 44},
          {"egypt-bg_pyramid_1", 0.7, 50, 28},
          {"egypt-bg_pyramid_1", 0.3, 5, 43},
          {"egypt-bg_sphinx", 1, 0, 34},
          {"egypt-top", 1, 0, 21}}},
        {"baseBritannia",
         {"stonehenge"},
         {{"brittania-bg-Stonehenge", 1, 26, 53}, {"brittania-bg-Hill3", 1, 0, 60}, {"brittania-bg-Hill2", 1, 0, 60}}},
        {"baseBritannia",
         {"lochNess"},
         {{"brittania-bg-BackgroundHills", 1, 0, 55},
          {"brittania-bg-Hill3", 1, 0, 60},
          {"brittania-bg-Hill", 1, 65, 62},
          {"brittania-bg-Hill2", 1, 0, 60}}},
        {"baseBritannia",
         {"glastonbury"},
         {{"brittania-bg-Glastonbury", 1, 35, 47},
          {"brittania-bg-BackgroundHills", 1, 0, 62},
          {"brittania-bg-Hill3", 1, 0, 76},
          {"brittania-bg-Hill", 1, 65, 62}}},
        {"baseBritannia",
         {"camelot"},
         {{"brittania-bg-BackgroundHills", 1, 0, 62},
          {"brittania-bg-Camelot", 1, 0, 20},
          {"brittania-bg-Hill2", 1, 0, 60},
          {"brittania-bg-Hill3", 1, 0, 76},
          {"brittania-bg-Hill", 1, 65, 62}}},
        {"baseGreece", {"athens"}, {{"greece-bg-Acropolis", 1, 18, 44}, {"greece-bg-Hill", 1, 0, 73}}},
        {"baseGreece",
         {"olympia"},
         {{"greece-bg-Hill", 1, 0, 70}, {"greece-bg-Ampitheatre", 1, 0, 83}, {"greece-bg-new Delphi", 1, 63, 20}}},
        {"baseGreece", {"delphi"}, {{"greece-bg-Hill", 1, 0, 73}, {"greece-bg-ruins", 1, 0, 20}}},
        {"baseGreece",
         {"mtOlympus"},
         {{"greece-bg-Hill", 1, 0, 70}, {"greece-bg-Olympus", 1, 33, 3}, {"greece-bg-ruins", 0.6, 0, 52}}},
        {"baseArabia", {"hangingGardens"}, {}},
        {"baseArabia", {"riverTigris"}, {{"arabia-bg-city", 1, 0, 41}, {"arabia-bg-River", 1, 0, 57}}},
        {"baseArabia", {"caravan"}, {{"arabia-bg-city", 1, 0, 39}, {"arabia-bg-Caravan", 1, 5, 70}}},
        {"baseArabia",
         {"baghdad"},
         {{"arabia-bg-city", 0.72, 0, 46},
          {"arabia-bg-city", 1, 0, 44},
          {"arabia-bg-River", 1, 0, 62},
          {"arabia-bg-Caravan", 0.4, 9, 69}}},
        {"baseAtlantis",
         {"pillarsOfHercules"},
         {{"atlantis-bg-Hill2", 1, 43, 17}, {"atlantis-bg-PillarsOfHercules", 1, 3, 20}}},
        {"baseAtlantis",
         {"volcano"},
         {{"atlantis-bg-Volcano", 1, 1, 32}, {"atlantis-bg-Hill2", 0.63, 64, 40}, {"atlantis-bg-Hill", 0.83, 0, 34}}},
        {"baseAtlantis",
         {"plaza"},
         {{"atlantis-bg-Hill2", 1, 43, 17}, {"atlantis-bg-Hill", 0.83, 0, 36}, {"atlantis-bg-Zeus", 0.8, 59, 30}}},
        {"baseAtlantis", {"temple"}, {{"atlantis-bg-Hill", 0.83, 0, 36}, {"atlantis-bg-Forum", 1, 14, 11}}},
        {"baseItaly", {"tuscany"}, {{"italy-bg-Midgrouundhills", 1, 0, 65}, {"italy-bg-FGhills", 1, 0, 74}}},
        {"baseItaly",
         {"pisa"},
         {{"italy-bg-Midgrouundhills", 1, 0, 65}, {"italy-bg-PisaTower", 1, 7, 0}, {"italy-bg-FGhills", 1, 0, 74}}},
        {"baseItaly",
         {"pompeii"},
         {{"italy-bg-Volcano", 1, 46, 26}, {"italy-bg-Midgrouundhills", 1, 0, 65}, {"italy-bg-FGhills", 1, 0, 74}}},
        {"baseItaly",
         {"aqueduct"},
         {{"italy-bg-Midgrouundhills", 1, 0, 65}, {"italy-bg-Aquaduct", 1, 7, 60}, {"italy-bg-FGhills", 1, 0, 74}}},
        {"baseNewWorld", {"inca"}, {{"newWorld-bg-MachuPichu", 1, 8, 24}}},
        {"baseNewWorld",
         {"nazca"},
         {{"newWorld-bg-MachuPichu", 1, 9, 24},
          {"newWorld-bg-Hill2", 1, 40, 37},
          {"newWorld-bg-Jungle", 1, 0, 74},
          {"newWorld-bg-nazca", 1, 70, 33}}},
        {"baseNewWorld", {"mayan"}, {{"newWorld-bg-AztecPyramid", 1, 41, 50}, {"newWorld-bg-Jungle", 1, 0, 74}}},
        {"baseNewWorld",
         {"olmec"},
         {{"newWorld-bg-Hill2", 1, 40, 37}, {"newWorld-bg-Hill", 1, 0, 40}, {"newWorld-bg-Jungle", 1, 0, 74}}},
        {"baseChina", {"forbiddenPalace", "peking"}, {{"china-bg-Gate", 1, 0, 28}}},
        {"baseChina", {"greatWall", "himalayas"}, {{"china-bg-Mountains", 1, 0, 0}}},
    };
    return table;
}

// The match is exact, including case: baseCasino gives Ambertoft-bg, while basecasino gives the
// fallback. The row is returned by value because the fallback is made on the spot; its pointers
// refer to string literals, so the copy stays valid.
BackdropTable::Base BackdropTable::baseOf(const std::string& backgroundId) {
    for (const Base& base : bases())
        if (backgroundId == base.backgroundId) return base;
    return {"", FALLBACK_BASE, nullptr};
}

// Both ids have to match: baseChina with peking gives the gate row it shares with forbiddenPalace,
// while baseEgypt with peking gives the empty list.
const std::vector<BackdropTable::Placement>& BackdropTable::placementsOf(const std::string& backgroundId,
                                                                         const std::string& expeditionId) {
    for (const Scenery& scenery : sceneries()) {
        // Several rows share a background id, so a row whose expedition ids do not match leads on
        // to the next one and does not end the search.
        if (backgroundId != scenery.backgroundId) continue;
        for (const char* id : scenery.expeditionIds)
            if (expeditionId == id) return scenery.placements;
    }
    // Static because the function returns a reference, which a plain local would leave dangling.
    static const std::vector<Placement> none;
    return none;
}

} // namespace view::sceneScreens::level
