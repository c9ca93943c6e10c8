/*
 * Turns inches into pixels and back by adding one half before flooring, so -2.5 pixels becomes -2,
 * not -3.
 */
#include "utils/ScreenUtil.h"

#include <cmath>

namespace utils {

int ScreenUtil::inchesToPixels(double inches, double appDPI) {
    return static_cast<int>(std::floor(appDPI * inches + 0.5));
}

double ScreenUtil::pixelsToInches(double pixels, double appDPI, int dp) {
    const double scale = std::pow(10.0, dp);
    return std::floor(pixels / appDPI * scale + 0.5) / scale;
}

} // namespace utils
