/*
 * Sends the events that open the main, admin, settings and social menus to one panel and checks
 * the buttons offered, their places and what pressing them changes. What a menu shows depends on
 * the partner key, the game phase, the debug setting, the tutorial flag and the running game, so
 * the tests set these before they send the event. Results are read from the model, the shared
 * game, the events recorded on the hub and, for the social menu, a counting network client. Loops
 * often send the next event over a menu still open, which therefore has to be rebuilt in place.
 */
#include "view/sceneAlert/SceneMenuAlertPanel.h"

#include "controller/FacebookController.h"
#include "controller/MainController.h"
#include "events/CoreEvent.h"
#include "events/ControllerEvent.h"
#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "lib/content/MessageLib.h"
#include "platform/display/TextField.h"
#include "platform/social/SocialClient.h"
#include "support/HubRecorder.h"
#include "view/elements/sceneButton/SceneToggleButton.h"
#include "view/sceneAlert/DialogPanelFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using events::GameEvent;
using lib::GamePhase;
using lib::content::MessageLib;
using view::elements::sceneButton::SceneToggleButton;
using view::sceneAlert::SceneBaseAlertPanel;
using view::sceneAlert::SceneButton;
using view::sceneAlert::SceneMenuAlertPanel;


// The social network as these tests play it: it counts what the menu's buttons ask of it and
// never answers.
class CountingSocialClient : public platform::social::SocialClient {
public:
    // Kept apart from the client, which is handed over as a unique_ptr, so that the test can still
    // read the counts.
    struct Asked {
        int signIns = 0, signOuts = 0, invites = 0;
    };
    explicit CountingSocialClient(Asked& asked) : _asked(asked) {}
    bool isSupported() const override { return true; }
    // The listener is dropped, so no sign-in can report back; the check that the panel stays
    // locked after "Sign-In" rests on this.
    void setUp(const std::string&, SignInListener) override {}
    void signIn(const std::string&) override { ++_asked.signIns; }
    void signOut() override { ++_asked.signOuts; }
    void requestProfile(const std::string&, ProfileDone) override {}
    std::string accessToken() const override { return {}; }
    void appInviteDialog(const std::string&, const std::string&, DialogDone) override { ++_asked.invites; }
    void shareDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                     DialogDone) override {}

private:
    // Borrowed from the test, so the counts have to outlive the client.
    Asked& _asked;
};

class SceneMenuAlertPanelTest : public alerttest::DialogPanelFixture<SceneMenuAlertPanel> {
protected:
    static kestrin::GameState& game() { return kestrin::GameState::instance(); }
    // The menu can be read as soon as this returns; the tests that press a button let half a
    // second pass first.
    void send(const char* type) { hub->dispatchEvent(GameEvent(type)); }
};

