/*
 * Converts degrees to radians; 90.9 counts as 90 and gives pi / 2.
 */
#include "utils/GetAngle.h"

#include <cmath>
#include <numbers>

namespace utils {

double GetAngle::D2R(double deg) { return std::trunc(deg) * std::numbers::pi / 180.0; }

} // namespace utils
