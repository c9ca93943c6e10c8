/*
 * Shows one effect's icon from the permanent texture set, scaled at construction to the requested
 * width; a texture without width keeps its own scale, and the style value is only stored for
 * callers.
 */
#include "view/sceneScreens/level/EffectSprite.h"

#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "view/elements/Textures.h"

namespace view::sceneScreens::level {

EffectSprite::EffectSprite(const std::string& baseTextureName, int iconWidth, int style) : _style(style) {
    setName("EffectSprite");
    _picture = addChild(std::make_unique<platform::display::Image>(
        elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, ICON_PREFIX + baseTextureName)));
    if (_picture->texture()->width() > 0) _picture->setScale(iconWidth / _picture->texture()->width());
}

EffectSprite::~EffectSprite() = default;

} // namespace view::sceneScreens::level
