/*
 * Builds the dialogs for purchases, undo, salvage, quitting, sign-in results and errors, and the
 * waiting spinner, each opened by a hub event bound in the constructor. A dialog first calls
 * standardSetup, since the message, rows and buttons are laid out against the box and its size.
 * Clicks go to controllers through the hub, except the OK of the storage message, which buttonDo
 * handles here by name. _wait points to the spinner, whose endless tween runs on the global clock,
 * so clearAlerts and the destructor both have to stop it.
 */
#include "view/sceneAlert/SceneAlertPanel.h"

#include "controller/FacebookController.h"
#include "controller/MainController.h"
#include "controller/ServiceController.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
#include "lib/AssetsLib.h"
#include "lib/OptionsLib.h"
#include "lib/UIConfig.h"
#include "lib/content/MessageLib.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "utils/DisplayUtil.h"
#include "view/elements/Textures.h"
#include "view/elements/sceneButton/SceneOnOffButton.h"
#include "view/sceneAlert/AlertBoxRow.h"

#include <cmath>
#include <numbers>

namespace view::sceneAlert {

using controller::MainController;
using events::CoreEvent;
using events::GameEvent;
using lib::content::MessageLib;
using platform::display::Image;
using platform::tween::Clock;
using platform::tween::Property;
using platform::tween::Tween;
using utils::DisplayUtil;

namespace {

// Values ending in _Y are shares of the box's height, and those ending in _PLACE are shares across
// its width for placeButton. WIDE, NARROW, DOUBLE and CHECKBOX_WIDTH multiply the default button
// width.
constexpr double BUTTON_Y = 0.75;
constexpr double YES_PLACE = 0.3;
constexpr double CANCEL_PLACE = 0.7;
constexpr double WIDE = 1.5;
constexpr double NARROW = 1.25;
constexpr double DOUBLE = 2;
constexpr double CHECKBOX_WIDTH = 2.5;
constexpr double CHECKBOX_Y = 0.45;
constexpr double CHECKBOX_CAPTION_SLACK = 1.1;
constexpr double SALVAGE_YES_Y = 0.425;
constexpr double SALVAGE_SIDE_FONT = 0.85;
constexpr double SALVAGE_RESTART_PLACE = 0.1;
constexpr double SALVAGE_QUIT_PLACE = 0.9;
constexpr double QUIT_Y = 0.45;
constexpr double QUIT_PLACE = 0.85;
constexpr double QUIT_RESTART_PLACE = 0.15;
constexpr double COUNTRY_ROW_WIDTH = 0.375;
constexpr double COUNTRY_ROW_HEIGHT = 0.075;
// The second row starts where the first one ends: 0.45 + 0.075 = 0.525. A change to the row height
// needs a matching change here.
constexpr double COUNTRY_ROW_Y[] = {0.45, 0.525};
constexpr double SPINNER_OF_STAGE_HEIGHT = 0.3;
constexpr double SIGN_IN_PICTURE_HEIGHT = 0.33;
constexpr double SIGN_IN_PICTURE_Y = 0.525;

kestrin::GameState& game() {
    return kestrin::GameState::instance();
}

bool affordable(const kestrin::players::Purse& price) {
    // canAfford returns a code and not a bool, so it must be compared; every code but AFFORD_OK
    // counts as too expensive.
    return game().player().canAfford(price) == kestrin::players::Player::AFFORD_OK;
}

std::string caption(const std::string& key) {
    return MessageLib::getSceneButtonText(key);
}

} // namespace

SceneAlertPanel::SceneAlertPanel(model::Model& model, controller::ControllerHub& cHub)
    : SceneBaseAlertPanel(model, cHub) {
    setName("SceneAlertPanel");
    const std::weak_ptr<const void> owner = lifeToken();
    // Captures owner by reference, which works because this helper is used only inside the
    // constructor. The handlers passed to it are stored, so they capture by value.
    const auto on = [this, &owner](const char* type, std::function<void(const events::Event&)> handler) {
        _cHub.addEventListener(type, std::move(handler), owner);
    };
    // An event that isn't a CoreEvent gives an empty message, which pleaseWait takes as "spinner
    // without a dialog".
    const auto messageOf = [](const events::Event& e) {
        const auto* core = dynamic_cast<const CoreEvent*>(&e);
        return core ? core->errorMessage() : std::string();
    };
    on(CoreEvent::PLEASE_WAIT, [this, messageOf](const events::Event& e) { pleaseWait(messageOf(e)); });
    on(GameEvent::CONFIRM_QUIT, [this](const events::Event&) { confirmQuit(); });
    on(GameEvent::CONFIRM_SALVAGE, [this](const events::Event&) { confirmSalvageSurrender(); });
    on(GameEvent::CONFIRM_UNDO, [this](const events::Event&) { confirmUndo(); });
    on(GameEvent::SHOW_PURCHASE_CRATE, [this](const events::Event&) { confirmPurchaseCrate(); });
    on(GameEvent::SHOW_PURCHASE_COUNTRY, [this](const events::Event& e) {
        const auto* request = dynamic_cast<const GameEvent*>(&e);
        // The payload is itself a pointer, so dataAs gives a pointer to a pointer. A missing or
        // wrong payload opens nothing.
        if (const auto* country = request ? request->dataAs<kestrin::maps::Country*>() : nullptr)
            confirmPurchaseCountry(*country);
    });
    on(CoreEvent::SHOW_FACEBOOK_NEW_ID_ALERT, [this](const events::Event&) { confirmNewFacebookId(); });
    on(CoreEvent::SHOW_SERVICE_SUCCESS_ALERT, [this](const events::Event& e) {
        const auto* core = dynamic_cast<const CoreEvent*>(&e);
        // A missing payload counts as "not the first time".
        const bool* firstTime = core ? core->dataAs<bool>() : nullptr;
        serviceSuccessAlert(firstTime && *firstTime);
    });
    on(CoreEvent::GAME_IN_PROGRESS, [this](const events::Event&) { gameInProgressAlert(); });
    on(CoreEvent::SHOW_SERVICE_FAIL_ALERT, [this, messageOf](const events::Event& e) { serviceFailAlert(messageOf(e)); });
    on(CoreEvent::GENERAL_ERROR, [this, messageOf](const events::Event& e) { generalAlert(messageOf(e)); });
    on(CoreEvent::SHOW_STORAGE_ALERT, [this, messageOf](const events::Event& e) { storageAlert(messageOf(e)); });
}

SceneAlertPanel::~SceneAlertPanel() {
    // The clock outlives the panel, and its tween would go on turning an image that is gone.
    stopSpinner();
}

// --- Buttons shared by the dialogs -------------------------------------------------------

SceneButton* SceneAlertPanel::addYesOrGetDiamonds(bool canPay, const std::string& yesCaption,
                                                  SceneButton::ClickFunction yes, std::any yesData,
                                                  const std::string& getDiamondsCaption, double width, double fontSize,
                                                  int y, double place) {
    // Only one of the two buttons is made, in the same spot and size. When the player can't pay,
    // yes and yesData go unused and the click opens the offers menu instead.
    auto* button =
        canPay ? addSceneButton("", 0, y, yesCaption, width, fontSize, false, std::move(yes), std::move(yesData))
               : addSceneButton("", 0, y, getDiamondsCaption, width, fontSize, false,
                                controllerCall(&MainController::offersMenuClicked));
    // The x of 0 given above is provisional; the place is applied once the button exists.
    placeButton(button, place);
    return button;
}

SceneButton* SceneAlertPanel::addCentredOK(void (MainController::*handler)()) {
    // The handler is a MainController member, so each caller chooses what its OK does while the
    // layout stays the same.
    auto* ok = addSceneButton("", 0, atHeight(BUTTON_Y), caption("OK"), NARROW * BUTTON_DEFAULT_WIDTH,
                              BUTTON_DEFAULT_FONT_SIZE, false, controllerCall(handler));
    placeButton(ok, 0.5);
    return ok;
}

// --- The dialogs -------------------------------------------------------------------------

void SceneAlertPanel::confirmPurchaseCrate() {
    auto& core = game();
    const auto price = core.shop().getPurchaseCrateCost();
    standardSetup();
    setMessageText(MessageLib::getPurchaseCrateDialog(price, core.player().purse()));
    const double width = WIDE * BUTTON_DEFAULT_WIDTH;
    // Affordability is settled while the dialog is built; the button keeps that choice even if the
    // purse changes while it is open.
    addYesOrGetDiamonds(affordable(price), caption("Unlock Crate"),
                        controllerCall(&MainController::alertPurchaseCrateYes), {}, caption("Get Diamonds"), width,
                        BUTTON_DEFAULT_FONT_SIZE, atHeight(BUTTON_Y), YES_PLACE);
    placeButton(addSceneButton("", 0, atHeight(BUTTON_Y), caption("Cancel"), width, BUTTON_DEFAULT_FONT_SIZE, true,
                               controllerCall(&MainController::alertGenericOK)),
                CANCEL_PLACE);
}

void SceneAlertPanel::confirmPurchaseCountry(kestrin::maps::Country* country) {
    // Checked before standardSetup, so a null country leaves whatever is showing untouched.
    if (!country) return;
    standardSetup();
    setMessageText(MessageLib::getPurchaseMapDialog(*country, game().player().purse()));
    const double rowWidth = COUNTRY_ROW_WIDTH * _alertBoxWidth;
    const double rowHeight = COUNTRY_ROW_HEIGHT * _alertBoxHeight;
    // Centres both rows: in a box 800 wide a row is 300 wide and starts at 250.
    const int rowX = DisplayUtil::roundPixelInt(0.5 * (_alertBoxWidth - rowWidth));
    auto* expeditions =
        createRow(rowWidth, rowHeight, rowX, DisplayUtil::roundPixelInt(COUNTRY_ROW_Y[0] * _alertBoxHeight), true);
    expeditions->updateLeftText("Total Expeditions");
    expeditions->updateRightText(std::to_string(country->expeditions().size()));
    auto* reward = createRow(rowWidth, rowHeight, rowX, DisplayUtil::roundPixelInt(COUNTRY_ROW_Y[1] * _alertBoxHeight),
                             false, "coin2");
    reward->updateLeftText("Completion Reward");
    reward->updateRightText(std::to_string(country->goldReward()));

    controller::ControllerHub* hub = &_cHub;
    const double width = WIDE * BUTTON_DEFAULT_WIDTH;
    addYesOrGetDiamonds(
        affordable(country->cost()), caption("Purchase " + country->name()),
        [hub](const std::any& data) {
            // The std::any holds the pointer, not the country, so the cast must name exactly this
            // pointer type and the country must outlive the dialog. On a mismatch the click does
            // nothing.
            if (const auto* chosen = std::any_cast<kestrin::maps::Country*>(&data))
                hub->mainController().alertPurchaseMapYes(*chosen);
        },
        country, caption("Get Diamonds"), width, BUTTON_DEFAULT_FONT_SIZE, atHeight(BUTTON_Y), YES_PLACE);
    placeButton(addSceneButton("", 0, atHeight(BUTTON_Y), caption("Cancel"), width, BUTTON_DEFAULT_FONT_SIZE, true,
                               controllerCall(&MainController::alertGenericOK)),
                CANCEL_PLACE);
}

void SceneAlertPanel::confirmUndo() {
    auto& core = game();
    const auto price = core.layout().getUndoCost();
    // Worked out once and shared by the message, the check box and the button, so that the three
    // agree.
    const bool canPay = affordable(price);
    standardSetup();
    setMessageText(MessageLib::getConfirmUndoDialog(price, core.player().purse(), canPay));
    // The check box is offered only when an undo can be paid for; otherwise the dialog just leads
    // to the offers.
    if (canPay) {
        controller::ControllerHub* hub = &_cHub;
        auto* box = addSceneCheckBoxButton(
            BUTTON_DONT_SHOW_AGAIN_CHECKBOX, 0, atHeight(CHECKBOX_Y), "Don't Ask Me Again",
            CHECKBOX_WIDTH * BUTTON_DEFAULT_WIDTH, BUTTON_DEFAULT_FONT_SIZE,
            [hub](const std::any& data) {
                // The option travels as an int, and any_cast accepts no other type: a change of
                // the constant's type would silently stop the toggle.
                if (const auto* option = std::any_cast<int>(&data)) hub->mainController().optionsToggle(*option);
            },
            lib::OptionsLib::CONFIRM_UNDO, false);
        if (box) {
            // Gives the caption a tenth more room than its measured text, 220 for a text of 200.
            // Done before the box is centred by its width on the next line.
            if (auto* label = box->topText()) label->setWidth(CHECKBOX_CAPTION_SLACK * label->textBounds().width);
            box->setX(DisplayUtil::roundPixelInt((_alertBoxWidth - box->width()) / 2));
            // The two are opposites: "Don't Ask Me Again" is ticked when the model no longer
            // confirms an undo.
            if (auto* onOff = dynamic_cast<elements::sceneButton::SceneOnOffButton*>(box))
                onOff->setIsOn(!_model.confirmUndo());
        }
    }
    const double width = WIDE * BUTTON_DEFAULT_WIDTH;
    addYesOrGetDiamonds(canPay, caption("Undo Last Move"), controllerCall(&MainController::alertConfirmUndoYes), {},
                        caption("Get Diamonds"), width, BUTTON_DEFAULT_FONT_SIZE, atHeight(BUTTON_Y), YES_PLACE);
    // Cancel has its own handler here, unlike the other dialogs, whose Cancel uses alertGenericOK
    // or signs out.
    placeButton(addSceneButton("", 0, atHeight(BUTTON_Y), caption("Cancel"), width, BUTTON_DEFAULT_FONT_SIZE, true,
                               controllerCall(&MainController::alertCancelUndo)),
                CANCEL_PLACE);
}

void SceneAlertPanel::confirmSalvageSurrender() {
    auto& core = game();
    const auto price = core.layout().getSalvageCost();
    const bool canPay = affordable(price);
    standardSetup();
    setMessageText(MessageLib::getConfirmSalvageDialog(price, core.player().purse(), canPay));
    // The result is kept because the side buttons take their height from it.
    auto* yes = addYesOrGetDiamonds(
        canPay, "Add 5 Extra Stock Cards", controllerCall(&MainController::alertConfirmSalvageYes), {}, "Get Diamonds",
        DOUBLE * BUTTON_DEFAULT_WIDTH, BUTTON_DEFAULT_FONT_SIZE, atHeight(SALVAGE_YES_Y), 0.5);
    const double sideWidth = NARROW * BUTTON_DEFAULT_WIDTH;
    const double sideFont = SALVAGE_SIDE_FONT * BUTTON_DEFAULT_FONT_SIZE;
    // Both side buttons start at y 0; the loop below moves them once their own heights can be
    // read.
    auto* restart = addSceneButton("", 0, 0, caption("Restart Expedition"), sideWidth, sideFont, false,
                                   controllerCall(&MainController::alertConfirmRestartYes));
    placeButton(restart, SALVAGE_RESTART_PLACE);
    auto* quit = addSceneButton("", 0, 0, caption("Quit Expedition"), sideWidth, sideFont, false,
                                controllerCall(&MainController::alertConfirmQuitYes));
    placeButton(quit, SALVAGE_QUIT_PLACE);
    // The side buttons stand level with the middle of the yes button.
    const int middle = yes ? static_cast<int>(yes->y() + yes->height() / 2) : atHeight(SALVAGE_YES_Y);
    // With the yes button at y 200 and 60 high the middle is 230, so a side button 40 high goes to
    // 210.
    for (SceneButton* side : {restart, quit}) {
        if (!side) continue;
        side->setY(DisplayUtil::roundPixelInt(middle - side->height() / 2));
        // In the academy the player can neither restart nor quit from here; the yes button and
        // Cancel stay usable.
        if (core.isAcademy()) side->switchOff();
    }
    placeButton(addSceneButton("", 0, atHeight(BUTTON_Y), caption("Cancel"), sideWidth, sideFont, true,
                               controllerCall(&MainController::alertGenericOK)),
                0.5);
}

void SceneAlertPanel::confirmQuit() {
    // May be null, in which case the restart button below goes without the expedition's name and
    // difficulty.
    const auto* expedition = game().currentExpedition();
    standardSetup();
    setMessageText(MessageLib::getConfirmQuitDialog());
    const double width = DOUBLE * BUTTON_DEFAULT_WIDTH;
    placeButton(addSceneButton("", 0, atHeight(QUIT_Y), caption("Quit"), width, BUTTON_DEFAULT_FONT_SIZE, false,
                               controllerCall(&MainController::alertConfirmQuitYes)),
                QUIT_PLACE);
    // An expedition called "North" with the difficulty text "Easy" gives "Restart Expedition
    // (North, Easy)".
    const std::string restart = expedition ? "Restart Expedition (" + expedition->name() + ", " +
                                                 MessageLib::getDifficultyDesc(expedition->currentDifficulty()) + ")"
                                           : "Restart Expedition";
    placeButton(addSceneButton("", 0, atHeight(QUIT_Y), caption(restart), width, BUTTON_DEFAULT_FONT_SIZE, false,
                               controllerCall(&MainController::alertConfirmRestartYes)),
                QUIT_RESTART_PLACE);
    placeButton(addSceneButton("", 0, atHeight(BUTTON_Y), caption("Cancel"), NARROW * BUTTON_DEFAULT_WIDTH,
                               BUTTON_DEFAULT_FONT_SIZE, true, controllerCall(&MainController::alertGenericOK)),
                0.5);
}

void SceneAlertPanel::confirmNewFacebookId() {
    standardSetup();
    setMessageText(MessageLib::getNewFacebookIDDialog());
    controller::ControllerHub* hub = &_cHub;
    const double width = WIDE * BUTTON_DEFAULT_WIDTH;
    // OK starts the login through the service controller, while Cancel signs out of Facebook and
    // doesn't merely close the dialog.
    placeButton(addSceneButton("", 0, atHeight(BUTTON_Y), caption("OK"), width, BUTTON_DEFAULT_FONT_SIZE, false,
                               [hub](const std::any&) { hub->serviceController().login(); }),
                YES_PLACE);
    placeButton(addSceneButton("", 0, atHeight(BUTTON_Y), caption("Cancel"), width, BUTTON_DEFAULT_FONT_SIZE, true,
                               [hub](const std::any&) { hub->facebookController().signOutClicked(); }),
                CANCEL_PLACE);
}

void SceneAlertPanel::serviceSuccessAlert(bool firstTime) {
    standardSetup();
    setMessageText(MessageLib::getFacebookSignInSuccess(firstTime));
    auto picture = std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, SIGN_IN_TEXTURE));
    const double texWidth = picture->texture()->width();
    const double texHeight = picture->texture()->height();
    // Scales by height, keeping the proportions: in a box 600 high the picture is to be 198 high,
    // so a texture of 396 gets scale 0.5. A texture without height keeps scale 1, which avoids a
    // division by zero.
    picture->setScale(texHeight > 0 ? SIGN_IN_PICTURE_HEIGHT * _alertBoxHeight / texHeight : 1);
    // The pivot is given in unscaled texture units. It makes the position below mean the picture's
    // centre instead of its corner.
    picture->setPivotX(texWidth / 2);
    picture->setPivotY(texHeight / 2);
    picture->setPosition(0.5 * _alertBoxWidth, SIGN_IN_PICTURE_Y * _alertBoxHeight);
    picture->setTouchable(false);
    picture->setName(SIGN_IN_TEXTURE);
    _alertBox->addChild(std::move(picture));
    controller::ControllerHub* hub = &_cHub;
    const double width = WIDE * BUTTON_DEFAULT_WIDTH;
    placeButton(addSceneButton("", 0, atHeight(BUTTON_Y), caption("OK"), width, BUTTON_DEFAULT_FONT_SIZE, false,
                               controllerCall(&MainController::alertGenericOK)),
                YES_PLACE);
    placeButton(addSceneButton("", 0, atHeight(BUTTON_Y), caption("Invite Friends"), width, BUTTON_DEFAULT_FONT_SIZE,
                               false, [hub](const std::any&) { hub->facebookController().inviteFriendsClicked(); }),
                CANCEL_PLACE);
}

