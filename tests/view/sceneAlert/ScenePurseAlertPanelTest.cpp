/*
 * Opens the player panel, the diamond conversion and the free offers by their events and checks
 * the contents, the places and the effect on the purse. The conversion keeps an amount that the
 * step buttons move and the convert button carries as its data. A free offer's event brings the
 * bundle to show, and accepting it leads through a credit event back to the main controller, a
 * route that the fixture wires up itself. The purse belongs to the shared game, so the tests set
 * the diamonds they need or compare with an amount read beforehand.
 */
#include "view/sceneAlert/ScenePurseAlertPanel.h"

#include "controller/EmailController.h"
#include "controller/MainController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/BundleRegister.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "kestrin/players/Shop.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "lib/content/MessageLib.h"
#include "platform/display/TextField.h"
#include "support/HubRecorder.h"
#include "view/sceneAlert/AlertBoxRow.h"
#include "view/sceneAlert/DialogPanelFixture.h"

#include <cmath>

namespace {

using events::CoreEvent;
using lib::content::MessageLib;
using view::sceneAlert::SceneBaseAlertPanel;
using view::sceneAlert::SceneButton;
using view::sceneAlert::ScenePurseAlertPanel;

class ScenePurseAlertPanelTest : public alerttest::DialogPanelFixture<ScenePurseAlertPanel> {
protected:
    void SetUp() override {
        DialogPanelFixture::SetUp();
        model->setGamePhase(lib::GamePhase::MAP_SCREEN);
        // The credit of an offer answers "credit special bundle" once the start-up has run.
        hub->addEventListener(events::ControllerEvent::CREDIT_SPECIAL_BUNDLE,
                              [this](const events::Event& e) { hub->mainController().creditSpecialBundle(e); });
    }
    static kestrin::GameState& game() { return kestrin::GameState::instance(); }
    // std::any remembers the exact type, so the data must be sent as the type the receiver asks
    // for; an offer goes as a pointer to its bundle.
    void send(const char* type, std::any data = {}) { hub->dispatchEvent(CoreEvent(type, {}, std::move(data))); }
};

TEST_F(ScenePurseAlertPanelTest, ThePlayerPanelOffersThePursesActionsInTheirPlaces) {
    struct Case {
        const char* partner;
        int diamonds;
        const char* phase;
        bool offers;
        bool convertOn;
        bool replayOn;
    };
    // The third and fourth cases mark the limit of the conversion: off with no diamond, on with
    // one. The replay is on in the two map cases and off on the packing and stage screens,
    // whatever the purse holds.
    const Case cases[] = {
        {"hollimark", 3, lib::GamePhase::MAP_SCREEN, true, true, true},
        {"quarlin", 3, lib::GamePhase::MAP_SCREEN, false, true, true},
        {"hollimark", 0, lib::GamePhase::INVENTORY_SCREEN, true, false, false},
        {"hollimark", 1, lib::GamePhase::LEVEL_SCREEN, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.partner) + " " + c.phase);
        lib::Settings::PARTNER_KEY = c.partner;
        game().player().purse().setDiamonds(c.diamonds);
        model->setGamePhase(c.phase);
        send(CoreEvent::SHOW_CASHIER);
        EXPECT_EQ(SceneBaseAlertPanel::messageBox()->text(), MessageLib::cashierDialog(game().player()));
        auto* offers = button("Get Diamonds and Special Offers");
        EXPECT_EQ(offers != nullptr, c.offers);
        // Without offers there is no button to place; the line above has already checked that it
        // is missing.
        if (offers) expectPlace(offers, 0.15, 0.2, 2);
        expectPlace(button("Convert Diamonds to Gold"), 0.85, 0.2, 2);
        EXPECT_EQ(button("Convert Diamonds to Gold")->isSwitchedOn(), c.convertOn);
        expectPlace(button("Feedback/Support E-Mail"), 0.15, 0.45, 2);
        expectPlace(button("Replay Tutorial"), 0.85, 0.45, 2);
        EXPECT_EQ(button("Replay Tutorial")->isSwitchedOn(), c.replayOn);
        expectPlace(button("Cancel"), 0.5, 0.75, 1.25);
        EXPECT_EQ(button("Cancel")->type(), SceneButton::BUTTON_TYPE_ALERT_GREY);
        EXPECT_EQ(button("Convert Diamonds to Gold")->type(), SceneButton::BUTTON_TYPE_ALERT_ORANGE);
    }
}

