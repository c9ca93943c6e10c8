/*
 * Adds a centred icon and a switched-off texture to the basic button. altButtonSetup runs the base
 * set-up with an empty label, then adds the icon and lays everything out again; touch and
 * switching go through the base first and then treat the icon likewise.
 */
#include "view/elements/sceneButton/SceneCircleButton.h"

#include "lib/AssetsLib.h"
#include "view/elements/Textures.h"

namespace view::elements::sceneButton {

using platform::display::TouchEvent;
using platform::display::TouchPhase;

void SceneCircleButton::altButtonSetup(const std::string& upTexture, const std::string& downTexture,
                                       const std::string& offTexture, const std::string& name, int x, int y,
                                       double width, ClickFunction clickFunc, std::any data, bool clearOnClick,
                                       const std::string& iconTexture) {
    // The empty font name and size 0 make buttonSetup keep the text format's defaults.
    buttonSetup(upTexture, downTexture, name, x, y, "", width, "", 0, 0, std::move(clickFunc), std::move(data),
                clearOnClick);
    _textureOffName = offTexture;
    if (!iconTexture.empty()) {
        if (auto icon = texture(iconTexture)) {
            _image = addChild(std::make_unique<platform::display::Image>(std::move(icon)));
            _image->setTouchable(false);
        }
    }
    // The layout inside buttonSetup ran before the icon existed, so it has to run again.
    setSizes();
}

void SceneCircleButton::setSizes() {
    SceneButton::setSizes();
    if (!_image || !_bg) return;
    // Read after the base layout, which has just rescaled the background. At 100 by 100, a 120
    // wide icon texture gets scale 60 / 120 = 0.5 and its centre at (50, 50).
    const double bw = _bg->width();
    const double bh = _bg->height();
    _image->setScale(ICON_OF_WIDTH * bw / _image->texture()->width());
    // Pivot at the icon's centre, the icon at the background's centre.
    _image->setPivotX(_image->texture()->width() / 2);
    _image->setPivotY(_image->texture()->height() / 2);
    _image->setPosition(bw / 2, _bg->y() + bh / 2);
    _imageDefaultY = _image->y();
}

void SceneCircleButton::onTouch(TouchEvent& event) {
    SceneButton::onTouch(event);
    if (!_image || !_bg) return;
    if (event.getTouch(*this, TouchPhase::BEGAN))
        _image->setY(_imageDefaultY + PRESS_DEPTH_OF_HEIGHT * _bg->height());
    else if (event.getTouch(*this, TouchPhase::ENDED))
        _image->setY(_imageDefaultY);
}

void SceneCircleButton::switchOn() {
    SceneButton::switchOn();
    if (_image) _image->setAlpha(1);
    // Uses the current up texture, so a name given through setTextureUp survives switching off and
    // on.
    showBackground(textureUp());
}

void SceneCircleButton::switchOff() {
    SceneButton::switchOff();
    if (_image) _image->setAlpha(SWITCHED_OFF_ALPHA);
    showBackground(_textureOffName);
}

void SceneCircleButton::clearUp() {
    SceneButton::clearUp();
    // The base has just removed the icon with the other children, so the pointer must not outlive
    // it.
    _image = nullptr;
}

} // namespace view::elements::sceneButton
