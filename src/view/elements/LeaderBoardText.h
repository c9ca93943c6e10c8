#pragma once

#include "platform/display/TextField.h"
#include "platform/text/TextFormat.h"

#include <memory>
#include <string>

namespace view::elements {

// The leaderboards' white texts (scores and names). Each stands on one line inside its box: a
// text too wide for the box at its set size is drawn smaller instead of breaking over two
// lines, which would spill out of the slot.
class LeaderBoardText {
public:
    static std::unique_ptr<platform::display::TextField> make(double width, double height, double size,
                                                              platform::text::HAlign align);
    // Shows `text` at `size`, or at the largest smaller size at which it fits the box.
    static void show(platform::display::TextField& field, std::string text, double size);
};

} // namespace view::elements