TEST_F(ScenePurseAlertPanelTest, TheConversionStepsBetweenOneAndEveryDiamondThenConverts) {
    auto& purse = game().player().purse();
    purse.setDiamonds(7);
    const int gold = purse.gold();
    // Read before the conversion, for the dialog's text as well as for the gold expected at the
    // end.
    const int rate = game().shop().getDiamondExchangeRate();
    send(CoreEvent::SHOW_CONVERT_DIAMONDS_ALERT);
    advance(0.5);
    EXPECT_EQ(SceneBaseAlertPanel::messageBox()->text(), MessageLib::convertDiamondsDialog(rate));
    auto* amount = panel->amountText();
    ASSERT_NE(amount, nullptr);
    const int w = panel->alertBoxWidth(), h = panel->alertBoxHeight();
    EXPECT_DOUBLE_EQ(amount->width(), 0.1 * w);
    // Centred and rounded to a whole pixel: in a box 1000 wide the amount is 100 wide and stands
    // at 450.
    EXPECT_DOUBLE_EQ(amount->x(), std::floor((w - 0.1 * w) / 2 + 0.5));
    EXPECT_DOUBLE_EQ(amount->y(), std::floor(0.425 * h + 0.5));
    // The font size is cut, not rounded: a field 51 high gives 40.8 and so 40. The text must match
    // to the letter, markup included.
    const auto amountText = [&](int n) {
        return MessageLib::getHTMLString(int(0.8 * amount->height()), "#630b0b", "Kepler Std Semibold") +
               "<p align='center'>" + std::to_string(n);
    };
    EXPECT_EQ(amount->text(), amountText(1));
    auto* minus = panel->getButtonByName(ScenePurseAlertPanel::MINUS_BUTTON);
    auto* plus = panel->getButtonByName(ScenePurseAlertPanel::PLUS_BUTTON);
    auto* convert = panel->getButtonByName(ScenePurseAlertPanel::CONVERT_BUTTON);
    ASSERT_TRUE(minus && plus && convert);
    expectPlace(minus, 0.2, 0.425, 1);
    expectPlace(plus, 0.8, 0.425, 1);
    expectPlace(convert, 0.3, 0.75, 1.5);
    press(minus);
    EXPECT_EQ(panel->convertAmount(), 1) << "never below one";
    // From 1, six presses reach 7; the seventh has to leave it there, as the purse holds no more.
    for (int i = 0; i < 7; ++i) press(plus);
    EXPECT_EQ(panel->convertAmount(), 7) << "never above the purse";
    EXPECT_EQ(amount->text(), amountText(7));
    // The button's data has to follow the steps, and in this exact type: any_cast throws for any
    // other, even an unsigned one of the same size.
    EXPECT_EQ(std::any_cast<std::int32_t>(convert->data()), 7);
    EXPECT_NE(panel->alertBox(), nullptr) << "the steps keep the dialog";
    press(convert);
    EXPECT_EQ(purse.diamonds(), 0);
    // Seven diamonds at a rate of 100 would add 700 gold and leave none in the purse.
    EXPECT_EQ(purse.gold(), gold + 7 * rate);
    EXPECT_EQ(panel->alertBox(), nullptr);
    EXPECT_EQ(model->lockDown(), lib::LockLib::UNLOCKED);
}

// The lower and the upper limit are both 1 here. The second plus checks that a refused minus has
// not moved the amount unseen, say to 0, from where a plus would seem right.
TEST_F(ScenePurseAlertPanelTest, WithOneDiamondBothStepsStayAtOne) {
    game().player().purse().setDiamonds(1);
    send(CoreEvent::SHOW_CONVERT_DIAMONDS_ALERT);
    advance(0.5);
    press(panel->getButtonByName(ScenePurseAlertPanel::PLUS_BUTTON));
    press(panel->getButtonByName(ScenePurseAlertPanel::MINUS_BUTTON));
    press(panel->getButtonByName(ScenePurseAlertPanel::PLUS_BUTTON));
    EXPECT_EQ(panel->convertAmount(), 1);
}