void SceneAlertPanel::serviceFailAlert(const std::string& text) {
    standardSetup();
    setMessageText(MessageLib::getErrorDialog(text));
    controller::ControllerHub* hub = &_cHub;
    // The only way out of this dialog signs the player out of Facebook; it doesn't go through
    // alertGenericOK.
    placeButton(addSceneButton("", 0, atHeight(BUTTON_Y), caption("OK"), NARROW * BUTTON_DEFAULT_WIDTH,
                               BUTTON_DEFAULT_FONT_SIZE, false,
                               [hub](const std::any&) { hub->facebookController().signOutClicked(); }),
                0.5);
}

void SceneAlertPanel::gameInProgressAlert() {
    const auto* expedition = game().currentExpedition();
    // Without an expedition there is nothing to describe, so no dialog opens and the current one
    // stays.
    if (!expedition) return;
    standardSetup();
    setMessageText(MessageLib::getGameInProgressDialog(*expedition));
    // Uses a handler of its own, so this OK can do something other than the generic one.
    addCentredOK(&MainController::alertGameInProgressOK);
}

void SceneAlertPanel::generalAlert(const std::string& text) {
    standardSetup();
    setMessageText(MessageLib::getErrorDialog(text));
    addCentredOK(&MainController::alertGenericOK);
}

