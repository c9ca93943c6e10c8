/*
 * Small helpers that make text fields, test whether touches reach an object and round positions to
 * whole pixels.
 */
#include "utils/DisplayUtil.h"

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <cmath>

namespace utils {

std::unique_ptr<platform::display::TextField> DisplayUtil::getNewTextField(double width, double height) {
    auto field = std::make_unique<platform::display::TextField>(width, height);
    field->setWordWrap(true);
    return field;
}

bool DisplayUtil::isReachable(const platform::display::DisplayObject& object) {
    // Walks from the object up to the root; one hidden or untouchable ancestor is enough to fail.
    for (const platform::display::DisplayObject* node = &object; node; node = node->parent())
        if (!node->touchable() || !node->visible()) return false;
    return true;
}

double DisplayUtil::roundPixel(double v) {
    // Not floor(v + 0.5): the sum rounds the largest double below a half up to one.
    const double down = std::floor(v);
    // 2.5 leaves 0.5 above 2 and goes to 3; -1.2 leaves 0.8 above -2 and goes to -1.
    return v - down < 0.5 ? down : down + 1;
}

int DisplayUtil::roundPixelInt(double v) {
    return static_cast<int>(roundPixel(v));
}

} // namespace utils
