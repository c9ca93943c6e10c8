#include "entry/AppRun.h"

#include "SceneFramework.h"
#include "controller/EmailController.h"
#include "controller/FacebookController.h"
#include "controller/MainController.h"
#include "controller/ServiceController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/Bundle.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "kestrin/quests/Tutorial.h"
#include "lib/AssetsLib.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "lib/SourceLib.h"
#include "lib/content/MessageLib.h"
#include "platform/net/Url.h"
#include "platform/social/MailComposer.h"
#include "platform/storage/LocalStore.h"
#include "platform/display/TextField.h"
#include "view/MenuTab.h"
#include "view/SceneView.h"
#include "view/elements/WideLeaderBoard.h"
#include "view/elements/sceneButton/SceneCircleButton.h"
#include "view/sceneAlert/SceneBaseAlertPanel.h"
#include "view/elements/sceneButton/SceneMapButton.h"
#include "view/sceneAlert/ScenePostcardAlertPanel.h"
#include "view/sceneScreens/StartScreen.h"
#include "view/sceneScreens/map/MapScreen.h"

#include "OnlineAssets.h"
#include "ScriptedBrowser.h"
#include "TestAuthority.h"
#include "TestScoreService.h"
#include "TestSocialProvider.h"

#include <pugixml.hpp>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using controller::FacebookController;
using entrytest::AppRun;
using lib::GamePhase;
using lib::LockLib;
using testservices::ScriptedBrowser;
using view::sceneScreens::map::MapScreen;

constexpr const char* PARTNER = "quarlin";
constexpr const char* APP_ID = "velloran-online-test";
constexpr const char* ME = "10001";

void keepForReview(AppRun& app, const std::string& name) {
    std::filesystem::create_directories(VELLORAN_SCREENSHOTS);
    app.runtime->saveScreenshot(std::filesystem::path(VELLORAN_SCREENSHOTS) / name);
}

// The real app with its settings pointed at the test social network and score service on
// 127.0.0.1, a scripted browser consenting to whatever the game opens.
class OnlineRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        testservices::writeOnlineAssets(VELLORAN_RUN_ASSETS, assets, APP_ID, provider, scores, authority);
        provider.setUser(ME, "player@example.test");
        platform::storage::LocalStore::setDataDirectory(dataDir);
        auto store = platform::storage::LocalStore::open("velloran");
        store->setDate("installDate", std::chrono::time_point_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now() - std::chrono::hours(25)));
        ASSERT_TRUE(store->flush());
        auto& game = kestrin::GameState::instance();
        game.init(PARTNER);
        game.world().getCountry("Greece")->setPurchased(true);
        auto* athens = game.world().getExpedition("Athens");
        athens->setHighScore(1, 5000);
        athens->setCompletedDifficulty(1);
        athens->setFurthestProgress(1, 3);
        // A player who has read the map's tutorial messages, so that none comes over the map
        // or the social dialogs.
        using kestrin::quests::Tutorial;
        for (const int key : {Tutorial::INTRO, Tutorial::COUNTRY_SCREEN, Tutorial::INTRO_2, Tutorial::NEED_DIAMONDS})
            game.tutorial().clientComplete(key);
        game.writeSaveGame();
    }
    void TearDown() override {
        app.reset();
        FacebookController::USER_ID.reset();
        FacebookController::ACCESS_TOKEN.reset();
    }

    void start() {
        AppRun::Options o;
        o.dataDir = dataDir;
        o.assetsDir = assets;
        app = std::make_unique<AppRun>(o);
        app->onHub = [this](controller::ControllerHub& hub) {
            for (const char* type : {events::CoreEvent::SHOW_SERVICE_SUCCESS_ALERT, events::CoreEvent::SHOW_SERVICE_FAIL_ALERT,
                                     events::CoreEvent::GENERAL_ERROR})
                hub.addEventListener(type, [this](const events::Event& e) {
                    const auto& core = static_cast<const events::CoreEvent&>(e);
                    messages.push_back(e.type() + (core.errorMessage().empty() ? "" : ": " + core.errorMessage()));
                });
            hub.addEventListener(events::ControllerEvent::CREDIT_SPECIAL_BUNDLE, [this](const events::Event& e) {
                const auto* b = static_cast<const events::ControllerEvent&>(e).dataAs<const kestrin::bundles::Bundle*>();
                credited.push_back(b && *b ? (*b)->id() : "none");
            });
        };
        ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
        app->seconds(1);
        auto* play = root().screenView()->getButtonByName(view::sceneScreens::StartScreen::PLAY_BUTTON);
        ASSERT_NE(play, nullptr);
        const auto bounds = play->getBounds(nullptr);
        app->tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        ASSERT_TRUE(app->untilPhase(GamePhase::MAP_SCREEN));
        ASSERT_TRUE(app->until([&] { return app->model().lockDown() == LockLib::UNLOCKED && map() && !map()->hasTransitionRunning(); }));
    }

    // Frames until `done`, with time for the browser's and the services' threads between
    // them; at most a minute of the machine's time.
    bool online(const std::function<bool()>& done) {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) return false;
            app->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool sawMessage(const std::string& prefix) const {
        for (const auto& m : messages)
            if (m.rfind(prefix, 0) == 0) return true;
        return false;
    }

    view::SceneView& root() const { return *app->main->scene()->root(); }
    MapScreen* map() const { return dynamic_cast<MapScreen*>(root().screenView()); }
    void tapOn(const platform::display::DisplayObject& object) {
        const auto bounds = object.getBounds(nullptr);
        app->tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }
    // Taps the button of that English caption on a dialog panel, once it is there, and lets
    // the dialog slide off.
    void press(const char* panelName, const std::string& caption) {
        auto* panel = dynamic_cast<view::sceneAlert::SceneBaseAlertPanel*>(root().getChildByName(panelName));
        ASSERT_NE(panel, nullptr);
        const std::string shown = lib::content::MessageLib::getSceneButtonText(caption);
        view::sceneAlert::SceneButton* button = nullptr;
        ASSERT_TRUE(app->until([&] {
            for (auto* b : panel->buttons())
                if (b->topText()->text() == shown) button = b;
            return button != nullptr;
        })) << caption;
        app->seconds(0.5);
        tapOn(*button->background());
        app->seconds(0.8);
    }

    std::filesystem::path dataDir = testsupport::freshTestDir("online-run");
    std::filesystem::path assets = dataDir / "assets";
    testservices::TestAuthority authority{dataDir / "authority"};
    testservices::TestSocialProvider provider{authority, APP_ID};
    testservices::TestScoreService scores{authority, [this](const std::string& userId, const std::string& token) {
                                              return provider.tokenBelongsTo(userId, token);
                                          }};
    ScriptedBrowser browser{ScriptedBrowser::Choice::ALLOW};
    std::unique_ptr<AppRun> app;
    std::vector<std::string> messages;
    std::vector<std::string> credited;
};

