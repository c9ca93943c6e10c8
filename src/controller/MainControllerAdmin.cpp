// The admin menu of a debug build: its main-menu entry and its three progress resets. A
// release build (Settings::DEBUG_MODE 0) offers none of it, and these handlers refuse there.

#include "controller/MainController.h"

#include "controller/ControllerHub.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "lib/AssetsLib.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "model/Model.h"
#include "util/TraceUtil.h"

namespace controller {

using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using lib::GamePhase;
using lib::LockLib;
using lib::Settings;
using util::TraceUtil;

void MainController::adminClicked() {
    if (Settings::DEBUG_MODE == 0) return;
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_ADMIN_MENU));
}

void MainController::resetProgress(int mode) {
    if (Settings::DEBUG_MODE == 0) return;
    if (mode != RESET_QUEST && mode != RESET_DEMO && mode != RESET_ACADEMY) {
        // Nothing is erased for a start that does not exist.
        TraceUtil::tr("resetProgress: no such start", mode);
        return;
    }
    // "hide alerts" drops the pending action of every dialog, so none of the old game runs.
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _cHub.dispatchEvent(GameEvent(GameEvent::HIDE_ACADEMY_ALERT));
    _cHub.dispatchEvent(GameEvent(GameEvent::HIDE_ACADEMY_OVERLAY));
    setScreen(GamePhase::BLANK_SCREEN, LockLib::LOCKED, false);
    // The switch away from the start screen frees its set; from the blank screen none does.
    if (_model.previousGamePhase() == std::optional<std::string>(GamePhase::START_SCREEN))
        lib::AssetsLib::removeAssetManager(lib::AssetsLib::SPLASH);
    // The old screen went without ending its animations.
    _model.reset();
    // Emptied on the disk after the old game's last save; a failure is reported by the store
    // and the old game then loads again, whole.
    kestrin::GameState::instance().clearSaveGame(Settings::PARTNER_KEY);
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::CLEAR_DATA));
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::LOAD_AND_POPULATE_DATA));
    detachQuestListeners();
    if (mode == RESET_QUEST)
        startGameQuest();
    else if (mode == RESET_DEMO)
        startQuestDemo();
    else
        startGameTutorial();
}

void MainController::startQuestDemo() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    auto& game = kestrin::GameState::instance();
    detachQuestListeners();
    game.init(Settings::PARTNER_KEY);
    if (!game.loadQuestDemo(DEMO_LEVEL)) TraceUtil::tr("loadQuestDemo: the game core is not in the quest");
    // The demonstration is the saved game from now on, as a played one would be.
    game.writeSaveGame();
    // It is the quest, with its messages and achievements on screen.
    attachQuestListeners();
    setScreen(GamePhase::MAP_SCREEN, LockLib::UNLOCKED);
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    initialiseFacebookController();
}

} // namespace controller
