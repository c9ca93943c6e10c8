// The admin menu of an edition whose settings file asks for the debug tools, played on screen:
// from the main menu on the map, a reset into the academy erases the saved quest and the
// preferences, and the next start finds a new game.

#include "entry/QuestRun.h"

#include "kestrin/maps/Country.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "lib/AssetsLib.h"
#include "lib/Settings.h"
#include "lib/UIConfig.h"
#include "platform/runtime/StatsDisplay.h"
#include "view/View.h"
#include "view/screens/LoadScreen.h"
#include "view/MenuTab.h"
#include "view/elements/sceneButton/SceneCircleButton.h"
#include "view/sceneAlert/SceneMenuAlertPanel.h"

#include <fstream>
#include <sstream>

namespace {

using view::sceneAlert::SceneBaseAlertPanel;
using view::sceneAlert::SceneMenuAlertPanel;

// Plays an edition with the debug tools switched on through a settings file written for the test.
// SetUp builds an assets folder around that file, and each app started with it reads the switch
// into lib::Settings, whose values are shared by the whole process. Two tests go through the admin
// menu, one to a new academy and one to a new quest, and compare the outcome with a marked saved
// game. The third starts the app with the shipped settings and then with the debug ones. The app
// must be stopped before the defaults are restored.
class AdminRunTest : public entrytest::QuestRun {
protected:
    void SetUp() override {
        QuestRun::SetUp();
        // The shipped settings, with the debug tools asked for.
        assetsDir = entrytest::assetsWithout({"settings.xml"});
        // The new folder was made without a link to this file, so the shipped text is read from
        // its own place.
        std::ifstream in(std::filesystem::path(VELLORAN_RUN_ASSETS) / "settings.xml");
        std::stringstream text;
        text << in.rdbuf();
        std::string settings = text.str();
        const std::string end = "</settings>";
        // Puts the element just before the closing tag. If that tag were absent, find would give
        // npos and insert would throw, ending the test in SetUp.
        settings.insert(settings.find(end), "  <debugMode>1</debugMode>\n");
        // Creates a real file in the test's folder. Had settings.xml been linked like the other
        // entries, this would write through the link into the shipped settings.
        std::ofstream(assetsDir / "settings.xml") << settings;
    }
    void TearDown() override {
        stop();
        // The settings outlive the app, so without this the debug mode would carry over into later
        // tests of the same process.
        lib::Settings::restoreDefaults();
    }

