// The confirmations, waits and messages: which buttons a player who can and who cannot pay is
// offered, what each leads to, the undo dialog's check box, the spinner and the messages.

#include "view/sceneAlert/SceneAlertPanel.h"

#include "controller/FacebookController.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "lib/content/MessageLib.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "support/HubRecorder.h"
#include "view/elements/sceneButton/SceneOnOffButton.h"
#include "view/sceneAlert/AlertBoxRow.h"
#include "view/sceneAlert/AlertFixture.h"
#include "view/sceneAlert/SceneEndLevelAlertPanel.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using events::CoreEvent;
using events::GameEvent;
using kestrin::GameState;
using lib::LockLib;
using lib::content::MessageLib;
using view::sceneAlert::SceneAlertPanel;
using view::sceneAlert::SceneBaseAlertPanel;
using view::sceneAlert::SceneButton;

// Each test opens a dialog by sending an event on the hub, then reads the panel or taps its
// buttons through choose(). The message box and the dimmer are static members of the base panel,
// so they are shared by the two panels on the stage.
class ConfirmationsTest : public alerttest::AlertFixture {
protected:
    void SetUp() override {
        AlertFixture::SetUp();
        addTexture("ajaxanim", 192, 192);
        addTexture(SceneAlertPanel::SIGN_IN_TEXTURE, 512, 320);
        game().init(lib::Settings::PARTNER_KEY);
        greece = game().world().getCountry("Greece");
        // These steps lead to a running game of Athens at Normal, which the salvage, undo and quit
        // dialogs draw on. A failed ASSERT ends the set-up, and GoogleTest then skips the test
        // body, so no test runs with a null panel.
        ASSERT_TRUE(greece->buyOnce());
        ASSERT_TRUE(game().selectCountry(greece));
        ASSERT_TRUE(game().selectExpedition(game().world().getExpedition("Athens"), kestrin::maps::Map::DIFF_NORMAL));
        ASSERT_TRUE(game().clientBeginLevel());
        panel = stage->addChild(std::make_unique<SceneAlertPanel>(*model, *hub));
        other = stage->addChild(std::make_unique<view::sceneAlert::SceneEndLevelAlertPanel>(*model, *hub));
        // Sent only after both panels are on the stage, so that both exist to hear it.
        hub->dispatchEvent(GameEvent(GameEvent::INITIALISE_SCENE_VIEW));
        // Each test starts locked, so a later UNLOCKED shows that something in the test released
        // the lock.
        model->setLockDown(LockLib::LOCKED);
    }
    void TearDown() override {
        // The stage owns the panels, which were built on the model and the hub, so it goes first,
        // while both are still there.
        stage.reset();
        AlertFixture::TearDown();
    }

    static GameState& game() { return GameState::instance(); }
    static void diamonds(int n) { game().player().purse().setDiamonds(n); }

    // The captions come in the order of panel->buttons(), and the tests compare the whole list, so
    // a button added, lost or moved fails them. The undo dialog's check box counts as a button
    // too.
    std::vector<std::string> captions() const {
        std::vector<std::string> shown;
        for (auto* button : panel->buttons()) shown.push_back(button->topText()->text());
        return shown;
    }
    // Gives the first button whose caption matches exactly, or null where there is none, so
    // callers check the result before they use it.
    SceneButton* button(const std::string& caption) const {
        for (auto* b : panel->buttons())
            if (b->topText()->text() == caption) return b;
        return nullptr;
    }
    std::string messageText() const { return SceneBaseAlertPanel::messageBox()->text(); }
    // Taps a button once the dialog is in, and lets its action run.
    void choose(const std::string& caption) {
        advance(0.4);
        auto* b = button(caption);
        // A failed ASSERT leaves only choose(), not the test that called it, so the checks that
        // follow there still run and may fail as a result.
        ASSERT_NE(b, nullptr) << caption;
        tapOn(*b);
        advance(0.35);
    }

    kestrin::maps::Country* greece = nullptr;
    SceneAlertPanel* panel = nullptr;
    SceneBaseAlertPanel* other = nullptr;
};

