#pragma once

#include "view/sceneAlert/AlertBoxRow.h"

namespace view::sceneAlert {

// A dialog row with a centred middle text beside its label and value.
class AlertBoxRowMiddleText : public AlertBoxRow {
public:
    AlertBoxRowMiddleText(controller::ControllerHub& cHub, double width, double height, bool showBg,
                          const std::string& iconTextureName = {});

    void updateMiddleText(const std::string& text);
    const std::string& middleText() const;
    void clearUp() override;

private:
    platform::display::TextField* _middleTextBox = nullptr;
};

} // namespace view::sceneAlert