TEST_F(ScenePurseAlertPanelTest, AFreeOfferShowsItsTextAndRewardAndItsOkTakesIt) {
    struct Case {
        const char* event;
        const char* id;
        std::string text;
    };
    // Pairs each offer's event with its bundle and its text, so an offer that showed another's
    // message would fail.
    const Case cases[] = {
        {CoreEvent::SHOW_RATE_THIS_APP_ALERT, "special001", MessageLib::getConfirmRateThisAppAlertDialog()},
        {CoreEvent::SHOW_GET_SLOTS_ALERT, "special002", MessageLib::getConfirmGetSlotsAlertDialog()},
        {CoreEvent::SHOW_FACEBOOK_SIGN_IN_ALERT, "special003", MessageLib::getConfirmFacebookSigninAlertDialog()},
        {CoreEvent::SHOW_INVITE_FRIENDS_ALERT, "special004", MessageLib::getConfirmFacebookInviteFriendsAlertDialog()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto* bundle = game().bundleRegister().getBundle(c.id);
        send(c.event, bundle);
        EXPECT_EQ(SceneBaseAlertPanel::messageBox()->text(), c.text);
        ASSERT_EQ(panel->rows().size(), 1u);
        const auto* row = panel->rows()[0];
        EXPECT_EQ(row->leftText(), "Diamonds");
        EXPECT_EQ(row->rightText(), std::to_string(bundle->diamonds()));
        EXPECT_TRUE(row->showsBackground());
        const int w = panel->alertBoxWidth();
        // The row takes half the box and is centred: in a box 1000 wide it starts at 250.
        EXPECT_DOUBLE_EQ(row->x(), std::floor((w - 0.5 * w) / 2 + 0.5));
        EXPECT_EQ(captions(), (std::vector<std::string>{"OK", "Cancel"}));
        expectPlace(button("OK"), 0.3, 0.75, 1.25);
        expectPlace(button("Cancel"), 0.7, 0.75, 1.25);
    }
    // The rate-the-app "OK" takes the offer: the diamonds and the thank-you message.
    const int diamonds = game().player().purse().diamonds();
    // The thank-you travels as a general error event, which is why that type is recorded.
    testsupport::HubRecorder record(*hub, {CoreEvent::GENERAL_ERROR});
    send(CoreEvent::SHOW_RATE_THIS_APP_ALERT, game().bundleRegister().getBundle("special001"));
    advance(0.5);
    press(button("OK"));
    EXPECT_TRUE(model->hasRatedApp());
    // The 5 is written out instead of read from the bundle, so a changed reward in the register
    // fails here.
    EXPECT_EQ(game().player().purse().diamonds(), diamonds + 5);
    EXPECT_EQ(record.messages, std::vector<std::string>{"Thank you!<br><br>Your balance has been updated."});
}

TEST_F(ScenePurseAlertPanelTest, TheSupportMailButtonAsksTheMailControllerAndUnlocks) {
    // With no support address in the settings the mail controller says that no mail can be
    // written: the button reached it, and the player is not left locked.
    lib::Settings::SUPPORT_EMAIL.clear();
    // Locked first, as otherwise the unlocked state at the end would prove nothing about the
    // button.
    model->setLockDown(lib::LockLib::LOCKED);
    send(CoreEvent::SHOW_CASHIER);
    advance(0.5);
    ASSERT_TRUE(button("Feedback/Support E-Mail")->isSwitchedOn());
    // Set up after the panel has opened, so the one message expected is the answer to the press.
    testsupport::HubRecorder record(*hub, {CoreEvent::GENERAL_ERROR});
    press(button("Feedback/Support E-Mail"));
    EXPECT_EQ(record.messages, std::vector<std::string>{controller::EmailController::NO_MAIL_TEXT});
    EXPECT_EQ(model->lockDown(), lib::LockLib::UNLOCKED);
}

} // namespace
