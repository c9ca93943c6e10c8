/*
 * An axis-aligned rectangle held as a corner and a size, with the right and bottom edges worked
 * out when asked for.
 */
#pragma once

#include "platform/geom/Point.h"

#include <algorithm>

namespace platform::geom {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rectangle&) const = default;
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Edges are half-open, so that two touching rectangles never both contain a point.
    bool contains(const Point& p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }

    Rectangle intersection(const Rectangle& o) const {
        const double l = std::max(x, o.x);
        const double t = std::max(y, o.y);
        const double r = std::min(right(), o.right());
        const double b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch do not meet: spans 0..10 and 10..20 give l = r = 10, and so
        // a result of zero size.
        if (r <= l || b <= t) return {l, t, 0, 0};
        return {l, t, r - l, b - t};
    }
    // The smallest rectangle holding both; an empty operand adds nothing.
    Rectangle united(const Rectangle& o) const {
        // Empty here means that both sizes are exactly zero; unlike in isEmpty(), a span of width
        // 0 and height 5 still counts.
        if (width == 0 && height == 0) return o;
        if (o.width == 0 && o.height == 0) return *this;
        const double l = std::min(x, o.x);
        const double t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

} // namespace platform::geom
