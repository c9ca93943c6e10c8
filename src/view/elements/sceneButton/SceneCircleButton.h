#pragma once

#include "view/elements/sceneButton/SceneButton.h"

namespace view::elements::sceneButton {

// A circular icon button: no label, an optional icon in the middle, and a texture of its own
// while switched off.
class SceneCircleButton : public SceneButton {
public:
    static constexpr double ICON_OF_WIDTH = 0.6;

    explicit SceneCircleButton(int type = BUTTON_TYPE_NORMAL) : SceneButton(type) {}

    void altButtonSetup(const std::string& upTexture, const std::string& downTexture, const std::string& offTexture,
                        const std::string& name, int x, int y, double width, ClickFunction clickFunc = {},
                        std::any data = {}, bool clearOnClick = true, const std::string& iconTexture = {});
    void switchOn() override;
    void switchOff() override;
    void clearUp() override;

    platform::display::Image* image() const { return _image; }
    const std::string& textureOff() const { return _textureOffName; }

protected:
    void setSizes() override;
    void onTouch(platform::display::TouchEvent& event) override;

private:
    std::string _textureOffName;
    platform::display::Image* _image = nullptr;
    double _imageDefaultY = 0;
};

} // namespace view::elements::sceneButton
