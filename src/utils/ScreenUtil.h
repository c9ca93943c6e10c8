#pragma once

namespace utils {

// Conversions between inches and pixels with the screen density.
class ScreenUtil {
public:
    // Rounded to the nearest whole pixel, halves upwards.
    static int inchesToPixels(double inches, double appDPI);
    // Rounded to `dp` decimals, halves upwards.
    static double pixelsToInches(double pixels, double appDPI, int dp = 2);
};

} // namespace utils
