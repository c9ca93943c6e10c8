#pragma once

namespace model {
class Model;
}

namespace controller {

class ControllerHub;

// Turns taps into game-core calls and hub events, and owns the screen phase and the input
// lock. This holds the lock setter and the option and generic dialog answers; the start-up
// chain, screen switching and play handlers join it in their own files.
class MainController {
public:
    MainController(model::Model& model, ControllerHub& cHub);

    // Stores the lock level and tells every view to re-read it.
    void setLockdown(int lockType);

    // A settings switch or the undo dialog's "Don't Ask Me Again" box.
    void optionsToggle(int optionID);
    // Every "OK", "Close" or "Cancel" that only closes its dialog.
    void alertGenericOK();
    // "Cancel" of the undo confirmation.
    void alertCancelUndo();

private:
    model::Model& _model;
    ControllerHub& _cHub;
};

} // namespace controller
