#pragma once

#include "view/elements/sceneButton/SceneButton.h"

namespace view::elements::sceneButton {

// An on/off switch of the settings menu: the label at the left, the switch picture at the
// right. Only a touch on the switch counts. Its owner sets `isOn` from the model.
class SceneToggleButton : public SceneButton {
public:
    static constexpr double SWITCH_OF_WIDTH = 0.4;
    static constexpr double LABEL_OF_WIDTH = 0.6;

    explicit SceneToggleButton(int type = BUTTON_TYPE_TOGGLE) : SceneButton(type) {}

    void switchOn() override;
    void switchOff() override;

    bool isOn() const { return _isOn; }
    void setIsOn(bool on);

protected:
    void setSizes() override;
    void onTouch(platform::display::TouchEvent&) override {}

private:
    bool _isOn = true;
};

} // namespace view::elements::sceneButton
