#pragma once

#include "view/elements/sceneButton/SceneButton.h"

#include <string>

namespace view::sceneScreens::map {
class MapButtonData;
}

namespace view::elements::sceneButton {

// The shared base of the map's pins: a button whose background, pictures and badges its
// owner redraws from the game core's state of the country or expedition in its data. A
// touch sinks the whole pin a little instead of the pressed look, and a switched-off pin
// keeps its label opaque: the locked background says it is locked.
class SceneMapButton : public SceneButton {
public:
    static constexpr const char* TICK_TEXTURE = "map-tick";
    static constexpr const char* NEW_TEXTURE = "map-base-new";
    static constexpr double LABEL_TOP_OF_HEIGHT = 0.07;
    static constexpr double TICK_HEIGHT_OF_HEIGHT = 0.15;
    static constexpr double TICK_X_OF_WIDTH = 0.07;
    static constexpr double TICK_Y_OF_HEIGHT = 0.73;
    // How far a touched pin sinks, as a share of its own height.
    static constexpr double PRESS_SINK_OF_HEIGHT = 0.05;

    explicit SceneMapButton(int type = BUTTON_TYPE_MAP) : SceneButton(type) {}

    // The up texture stands for the pressed one too; the other two are the backgrounds of a
    // completed and of a locked pin. The data is a shared `MapButtonData`.
    void altButtonSetup(const std::string& upTexture, const std::string& completedTexture,
                                const std::string& disabledTexture, const std::string& name, int x, int y,
                                const std::string& labelText, double width, const std::string& fontName = DEFAULT_FONT,
                                int fontSize = DEFAULT_FONT_SIZE, std::uint32_t labelColour = DEFAULT_LABEL_COLOUR,
                                ClickFunction clickFunc = {}, std::any data = {}, bool clearOnClick = true);

    void switchOn() override;
    void switchOff() override;
    void clearUp() override;

    // Redraw the background, then the pictures, from the data's map; empty in the base.
    virtual void resetBackground() {}
    virtual void resetGFX() {}
    // Moves the pin to y and makes that its rest position.
    void setDefaultY(int y);
    int defaultY() const { return _defaultY; }

    // The record this pin carries; none when its data holds another value.
    sceneScreens::map::MapButtonData* mapData() const;
    const std::string& completedTexture() const { return _completedTexture; }
    const std::string& disabledTexture() const { return _disabledTexture; }
    platform::display::Image* tick() const { return _tick; }
    platform::display::Image* newBadge() const { return _newBadge; }
    platform::display::Image* pin() const { return _pin; }
    platform::display::Image* pinOverlay() const { return _pinOverlay; }

protected:
    // The kind's own pictures, added at the end of the set-up over the base's.
    virtual void addKindPictures() {}
    // The kind's main picture and the difficulty badge, both just under the label.
    void addPin(const std::string& texture);
    void addPinOverlay(const std::string& texture);
    void setSizes() override;
    void onTouch(platform::display::TouchEvent& event) override;

    // A picture of the permanent set laid on top of the pin, not touchable.
    platform::display::Image* addPicture(const std::string& texture);
    // Shows a texture of the permanent set on a picture; a missing one leaves it as it was.
    static void showTexture(platform::display::Image& image, const std::string& texture);
    static void fitWidth(platform::display::Image& image, double width);
    static void fitHeight(platform::display::Image& image, double height);
    double backgroundWidth() const;
    double backgroundHeight() const;

    platform::display::Image* _pin = nullptr;
    platform::display::Image* _pinOverlay = nullptr;
    platform::display::Image* _newBadge = nullptr;
    platform::display::Image* _tick = nullptr;
    std::string _completedTexture;
    std::string _disabledTexture;
    int _defaultY = 0;

private:
    platform::display::Image* addUnderLabel(const std::string& texture);
};

} // namespace view::elements::sceneButton
