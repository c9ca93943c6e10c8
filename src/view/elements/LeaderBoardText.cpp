#include "view/elements/LeaderBoardText.h"

#include <algorithm>
#include <cmath>

namespace view::elements {

namespace {
constexpr const char* FONT = "Heuristica Italic";
constexpr std::uint32_t WHITE = 0xFFFFFF;
// Below this a text is no longer readable; a box too small for it is the owner's fault.
constexpr double MIN_SIZE = 4;

bool fits(const platform::display::TextField& field) {
    const auto bounds = field.textBounds();
    return bounds.width <= field.boxWidth() && bounds.height <= field.boxHeight();
}
} // namespace

std::unique_ptr<platform::display::TextField> LeaderBoardText::make(double width, double height, double size,
                                                                    platform::text::HAlign align) {
    platform::text::TextFormat format;
    format.font = FONT;
    format.size = size;
    format.colour = WHITE;
    format.hAlign = align;
    format.vAlign = platform::text::VAlign::CENTER;
    auto field = std::make_unique<platform::display::TextField>(width, height, std::string(), format);
    field->setWordWrap(false);
    field->setTouchable(false);
    show(*field, "0", size);
    return field;
}

void LeaderBoardText::show(platform::display::TextField& field, std::string text, double size) {
    auto format = field.format();
    format.size = size;
    field.setFormat(format);
    field.setText(std::move(text));
    if (fits(field)) return;
    // One step to the width's share, then down a pixel at a time for the rounding of glyphs.
    const auto bounds = field.textBounds();
    const double share = std::min(bounds.width > 0 ? field.boxWidth() / bounds.width : 1.0,
                                  bounds.height > 0 ? field.boxHeight() / bounds.height : 1.0);
    format.size = std::max(MIN_SIZE, std::floor(size * share));
    field.setFormat(format);
    while (!fits(field) && format.size > MIN_SIZE) {
        format.size = std::max(MIN_SIZE, format.size - 1);
        field.setFormat(format);
    }
}

} // namespace view::elements
