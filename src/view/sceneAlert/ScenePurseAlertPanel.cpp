/*
 * Builds the purse's sheets: the cashier's menu, the conversion of diamonds to gold with its minus
 * and plus buttons, and the confirmations of the special offers. The offers share one method,
 * which finds the text and the OK handler in a table by the event's type. The conversion keeps its
 * amount in _convertAmount, and each step copies it to the label and to the "Convert" button's
 * data, so that a click sends the number shown. The purse is only read here; the changes are left
 * to the controllers.
 */
#include "view/sceneAlert/ScenePurseAlertPanel.h"

#include "controller/EmailController.h"
#include "controller/MainController.h"
#include "events/CoreEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/Bundle.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "kestrin/players/Shop.h"
#include "lib/GamePhase.h"
#include "lib/Settings.h"
#include "lib/content/MessageLib.h"
#include "model/Model.h"
#include "platform/display/TextField.h"
#include "utils/DisplayUtil.h"
#include "view/sceneAlert/AlertBoxRow.h"

namespace view::sceneAlert {

using events::CoreEvent;
using lib::content::MessageLib;
using utils::DisplayUtil;

namespace {

constexpr double WIDE = 2;
constexpr double CANCEL_WIDTH = 1.25;
constexpr double CONVERT_WIDTH = 1.5;
constexpr double STEP_FONT = 1.5;
constexpr double LEFT = 0.15;
constexpr double RIGHT = 0.85;
constexpr double CENTRE = 0.5;
constexpr double TOP_ROW = 0.2;
constexpr double MIDDLE_ROW = 0.45;
constexpr double BOTTOM_ROW = 0.75;
// One share for both sides of the amount's label: a tenth of the box's width and a tenth of its
// height.
constexpr double AMOUNT_SHARE = 0.1;
constexpr double AMOUNT_TOP = 0.425;
constexpr double AMOUNT_FONT_OF_HEIGHT = 0.8;
constexpr double STEP_LEFT = 0.2;
constexpr double STEP_RIGHT = 0.8;
constexpr double OK_LEFT = 0.3;
constexpr double CANCEL_RIGHT = 0.7;
constexpr double ROW_WIDTH = 0.5;
constexpr double ROW_HEIGHT = 0.08;
constexpr double ROW_TOP = 0.25;

kestrin::GameState& game() { return kestrin::GameState::instance(); }

using OfferHandler = void (controller::MainController::*)(const kestrin::bundles::Bundle*);

// One special offer. The text is kept as a function and fetched when the dialog opens, not when
// this table is initialised.
struct OfferDialog {
    const char* event;
    std::string (*text)();
    OfferHandler ok;
};

// The constructor listens for each event in this table and the dialog looks its row up here, so a
// new offer needs only a new row. The events must differ, as the last matching row wins.
const OfferDialog OFFERS[] = {
    {CoreEvent::SHOW_RATE_THIS_APP_ALERT, &MessageLib::getConfirmRateThisAppAlertDialog,
     &controller::MainController::alertSendToRateThisAppClicked},
    {CoreEvent::SHOW_GET_SLOTS_ALERT, &MessageLib::getConfirmGetSlotsAlertDialog,
     &controller::MainController::alertSendToGetSlotsClicked},
    {CoreEvent::SHOW_FACEBOOK_SIGN_IN_ALERT, &MessageLib::getConfirmFacebookSigninAlertDialog,
     &controller::MainController::alertSendToFacebookSignInClicked},
    {CoreEvent::SHOW_INVITE_FRIENDS_ALERT, &MessageLib::getConfirmFacebookInviteFriendsAlertDialog,
     &controller::MainController::alertSendToInviteFriendsClicked},
};

} // namespace

ScenePurseAlertPanel::ScenePurseAlertPanel(model::Model& model, controller::ControllerHub& cHub)
    : SceneBaseAlertPanel(model, cHub) {
    setName("ScenePurseAlertPanel");
    const std::weak_ptr<const void> owner = lifeToken();
    _cHub.addEventListener(CoreEvent::SHOW_CASHIER, [this](const events::Event&) { showCashierAlert(); }, owner);
    _cHub.addEventListener(
        CoreEvent::SHOW_CONVERT_DIAMONDS_ALERT, [this](const events::Event&) { convertDiamondsAlert(); }, owner);
    for (const OfferDialog& offer : OFFERS)
        _cHub.addEventListener(
            offer.event, [this](const events::Event& e) { showConfirmSpecialPurchaseAlert(e); }, owner);
}

SceneButton* ScenePurseAlertPanel::addButton(const std::string& name, const std::string& caption, double widthShare,
                                             double fontSize, double place, double yShare, bool grey,
                                             SceneButton::ClickFunction clickFunc, std::any data, bool clearOnClick) {
    // The minus and plus buttons pass false for clearOnClick, because buttonDo still needs the
    // label and the "Convert" button after their click.
    auto* button = addSceneButton(name, 0, DisplayUtil::roundPixelInt(yShare * _alertBoxHeight), caption,
                                  widthShare * BUTTON_DEFAULT_WIDTH, fontSize, grey, std::move(clickFunc),
                                  std::move(data), clearOnClick);
    placeButton(button, place);
    return button;
}

void ScenePurseAlertPanel::showCashierAlert() {
    standardSetup();
    setMessageText(MessageLib::cashierDialog(game().player()));
    const double f = BUTTON_DEFAULT_FONT_SIZE;
    if (lib::Settings::PARTNER_KEY != NO_OFFERS_PARTNER)
        addButton("", MessageLib::getSceneButtonText("Get Diamonds and Special Offers"), WIDE, f, LEFT, TOP_ROW, false,
                  controllerCall(&controller::MainController::offersMenuClicked));
    auto* convert = addButton("", MessageLib::getSceneButtonText("Convert Diamonds to Gold"), WIDE, f, RIGHT, TOP_ROW,
                              false, controllerCall(&controller::MainController::alertShowConvertDiamondsAlert));
    // With no diamonds there is nothing to convert, so the entry is shown but cannot be used.
    if (convert && game().player().purse().diamonds() <= 0) convert->switchOff();
    controller::ControllerHub* hub = &_cHub;
    addButton("", MessageLib::getSceneButtonText("Feedback/Support E-Mail"), WIDE, f, LEFT, MIDDLE_ROW, false,
              [hub](const std::any&) { hub->emailController().emailCSClicked(); });
    auto* replay = addButton("", MessageLib::getSceneButtonText("Replay Tutorial"), WIDE, f, RIGHT, MIDDLE_ROW, false,
                             controllerCall(&controller::MainController::replayTutorialClicked));
    // The tutorial can be replayed from the map only. A phase that is not set is unequal to the
    // map's and switches the button off as well.
    if (replay && _model.gamePhase() != std::optional<std::string>(lib::GamePhase::MAP_SCREEN)) replay->switchOff();
    addButton("", MessageLib::getSceneButtonText("Cancel"), CANCEL_WIDTH, f, CENTRE, BOTTOM_ROW, true,
              controllerCall(&controller::MainController::alertGenericOK));
}

void ScenePurseAlertPanel::convertDiamondsAlert() {
    standardSetup();
    setMessageText(MessageLib::convertDiamondsDialog(game().shop().getDiamondExchangeRate()));
    // Each opening starts again from one diamond. This has to come before showAmount and before
    // the "Convert" button below, which both take the value.
    _convertAmount = 1;

    const double w = _alertBoxWidth;
    const double h = _alertBoxHeight;
    platform::text::TextFormat format;
    format.vAlign = platform::text::VAlign::TOP;
    format.hAlign = platform::text::HAlign::CENTER;
    auto label = std::make_unique<platform::display::TextField>(AMOUNT_SHARE * w, AMOUNT_SHARE * h, "", format);
    label->setIsHtml(true);
    label->setTouchable(false);
    label->setName(AMOUNT_TEXT);
    // Centres the label: in a box 600 wide it is 60 wide and starts at 270.
    label->setPosition(DisplayUtil::roundPixelInt((w - AMOUNT_SHARE * w) / 2),
                       DisplayUtil::roundPixelInt(AMOUNT_TOP * h));
    _alertBox->addChild(std::move(label));
    // Works only now, because showAmount finds the label by its name among the box's children.
    showAmount();

    const double f = BUTTON_DEFAULT_FONT_SIZE;
    // The two step buttons have no click function or data of their own; buttonDo recognises them
    // by name and does the counting.
    addButton(MINUS_BUTTON, "-", 1, STEP_FONT * f, STEP_LEFT, AMOUNT_TOP, false, {}, {}, false);
    addButton(PLUS_BUTTON, "+", 1, STEP_FONT * f, STEP_RIGHT, AMOUNT_TOP, false, {}, {}, false);
    controller::ControllerHub* hub = &_cHub;
    addButton(
        CONVERT_BUTTON, MessageLib::getSceneButtonText("Convert"), CONVERT_WIDTH, f, OK_LEFT, BOTTOM_ROW, false,
        [hub](const std::any& data) {
            // The amount is read from the button's data at the click. Had the callback captured
            // it, it would send the 1 of the opening whatever the player had chosen. The cast
            // needs exactly a std::int32_t and otherwise gives null, and then nothing is
            // converted.
            if (const auto* amount = std::any_cast<std::int32_t>(&data))
                hub->mainController().alertConvertDiamonds(*amount);
        },
        _convertAmount);
    addButton("", MessageLib::getSceneButtonText("Cancel"), CONVERT_WIDTH, f, CANCEL_RIGHT, BOTTOM_ROW, true,
              controllerCall(&controller::MainController::alertGenericOK));
}

platform::display::TextField* ScenePurseAlertPanel::amountText() const {
    // Null when there is no box or when another sheet without the amount is open.
    return _alertBox ? dynamic_cast<platform::display::TextField*>(_alertBox->getChildByName(AMOUNT_TEXT)) : nullptr;
}

void ScenePurseAlertPanel::showAmount() {
    auto* label = amountText();
    if (!label) return;
    // The font follows the label's height: a label 50 high gets size 40.
    const int size = static_cast<int>(AMOUNT_FONT_OF_HEIGHT * label->height());
    // The size, colour and font travel in the markup, which is why the label was set to HTML.
    label->setText(MessageLib::getHTMLString(size, AMOUNT_COLOUR, AMOUNT_FONT) + "<p align='center'>" +
                   std::to_string(_convertAmount));
}

void ScenePurseAlertPanel::buttonDo(SceneButton& button) {
    // The base class handles the click first, for every button; what follows concerns the two step
    // buttons only.
    SceneBaseAlertPanel::buttonDo(button);
    const bool minus = button.name() == MINUS_BUTTON;
    const bool plus = button.name() == PLUS_BUTTON;
    if (!minus && !plus) return;
    // The amount stays between one diamond and every diamond in the purse.
    if (minus && _convertAmount > 1) --_convertAmount;
    // The purse is read afresh at each click. With 3 diamonds, plus goes from 1 to 2 to 3 and then
    // stays at 3, and minus stops at 1.
    if (plus && _convertAmount < game().player().purse().diamonds()) ++_convertAmount;
    showAmount();
    // The button holds its own copy of the amount, so it must be renewed after each step, or it
    // would convert an earlier number than the one on the label.
    if (auto* convert = getButtonByName(CONVERT_BUTTON)) convert->setData(_convertAmount);
}

void ScenePurseAlertPanel::showConfirmSpecialPurchaseAlert(const events::Event& event) {
    const auto* core = dynamic_cast<const CoreEvent*>(&event);
    // Two things can be missing: the event may carry no bundle pointer, or the pointer it carries
    // may be null. Both end up as a null bundle.
    const auto* bundleData = core ? core->dataAs<const kestrin::bundles::Bundle*>() : nullptr;
    const kestrin::bundles::Bundle* bundle = bundleData ? *bundleData : nullptr;
    const OfferDialog* offer = nullptr;
    for (const OfferDialog& o : OFFERS)
        if (event.type() == o.event) offer = &o;
    // Tested before standardSetup, so an event that cannot be shown leaves the present sheet as it
    // is.
    if (!offer || !bundle) return;

    standardSetup();
    setMessageText(offer->text());
    const double w = _alertBoxWidth;
    const double h = _alertBoxHeight;
    // Centres the row: in a box 600 wide it is 300 wide and starts at 150.
    if (auto* row = createRow(ROW_WIDTH * w, ROW_HEIGHT * h, DisplayUtil::roundPixelInt((w - ROW_WIDTH * w) / 2),
                              DisplayUtil::roundPixelInt(ROW_TOP * h), true, "diamond")) {
        row->updateLeftText("Diamonds");
        row->updateRightText(std::to_string(bundle->diamonds()));
    }
    const double f = BUTTON_DEFAULT_FONT_SIZE;
    controller::ControllerHub* hub = &_cHub;
    const OfferHandler ok = offer->ok;
    // The handler is chosen from the table now and called through the pointer at the click. The
    // button stores only a pointer to the bundle, so the bundle has to stay alive while the dialog
    // is open.
    addButton(
        "", MessageLib::getSceneButtonText("OK"), CANCEL_WIDTH, f, OK_LEFT, BOTTOM_ROW, false,
        [hub, ok](const std::any& data) {
            if (const auto* b = std::any_cast<const kestrin::bundles::Bundle*>(&data)) (hub->mainController().*ok)(*b);
        },
        bundle);
    addButton("", MessageLib::getSceneButtonText("Cancel"), CANCEL_WIDTH, f, CANCEL_RIGHT, BOTTOM_ROW, true,
              controllerCall(&controller::MainController::alertGenericOK));
}

} // namespace view::sceneAlert
