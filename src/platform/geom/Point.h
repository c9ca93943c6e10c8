/*
 * A pair of doubles serving as position or offset, with exact equality, arithmetic by component
 * and its distance from the origin.
 */
#pragma once

#include <cmath>

namespace platform::geom {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(double k) const { return {x * k, y * k}; }
    double length() const { return std::hypot(x, y); }
};

} // namespace platform::geom
