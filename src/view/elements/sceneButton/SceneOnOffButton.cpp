/*
 * Shows an on/off state through the background texture and, separately, dims that background while
 * the button is switched off.
 */
#include "view/elements/sceneButton/SceneOnOffButton.h"

namespace view::elements::sceneButton {

void SceneOnOffButton::setIsOn(bool on) {
    _isOn = on;
    showBackground(on ? textureUp() : textureDown());
}

void SceneOnOffButton::switchOn() {
    SceneButton::switchOn();
    if (_bg) _bg->setAlpha(1);
}

void SceneOnOffButton::switchOff() {
    SceneButton::switchOff();
    if (_bg) _bg->setAlpha(SWITCHED_OFF_ALPHA);
}

} // namespace view::elements::sceneButton
