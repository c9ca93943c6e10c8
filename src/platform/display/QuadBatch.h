#pragma once

#include "platform/display/DisplayObject.h"

#include <cstdint>
#include <vector>

namespace platform::display {

// Rectangles of plain colour drawn together as one draw call: many small marks (the ticks of
// a scale) cost what one quad does. Touches hit it anywhere within the bounds of its
// rectangles, like a quad's.
class QuadBatch : public DisplayObject {
public:
    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        std::uint32_t colour = 0xFFFFFF;
        double alpha = 1;
    };

    void add(const Rect& rect) { _rects.push_back(rect); }
    void clear() { _rects.clear(); }
    const std::vector<Rect>& rects() const { return _rects; }

    geom::Rectangle getBounds(const DisplayObject* space) const override;
    void render(Painter& painter) const override;

private:
    std::vector<Rect> _rects;
};

} // namespace platform::display
