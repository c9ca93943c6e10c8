/*
 * Measures and draws one rectangle from its own origin, so its bounds and its picture cover the
 * same area.
 */
#include "platform/display/Quad.h"

#include "platform/display/Painter.h"

namespace platform::display {

// The mask keeps the low 24 bits: 0xFF336699 becomes 0x336699.
Quad::Quad(double width, double height, std::uint32_t colour)
    : _width(width), _height(height), _colour(colour & 0xFFFFFF) {}

geom::Rectangle Quad::getBounds(const DisplayObject* space) const {
    return transformationMatrixTo(space).transformBounds({0, 0, _width, _height});
}

void Quad::render(Painter& painter) const { painter.fillRect({0, 0, _width, _height}, _colour); }

} // namespace platform::display