TEST_F(SceneMenuAlertPanelTest, TheMainMenuOffersWhatTheScreenAllows) {
    struct Case {
        const char* what;
        const char* partner;
        const char* phase;
        int academyOrRun; // 0 quest on the map, 1 a run under way, 2 the academy, 3 the academy replayed
        std::vector<std::string> captions;
        // Holds for the offers button too, where the edition has one.
        bool playerOn;
    };
    const Case cases[] = {
        {"the start screen", "hollimark", GamePhase::START_SCREEN, 0,
         {"Player", "Get Diamonds and Special Offers", "Settings", "Close"}, false},
        {"the map", "hollimark", GamePhase::MAP_SCREEN, 0,
         {"Player", "Get Diamonds and Special Offers", "Settings", "Close"}, true},
        {"the map of the edition without offers", "quarlin", GamePhase::MAP_SCREEN, 0, {"Player", "Settings", "Close"},
         true},
        {"a stage", "quarlin", GamePhase::LEVEL_SCREEN, 1, {"Player", "Settings", "Quit/Restart Expedition", "Close"},
         true},
        {"the packing screen of a run", "quarlin", GamePhase::INVENTORY_SCREEN, 1,
         {"Player", "Settings", "Quit/Restart Expedition", "Close"}, true},
        {"the packing screen without a run", "quarlin", GamePhase::INVENTORY_SCREEN, 0, {"Player", "Settings", "Close"},
         true},
        {"a first academy", "quarlin", GamePhase::LEVEL_SCREEN, 2, {"Player", "Settings", "Restart Tutorial", "Close"},
         false},
        {"a replayed academy", "quarlin", GamePhase::LEVEL_SCREEN, 3, {"Player", "Settings", "Quit Tutorial", "Close"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, so that no run or academy is carried over from the one before.
        game().init(lib::Settings::PARTNER_KEY);
        lib::Settings::PARTNER_KEY = c.partner;
        model->setGamePhase(c.phase);
        // The two academy cases start the same academy and differ in this flag alone: unplayed,
        // the menu offers "Restart Tutorial"; played before, "Quit Tutorial".
        model->setHasPlayedTutorial(c.academyOrRun == 3);
        if (c.academyOrRun == 1)
            game().selectExpedition(game().world().getCountry("Greece")->expeditions()[0].get(), 1);
        if (c.academyOrRun >= 2) game().startAcademy();
        send(GameEvent::SHOW_MAIN_MENU);
        EXPECT_EQ(SceneBaseAlertPanel::messageBox()->text(), MessageLib::getMenuDialog());
        EXPECT_EQ(captions(), c.captions);
        EXPECT_EQ(button("Player")->isSwitchedOn(), c.playerOn);
        // Null in the edition without offers; that it is missing there has already been checked
        // through the captions.
        if (auto* offers = button("Get Diamonds and Special Offers")) {
            EXPECT_EQ(offers->isSwitchedOn(), c.playerOn);
            expectPlace(offers, 0.15, 0.2);
        }
        expectPlace(button("Player"), 0.85, 0.2);
        expectPlace(button("Settings"), 0.15, 0.45);
        expectPlace(button("Close"), 0.5, 0.75);
        EXPECT_EQ(button("Close")->type(), SceneButton::BUTTON_TYPE_ALERT_GREY);
        // Finds the expedition or tutorial entry, which stands to the right of "Settings". A stage
        // has four captions with "Quit/Restart Expedition" third, so it is checked; the start
        // screen also has four, but its third is "Settings", and a menu of three has no such
        // entry.
        if (c.captions.size() > 3 && c.captions[2] != "Settings") expectPlace(button(c.captions[2]), 0.85, 0.45);
    }
}

// A debug build's main menu adds its admin entry in the bottom row, "Close" moving under the
// right column; the admin menu's three resets each start their own game.
TEST_F(SceneMenuAlertPanelTest, ADebugBuildsMainMenuLeadsToTheAdminMenuAndItsResets) {
    lib::Settings::DEBUG_MODE = 1;
    model->setGamePhase(GamePhase::MAP_SCREEN);
    // Locked by hand, so that the unlocking by the admin menu's "Close" can be seen further down.
    model->setLockDown(lib::LockLib::LOCKED);
    send(GameEvent::SHOW_MAIN_MENU);
    advance(0.5);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Player", "Get Diamonds and Special Offers", "Settings",
                                                    SceneMenuAlertPanel::ADMIN_SETTINGS, "Close"}));
    expectPlace(button(SceneMenuAlertPanel::ADMIN_SETTINGS), 0.15, 0.75, 2);
    const auto* close = button("Close");
    const auto* player = button("Player");
    // "Close" is narrower than "Player", so in a shared column their left edges differ and only
    // the centres agree. A "Player" 300 wide at 600 has its centre at 750, and a "Close" of 200
    // must then start at 650.
    EXPECT_NEAR(close->x() + close->width() / 2, player->x() + player->width() / 2, 1);
    EXPECT_NEAR(close->width(), 1.25 * SceneBaseAlertPanel::BUTTON_DEFAULT_WIDTH, 1);

    press(button(SceneMenuAlertPanel::ADMIN_SETTINGS));
    EXPECT_EQ(SceneBaseAlertPanel::messageBox()->text(), MessageLib::getAdminDialog());
    EXPECT_EQ(captions(), (std::vector<std::string>{SceneMenuAlertPanel::RESET_QUEST, SceneMenuAlertPanel::RESET_DEMO,
                                                    SceneMenuAlertPanel::RESET_ACADEMY, "Close"}));
    expectPlace(button(SceneMenuAlertPanel::RESET_QUEST), 0.15, 0.3, 2);
    expectPlace(button(SceneMenuAlertPanel::RESET_DEMO), 0.85, 0.3, 2);
    expectPlace(button(SceneMenuAlertPanel::RESET_ACADEMY), 0.5, 0.52, 2);
    expectPlace(button("Close"), 0.5, 0.75, 1.25);
    EXPECT_EQ(button("Close")->type(), SceneButton::BUTTON_TYPE_ALERT_GREY);
    // The text ends above the first row of buttons.
    const auto* text = SceneBaseAlertPanel::messageBox();
    // Both heights are measured from the parent, so they can be compared only if the text and the
    // button have the same one.
    ASSERT_EQ(text->parent(), button(SceneMenuAlertPanel::RESET_QUEST)->parent());
    // The bounds are relative to the text field. A field at 40 whose lines start at 2 and are 90
    // high ends at 132, and the first button has to start below that.
    const auto lines = text->textBounds();
    EXPECT_LT(text->y() + lines.y + lines.height, button(SceneMenuAlertPanel::RESET_QUEST)->y());
    press(button("Close"));
    EXPECT_EQ(panel->alertBox(), nullptr);
    EXPECT_EQ(model->lockDown(), lib::LockLib::UNLOCKED);

    struct Case {
        const char* caption;
        bool academy;
        // Not looked at for the academy, whose 0 just fills the column.
        int prestige;
    };
    // The order matters, as each reset starts from the game the last one left: the quest has to
    // bring the demo's level back to 1, and the academy has to turn a quest game into an academy.
    const Case cases[] = {
        {SceneMenuAlertPanel::RESET_DEMO, false, controller::MainController::DEMO_LEVEL},
        {SceneMenuAlertPanel::RESET_QUEST, false, 1},
        {SceneMenuAlertPanel::RESET_ACADEMY, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Each reset closes the panel, so the admin menu is opened again, this time by its own
        // event instead of through the main menu.
        send(GameEvent::SHOW_ADMIN_MENU);
        advance(0.5);
        press(button(c.caption));
        EXPECT_EQ(panel->alertBox(), nullptr);
        EXPECT_EQ(game().isAcademy(), c.academy);
        if (!c.academy) {
            EXPECT_EQ(game().player().prestige(), c.prestige);
        }
    }
}

