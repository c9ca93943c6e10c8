/*
 * Sets an icon scaled to the given height with a text of nearly that height to its right. The
 * pair's width is measured once, after both are in place, so an owner can centre the box by
 * quickWidth.
 */
#include "view/elements/offers/ContentsBox.h"

#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "view/elements/Textures.h"

#include <cmath>

namespace view::elements::offers {

ContentsBox::ContentsBox(int boxHeight, const std::string& texture, const std::string& text) {
    setName("ContentsBox");
    const double b = boxHeight;
    auto* icon = addChild(std::make_unique<platform::display::Image>(Textures::getOrBlank(lib::AssetsLib::PERMANENT, texture)));
    if (icon->texture()->height() > 0) icon->setScale(b / icon->texture()->height());
    icon->setTouchable(false);

    platform::text::TextFormat format;
    format.font = "Heuristica Regular";
    format.size = TEXT_OF_HEIGHT * b;
    format.hAlign = platform::text::HAlign::LEFT;
    format.vAlign = platform::text::VAlign::TOP;
    // The 1 by 1 box is just a start; auto-sizing fits it to the text.
    auto* amount = addChild(std::make_unique<platform::display::TextField>(1, 1, text, format));
    amount->setAutoSize(platform::display::TextField::AutoSize::BOTH_DIRECTIONS);
    // The text starts one box height in, which is the icon's right edge when its picture is
    // square.
    amount->setPosition(b, std::round((b - amount->textBounds().height) / 2));
    amount->setTouchable(false);
    _quickWidth = static_cast<int>(width());
}

} // namespace view::elements::offers
