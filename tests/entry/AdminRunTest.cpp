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
#include "view/MenuTab.h"
#include "view/elements/sceneButton/SceneCircleButton.h"
#include "view/sceneAlert/SceneMenuAlertPanel.h"

#include <fstream>
#include <sstream>

namespace {

using view::sceneAlert::SceneBaseAlertPanel;
using view::sceneAlert::SceneMenuAlertPanel;

class AdminRunTest : public entrytest::QuestRun {
protected:
    void SetUp() override {
        QuestRun::SetUp();
        // The shipped settings, with the debug tools asked for.
        assetsDir = entrytest::assetsWithout({"settings.xml"});
        std::ifstream in(std::filesystem::path(VELLORAN_RUN_ASSETS) / "settings.xml");
        std::stringstream text;
        text << in.rdbuf();
        std::string settings = text.str();
        const std::string end = "</settings>";
        settings.insert(settings.find(end), "  <debugMode>1</debugMode>\n");
        std::ofstream(assetsDir / "settings.xml") << settings;
    }
    void TearDown() override {
        stop();
        lib::Settings::restoreDefaults();
    }

    SceneMenuAlertPanel& menu() const { return panel<SceneMenuAlertPanel>(view::SceneView::MENU_ALERT_PANEL); }
    static std::size_t keysOf(const std::string& store) {
        return platform::storage::LocalStore::open(store)->keys().size();
    }
};

TEST_F(AdminRunTest, TheAdminMenuResetsAQuestIntoANewAcademy) {
    savedGame([](kestrin::GameState& game) {
        game.world().getCountry("Greece")->buyOnce();
        game.player().purse().setDiamonds(77);
    });
    start();
    ASSERT_EQ(lib::Settings::DEBUG_MODE, 1);
    const std::string slot = kestrin::GameState::instance().saveSlotName();
    ASSERT_GT(keysOf(slot), 0u);
    ASSERT_GT(keysOf("velloran"), 0u);

    tapOn(*root().menuTab()->menuButton());
    app->seconds(0.6);
    ASSERT_NE(captioned(menu(), SceneMenuAlertPanel::ADMIN_SETTINGS), nullptr) << "the main menu's admin entry";
    keepForReview("main-menu-debug.png");
    press(captioned(menu(), SceneMenuAlertPanel::ADMIN_SETTINGS));
    ASSERT_NE(captioned(menu(), SceneMenuAlertPanel::RESET_ACADEMY), nullptr) << "the admin menu";
    EXPECT_EQ(SceneBaseAlertPanel::messageBox()->text(), lib::content::MessageLib::getAdminDialog());
    EXPECT_EQ(app->model().lockDown(), lib::LockLib::LOCKED);
    keepForReview("admin-menu.png");

    press(captioned(menu(), SceneMenuAlertPanel::RESET_ACADEMY));
    ASSERT_TRUE(app->untilPhase(lib::GamePhase::LEVEL_SCREEN));
    auto& game = kestrin::GameState::instance();
    EXPECT_TRUE(game.isAcademy());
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
    game.init(PARTNER);
    EXPECT_EQ(game.player().purse().diamonds(), 10);
    EXPECT_FALSE(game.world().getCountry("Greece")->purchased());
}

// From the start screen, before any Play: the new quest's map comes in with the start screen's
// set freed, and the new game's first message comes up over it.
TEST_F(AdminRunTest, FromTheStartScreenANewQuestComesInOnTheMap) {
    savedGame([](kestrin::GameState& game) { game.player().purse().setDiamonds(77); });
    entrytest::AppRun::Options o;
    o.dataDir = dataDir;
    o.assetsDir = assetsDir;
    app = std::make_unique<entrytest::AppRun>(o);
    ASSERT_TRUE(app->untilPhase(lib::GamePhase::START_SCREEN));
    app->seconds(1);
    tapOn(*root().menuTab()->menuButton());
    app->seconds(0.6);
    press(captioned(menu(), SceneMenuAlertPanel::ADMIN_SETTINGS));
    press(captioned(menu(), SceneMenuAlertPanel::RESET_QUEST));
    ASSERT_TRUE(app->untilPhase(lib::GamePhase::MAP_SCREEN));
    ASSERT_TRUE(app->until([&] { return app->model().lockDown() == lib::LockLib::UNLOCKED && map(); }));
    EXPECT_EQ(lib::AssetsLib::getAssetManager(lib::AssetsLib::SPLASH), nullptr);
    auto& game = kestrin::GameState::instance();
    EXPECT_FALSE(game.isAcademy());
    EXPECT_EQ(game.player().purse().diamonds(), 10) << "a new player's purse";
    auto& popUps = panel(view::SceneView::ACHIEVEMENT_ALERT_PANEL);
    EXPECT_TRUE(app->until([&] { return !popUps.buttons().empty(); }, 5)) << "the new game's first message";
}

} // namespace
