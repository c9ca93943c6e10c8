#include "utils/DisplayUtil.h"

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace utils {

std::unique_ptr<platform::display::TextField> DisplayUtil::getNewTextField(double width, double height) {
    auto field = std::make_unique<platform::display::TextField>(width, height);
    field->setWordWrap(true);
    return field;
}

bool DisplayUtil::isReachable(const platform::display::DisplayObject& object) {
    for (const platform::display::DisplayObject* node = &object; node; node = node->parent())
        if (!node->touchable() || !node->visible()) return false;
    return true;
}

} // namespace utils