void SceneAlertPanel::storageAlert(const std::string& text) {
    standardSetup();
    // The button added below gets no click function; buttonDo finds it by its name, so the two
    // must keep using the same constant.
    setMessageText(MessageLib::getErrorDialog(text));
    // It may come while a screen is still locked for its own reasons, so its OK closes this
    // message only, and leaves the lock and the other panels as they are.
    placeButton(addSceneButton(BUTTON_STORAGE_OK, 0, atHeight(BUTTON_Y), caption("OK"), NARROW * BUTTON_DEFAULT_WIDTH,
                               BUTTON_DEFAULT_FONT_SIZE, false),
                0.5);
}

// --- The spinner -------------------------------------------------------------------------

void SceneAlertPanel::pleaseWait(const std::string& text) {
    // With a text the spinner gets a new dialog to turn in; without one it joins the box that is
    // up, or stands alone.
    if (!text.empty()) {
        standardSetup();
        setMessageText(MessageLib::getErrorDialog(text));
    }
    // The old tween must be stopped before _wait is overwritten, since _wait is the only handle to
    // it.
    stopSpinner();
    auto spinner = std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, SPINNER_TEXTURE));
    const double texWidth = spinner->texture()->width();
    const double texHeight = spinner->texture()->height();
    // On a stage 1000 high the spinner is to be 300 high, so a texture of 150 gets scale 2.
    spinner->setScale(texHeight > 0 ? SPINNER_OF_STAGE_HEIGHT * lib::UIConfig::STAGE_HEIGHT / texHeight : 1);
    // Puts the pivot at the centre, without which the image would swing round its top left corner.
    spinner->setPivotX(texWidth / 2);
    spinner->setPivotY(texHeight / 2);
    spinner->setTouchable(false);
    // With a dialog of this panel up (even one slid off) the spinner turns in its box;
    // otherwise alone at the stage's centre, with no dimmer.
    if (_alertBox) {
        // These are coordinates inside the box, so the spinner moves along with it.
        spinner->setPosition(0.5 * _alertBoxWidth, 0.5 * _alertBoxHeight);
        _wait = _alertBox->addChild(std::move(spinner));
    } else {
        spinner->setPosition(0.5 * lib::UIConfig::STAGE_WIDTH, 0.5 * lib::UIConfig::STAGE_HEIGHT);
        _wait = addChild(std::move(spinner));
    }
    // A full turn ends at the angle where it began, so the repeat shows no jump, and the linear
    // ease keeps the speed even across it. The tween never ends by itself; stopSpinner has to kill
    // it.
    Clock::main().add(
        Tween::create(*_wait, SPINNER_SECONDS_PER_TURN, {{Property::ROTATION, 2 * std::numbers::pi}},
                      {.ease = platform::tween::Ease::linear(), .repeat = platform::tween::Animation::REPEAT_FOREVER}));
}

