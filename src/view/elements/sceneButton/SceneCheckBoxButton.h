#pragma once

#include "view/elements/sceneButton/SceneOnOffButton.h"

namespace view::elements::sceneButton {

// A check box of a dialog: the box at the left, the label beside it, and a touch on the text
// counts as a touch on the box. Its owner sets `isOn` from the model; the box never flips
// itself.
class SceneCheckBoxButton : public SceneOnOffButton {
public:
    static constexpr double BOX_OF_WIDTH = 0.15;
    static constexpr double LABEL_OF_WIDTH = 0.85;

    explicit SceneCheckBoxButton(int type = BUTTON_TYPE_CHECKBOX) : SceneOnOffButton(type) {}

    void buttonSetup(const std::string& upTexture, const std::string& downTexture, const std::string& name, int x,
                     int y, const std::string& labelText, double width, const std::string& fontName = DEFAULT_FONT,
                     int fontSize = DEFAULT_FONT_SIZE, std::uint32_t labelColour = DEFAULT_LABEL_COLOUR,
                     ClickFunction clickFunc = {}, std::any data = {}, bool clearOnClick = true,
                     double textYModifier = 0, double leading = 0) override;

protected:
    void setSizes() override;
};

} // namespace view::elements::sceneButton
