// The handlers that the menus, the option switches and the dialogs call. Each closes its
// dialogs first ("hide alerts"), then calls the game core, then sends its events in a fixed
// order and leaves a fixed input lock.

#include "controller/MainController.h"

#include "controller/ControllerHub.h"
#include "controller/ServiceController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/BundleRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/players/Player.h"
#include "kestrin/quests/AchieveEngine.h"
#include "kestrin/quests/QuestEvent.h"
#include "kestrin/quests/Tutorial.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "model/Model.h"
#include "util/WebAnalyticsTracker.h"

#include <string>

namespace controller {

using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using lib::GamePhase;
using lib::LockLib;
using util::WebAnalyticsTracker;

namespace {
kestrin::GameState& core() {
    return kestrin::GameState::instance();
}
} // namespace

// --- Tabs and menus ----------------------------------------------------------------------

void MainController::menuTabClicked() {
    setLockdown(LockLib::LOCKED);
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_MAIN_MENU));
}

void MainController::purseTabClicked() {
    setLockdown(LockLib::LOCKED);
    _cHub.dispatchEvent(CoreEvent(CoreEvent::SHOW_CASHIER));
}

// Input is locked before either path. Without a sign-in the tap leads to the sign-in offer, with
// its bundle looked up in the register by SIGN_IN_OFFER; otherwise the Facebook menu opens.
// Neither path unlocks here, so the dialog or menu that opens has to end with a handler that does.
void MainController::facebookTabClicked() {
    setLockdown(LockLib::LOCKED);
    if (!_model.hasFacebookSignIn())
        alertIAPFacebookSignInClicked(core().bundleRegister().getBundle(ServiceController::SIGN_IN_OFFER));
    else
        _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_FACEBOOK_MENU));
}

// Unlike purseTabClicked, this closes the open dialogs before it shows the cashier.
void MainController::cashierClicked() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    setLockdown(LockLib::LOCKED);
    _cHub.dispatchEvent(CoreEvent(CoreEvent::SHOW_CASHIER));
}

void MainController::settingsMenuClicked() {
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_SETTINGS_MENU));
}

// Only asks the question. The game is left in alertConfirmQuitYes, once the player agrees.
void MainController::alertQuitGameClicked() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _cHub.dispatchEvent(GameEvent(GameEvent::CONFIRM_QUIT));
}

void MainController::alertGameInProgressOK() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    setLockdown(LockLib::UNLOCKED);
    initialiseFacebookController();
}

// --- The tutorial and achievement pop-up -------------------------------------------------

void MainController::alertTutorialOK(const kestrin::quests::QuestEvent& event) {
    // Closes the tutorial pop-ups alone, not the other dialogs that "hide alerts" would also take
    // down.
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_TUTORIAL_ALERTS));
    const auto key = event.callbackKey();
    // Key 0 means nothing waits for this pop-up: it just closes, with no refresh and no save.
    if (key == 0) return;
    auto& game = core();
    // The key has a meaning only within the engine that raised the event, so the event type picks
    // the engine. A key passed to the other one could complete the wrong entry.
    if (event.type() == kestrin::quests::QuestEvent::ALERT_TUTORIAL)
        game.tutorial().clientComplete(key);
    else if (event.type() == kestrin::quests::QuestEvent::ALERT_ACHIEVEMENT)
        game.achieveEngine().clientComplete(key);
    // Sent after clientComplete, so the balance on screen already includes the prize.
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    // The prize is in the saved game at once, not only at the next move's save.
    game.writeSaveGame();
}

// --- The end of a stage ------------------------------------------------------------------

void MainController::alertOKLevelUp() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    auto& game = core();
    // The core completes the stage first: the level-up display and the prestige read below must
    // both see the new level.
    game.clientLevelCompleted();
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_LEVEL_UP));
    const auto level = game.player().prestige();
    // The level goes out twice, as label text and as the numeric value: level 7 is sent as "7" and
    // 7.
    WebAnalyticsTracker::getWebAnalyticsTracker().sendEventTracking(WebAnalyticsTracker::CATEGORY_USER_ACTION,
                                                                    "Prestige Level Up", std::to_string(level), level);
}

void MainController::alertOKExpeditionFinished() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    core().clientLevelCompleted();
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    setScreen(GamePhase::MAP_SCREEN, LockLib::UNLOCKED);
}

// Does the same as alertOKExpeditionFinished but lands on the inventory instead of the map, so the
// player can pack again.
void MainController::alertExpeditionReSupply() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    core().clientLevelCompleted();
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    setScreen(GamePhase::INVENTORY_SCREEN, LockLib::UNLOCKED);
}

