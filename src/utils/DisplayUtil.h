#pragma once

#include <memory>

namespace platform::display {
class DisplayObject;
class TextField;
}

namespace utils {

class DisplayUtil {
public:
    // A multiline text field of the given size; the platform's fields are never selectable
    // and always drawn anti-aliased. Debug builds put their info line on the loading screen
    // in one.
    static std::unique_ptr<platform::display::TextField> getNewTextField(double width = 40, double height = 20);
    // Whether touches can reach the object: it and every parent visible and touchable.
    static bool isReachable(const platform::display::DisplayObject& object);
    // The nearest whole pixel, halves upwards (-0.5 goes to 0), so that positions computed
    // from shares of a size land on the pixel grid and draw sharp.
    static double roundPixel(double v);
    // The same rounding as a whole number, for the positions of boxes and rows.
    static int roundPixelInt(double v);
};

} // namespace utils