// Looks a caption up by its key, so a test follows changes in the text table; captions written out
// in a test pin the exact words instead.
std::string k(const char* key) {
    return MessageLib::getSceneButtonText(key);
}

TEST_F(ConfirmationsTest, EachConfirmationOffersItsYesOnlyToAPlayerWhoCanPay) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument because the lambdas in the table capture nothing.
        std::function<void(ConfirmationsTest&)> ask;
        std::vector<std::string> canPay;
        std::vector<std::string> cannotPay;
    };
    const Case cases[] = {
        {"undo",
         [](ConfirmationsTest& t) { t.hub->dispatchEvent(GameEvent(GameEvent::CONFIRM_UNDO)); },
         {"Don't Ask Me Again", k("Undo Last Move"), k("Cancel")},
         {k("Get Diamonds"), k("Cancel")}},
        {"salvage",
         [](ConfirmationsTest& t) { t.hub->dispatchEvent(GameEvent(GameEvent::CONFIRM_SALVAGE)); },
         {"Add 5 Extra Stock Cards", k("Restart Expedition"), k("Quit Expedition"), k("Cancel")},
         {"Get Diamonds", k("Restart Expedition"), k("Quit Expedition"), k("Cancel")}},
        {"crate",
         [](ConfirmationsTest& t) { t.hub->dispatchEvent(GameEvent(GameEvent::SHOW_PURCHASE_CRATE)); },
         {k("Unlock Crate"), k("Cancel")},
         {k("Get Diamonds"), k("Cancel")}},
        {"country",
         [](ConfirmationsTest& t) {
             t.hub->dispatchEvent(GameEvent(GameEvent::SHOW_PURCHASE_COUNTRY, t.game().world().getCountry("Egypt")));
         },
         {k("Purchase Egypt"), k("Cancel")},
         {k("Get Diamonds"), k("Cancel")}},
    };
    for (const auto& c : cases) {
        // The purse is set before the dialog is asked for, since the buttons are chosen as it
        // opens. The second request comes while the first dialog is still up and must replace its
        // buttons, not add to them.
        diamonds(100000);
        c.ask(*this);
        EXPECT_EQ(captions(), c.canPay) << c.name;
        diamonds(0);
        c.ask(*this);
        EXPECT_EQ(captions(), c.cannotPay) << c.name;
        // Every yes or "Get Diamonds" is orange, every Cancel grey.
        EXPECT_EQ(button(k("Cancel"))->type(), SceneButton::BUTTON_TYPE_ALERT_GREY) << c.name;
        // Closes the last dialog, so the next case starts without one.
        panel->clearAlerts();
    }
}

