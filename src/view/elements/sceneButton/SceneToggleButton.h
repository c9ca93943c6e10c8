#pragma once

#include "view/elements/sceneButton/SceneOnOffButton.h"

namespace view::elements::sceneButton {

// An on/off switch of the settings menu: the label at the left, the switch picture at the
// right. Only a touch on the switch counts. Its owner sets `isOn` from the model.
class SceneToggleButton : public SceneOnOffButton {
public:
    static constexpr double SWITCH_OF_WIDTH = 0.4;
    static constexpr double LABEL_OF_WIDTH = 0.6;

    explicit SceneToggleButton(int type = BUTTON_TYPE_TOGGLE) : SceneOnOffButton(type) {}

protected:
    void setSizes() override;
};

} // namespace view::elements::sceneButton
