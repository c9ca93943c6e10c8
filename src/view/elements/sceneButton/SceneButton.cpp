/*
 * Builds a touchable button from a background image and a centred label and keeps the two in
 * proportion. buttonSetup stores the settings, creates both children and ends in setSizes, which
 * works out the background's scale and the label's rest position; onTouch then moves the label
 * relative to that position and swaps the background's texture. _bg and _topText are plain
 * pointers to children the display list owns, so layout, touch and switching skip them while they
 * are null, before set-up and after clearUp.
 */
#include "view/elements/sceneButton/SceneButton.h"

#include "lib/AssetsLib.h"
#include "platform/display/TextField.h"
#include "view/elements/Textures.h"

#include <cmath>

namespace view::elements::sceneButton {

using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::display::TextField;

namespace {
constexpr double LABEL_SHARE = 0.8;
constexpr double LABEL_LEFT_OF_WIDTH = 0.1;
constexpr double LABEL_TOP_OF_HEIGHT = 0.05;
} // namespace

SceneButton::SceneButton(int type) : _type(type) {}

SceneButton::~SceneButton() = default;

std::shared_ptr<platform::textures::Texture> SceneButton::texture(const std::string& name) {
    return Textures::get(lib::AssetsLib::PERMANENT, name);
}

// A name the permanent set lacks leaves the current picture in place, so a missing pressed texture
// costs only the pressed look.
void SceneButton::showBackground(const std::string& textureName) {
    if (!_bg) return;
    if (auto picture = texture(textureName)) _bg->setTexture(std::move(picture));
}

void SceneButton::buttonSetup(const std::string& upTexture, const std::string& downTexture, const std::string& name,
                              int x, int y, const std::string& labelText, double width, const std::string& fontName,
                              int fontSize, std::uint32_t labelColour, ClickFunction clickFunc, std::any data,
                              bool clearOnClick, double textYModifier, double leading) {
    setName(name);
    setPosition(x, y);
    _defaultClickFunc = std::move(clickFunc);
    _data = std::move(data);
    _clearOnClick = clearOnClick;
    _textYModifier = textYModifier;
    _setWidth = width;
    _textureUpName = upTexture;
    _textureDownName = downTexture;

    _bg = addChild(std::make_unique<platform::display::Image>(Textures::getOrBlank(lib::AssetsLib::PERMANENT, upTexture)));
    _touchListener = addTouchListener([this](TouchEvent& e) { onTouch(e); });

    platform::text::TextFormat format;
    // Circle buttons have an empty label without font; the default font then stands in.
    if (!fontName.empty()) format.font = fontName;
    if (fontSize > 0) format.size = fontSize;
    format.colour = labelColour;
    format.leading = leading;
    format.hAlign = platform::text::HAlign::CENTER;
    format.vAlign = platform::text::VAlign::CENTER;
    auto label = std::make_unique<TextField>(1, 1, labelText, format);
    // Touches fall through the label to the background.
    label->setTouchable(false);
    _topText = addChild(std::move(label));
    // Comes last because it measures the background and replaces the label's 1 by 1 box. The call
    // is virtual: a subclass's layout already runs here, before that subclass has added its own
    // pictures.
    setSizes();
}

void SceneButton::setSizes() {
    if (!_bg) return;
    // One scale for both axes keeps the aspect; the texture's width must not be zero. A background
    // of 205 by 90 at y 0 gives a label of 164 by 72 at x floor(20.5) = 20 and, with no modifier,
    // y ceil(4.5) = 5.
    _bg->setScale(_setWidth / _bg->texture()->width());
    const double bw = _bg->width();
    const double bh = _bg->height();
    const double by = _bg->y();
    if (_topText) {
        _topText->setWidth(LABEL_SHARE * bw);
        _topText->setHeight(LABEL_SHARE * bh);
        _topText->setX(std::floor(LABEL_LEFT_OF_WIDTH * bw));
        _textDefaultY = std::ceil(by + LABEL_TOP_OF_HEIGHT * bh + _textYModifier * bh);
        _topText->setY(_textDefaultY);
    }
}

void SceneButton::onTouch(TouchEvent& event) {
    if (!_bg) return;
    if (event.getTouch(*this, TouchPhase::BEGAN)) {
        // Counted from the rest position, not the current y, so repeated presses don't add up:
        // rest 5 and height 90 give ceil(5 + 1.8) = 7.
        if (_topText) _topText->setY(std::ceil(_textDefaultY + PRESS_DEPTH_OF_HEIGHT * _bg->height()));
        showBackground(_textureDownName);
    } else if (event.getTouch(*this, TouchPhase::ENDED)) {
        if (_topText) _topText->setY(_textDefaultY);
        _bg->setY(0);
        showBackground(_textureUpName);
    }
}

void SceneButton::showText(const std::string& text) {
    if (_topText) _topText->setText(text);
}

void SceneButton::switchOn() {
    _switchedOn = true;
    setTouchable(true);
    if (_topText) _topText->setAlpha(1);
}

void SceneButton::switchOff() {
    _switchedOn = false;
    setTouchable(false);
    if (_topText) _topText->setAlpha(SWITCHED_OFF_ALPHA);
}

void SceneButton::clearUp() {
    removeEventListeners();
    removeChildren();
    _bg = nullptr;
    _topText = nullptr;
}

void SceneButton::setTextureUp(const std::string& name) {
    _textureUpName = name;
    showBackground(name);
}

void SceneButton::setWidth(double w) {
    _setWidth = w;
    setSizes();
}

// The width is rounded and setSizes scales again from it, so the final height can differ slightly
// from h: a 100 by 30 texture asked for height 20 gets width 67 and height 20.1.
void SceneButton::setHeight(double h) {
    if (!_bg) return;
    _bg->setScale(h / _bg->texture()->height());
    _setWidth = std::round(_bg->width());
    setSizes();
}

} // namespace view::elements::sceneButton
