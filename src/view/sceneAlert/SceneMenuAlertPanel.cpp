/*
 * Builds four alert sheets on hub events: the main menu, the settings switches, the social menu
 * and the progress resets. Each show method first calls standardSetup, then sets the message and
 * adds buttons whose clicks go to a controller, so the panel itself changes no option or progress.
 * The settings switches come from one table, read once to build them and again after a click, when
 * buttonDo shows the model's value on the clicked switch.
 */
#include "view/sceneAlert/SceneMenuAlertPanel.h"

#include "controller/FacebookController.h"
#include "controller/MainController.h"
#include "controller/ServiceController.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Expedition.h"
#include "lib/GamePhase.h"
#include "lib/OptionsLib.h"
#include "lib/Settings.h"
#include "lib/content/MessageLib.h"
#include "model/Model.h"
#include "utils/DisplayUtil.h"
#include "view/elements/sceneButton/SceneToggleButton.h"


namespace view::sceneAlert {

using elements::sceneButton::SceneToggleButton;
using events::GameEvent;
using lib::GamePhase;
using lib::OptionsLib;
using lib::content::MessageLib;
using utils::DisplayUtil;

namespace {

// The three widths are multiples of BUTTON_DEFAULT_WIDTH, and SMALL_FONT is a multiple of
// BUTTON_DEFAULT_FONT_SIZE.
constexpr double WIDE = 2;
constexpr double CLOSE_WIDTH = 1.25;
constexpr double SWITCH_WIDTH = 2.33;
constexpr double SMALL_FONT = 0.9;
// A place is a share of the width left free beside the button, as underRightColumn reckons it, and
// a row is a share of the box's height.
constexpr double LEFT = 0.15;
constexpr double RIGHT = 0.85;
constexpr double CENTRE = 0.5;
constexpr double TOP_ROW = 0.2;
constexpr double SWITCH_TOP_ROW = 0.25;
constexpr double MIDDLE_ROW = 0.45;
constexpr double BOTTOM_ROW = 0.75;
// The admin menu's warning takes the top of the box, so its rows start lower.
constexpr double ADMIN_TOP_ROW = 0.3;
constexpr double ADMIN_MIDDLE_ROW = 0.52;

// One settings switch. The option number goes to the controller on a click, while value is the
// model's getter that showSwitch calls to learn the present state; both must mean the same option,
// or the switch would show another one's state.
struct Switch {
    const char* caption;
    const char* name;
    double font;
    double place;
    double row;
    int option;
    bool (model::Model::*value)() const;
};

// The name is the key by which showSwitch finds a row again, so no two rows may share one: with a
// duplicate, the later row's value would win.
const Switch SWITCHES[] = {
    {"Music", SceneMenuAlertPanel::MUSIC_TOGGLE, 1, LEFT, SWITCH_TOP_ROW, OptionsLib::MUSIC, &model::Model::musicOnOff},
    {"Sound", SceneMenuAlertPanel::SOUND_TOGGLE, 1, RIGHT, SWITCH_TOP_ROW, OptionsLib::SOUND,
     &model::Model::soundOnOff},
    {"Stock Cards on Left", SceneMenuAlertPanel::STOCK_POS_TOGGLE, SMALL_FONT, LEFT, MIDDLE_ROW, OptionsLib::STOCK_POS,
     &model::Model::stockLeft},
    {"Confirm Undo", SceneMenuAlertPanel::CONFIRM_UNDO_TOGGLE, 1, RIGHT, MIDDLE_ROW, OptionsLib::CONFIRM_UNDO,
     &model::Model::confirmUndo},
};

kestrin::GameState& game() { return kestrin::GameState::instance(); }

} // namespace

// The callbacks capture the raw this pointer, so each is registered with the panel's life token.
// The token is weak, so handing it over does not keep the panel alive.
SceneMenuAlertPanel::SceneMenuAlertPanel(model::Model& model, controller::ControllerHub& cHub)
    : SceneBaseAlertPanel(model, cHub) {
    setName("SceneMenuAlertPanel");
    const std::weak_ptr<const void> owner = lifeToken();
    _cHub.addEventListener(GameEvent::SHOW_MAIN_MENU, [this](const events::Event&) { showMainMenu(); }, owner);
    _cHub.addEventListener(GameEvent::SHOW_SETTINGS_MENU, [this](const events::Event&) { showSettingsMenu(); }, owner);
    _cHub.addEventListener(GameEvent::SHOW_FACEBOOK_MENU, [this](const events::Event&) { showFacebookMenu(); }, owner);
    _cHub.addEventListener(GameEvent::SHOW_ADMIN_MENU, [this](const events::Event&) { showAdminMenu(); }, owner);
}

SceneButton* SceneMenuAlertPanel::addButton(const std::string& caption, double widthShare, double fontSize,
                                            double place, double yShare, bool grey,
                                            SceneButton::ClickFunction clickFunc) {
    // The button is made at x 0 and gets its horizontal place afterwards, from placeButton. The
    // row is rounded to a whole pixel: 0.45 of a box 400 high gives 180.
    auto* button = addSceneButton("", 0, DisplayUtil::roundPixelInt(yShare * _alertBoxHeight), caption,
                                  widthShare * BUTTON_DEFAULT_WIDTH, fontSize, grey, std::move(clickFunc));
    placeButton(button, place);
    return button;
}

void SceneMenuAlertPanel::showMainMenu() {
    standardSetup();
    setMessageText(MessageLib::getMenuDialog());
    const double f = BUTTON_DEFAULT_FONT_SIZE;
    const auto phase = _model.gamePhase().value_or("");
    const bool academy = game().isAcademy();
    // Neither the purse nor the offers exist before the quest, nor in the academy.
    const bool playing = phase != GamePhase::START_SCREEN && !academy;

    auto* player = addButton(MessageLib::getSceneButtonText("Player"), WIDE, f, RIGHT, TOP_ROW, false,
                             controllerCall(&controller::MainController::cashierClicked));
    // An entry that does not apply yet is still built and then switched off, so the sheet keeps
    // its layout.
    if (player && !playing) player->switchOff();
    if (lib::Settings::PARTNER_KEY != NO_OFFERS_PARTNER) {
        auto* offers = addButton(MessageLib::getSceneButtonText("Get Diamonds and Special Offers"), WIDE, f, LEFT,
                                 TOP_ROW, false, controllerCall(&controller::MainController::offersMenuClicked));
        if (offers && !playing) offers->switchOff();
    }
    addButton(MessageLib::getSceneButtonText("Settings"), WIDE, f, LEFT, MIDDLE_ROW, false,
              controllerCall(&controller::MainController::settingsMenuClicked));

    // The inventory screen counts as a run only once the expedition has a level index of 0 or
    // more. With no expedition, or an index of -1, there is nothing to leave, and the right place
    // of the middle row stays empty.
    const auto* expedition = game().currentExpedition();
    const bool inRun = phase == GamePhase::LEVEL_SCREEN ||
                       (phase == GamePhase::INVENTORY_SCREEN && expedition && expedition->levelIndex() >= 0);
    if (inRun) {
        // Outside the academy the entry asks about quitting the expedition. Inside it, only a
        // player who has been through the tutorial before may quit; a first-timer can only
        // restart.
        if (!academy)
            addButton(MessageLib::getSceneButtonText("Quit/Restart Expedition"), WIDE, f, RIGHT, MIDDLE_ROW, false,
                      controllerCall(&controller::MainController::alertQuitGameClicked));
        else if (_model.hasPlayedTutorial())
            addButton(QUIT_TUTORIAL, WIDE, f, RIGHT, MIDDLE_ROW, false,
                      controllerCall(&controller::MainController::alertQuitTutorialClicked));
        else
            addButton(RESTART_TUTORIAL, WIDE, f, RIGHT, MIDDLE_ROW, false,
                      controllerCall(&controller::MainController::replayTutorialClicked));
    }
    // A debug build's admin entry shares the bottom row with "Close", under the two columns.
    const bool admin = lib::Settings::DEBUG_MODE != 0;
    if (admin)
        addButton(ADMIN_SETTINGS, WIDE, f, LEFT, BOTTOM_ROW, false,
                  controllerCall(&controller::MainController::adminClicked));
    addButton(MessageLib::getSceneButtonText("Close"), CLOSE_WIDTH, f, admin ? underRightColumn() : CENTRE, BOTTOM_ROW,
              true, controllerCall(&controller::MainController::alertGenericOK));
}

double SceneMenuAlertPanel::underRightColumn() const {
    // The place whose button of CLOSE_WIDTH has its middle under the middle of a WIDE one at RIGHT.
    const double unit = BUTTON_DEFAULT_WIDTH;
    // The width left over beside a button of CLOSE_WIDTH. A place p puts the button's left edge at
    // p times this.
    const double free = _alertBoxWidth - CLOSE_WIDTH * unit;
    // A box no wider than the button leaves nothing to share out, and the division below would be
    // by zero or turn the sign round.
    if (free <= 0) return RIGHT;
    // With a box of 500 and a unit of 100, the WIDE button starts at 0.85 * 300 = 255 and has its
    // middle at 355. The narrower one must start at 255 + 37.5 = 292.5, which is 0.78 of its free
    // 375, and its middle is then 355 too.
    return (RIGHT * (_alertBoxWidth - WIDE * unit) + (WIDE - CLOSE_WIDTH) * unit / 2) / free;
}

void SceneMenuAlertPanel::showAdminMenu() {
    // The listener is registered in every build, so this test is what keeps the menu closed. It
    // comes before standardSetup, so that a refused request leaves the present sheet alone.
    if (lib::Settings::DEBUG_MODE == 0) return;
    standardSetup();
    setMessageText(MessageLib::getAdminDialog());
    const double f = BUTTON_DEFAULT_FONT_SIZE;
    controller::ControllerHub* hub = &_cHub;
    struct Reset {
        const char* caption;
        int mode;
        double place;
        double row;
    };
    const Reset resets[] = {
        {RESET_QUEST, controller::MainController::RESET_QUEST, LEFT, ADMIN_TOP_ROW},
        {RESET_DEMO, controller::MainController::RESET_DEMO, RIGHT, ADMIN_TOP_ROW},
        {RESET_ACADEMY, controller::MainController::RESET_ACADEMY, CENTRE, ADMIN_MIDDLE_ROW},
    };
    for (const Reset& r : resets) {
        auto* button = addSceneButton(
            "", 0, DisplayUtil::roundPixelInt(r.row * _alertBoxHeight), r.caption, WIDE * BUTTON_DEFAULT_WIDTH, f,
            false,
            [hub](const std::any& data) {
                // The mode comes back as the button's data, so the callback needs nothing from the
                // loop, whose r is gone by the time of a click. The cast gives null unless the
                // data is exactly an int.
                if (const int* mode = std::any_cast<int>(&data)) hub->mainController().resetProgress(*mode);
            },
            r.mode);
        placeButton(button, r.place);
    }
    addButton(MessageLib::getSceneButtonText("Close"), CLOSE_WIDTH, f, CENTRE, BOTTOM_ROW, true,
              controllerCall(&controller::MainController::alertGenericOK));
}

void SceneMenuAlertPanel::showSettingsMenu() {
    standardSetup();
    setMessageText(MessageLib::getSettingsDialog());
    const double f = BUTTON_DEFAULT_FONT_SIZE;
    controller::ControllerHub* hub = &_cHub;
    for (const Switch& s : SWITCHES) {
        auto* button = addSceneToggleButton(
            s.name, 0, DisplayUtil::roundPixelInt(s.row * _alertBoxHeight), s.caption,
            SWITCH_WIDTH * BUTTON_DEFAULT_WIDTH, s.font * f,
            [hub](const std::any& data) {
                // Only the option's number is sent, not the wanted state: the controller flips
                // whatever is stored, and the switch is read back from the model afterwards.
                if (const int* option = std::any_cast<int>(&data)) hub->mainController().optionsToggle(*option);
            },
            s.option, false);
        placeButton(button, s.place);
        // Creating the switch passed nothing from the model, so its first state is set here.
        if (button) showSwitch(*button);
    }
    addButton(MessageLib::getSceneButtonText("OK"), CLOSE_WIDTH, f, CENTRE, BOTTOM_ROW, true,
              controllerCall(&controller::MainController::alertGenericOK));
}

void SceneMenuAlertPanel::showSwitch(SceneButton& button) const {
    // Ordinary buttons such as "OK" drop out at this cast, which lets buttonDo pass on whichever
    // button was clicked.
    auto* toggle = dynamic_cast<SceneToggleButton*>(&button);
    if (!toggle) return;
    for (const Switch& s : SWITCHES)
        if (button.name() == s.name) toggle->setIsOn((_model.*s.value)());
}

void SceneMenuAlertPanel::buttonDo(SceneButton& button) {
    // The base class handles the click first, because the value is only worth reading after the
    // change. The click may also have replaced the sheet, so the button is looked up by its
    // address before it is used again.
    SceneBaseAlertPanel::buttonDo(button);
    // The option has flipped in the model and been saved; the switch shows the stored value.
    if (hasButton(&button)) showSwitch(button);
}

void SceneMenuAlertPanel::showFacebookMenu() {
    standardSetup();
    // A phase that is not set compares unequal to a set one, so it counts as not being on the map.
    const bool onMap = _model.gamePhase() == std::optional<std::string>(GamePhase::MAP_SCREEN);
    setMessageText(MessageLib::getFacebookDialog(onMap));
    const double f = BUTTON_DEFAULT_FONT_SIZE;
    // Sign-in, sign-out and the invites are the social network's; the scores go to the score
    // service, and only once it has signed the player in.
    const bool signedIn = _model.serviceAvailable();
    controller::ControllerHub* hub = &_cHub;
    // Turns a method of the Facebook controller into a click function that ignores the button's
    // data. The hub is held by pointer and asked for the controller at the click, so it must
    // outlive the button.
    const auto social = [hub](void (controller::FacebookController::*call)()) -> SceneButton::ClickFunction {
        return [hub, call](const std::any&) { (hub->facebookController().*call)(); };
    };
    // Caption and handler hang on the same flag and must change together, or the button would do
    // the opposite of what it says. The flag is read once, when the sheet is built.
    addButton(MessageLib::getSceneButtonText(signedIn ? "Sign-Out" : "Sign-In"), WIDE, f, LEFT, TOP_ROW, false,
              social(signedIn ? &controller::FacebookController::signOutClicked
                              : &controller::FacebookController::signInClicked));
    auto* scores = addButton(MessageLib::getSceneButtonText("Update Scores"), WIDE, f, RIGHT, TOP_ROW, false,
                             [hub](const std::any&) { hub->serviceController().updateScores(); });
    if (scores && !signedIn) scores->switchOff();
    addButton(MessageLib::getSceneButtonText("Invite Friends"), WIDE, f, LEFT, MIDDLE_ROW, false,
              social(&controller::FacebookController::inviteFriendsClicked));
    // Only the caption depends on the map; both captions close the sheet through the same call.
    addButton(MessageLib::getSceneButtonText(onMap ? "Cancel" : "OK"), CLOSE_WIDTH, f, CENTRE, BOTTOM_ROW, true,
              controllerCall(&controller::MainController::alertGenericOK));
}

} // namespace view::sceneAlert