// Without the debug setting the admin event must open nothing at all, even when sent directly. The
// main menu then has no admin entry, and "Close" stands in the middle of the bottom row, not under
// the right column.
TEST_F(SceneMenuAlertPanelTest, AReleaseBuildHasNoAdminMenu) {
    model->setGamePhase(GamePhase::MAP_SCREEN);
    send(GameEvent::SHOW_ADMIN_MENU);
    advance(0.5);
    EXPECT_EQ(panel->alertBox(), nullptr);
    EXPECT_TRUE(panel->buttons().empty());
    send(GameEvent::SHOW_MAIN_MENU);
    EXPECT_EQ(button(SceneMenuAlertPanel::ADMIN_SETTINGS), nullptr);
    expectPlace(button("Close"), 0.5, 0.75);
}

TEST_F(SceneMenuAlertPanelTest, TheSettingsSwitchesShowAndFlipTheStoredOptions) {
    model->setStockLeft(false);
    send(GameEvent::SHOW_SETTINGS_MENU);
    advance(0.5);
    EXPECT_EQ(SceneBaseAlertPanel::messageBox()->text(), MessageLib::getSettingsDialog());
    struct Case {
        const char* name;
        const char* caption;
        double place, row;
        // A pointer to the model's getter, so that one loop can read four different options.
        bool (model::Model::*value)() const;
    };
    const Case cases[] = {
        {SceneMenuAlertPanel::MUSIC_TOGGLE, "Music", 0.15, 0.25, &model::Model::musicOnOff},
        {SceneMenuAlertPanel::SOUND_TOGGLE, "Sound", 0.85, 0.25, &model::Model::soundOnOff},
        {SceneMenuAlertPanel::STOCK_POS_TOGGLE, "Stock Cards on Left", 0.15, 0.45, &model::Model::stockLeft},
        {SceneMenuAlertPanel::CONFIRM_UNDO_TOGGLE, "Confirm Undo", 0.85, 0.45, &model::Model::confirmUndo},
    };
    // Attached once the menu is open, so that it hears only what the switches and the later "OK"
    // send.
    testsupport::HubRecorder saves(*hub, {events::ControllerEvent::SAVE_DATA, events::SoundEvent::FADE_OUT_MUSIC});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The lookup gives a plain button; the cast is needed for isOn() and also proves that the
        // entry is a switch.
        auto* toggle = dynamic_cast<SceneToggleButton*>(panel->getButtonByName(c.name));
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->topText()->text(), c.caption);
        EXPECT_NEAR(toggle->width(), 2.33 * SceneBaseAlertPanel::BUTTON_DEFAULT_WIDTH, 1);
        expectPlace(toggle, c.place, c.row);
        EXPECT_EQ(toggle->isOn(), (model.get()->*c.value)());
        // Taken before the press, so the check holds whichever way the option stood at the start.
        const bool before = (model.get()->*c.value)();
        press(toggle);
        EXPECT_EQ((model.get()->*c.value)(), !before);
        EXPECT_EQ(toggle->isOn(), !before) << "the switch shows the stored value";
        EXPECT_NE(panel->alertBox(), nullptr) << "the menu stays open";
    }
    // Four switches flipped once make four saves, one for each. The music fades out just once, so
    // the other three flips leave it alone.
    EXPECT_EQ(std::count(saves.seen.begin(), saves.seen.end(), events::ControllerEvent::SAVE_DATA), 4);
    EXPECT_EQ(std::count(saves.seen.begin(), saves.seen.end(), events::SoundEvent::FADE_OUT_MUSIC), 1);
    const auto* stock = panel->getButtonByName(SceneMenuAlertPanel::STOCK_POS_TOGGLE);
    // The longest of the four captions gets a smaller font to fit the same button: a default size
    // of 20 would become 18.
    EXPECT_NEAR(stock->topText()->format().size, 0.9 * SceneBaseAlertPanel::BUTTON_DEFAULT_FONT_SIZE, 1e-9);
    expectPlace(button("OK"), 0.5, 0.75);
    press(button("OK"));
    EXPECT_EQ(panel->alertBox(), nullptr);
    EXPECT_EQ(model->lockDown(), lib::LockLib::UNLOCKED);
}

