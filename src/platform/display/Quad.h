#pragma once

#include "platform/display/DisplayObject.h"

#include <cstdint>

namespace platform::display {

// A filled rectangle of one colour (0xRRGGBB). It takes touches even when fully transparent,
// which makes it the usual catcher of taps on empty space.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t colour = 0xFFFFFF);

    std::uint32_t colour() const { return _colour; }
    void setColour(std::uint32_t rgb) { _colour = rgb & 0xFFFFFF; }

    geom::Rectangle getBounds(const DisplayObject* space) const override;
    void render(Painter& painter) const override;

private:
    double _width;
    double _height;
    std::uint32_t _colour;
};

} // namespace platform::display