TEST_F(ConfirmationsTest, TheDialogsShowTheirTextsUnchanged) {
    // The empty purse decides which wording is right: the undo and salvage texts expected below
    // are built with false, for a player who cannot pay.
    diamonds(0);
    const auto& purse = game().player().purse();
    hub->dispatchEvent(GameEvent(GameEvent::CONFIRM_UNDO));
    EXPECT_EQ(messageText(), MessageLib::getConfirmUndoDialog(game().layout().getUndoCost(), purse, false));
    hub->dispatchEvent(GameEvent(GameEvent::CONFIRM_SALVAGE));
    EXPECT_EQ(messageText(), MessageLib::getConfirmSalvageDialog(game().layout().getSalvageCost(), purse, false));
    hub->dispatchEvent(GameEvent(GameEvent::SHOW_PURCHASE_CRATE));
    EXPECT_EQ(messageText(), MessageLib::getPurchaseCrateDialog(game().shop().getPurchaseCrateCost(), purse));
    auto* egypt = game().world().getCountry("Egypt");
    hub->dispatchEvent(GameEvent(GameEvent::SHOW_PURCHASE_COUNTRY, egypt));
    EXPECT_EQ(messageText(), MessageLib::getPurchaseMapDialog(*egypt, purse));
    // The size is asserted and not just expected, because the two rows are indexed next.
    ASSERT_EQ(panel->rows().size(), 2u) << "the country's rows show also to one who cannot pay";
    EXPECT_EQ(panel->rows()[0]->rightText(), std::to_string(egypt->expeditions().size()));
    EXPECT_EQ(panel->rows()[1]->rightText(), std::to_string(egypt->goldReward()));
    hub->dispatchEvent(GameEvent(GameEvent::CONFIRM_QUIT));
    EXPECT_EQ(messageText(), MessageLib::getConfirmQuitDialog());
    // The restart caption names the expedition and the difficulty chosen in SetUp(), so it changes
    // with them.
    EXPECT_EQ(captions(), (std::vector<std::string>{k("Quit"), k("Restart Expedition (Athens, Normal)"), k("Cancel")}));
    hub->dispatchEvent(CoreEvent(CoreEvent::GAME_IN_PROGRESS));
    EXPECT_EQ(messageText(), MessageLib::getGameInProgressDialog(*game().currentExpedition()));
    const std::string text = "Thank you!<br><br>Your balance has been updated.";
    hub->dispatchEvent(CoreEvent(CoreEvent::GENERAL_ERROR, text));
    EXPECT_EQ(messageText(), MessageLib::getErrorDialog(text));
    EXPECT_EQ(captions(), std::vector<std::string>{k("OK")});
}

TEST_F(ConfirmationsTest, TheSignInsAnswersShowTheirTextsAndLeadOn) {
    // A new account: OK logs it in to the score service, Cancel signs it out.
    hub->dispatchEvent(CoreEvent(CoreEvent::SHOW_FACEBOOK_NEW_ID_ALERT));
    EXPECT_EQ(messageText(), MessageLib::getNewFacebookIDDialog());
    EXPECT_EQ(captions(), (std::vector<std::string>{k("OK"), k("Cancel")}));
    EXPECT_EQ(button(k("Cancel"))->type(), SceneButton::BUTTON_TYPE_ALERT_GREY);
    // USER_ID is static and outlives the test, so it is set only for the OK and reset right after
    // it; otherwise later tests would find the id still there.
    controller::FacebookController::USER_ID = "417";
    choose(k("OK"));
    EXPECT_EQ(model->lastFacebookId(), std::optional<std::string>("417"));
    controller::FacebookController::USER_ID.reset();
    hub->dispatchEvent(CoreEvent(CoreEvent::SHOW_FACEBOOK_NEW_ID_ALERT));
    // Unlocked on purpose: the lock from SetUp() would let the check for LOCKED pass even if
    // signing out did nothing.
    model->setLockDown(LockLib::UNLOCKED);
    choose(k("Cancel"));
    EXPECT_EQ(model->lockDown(), LockLib::LOCKED) << "signing out waits, locked";
    EXPECT_NE(panel->spinner(), nullptr);

    // The thanks, with its picture; OK closes it and unlocks.
    for (const bool firstTime : {true, false}) {
        // The flag changes the text but not the buttons. The loop ends with the dialog for false
        // still open, and the picture is looked for in that one.
        hub->dispatchEvent(CoreEvent(CoreEvent::SHOW_SERVICE_SUCCESS_ALERT, {}, firstTime));
        EXPECT_EQ(messageText(), MessageLib::getFacebookSignInSuccess(firstTime));
        EXPECT_EQ(captions(), (std::vector<std::string>{k("OK"), k("Invite Friends")}));
    }
    auto* picture = panel->alertBox()->getChildByName(SceneAlertPanel::SIGN_IN_TEXTURE);
    ASSERT_NE(picture, nullptr);
    // The picture takes a third of the box's height and stands midway across it, a little below
    // the middle. Half a unit is allowed for rounding.
    EXPECT_NEAR(picture->height(), 0.33 * panel->alertBoxHeight(), 0.5);
    EXPECT_NEAR(picture->x(), 0.5 * panel->alertBoxWidth(), 0.5);
    EXPECT_NEAR(picture->y(), 0.525 * panel->alertBoxHeight(), 0.5);
    choose(k("OK"));
    EXPECT_EQ(panel->alertBox(), nullptr);
    EXPECT_EQ(model->lockDown(), LockLib::UNLOCKED);

    // The score service's failure: its OK signs out.
    hub->dispatchEvent(CoreEvent(CoreEvent::SHOW_SERVICE_FAIL_ALERT, "The score service did not answer."));
    EXPECT_EQ(messageText(), MessageLib::getErrorDialog("The score service did not answer."));
    EXPECT_EQ(captions(), std::vector<std::string>{k("OK")});
    choose(k("OK"));
    // The OK of the thanks had released the lock, so LOCKED here shows that signing out took it
    // again.
    EXPECT_EQ(model->lockDown(), LockLib::LOCKED);
    EXPECT_NE(panel->spinner(), nullptr);
}