// "Settings" has to swap the contents of the open panel. Finding a switch is not enough, since the
// old buttons could still lie beneath; that "Player" is gone shows that they were taken away.
TEST_F(SceneMenuAlertPanelTest, TheMainMenusSettingsReplaceItInTheSamePanel) {
    send(GameEvent::SHOW_MAIN_MENU);
    advance(0.5);
    press(button("Settings"));
    EXPECT_NE(panel->getButtonByName(SceneMenuAlertPanel::MUSIC_TOGGLE), nullptr);
    EXPECT_EQ(button("Player"), nullptr);
}

TEST_F(SceneMenuAlertPanelTest, TheSocialMenuClosesWithCancelOnTheMapAndOkElsewhere) {
    struct Case {
        const char* phase;
        bool signedIn;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {GamePhase::MAP_SCREEN, false, {"Sign-In", "Update Scores", "Invite Friends", "Cancel"}},
        {GamePhase::INVENTORY_SCREEN, true, {"Sign-Out", "Update Scores", "Invite Friends", "OK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        model->setGamePhase(c.phase);
        model->setServiceAvailable(c.signedIn);
        send(GameEvent::SHOW_FACEBOOK_MENU);
        // The phases are compared as pointers here. This works because the table holds the
        // constant itself; a literal with the same letters might not be equal.
        EXPECT_EQ(SceneBaseAlertPanel::messageBox()->text(),
                  MessageLib::getFacebookDialog(c.phase == GamePhase::MAP_SCREEN));
        EXPECT_EQ(captions(), c.captions);
        expectPlace(button(c.captions[0]), 0.15, 0.2);
        expectPlace(button("Update Scores"), 0.85, 0.2);
        expectPlace(button("Invite Friends"), 0.15, 0.45);
        expectPlace(button(c.captions[3]), 0.5, 0.75);
        EXPECT_TRUE(button(c.captions[3])->isSwitchedOn());
    }
}

TEST_F(SceneMenuAlertPanelTest, TheSocialMenusButtonsAskTheSocialNetworkAndTheScoreService) {
    CountingSocialClient::Asked asked;
    controller::FacebookController::setClientFactory(
        [&asked] { return std::make_unique<CountingSocialClient>(asked); });
    // Puts the default factory back however the test ends, also when an ASSERT returns early.
    // Being declared after the counts it is destroyed before them, so the factory that refers to
    // them is gone first.
    struct DefaultClientAfter {
        ~DefaultClientAfter() { controller::FacebookController::setClientFactory({}); }
    } restore;
    model->setGamePhase(GamePhase::MAP_SCREEN);
    // Sets the sign-in state before the event, because the menu's captions and switches follow
    // from it, and the lock, so that a press that leaves the panel locked can be told from one
    // that frees it.
    const auto open = [&](bool signedIn) {
        model->setServiceAvailable(signedIn);
        model->setLockDown(lib::LockLib::LOCKED);
        send(GameEvent::SHOW_FACEBOOK_MENU);
        advance(0.5);
    };

    // Signed out: the scores cannot be sent; sign-in and the invites go to the network.
    open(false);
    EXPECT_FALSE(button("Update Scores")->isSwitchedOn());
    EXPECT_TRUE(button("Sign-In")->isSwitchedOn());
    EXPECT_TRUE(button("Invite Friends")->isSwitchedOn());
    press(button("Sign-In"));
    EXPECT_EQ(asked.signIns, 1);
    EXPECT_EQ(model->lockDown(), lib::LockLib::LOCKED) << "until the sign-in answers";
    open(false);
    press(button("Invite Friends"));
    EXPECT_EQ(asked.invites, 1);

    // Signed in: sign-out, and the scores are sent again behind the wait.
    open(true);
    press(button("Sign-Out"));
    EXPECT_EQ(asked.signOuts, 1);
    open(true);
    ASSERT_TRUE(button("Update Scores")->isSwitchedOn());
    // Attached just before the press, so that a wait sent by the earlier sign-in or sign-out
    // cannot pass for the score service's.
    testsupport::HubRecorder waits(*hub, {events::CoreEvent::PLEASE_WAIT});
    press(button("Update Scores"));
    EXPECT_FALSE(waits.seen.empty()) << "the score service's wait";
    // One sign-in, one invite and one sign-out make 3. A higher sum would mean that a later press,
    // the score update included, had asked the network again.
    EXPECT_EQ(asked.signIns + asked.invites + asked.signOuts, 3) << "each button asked once";
}

} // namespace
