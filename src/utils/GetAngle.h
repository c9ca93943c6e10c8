#pragma once

namespace utils {

class GetAngle {
public:
    // Degrees to radians in whole-degree steps: a fractional angle is cut toward zero first.
    static double D2R(double deg);
};

} // namespace utils
