/*
 * Turns the basic button into a box with its label at the right, both sized from the width asked
 * for. The base set-up creates the children and calls the setSizes defined here, which replaces
 * the base layout entirely, so textYModifier has no effect.
 */
#include "view/elements/sceneButton/SceneCheckBoxButton.h"

#include "platform/display/TextField.h"

#include <cmath>

namespace view::elements::sceneButton {

namespace {
constexpr double LABEL_HEIGHT_OF_BOX = 0.8;
}

void SceneCheckBoxButton::buttonSetup(const std::string& upTexture, const std::string& downTexture,
                                      const std::string& name, int x, int y, const std::string& labelText,
                                      double width, const std::string& fontName, int fontSize,
                                      std::uint32_t labelColour, ClickFunction clickFunc, std::any data,
                                      bool clearOnClick, double textYModifier, double leading) {
    SceneButton::buttonSetup(upTexture, downTexture, name, x, y, labelText, width, fontName, fontSize, labelColour,
                             std::move(clickFunc), std::move(data), clearOnClick, textYModifier, leading);
    // A touch on the text is a touch on the box.
    if (_topText) _topText->setTouchable(true);
}

void SceneCheckBoxButton::setSizes() {
    if (!_bg) return;
    const double w = _setWidth;
    // Width 410 with a square texture gives a box of 61.5, and a label 348.5 wide and 49.2 high at
    // x 61 and y ceil(6.15) = 7, centred on the box.
    _bg->setScale(BOX_OF_WIDTH * w / _bg->texture()->width());
    if (!_topText) return;
    const double labelHeight = LABEL_HEIGHT_OF_BOX * _bg->height();
    _topText->setWidth(LABEL_OF_WIDTH * w);
    _topText->setHeight(labelHeight);
    auto format = _topText->format();
    format.hAlign = platform::text::HAlign::LEFT;
    _topText->setFormat(format);
    _topText->setX(std::floor(BOX_OF_WIDTH * w));
    _textDefaultY = std::ceil(_bg->y() + (_bg->height() - labelHeight) / 2);
    _topText->setY(_textDefaultY);
}

} // namespace view::elements::sceneButton