TEST_F(ConfirmationsTest, AMessagesOKClosesItAndUnlocks) {
    // The recorder must exist before the tap to catch the event. The whole list is compared, so a
    // second HIDE_ALERTS would fail the test as well.
    testsupport::HubRecorder recorder(*hub, {CoreEvent::HIDE_ALERTS});
    hub->dispatchEvent(CoreEvent(CoreEvent::GENERAL_ERROR, "Sorry."));
    choose(k("OK"));
    EXPECT_EQ(recorder.seen, std::vector<std::string>{CoreEvent::HIDE_ALERTS});
    EXPECT_EQ(panel->alertBox(), nullptr);
    EXPECT_EQ(model->lockDown(), LockLib::UNLOCKED);
}

TEST_F(ConfirmationsTest, AStorageMessageClosesAloneAndLeavesTheLock) {
    // Listening for both events shows how this OK differs from that of a general error: it takes
    // down its own dialog without sending HIDE_ALERTS, and the lock from SetUp() is left as it
    // was.
    testsupport::HubRecorder recorder(*hub, {CoreEvent::HIDE_ALERTS, GameEvent::REFRESH_CONTROLS});
    hub->dispatchEvent(CoreEvent(CoreEvent::SHOW_STORAGE_ALERT, "The game could not be saved."));
    EXPECT_EQ(messageText(), MessageLib::getErrorDialog("The game could not be saved."));
    choose(k("OK"));
    EXPECT_EQ(panel->alertBox(), nullptr);
    EXPECT_FALSE(SceneBaseAlertPanel::dimmer()->visible());
    EXPECT_TRUE(recorder.seen.empty()) << "nothing else is closed, and the lock stays";
    EXPECT_EQ(model->lockDown(), LockLib::LOCKED);
}

TEST_F(ConfirmationsTest, TheUndoCheckBoxShowsTheOptionAsTheTapLeftIt) {
    // The check box is in the dialog only for a player who can pay, so the purse is filled first.
    diamonds(100000);
    ASSERT_TRUE(model->confirmUndo());
    hub->dispatchEvent(GameEvent(GameEvent::CONFIRM_UNDO));
    auto* box = dynamic_cast<view::elements::sceneButton::SceneOnOffButton*>(
        panel->getButtonByName(SceneAlertPanel::BUTTON_DONT_SHOW_AGAIN_CHECKBOX));
    ASSERT_NE(box, nullptr);
    // The box shows the opposite of confirmUndo(): unticked means the game asks. A tap changes the
    // option at once and leaves the dialog open, so the box can be read until Cancel closes the
    // dialog; after that it is not touched.
    EXPECT_FALSE(box->isOn());
    EXPECT_NEAR(box->x() + box->width() / 2, panel->alertBoxWidth() / 2.0, 1) << "box and caption centred";
    choose("Don't Ask Me Again");
    EXPECT_FALSE(model->confirmUndo());
    EXPECT_TRUE(box->isOn());
    EXPECT_NE(panel->alertBox(), nullptr) << "the dialog stays";
    choose("Don't Ask Me Again");
    EXPECT_TRUE(model->confirmUndo());
    EXPECT_FALSE(box->isOn());
    // Ticked, then Cancel: asking stays on.
    choose("Don't Ask Me Again");
    // The tap has just set confirmUndo() to false, and Cancel must put it back to true.
    choose(k("Cancel"));
    EXPECT_TRUE(model->confirmUndo());
    EXPECT_EQ(model->lockDown(), LockLib::UNLOCKED);
}

