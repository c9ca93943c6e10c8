#pragma once

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/textures/Texture.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::display {
class TextField;
}

namespace view::elements::sceneButton {

// A button of the GPU scene: a background in an up and a pressed texture with a label laid
// over it. It shows its pressed look while touched and dims when switched off, and carries
// what its owner needs to act on a tap; it never runs its click function itself.
class SceneButton : public platform::display::Sprite {
public:
    // Called with the button's data value, or with an empty value when the button has none.
    using ClickFunction = std::function<void(const std::any& data)>;

    static constexpr int BUTTON_TYPE_GRID_REWARD = 6;
    static constexpr int BUTTON_TYPE_CHECKBOX = 5;
    static constexpr int BUTTON_TYPE_TOGGLE = 4;
    static constexpr int BUTTON_TYPE_CIRCLE = 3;
    static constexpr int BUTTON_TYPE_MAP = 1;
    static constexpr int BUTTON_TYPE_NORMAL = 0;
    static constexpr int BUTTON_TYPE_ALERT_ORANGE = -1;
    static constexpr int BUTTON_TYPE_ALERT_GREY = -2;
    static constexpr int BUTTON_TYPE_ALERT_INVISIBLE_BG = -4;
    static constexpr int BUTTON_TYPE_ALERT_FACEBOOK = -6;

    static constexpr const char* DEFAULT_FONT = "Heuristica Regular";
    static constexpr int DEFAULT_FONT_SIZE = 20;
    static constexpr std::uint32_t DEFAULT_LABEL_COLOUR = 0xFFFFFF;
    static constexpr double SWITCHED_OFF_ALPHA = 0.3;

    explicit SceneButton(int type = BUTTON_TYPE_NORMAL);
    ~SceneButton() override;

    virtual void buttonSetup(const std::string& upTexture, const std::string& downTexture, const std::string& name,
                             int x, int y, const std::string& labelText, double width,
                             const std::string& fontName = DEFAULT_FONT, int fontSize = DEFAULT_FONT_SIZE,
                             std::uint32_t labelColour = DEFAULT_LABEL_COLOUR, ClickFunction clickFunc = {},
                             std::any data = {}, bool clearOnClick = true, double textYModifier = 0,
                             double leading = 0);
    virtual void showText(const std::string& text);
    virtual void switchOn();
    virtual void switchOff();
    // Removes its children and every listener on it; the owner then removes the button.
    virtual void clearUp();

    int type() const { return _type; }
    bool isSwitchedOn() const { return _switchedOn; }
    const std::string& textureUp() const { return _textureUpName; }
    void setTextureUp(const std::string& name);
    const std::string& textureDown() const { return _textureDownName; }
    void setTextureDown(const std::string& name) { _textureDownName = name; }
    const ClickFunction& defaultClickFunc() const { return _defaultClickFunc; }
    void setDefaultClickFunc(ClickFunction fn) { _defaultClickFunc = std::move(fn); }
    const std::any& data() const { return _data; }
    void setData(std::any data) { _data = std::move(data); }
    bool clearOnClick() const { return _clearOnClick; }
    void setClearOnClick(bool v) { _clearOnClick = v; }
    platform::display::TextField* topText() const { return _topText; }
    platform::display::Image* background() const { return _bg; }
    double textDefaultY() const { return _textDefaultY; }

    // Stores the width asked for and lays the button out again.
    void setWidth(double w) override;
    // Scales the background to this height, aspect kept, and takes its width as the new one.
    void setHeight(double h) override;

protected:
    // How far the label and pictures of every kind of button sink while it is pressed, as a
    // share of the background's height.
    static constexpr double PRESS_DEPTH_OF_HEIGHT = 0.02;

    virtual void setSizes();
    virtual void onTouch(platform::display::TouchEvent& event);
    // The picture of a named texture in the permanent set; none when the set lacks it.
    static std::shared_ptr<platform::textures::Texture> texture(const std::string& name);
    void showBackground(const std::string& textureName);

    int _type;
    platform::display::Image* _bg = nullptr;
    std::string _textureUpName;
    std::string _textureDownName;
    platform::display::TextField* _topText = nullptr;
    double _textDefaultY = 0;
    double _textYModifier = 0;
    double _setWidth = 0;
    ClickFunction _defaultClickFunc;
    std::any _data;
    bool _clearOnClick = true;
    bool _switchedOn = true;
    platform::display::ListenerId _touchListener = 0;
};

} // namespace view::elements::sceneButton