// --- Quit, restart, undo and salvage ------------------------------------------------------

void MainController::alertConfirmQuitYes() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    quitGame();
}

void MainController::alertConfirmUndoYes() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    // Locked before undo() starts, and not unlocked here. The same holds for takeSalvage() in the
    // next handler.
    setLockdown(LockLib::LOCKED);
    undo();
}

void MainController::alertConfirmSalvageYes() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    setLockdown(LockLib::LOCKED);
    takeSalvage();
}

void MainController::alertConfirmRestartYes() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    auto& game = core();
    // Country, expedition and difficulty are read before clientLevelFailed ends the stage, because
    // they are needed afterwards to select the same stage again.
    kestrin::maps::Country* country = game.currentCountry();
    kestrin::maps::Expedition* expedition = game.currentExpedition();
    // The normal difficulty is a mere filler: with no expedition the block below is skipped and
    // the value goes unused.
    const auto difficulty = expedition ? expedition->currentDifficulty() : kestrin::maps::Map::DIFF_NORMAL;
    game.clientLevelFailed();
    if (country && expedition) {
        // The country is selected before the expedition that lies in it. If either was missing,
        // nothing is selected again, but the player still goes to the inventory.
        game.selectCountry(country);
        game.selectExpedition(expedition, difficulty);
    }
    _model.reset();
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    setScreen(GamePhase::INVENTORY_SCREEN, LockLib::UNLOCKED);
}

// --- The academy -------------------------------------------------------------------------

void MainController::alertAcademyWelcomeOK() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    // The overlay must be up before the step update at the end, which tells it what to show. Input
    // is given back between the two.
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_ACADEMY_OVERLAY));
    setLockdown(LockLib::UNLOCKED);
    _cHub.dispatchEvent(GameEvent(GameEvent::UPDATE_ACADEMY_STEP));
}

void MainController::alertAcademyHalfWayOK() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    // The blank screen, with input locked, covers the time in which continueTutorial() sets up the
    // next part.
    setScreen(GamePhase::BLANK_SCREEN, LockLib::LOCKED, false);
    continueTutorial();
}

void MainController::alertOKAcademyFinished() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    setScreen(GamePhase::BLANK_SCREEN, LockLib::LOCKED, false);
    // The flag is set before SAVE_DATA so that this save contains it, and both come before the
    // quest starts.
    _model.setHasPlayedTutorial(true);
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::SAVE_DATA));
    startGameQuest();
}

// Leaves the tutorial early. Unlike alertOKAcademyFinished, it neither marks the tutorial as
// played nor saves, and it must also take down the academy alert and overlay, which may still be
// showing.
void MainController::alertQuitTutorialClicked() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _cHub.dispatchEvent(GameEvent(GameEvent::HIDE_ACADEMY_ALERT));
    _cHub.dispatchEvent(GameEvent(GameEvent::HIDE_ACADEMY_OVERLAY));
    setScreen(GamePhase::BLANK_SCREEN, LockLib::LOCKED, false);
    startGameQuest();
}

void MainController::replayTutorialClicked() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _cHub.dispatchEvent(GameEvent(GameEvent::HIDE_ACADEMY_ALERT));
    _cHub.dispatchEvent(GameEvent(GameEvent::HIDE_ACADEMY_OVERLAY));
    setScreen(GamePhase::BLANK_SCREEN, LockLib::LOCKED, false);
    // Must come before startGameTutorial(): the listener tokens are valid only for the core that
    // is still in place here.
    detachQuestListeners();
    startGameTutorial();
}

// Token 0 means no listener is attached, so repeated calls do no harm. resetProgress with
// RESET_DEMO, for example, calls this and then startQuestDemo calls it again: the second call
// finds both tokens 0, removes nothing and just renews _coreLife.
void MainController::detachQuestListeners() {
    // The tokens belong to the core that startGameQuest built; a core rebuilt since has no
    // listeners of ours, and its tokens may name others.
    if (_tutorialListenerToken) core().tutorial().removeEventListener(_tutorialListenerToken);
    if (_achievementListenerToken) core().achieveEngine().removeEventListener(_achievementListenerToken);
    _tutorialListenerToken = 0;
    _achievementListenerToken = 0;
    // Every core is rebuilt right after this: what still waits for the old one is dropped.
    _coreLife = std::make_shared<char>(0);
}

} // namespace controller