TEST_F(ConfirmationsTest, InTheAcademyTheSalvageDialogKeepsRestartAndQuitOff) {
    game().init(lib::Settings::PARTNER_KEY);
    // Replaces the Athens game from SetUp() with an academy one, where the salvage dialog still
    // lists restart and quit but keeps them switched off and dimmed.
    game().startAcademy();
    ASSERT_TRUE(game().clientBeginLevel());
    hub->dispatchEvent(GameEvent(GameEvent::CONFIRM_SALVAGE));
    for (const char* key : {"Restart Expedition", "Quit Expedition"}) {
        auto* b = button(k(key));
        ASSERT_NE(b, nullptr) << key;
        EXPECT_FALSE(b->isSwitchedOn()) << key;
        EXPECT_DOUBLE_EQ(b->topText()->alpha(), SceneButton::SWITCHED_OFF_ALPHA) << key;
    }
    EXPECT_TRUE(button(k("Cancel"))->isSwitchedOn());
    // The side buttons stand level with the middle of the yes button.
    auto* yes = panel->buttons().front();
    auto* side = button(k("Restart Expedition"));
    // The middle of the yes button is cut to a whole number, so a difference of up to 1 is
    // allowed.
    EXPECT_NEAR(side->y() + side->height() / 2, static_cast<int>(yes->y() + yes->height() / 2), 1);
}

TEST_F(ConfirmationsTest, AWaitWithoutADialogSpinsAloneAtTheCentre) {
    hub->dispatchEvent(CoreEvent(CoreEvent::PLEASE_WAIT));
    // A second wait while the first is running must leave a single spinner on the panel, not stack
    // another on it.
    hub->dispatchEvent(CoreEvent(CoreEvent::PLEASE_WAIT));
    ASSERT_NE(panel->spinner(), nullptr);
    int spinners = 0;
    for (int i = 0; i < panel->numChildren(); ++i) spinners += panel->getChildAt(i) == panel->spinner();
    EXPECT_EQ(spinners, 1);
    EXPECT_EQ(panel->spinner()->parent(), panel);
    EXPECT_DOUBLE_EQ(panel->spinner()->x(), 640);
    EXPECT_DOUBLE_EQ(panel->spinner()->height(), 240);
    EXPECT_FALSE(SceneBaseAlertPanel::dimmer()->visible());
    advance(0.25);
    // A quarter of a second brings half a turn. The rotation may be given as a negative angle,
    // such as -3.10 for just past the half; adding 2 pi and taking the remainder makes that 3.18,
    // within 0.05 of pi.
    EXPECT_NEAR(std::fmod(panel->spinner()->rotation() + 2 * M_PI, 2 * M_PI), M_PI, 0.05);
    hub->dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    EXPECT_EQ(panel->spinner(), nullptr);
    // The spinner was the panel's only child, as no dialog was open, so hiding it must leave the
    // panel empty.
    EXPECT_EQ(panel->numChildren(), 0);
}

TEST_F(ConfirmationsTest, AWaitDuringADialogSpinsInItsBox) {
    hub->dispatchEvent(GameEvent(GameEvent::CONFIRM_QUIT));
    hub->dispatchEvent(CoreEvent(CoreEvent::PLEASE_WAIT));
    ASSERT_NE(panel->spinner(), nullptr);
    // With a dialog up the spinner belongs to the dialog's box and not to the panel itself. Hiding
    // the alerts must still clear the panel's pointer to it, or the next wait would find a spinner
    // that is gone.
    EXPECT_EQ(panel->spinner()->parent(), panel->alertBox());
    hub->dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    EXPECT_EQ(panel->spinner(), nullptr);
}

} // namespace
