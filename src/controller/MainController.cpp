#include "controller/MainController.h"

#include "controller/ControllerHub.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "lib/LockLib.h"
#include "lib/OptionsLib.h"
#include "model/Model.h"

namespace controller {

using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using events::SoundEvent;
using lib::LockLib;
using lib::OptionsLib;

MainController::MainController(model::Model& model, ControllerHub& cHub) : _model(model), _cHub(cHub) {}

void MainController::setLockdown(int lockType) {
    _model.setLockDown(lockType);
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_CONTROLS));
}

void MainController::optionsToggle(int optionID) {
    switch (optionID) {
    case OptionsLib::SOUND:
        _model.setSoundOnOff(!_model.soundOnOff());
        break;
    case OptionsLib::MUSIC:
        _model.setMusicOnOff(!_model.musicOnOff());
        _cHub.dispatchEvent(SoundEvent(_model.musicOnOff() ? SoundEvent::START_MUSIC : SoundEvent::FADE_OUT_MUSIC));
        break;
    case OptionsLib::STOCK_POS:
        _model.setStockLeft(!_model.stockLeft());
        _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_STOCK_POS));
        break;
    case OptionsLib::CONFIRM_UNDO:
        _model.setConfirmUndo(!_model.confirmUndo());
        break;
    default:
        // No switch carries another id; saving an unchanged model would only hide the slip.
        return;
    }
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::SAVE_DATA));
}

void MainController::alertGenericOK() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    setLockdown(LockLib::UNLOCKED);
}

void MainController::alertCancelUndo() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _model.setConfirmUndo(true);
    // Cancelling undoes a ticked "Don't Ask Me Again" in the model; without a save the
    // stored value would stay off and the next launch would stop asking.
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::SAVE_DATA));
    setLockdown(LockLib::UNLOCKED);
}

} // namespace controller