TEST_F(OnlineRunTest, ASignInBringsTheFriendsScoresToTheMapAndInvitesSharesMailAndSignOutWork) {
    start();
    ASSERT_TRUE(lib::SourceLib::shouldFacebook()) << "the settings name a provider and a score service";
    const int diamonds = kestrin::GameState::instance().player().purse().diamonds();

    // The social circle offers the sign-in to a player who never signed in; the offer's OK
    // opens the social menu, whose Sign-In starts it.
    auto* social = root().menuTab()->facebookButton();
    ASSERT_NE(social, nullptr);
    ASSERT_TRUE(social->isSwitchedOn());
    tapOn(*social);
    app->seconds(0.6);
    press(view::SceneView::PURSE_ALERT_PANEL, "OK");
    EXPECT_TRUE(credited.empty()) << "the offer pays on the first sign-in, not on its OK";
    keepForReview(*app, "social-menu.png");
    press(view::SceneView::MENU_ALERT_PANEL, "Sign-In");
    EXPECT_EQ(app->model().lockDown(), LockLib::LOCKED);
    ASSERT_TRUE(online([&] { return app->model().serviceAvailable() || !messages.empty(); })) << "no end in a minute";
    ASSERT_TRUE(app->model().serviceAvailable()) << (messages.empty() ? "" : messages.front());

    // The person consented once in the browser; the service had the token the provider gave.
    ASSERT_EQ(browser.opened().size(), 1u);
    EXPECT_EQ(browser.opened()[0].rfind(provider.authorizeUrl(), 0), 0u);
    EXPECT_EQ(FacebookController::USER_ID, std::optional<std::string>(ME));
    const auto requests = scores.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, controller::ServiceController::LOGIN_PATH);
    EXPECT_EQ(requests[1].path, controller::ServiceController::SUBMIT_PATH);
    EXPECT_NE(requests[1].formValue("scores").find("\"Greece_Athens_1\":5000"), std::string::npos);

    // Every friend's record, their boards best first, and their pictures as textures.
    ASSERT_TRUE(app->model().playerScores());
    for (const auto& friendRecord : testservices::TestScoreService::sampleFriends()) {
        EXPECT_TRUE(app->model().playerScores()->count(friendRecord.userId)) << friendRecord.userId;
        EXPECT_TRUE(lib::AssetsLib::getAssetManager(lib::AssetsLib::PERMANENT)->hasTexture(friendRecord.userId))
            << friendRecord.userId;
    }
    const auto& athens = app->model().highScores()->at("Greece_Athens_1");
    ASSERT_EQ(athens.size(), 4u);
    EXPECT_EQ(athens.front().userId(), "20002");
    EXPECT_EQ(athens.back().userId(), "20003");

    // The first sign-in on this machine is thanked with its offer, under the thanks dialog.
    app->frames(2);
    EXPECT_EQ(messages, (std::vector<std::string>{"show service success alert"}));
    EXPECT_EQ(credited, (std::vector<std::string>{"special003"}));
    EXPECT_GT(kestrin::GameState::instance().player().purse().diamonds(), diamonds);
    EXPECT_EQ(app->model().lockDown(), LockLib::LOCKED);
    app->hub().mainController().alertGenericOK();
    app->frames(2);
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);

    // Greece's expedition grid, where the boards stand on the pins.
    const auto bounds = map()->countryPins()[0]->getBounds(nullptr);
    app->tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    ASSERT_TRUE(app->until([&] { return map()->mapType() == MapScreen::MAP_EXPEDITIONS; }));
    app->seconds(0.8);
    keepForReview(*app, "online-map-expeditions.png");

    // Athens's postcard carries the friends' board of its stage key, best first.
    const auto athensPin = map()->expeditionPins()[0]->getBounds(nullptr);
    app->tap(athensPin.x + athensPin.width / 2, athensPin.y + athensPin.height / 2);
    auto* postcard = dynamic_cast<view::sceneAlert::ScenePostcardAlertPanel*>(
        root().getChildByName(view::SceneView::POSTCARD_ALERT_PANEL));
    ASSERT_NE(postcard, nullptr);
    ASSERT_TRUE(app->until([&] { return postcard->leaderBoard() != nullptr; }));
    app->seconds(1);
    EXPECT_EQ(postcard->leaderBoard()->nameText(0), "Bruno");
    EXPECT_EQ(postcard->leaderBoard()->scoreText(0), "6100");
    keepForReview(*app, "online-postcard.png");
    app->hub().mainController().alertConfirmPlayNo();
    app->seconds(1);

    // An invite finished in the browser credits its offer once; the social circle now opens
    // the social menu at once.
    messages.clear();
    tapOn(*root().menuTab()->facebookButton());
    app->seconds(0.6);
    press(view::SceneView::MENU_ALERT_PANEL, "Invite Friends");
    ASSERT_TRUE(online([&] { return !messages.empty(); }));
    EXPECT_EQ(messages.front().rfind("general error: Facebook Invite has been successfully completed", 0), 0u)
        << messages.front();
    EXPECT_EQ(credited, (std::vector<std::string>{"special003", "special004"}));
    ASSERT_EQ(provider.dialogs().size(), 1u);
    EXPECT_EQ(provider.dialogs()[0].kind, "invite");

    // A share opens the provider's share dialog with the expedition's texts; it says nothing.
    messages.clear();
    app->hub().facebookController().shareExpeditionClicked(kestrin::GameState::instance().world().getExpedition("Athens"));
    ASSERT_TRUE(online([&] { return provider.dialogs().size() == 2u && provider.dialogs()[1].choice == "allow"; }));
    app->seconds(0.5);
    const auto share = provider.dialogs()[1];
    EXPECT_EQ(share.kind, "share");
    EXPECT_EQ(platform::net::Url::field(share.query, "title"),
              std::optional<std::string>("Velloran expedition complete! High Score: 5000"));
    EXPECT_EQ(platform::net::Url::field(share.query, "picture"),
              std::optional<std::string>("https://velloran.example.test/share/Athens.jpg"));
    EXPECT_TRUE(messages.empty());

    // The support mail goes to the composer with the settings' address.
    std::vector<std::vector<std::string>> composed;
    platform::social::MailComposer::setLauncher([&](const std::vector<std::string>& argv) {
        composed.push_back(argv);
        return true;
    });
    app->hub().emailController().emailCSClicked();
    app->seconds(0.5);
    platform::social::MailComposer::setLauncher({});
    ASSERT_EQ(composed.size(), 1u);
    EXPECT_EQ(composed[0].back(), "support@velloran.example.test");
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);

    // Signing out forgets the identity and the friends' scores, and says so.
    app->hub().facebookController().signOutClicked();
    ASSERT_TRUE(online([&] { return !messages.empty(); }));
    EXPECT_EQ(messages, (std::vector<std::string>{"general error: Facebook session closed."}));
    EXPECT_FALSE(FacebookController::USER_ID);
    EXPECT_FALSE(app->model().serviceAvailable());
    EXPECT_FALSE(app->model().playerScores());
}

// Without a usable provider address the client is unsupported and the social features are
// off: the map comes up as it does without them, and nothing is asked of any service.
TEST_F(OnlineRunTest, WithoutTheProvidersAddressesTheSocialFeaturesStayOff) {
    // The switch stays on; only the provider's addresses are taken out.
    pugi::xml_document settings;
    ASSERT_TRUE(settings.load_file((assets / "settings.xml").c_str()));
    auto root = settings.child("settings");
    for (const char* key : {"socialAuthorizeURL", "socialTokenURL", "socialProfileURL", "socialInviteDialogURL",
                            "socialShareDialogURL"})
        root.remove_child(key);
    ASSERT_TRUE(settings.save_file((assets / "settings.xml").c_str()));
    start();
    EXPECT_TRUE(lib::Settings::FACEBOOK_LOGIN_ENABLED);
    EXPECT_FALSE(lib::SourceLib::shouldFacebook());
    app->seconds(1);
    EXPECT_TRUE(browser.opened().empty());
    EXPECT_TRUE(scores.requests().empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(app->model().serviceAvailable());
}

} // namespace
