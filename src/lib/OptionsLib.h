#pragma once

namespace lib {

// The option ids passed to `MainController::optionsToggle`.
class OptionsLib {
public:
    static constexpr int SOUND = 0;        // Model::soundOnOff
    static constexpr int MUSIC = 1;        // Model::musicOnOff
    static constexpr int STOCK_POS = 2;    // Model::stockLeft
    static constexpr int CONFIRM_UNDO = 3; // Model::confirmUndo
};

} // namespace lib
