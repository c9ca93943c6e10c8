#pragma once

#include "platform/display/Sprite.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform::display {
class Image;
class TextField;
}

namespace view::sceneScreens::inventory {

// One column header of the item list: its label, and while its column sorts the list a
// lighter background and an arrow down (descending) or up (ascending).
class SceneColumnHeader : public platform::display::Sprite {
public:
    static constexpr const char* ARROW_DOWN = "inventory_nav_arrow-down";
    static constexpr const char* ARROW_UP = "inventory_nav_arrow-up";
    static constexpr const char* DEFAULT_FONT = "Heuristica Regular";
    static constexpr int DEFAULT_FONT_SIZE = 20;
    static constexpr std::uint32_t DEFAULT_COLOUR = 0xFFFFFF;

    SceneColumnHeader() = default;
    ~SceneColumnHeader() override;

    // Builds the header, inactive, `width` × `height` at (x, y).
    void setup(const std::string& bgTexture, const std::string& name, double x, double y, const std::string& labelText,
               double width, double height, const std::string& fontFace = DEFAULT_FONT,
               double fontSize = DEFAULT_FONT_SIZE, std::uint32_t colour = DEFAULT_COLOUR,
               std::optional<int> data = std::nullopt);
    // The active look when the list sorts by this header's mode, else the inactive one.
    void setDirection(int sortMode, bool descending);
    void clearUp();

    // The sort mode the header stands for.
    std::optional<int> data() const { return _data; }
    bool isActive() const { return _active; }
    platform::display::Image* background() const { return _bg; }
    platform::display::TextField* label() const { return _label; }
    platform::display::Image* arrow() const { return _arrow; }

private:
    std::optional<int> _data;
    bool _active = false;
    platform::display::Image* _bg = nullptr;
    platform::display::TextField* _label = nullptr;
    platform::display::Image* _arrow = nullptr;
};

} // namespace view::sceneScreens::inventory
