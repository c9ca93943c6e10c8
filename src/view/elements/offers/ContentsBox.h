#pragma once

#include "platform/display/Sprite.h"

#include <string>

namespace view::elements::offers {

// A reward's icon with its amount beside it, as an offer tile shows what it gives.
class ContentsBox : public platform::display::Sprite {
public:
    static constexpr double TEXT_OF_HEIGHT = 0.95;

    ContentsBox(int boxHeight, const std::string& texture, const std::string& text);

    // The width of icon and text together, whole pixels.
    int quickWidth() const { return _quickWidth; }

private:
    int _quickWidth = 0;
};

} // namespace view::elements::offers
