#include "utils/DisplayUtil.h"

#include "platform/display/TextField.h"

namespace utils {

std::unique_ptr<platform::display::TextField> DisplayUtil::getNewTextField(double width, double height) {
    auto field = std::make_unique<platform::display::TextField>(width, height);
    field->setWordWrap(true);
    return field;
}

} // namespace utils
