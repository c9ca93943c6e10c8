#pragma once

#include <cstdint>
#include <string>

namespace platform::text {

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };

// How a text field draws its text unless its HTML says otherwise. Sizes are pixels; the
// leading is the extra space below each line.
struct TextFormat {
    std::string font = "Heuristica Regular";
    double size = 12;
    std::uint32_t colour = 0x000000;
    bool bold = false;
    HAlign hAlign = HAlign::LEFT;
    VAlign vAlign = VAlign::TOP;
    double leading = 0;

    bool operator==(const TextFormat&) const = default;
};

} // namespace platform::text