    SceneMenuAlertPanel& menu() const { return panel<SceneMenuAlertPanel>(view::SceneView::MENU_ALERT_PANEL); }
    // Counts the keys of a store, so 0 means that nothing is saved in it.
    static std::size_t keysOf(const std::string& store) {
        return platform::storage::LocalStore::open(store)->keys().size();
    }
};

TEST_F(AdminRunTest, TheAdminMenuResetsAQuestIntoANewAcademy) {
    savedGame([](kestrin::GameState& game) {
        // Greece bought and 77 diamonds mark the old quest: a new game has neither, so the checks
        // at the end can tell the two apart.
        game.world().getCountry("Greece")->buyOnce();
        game.player().purse().setDiamonds(77);
    });
    start();
    ASSERT_EQ(lib::Settings::DEBUG_MODE, 1);
    // Copied before the reset, so that the later count looks at the very store that held the
    // quest.
    const std::string slot = kestrin::GameState::instance().saveSlotName();
    // Both stores must hold something first, or finding them empty afterwards would prove nothing.
    ASSERT_GT(keysOf(slot), 0u);
    ASSERT_GT(keysOf("velloran"), 0u);

    tapOn(*root().menuTab()->menuButton());
    app->seconds(0.6);
    ASSERT_NE(captioned(menu(), SceneMenuAlertPanel::ADMIN_SETTINGS), nullptr) << "the main menu's admin entry";
    keepForReview("main-menu-debug.png");
    press(captioned(menu(), SceneMenuAlertPanel::ADMIN_SETTINGS));
    // The admin menu opens in the same panel as the main menu, so menu() serves for both.
    ASSERT_NE(captioned(menu(), SceneMenuAlertPanel::RESET_ACADEMY), nullptr) << "the admin menu";
    EXPECT_EQ(SceneBaseAlertPanel::messageBox()->text(), lib::content::MessageLib::getAdminDialog());
    EXPECT_EQ(app->model().lockDown(), lib::LockLib::LOCKED);
    keepForReview("admin-menu.png");

    press(captioned(menu(), SceneMenuAlertPanel::RESET_ACADEMY));
    ASSERT_TRUE(app->untilPhase(lib::GamePhase::LEVEL_SCREEN));
    auto& game = kestrin::GameState::instance();
    EXPECT_TRUE(game.isAcademy());
    // A quest reset into the academy must start at its beginning, not at the shop where the second
    // half opens.
    EXPECT_LT(game.academyStep(), kestrin::GameState::ACADEMY_SECOND_HALF_STEP) << "from its first half";
    auto& postcards = panel(view::SceneView::POSTCARD_ALERT_PANEL);
    ASSERT_TRUE(app->until([&] { return !postcards.buttons().empty(); }));
    app->seconds(1);
    EXPECT_EQ(SceneBaseAlertPanel::messageBox()->text(), lib::content::MessageLib::getAcademyWelcomeDialog());
    EXPECT_EQ(menu().alertBox(), nullptr) << "the admin menu went";
    keepForReview("admin-reset-academy.png");
    // The academy is never saved: both stores stay empty while it runs.
    EXPECT_EQ(keysOf(slot), 0u);
    EXPECT_EQ(keysOf("velloran"), 0u);
    EXPECT_FALSE(app->model().hasPlayedTutorial());

    // The next start finds a new player's game, not the erased one.
    stop();
    // Loads again from the same stores after the app has stopped. With the quest erased, the purse
    // shows a new player's 10 diamonds instead of the saved 77.
    game.init(PARTNER);
    EXPECT_EQ(game.player().purse().diamonds(), 10);
    EXPECT_FALSE(game.world().getCountry("Greece")->purchased());
}

// From the start screen, before any Play: the new quest's map comes in with the start screen's
// set freed, and the new game's first message comes up over it.
TEST_F(AdminRunTest, FromTheStartScreenANewQuestComesInOnTheMap) {
    savedGame([](kestrin::GameState& game) { game.player().purse().setDiamonds(77); });
    // The app is built by hand here to stay on the start screen, with nothing tapped before the
    // menu.
    entrytest::AppRun::Options o;
    o.dataDir = dataDir;
    // Without this the app would use the shipped assets, whose settings do not offer the admin
    // entry.
    o.assetsDir = assetsDir;
    app = std::make_unique<entrytest::AppRun>(o);
    ASSERT_TRUE(app->untilPhase(lib::GamePhase::START_SCREEN));
    app->seconds(1);
    tapOn(*root().menuTab()->menuButton());
    app->seconds(0.6);
    press(captioned(menu(), SceneMenuAlertPanel::ADMIN_SETTINGS));
    press(captioned(menu(), SceneMenuAlertPanel::RESET_QUEST));
    ASSERT_TRUE(app->untilPhase(lib::GamePhase::MAP_SCREEN));
    // Reaching the phase is not enough: the map must also exist and the input lock be released
    // before the checks go on.
    ASSERT_TRUE(app->until([&] { return app->model().lockDown() == lib::LockLib::UNLOCKED && map(); }));
    // A null manager shows that the start screen's set of assets has been let go.
    EXPECT_EQ(lib::AssetsLib::getAssetManager(lib::AssetsLib::SPLASH), nullptr);
    auto& game = kestrin::GameState::instance();
    EXPECT_FALSE(game.isAcademy());
    EXPECT_EQ(game.player().purse().diamonds(), 10) << "a new player's purse";
    auto& popUps = panel(view::SceneView::ACHIEVEMENT_ALERT_PANEL);
    EXPECT_TRUE(app->until([&] { return !popUps.buttons().empty(); }, 5)) << "the new game's first message";
}

// The loading screen's information line and the statistics display come with the debug
// tools and only with them: the shipped settings show neither.
TEST_F(AdminRunTest, TheInfoLineAndTheStatisticsShowOnlyInADebugBuild) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        entrytest::AppRun::Options o;
        // Separate folders keep the second start from finding what the first one stored.
        o.dataDir = testsupport::freshTestDir(debug ? "debug-tools-on" : "debug-tools-off");
        o.assetsDir = debug ? assetsDir : std::filesystem::path(VELLORAN_RUN_ASSETS);
        app = std::make_unique<entrytest::AppRun>(o);
        view::screens::LoadScreen* loading = nullptr;
        // Looked up afresh on each frame, as the view and its screen may not exist yet. The bar is
        // asked for last, so the wait ends on a loading screen that is already built.
        ASSERT_TRUE(app->until([&] {
            const auto* classic = app->main->classicView();
            loading = classic ? dynamic_cast<view::screens::LoadScreen*>(classic->screenView()) : nullptr;
            return loading && loading->loadBar();
        }));
        EXPECT_EQ(lib::Settings::DEBUG_MODE, debug ? 1 : 0);
        auto* stats = app->main->scene()->stats();
        if (!debug) {
            EXPECT_EQ(loading->infoLine(), nullptr);
            EXPECT_EQ(stats, nullptr);
            ASSERT_TRUE(app->untilPhase(lib::GamePhase::START_SCREEN));
            // Asked again on the start screen, in case the display were added only after loading.
            EXPECT_EQ(app->main->scene()->stats(), nullptr);
            stop();
            // Clears the values read by this pass, so that the debug pass starts from the
            // defaults.
            lib::Settings::restoreDefaults();
            continue;
        }
        ASSERT_NE(loading->infoLine(), nullptr);
        EXPECT_EQ(loading->infoLine()->text(), lib::Settings::getInfoString());
        EXPECT_NE(lib::Settings::getInfoString().find(lib::Settings::BASE_URL), std::string::npos);
        // The loading screen's parts are measured before the wait for the start screen, since the
        // pointer to it is good only while that screen is up.
        const auto line = loading->infoLine()->getBounds(nullptr);
        EXPECT_EQ(line.width, view::screens::LoadScreen::INFO_WIDTH);
        EXPECT_EQ(line.y + line.height, lib::UIConfig::STAGE_HEIGHT) << "at the bottom";
        ASSERT_NE(stats, nullptr);
        const auto box = stats->getBounds(nullptr);
        EXPECT_EQ(box.x, 0);
        EXPECT_EQ(box.y + box.height, lib::UIConfig::STAGE_HEIGHT) << "bottom left";
        EXPECT_EQ(stats->scaleX(), 2);
        // The statistics' right edge may touch the line's left edge but not pass it.
        EXPECT_LE(box.x + box.width, line.x) << "the two do not overlap";
        keepForReview("loading-screen-debug.png");

        ASSERT_TRUE(app->untilPhase(lib::GamePhase::START_SCREEN));
        app->seconds(1.2);
        // The last child of the stage is drawn on top of the others.
        EXPECT_EQ(app->runtime->stage().getChildAt(app->runtime->stage().numChildren() - 1), stats) << "over everything";
        // Each frame advances the clock by 1 / FRAME_RATE, so the measured rate does not depend on
        // the machine's speed.
        EXPECT_NEAR(stats->stats().fps(), platform::runtime::Runtime::FRAME_RATE, 1) << "the fixed clock's rate";
        EXPECT_GT(stats->stats().drawCallsPerFrame(), 0);
        EXPECT_EQ(stats->field().text(), stats->stats().text());
        keepForReview("start-screen-stats.png");
        stop();
    }
}

} // namespace
