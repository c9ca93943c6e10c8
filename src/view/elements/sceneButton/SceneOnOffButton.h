#pragma once

#include "view/elements/sceneButton/SceneButton.h"

namespace view::elements::sceneButton {

// A button that shows a state its owner sets from the model: the up texture when on, the
// pressed texture when off. It never flips itself and has no pressed look of its own, and
// switched off it dims its background.
class SceneOnOffButton : public SceneButton {
public:
    void switchOn() override;
    void switchOff() override;

    bool isOn() const { return _isOn; }
    void setIsOn(bool on);

protected:
    explicit SceneOnOffButton(int type) : SceneButton(type) {}

    void onTouch(platform::display::TouchEvent&) override {}

private:
    bool _isOn = true;
};

} // namespace view::elements::sceneButton