void SceneAlertPanel::stopSpinner() {
    // Clearing, destruction and a new wait all call this without knowing whether a spinner is up.
    if (!_wait) return;
    // Comes before the image is let go, because the tween still writes to it.
    Clock::main().killTweensOf(_wait);
    if (_wait->parent() == this) removeChild(_wait);
    _wait = nullptr;
}

// --- Clicks and clearing -----------------------------------------------------------------

void SceneAlertPanel::buttonDo(SceneButton& button) {
    SceneBaseAlertPanel::buttonDo(button);
    // The base call may have run a handler that cleared the dialog and released this button. The
    // reference is used again only if the button is still listed; its address alone is compared.
    if (!hasButton(&button)) return;
    if (button.name() == BUTTON_STORAGE_OK) {
        // Returns straight afterwards, because the button may not survive the clearing.
        clearAlerts();
        return;
    }
    // The check box shows the option as the click left it; the box itself never flips.
    if (button.name() != BUTTON_DONT_SHOW_AGAIN_CHECKBOX) return;
    // Read after the base call, so a click that turned confirmation off finds confirmUndo() false
    // here and ticks the box.
    if (auto* onOff = dynamic_cast<elements::sceneButton::SceneOnOffButton*>(&button))
        onOff->setIsOn(!_model.confirmUndo());
}

// Closing through here also ends a spinner that stands alone on the stage without any dialog.
void SceneAlertPanel::clearAlerts() {
    // The spinner goes first: one in the box is released with it.
    stopSpinner();
    SceneBaseAlertPanel::clearAlerts();
}

} // namespace view::sceneAlert
