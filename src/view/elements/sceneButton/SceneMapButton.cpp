/*
 * Lays out a map pin and moves it as a whole when touched. altButtonSetup builds the base button,
 * adds the tick and the badge, runs the layout and lastly calls addKindPictures, where a subclass
 * can add its own pictures to a background that already has its size. setSizes and setDefaultY
 * record the rest position in _defaultY, to which a released touch returns the pin.
 */
#include "view/elements/sceneButton/SceneMapButton.h"

#include "lib/AssetsLib.h"
#include "platform/display/TextField.h"
#include "view/elements/Textures.h"
#include "view/sceneScreens/map/MapButtonData.h"

#include <cmath>
#include <memory>

namespace view::elements::sceneButton {

using platform::display::Image;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using sceneScreens::map::MapButtonData;

void SceneMapButton::altButtonSetup(const std::string& upTexture, const std::string& completedTexture,
                                    const std::string& disabledTexture, const std::string& name, int x, int y,
                                    const std::string& labelText, double width, const std::string& fontName,
                                    int fontSize, std::uint32_t labelColour, ClickFunction clickFunc, std::any data,
                                    bool clearOnClick) {
    buttonSetup(upTexture, upTexture, name, x, y, labelText, width, fontName, fontSize, labelColour,
                std::move(clickFunc), std::move(data), clearOnClick);
    _completedTexture = completedTexture;
    _disabledTexture = disabledTexture;
    _tick = addPicture(TICK_TEXTURE);
    _newBadge = addPicture(NEW_TEXTURE);
    _newBadge->setVisible(false);
    if (_topText) {
        auto format = _topText->format();
        // Top alignment makes the text start at the label's y, which setSizes places near the
        // background's upper edge.
        format.vAlign = platform::text::VAlign::TOP;
        _topText->setFormat(format);
    }
    setSizes();
    addKindPictures();
}

void SceneMapButton::setSizes() {
    SceneButton::setSizes();
    if (!_bg) return;
    const double wb = _bg->width();
    const double hb = _bg->height();
    if (_topText) {
        // Replaces the base's label position: a background 90 high at y 0 puts the label at
        // floor(6.3) = 6 and a tick 13.5 high at y 65.7.
        _textDefaultY = std::ceil(_bg->y() + std::floor(LABEL_TOP_OF_HEIGHT * hb));
        _topText->setY(_textDefaultY);
    }
    if (_tick) {
        fitHeight(*_tick, TICK_HEIGHT_OF_HEIGHT * hb);
        _tick->setPosition(TICK_X_OF_WIDTH * wb, TICK_Y_OF_HEIGHT * hb);
    }
    if (_newBadge) fitWidth(*_newBadge, wb);
    // Takes the present y as the rest position, dropping any fraction, so lay the pin out only
    // while it is not pressed: a y of 120.7 is kept as 120.
    _defaultY = static_cast<int>(y());
}

// Zero before set-up and after clearUp, so a picture fitted to it then would be scaled to nothing.
double SceneMapButton::backgroundWidth() const { return _bg ? _bg->width() : 0; }
double SceneMapButton::backgroundHeight() const { return _bg ? _bg->height() : 0; }

Image* SceneMapButton::addPicture(const std::string& texture) {
    auto* image = addChild(std::make_unique<Image>(Textures::getOrBlank(lib::AssetsLib::PERMANENT, texture)));
    image->setTouchable(false);
    return image;
}

Image* SceneMapButton::addUnderLabel(const std::string& texture) {
    auto image = std::make_unique<Image>(Textures::getOrBlank(lib::AssetsLib::PERMANENT, texture));
    image->setTouchable(false);
    fitWidth(*image, backgroundWidth());
    // Inserting at the label's index pushes the label up one place, so a pin followed by its
    // overlay ends as pin, overlay, label. The tick and the badge were added after the label and
    // stay above it.
    return addChildAt(std::move(image), _topText ? getChildIndex(_topText) : numChildren());
}

void SceneMapButton::addPin(const std::string& texture) { _pin = addUnderLabel(texture); }

void SceneMapButton::addPinOverlay(const std::string& texture) { _pinOverlay = addUnderLabel(texture); }

void SceneMapButton::showTexture(Image& image, const std::string& texture) {
    if (auto picture = Textures::get(lib::AssetsLib::PERMANENT, texture)) image.setTexture(std::move(picture));
}

void SceneMapButton::fitWidth(Image& image, double width) {
    // A texture without width keeps its scale, which avoids a division by zero.
    if (image.texture()->width() > 0) image.setScale(width / image.texture()->width());
}

void SceneMapButton::fitHeight(Image& image, double height) {
    if (image.texture()->height() > 0) image.setScale(height / image.texture()->height());
}

// Leaves out the base handler, so neither label nor texture changes. A pin 100 high sinks by 5,
// and release sets the stored position instead of subtracting the sink.
void SceneMapButton::onTouch(TouchEvent& event) {
    if (event.getTouch(*this, TouchPhase::BEGAN))
        setY(y() + PRESS_SINK_OF_HEIGHT * height());
    else if (event.getTouch(*this, TouchPhase::ENDED))
        setY(_defaultY);
}

void SceneMapButton::switchOn() { SceneButton::switchOn(); }

void SceneMapButton::switchOff() {
    SceneButton::switchOff();
    // Has to follow the base call, which has just dimmed the label.
    if (_topText) _topText->setAlpha(1);
}

void SceneMapButton::clearUp() {
    SceneButton::clearUp();
    _pin = _pinOverlay = _newBadge = _tick = nullptr;
}

// Use this rather than setY to move a pin for good; otherwise the next release would send it back
// to the old position.
void SceneMapButton::setDefaultY(int y) {
    setY(y);
    _defaultY = y;
}

MapButtonData* SceneMapButton::mapData() const {
    // Only a shared pointer to exactly MapButtonData matches; one to a derived type gives null.
    // The result is not owned by the caller, and the button's data keeps the record alive.
    if (const auto* shared = std::any_cast<std::shared_ptr<MapButtonData>>(&data())) return shared->get();
    return nullptr;
}

} // namespace view::elements::sceneButton
