/*
 * Builds one triangle list from the stored rectangles, and measures them by uniting their boxes.
 */
#include "platform/display/QuadBatch.h"

#include "platform/display/Painter.h"

namespace platform::display {

// The boxes are united in local coordinates and transformed once, so a turned batch reports the
// bounds of its whole box, which may exceed those of the rectangles.
geom::Rectangle QuadBatch::getBounds(const DisplayObject* space) const {
    geom::Rectangle all;
    for (const Rect& r : _rects) all = all.united({r.x, r.y, r.width, r.height});
    return transformationMatrixTo(space).transformBounds(all);
}

void QuadBatch::render(Painter& painter) const {
    if (_rects.empty()) return;
    std::vector<Painter::Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(_rects.size() * 4);
    indices.reserve(_rects.size() * 6);
    for (const Rect& r : _rects) {
        const float red = float((r.colour >> 16) & 0xFF) / 255, green = float((r.colour >> 8) & 0xFF) / 255,
                    blue = float(r.colour & 0xFF) / 255, alpha = float(r.alpha);
        // Corners go round from the top left, so 0, 1, 2 and 0, 2, 3 share a diagonal. The second
        // rectangle starts at 4 and gets 4, 5, 6, 4, 6, 7.
        const int first = static_cast<int>(vertices.size());
        const float left = float(r.x), top = float(r.y), right = float(r.x + r.width), bottom = float(r.y + r.height);
        vertices.push_back({left, top, red, green, blue, alpha});
        vertices.push_back({right, top, red, green, blue, alpha});
        vertices.push_back({right, bottom, red, green, blue, alpha});
        vertices.push_back({left, bottom, red, green, blue, alpha});
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
    }
    painter.fillTriangles(vertices, indices);
}

} // namespace platform::display
