/*
 * Draws a column header that shows whether the list is sorted by its column. setup builds the
 * background, label and arrow in the inactive look, and setDirection then compares the list's sort
 * mode with the stored one and switches the look. It must run after setup to have parts to change,
 * and is harmless to them once clearUp has nulled the pointers.
 */
#include "view/sceneScreens/inventory/SceneColumnHeader.h"

#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "view/elements/Textures.h"

#include <cmath>

namespace view::sceneScreens::inventory {

using platform::display::Image;
using platform::display::TextField;

namespace {

constexpr double LABEL_WIDTH_OF_WIDTH = 0.66;
constexpr double LABEL_HEIGHT_OF_HEIGHT = 0.8;
constexpr double LABEL_LEFT_OF_HEIGHT = 0.2;
constexpr double ARROW_OF_HEIGHT = 0.33;

std::shared_ptr<platform::textures::Texture> picture(const std::string& name) {
    return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name);
}

} // namespace

SceneColumnHeader::~SceneColumnHeader() = default;

// Adds a new set of parts on each call without removing an older one, so call it once, or again
// only after clearUp.
void SceneColumnHeader::setup(const std::string& bgTexture, const std::string& name, double x, double y,
                              const std::string& labelText, double width, double height, const std::string& fontFace,
                              double fontSize, std::uint32_t colour, std::optional<int> data) {
    setName(name);
    setPosition(x, y);
    _data = data;

    // Shown only while active, but always there: it takes the header's touches.
    _bg = addChild(std::make_unique<Image>(picture(bgTexture)));
    _bg->setWidth(width);
    _bg->setHeight(height);
    _bg->setAlpha(0);

    platform::text::TextFormat format;
    format.font = fontFace;
    format.size = fontSize;
    format.colour = colour;
    format.hAlign = platform::text::HAlign::LEFT;
    format.vAlign = platform::text::VAlign::CENTER;
    const double labelHeight = LABEL_HEIGHT_OF_HEIGHT * height;
    _label = addChild(std::make_unique<TextField>(LABEL_WIDTH_OF_WIDTH * width, labelHeight, labelText, format));
    _label->setPosition(std::floor(LABEL_LEFT_OF_HEIGHT * height), (height - labelHeight) / 2);
    _label->setTouchable(false);

    _arrow = addChild(std::make_unique<Image>(picture(ARROW_DOWN)));
    const auto& t = *_arrow->texture();
    if (t.height() > 0) _arrow->setScale(ARROW_OF_HEIGHT * height / t.height());
    // One and a half arrow widths from the right leave half a width as margin: a header 200 wide
    // with an arrow of 16 puts it at 176, with 8 free.
    _arrow->setPosition(width - 1.5 * _arrow->width(), (height - _arrow->height()) / 2);
    _arrow->setTouchable(false);
    _arrow->setVisible(false);
}

void SceneColumnHeader::setDirection(int sortMode, bool descending) {
    // A header without a sort mode can never become active, whatever the list sorts by.
    _active = _data && *_data == sortMode;
    if (_bg) _bg->setAlpha(_active ? 1 : 0);
    if (!_arrow) return;
    _arrow->setVisible(_active);
    // An inactive header keeps its old arrow picture, which is hidden and chosen anew on
    // activation.
    if (_active) _arrow->setTexture(picture(descending ? ARROW_DOWN : ARROW_UP));
}

void SceneColumnHeader::clearUp() {
    removeEventListeners();
    removeChildren();
    _bg = nullptr;
    _label = nullptr;
    _arrow = nullptr;
}

} // namespace view::sceneScreens::inventory
