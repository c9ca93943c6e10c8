/*
 * Lays out the label and the switch side by side, as 0.6 and 0.4 of the set width.
 */
#include "view/elements/sceneButton/SceneToggleButton.h"

#include "platform/display/TextField.h"

#include <cmath>

namespace view::elements::sceneButton {

namespace {
constexpr double LABEL_HEIGHT_OF_SWITCH = 0.8;
}

void SceneToggleButton::setSizes() {
    if (!_bg) return;
    const double w = _setWidth;
    _bg->setScale(SWITCH_OF_WIDTH * w / _bg->texture()->width());
    _bg->setX(LABEL_OF_WIDTH * w);
    if (!_topText) return;
    const double labelHeight = LABEL_HEIGHT_OF_SWITCH * _bg->height();
    _topText->setWidth(LABEL_OF_WIDTH * w);
    _topText->setHeight(labelHeight);
    _topText->setX(0);
    // Centres the label on the switch: a switch 50 high at y 0 gets a label 40 high at y 5.
    _textDefaultY = std::ceil(_bg->y() + (_bg->height() - labelHeight) / 2);
    _topText->setY(_textDefaultY);
}

} // namespace view::elements::sceneButton
