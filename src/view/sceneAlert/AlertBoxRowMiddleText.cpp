/*
 * Gives the base row one more text field, made in the constructor and kept as a plain pointer that
 * clearUp drops; from then on updates do nothing and reads give an empty string.
 */
#include "view/sceneAlert/AlertBoxRowMiddleText.h"

#include "platform/display/TextField.h"

namespace view::sceneAlert {

namespace {
constexpr double MIDDLE_WIDTH_OF_ROW = 0.9;
} // namespace

AlertBoxRowMiddleText::AlertBoxRowMiddleText(controller::ControllerHub& cHub, double width, double height, bool showBg,
                                             const std::string& iconTextureName)
    : AlertBoxRow(cHub, width, height, showBg, iconTextureName) {
    _middleTextBox = addRowText(MIDDLE_WIDTH_OF_ROW * _bgWidth, platform::text::HAlign::CENTER, 0);
}

void AlertBoxRowMiddleText::updateMiddleText(const std::string& text) {
    if (_middleTextBox) _middleTextBox->setText(text);
}

void AlertBoxRowMiddleText::clearUp() {
    // Dropped before the base clears, so no later call reaches the field through it.
    _middleTextBox = nullptr;
    AlertBoxRow::clearUp();
}

const std::string& AlertBoxRowMiddleText::middleText() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return _middleTextBox ? _middleTextBox->text() : none;
}

} // namespace view::sceneAlert
