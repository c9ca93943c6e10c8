#pragma once

#include "platform/display/Sprite.h"

#include <string>

namespace platform::display {
class Image;
}

namespace view::sceneScreens::level {

// An effect icon in the style of the inventory's item rows: the "icons_" picture of an
// effect's icon base name, at a given width.
class EffectSprite : public platform::display::Sprite {
public:
    // The style of the inventory screen's black rows.
    static constexpr int INV_SCREEN_BLACK = -2000;
    static constexpr const char* ICON_PREFIX = "icons_";

    EffectSprite(const std::string& baseTextureName, int iconWidth, int style = INV_SCREEN_BLACK);
    ~EffectSprite() override;

    int style() const { return _style; }
    platform::display::Image* picture() const { return _picture; }

private:
    int _style;
    platform::display::Image* _picture = nullptr;
};

} // namespace view::sceneScreens::level
