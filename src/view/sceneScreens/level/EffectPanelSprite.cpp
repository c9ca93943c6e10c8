/*
 * Shows one effect as an icon whose picture and opacity follow the effect's status. The status is
 * read only during update, so a later change needs another call.
 */
#include "view/sceneScreens/level/EffectPanelSprite.h"

#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "view/elements/Textures.h"

namespace view::sceneScreens::level {

using kestrin::effects::Effect;
using platform::display::Image;

namespace {
std::shared_ptr<platform::textures::Texture> texture(const std::string& name) {
    return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name);
}
} // namespace

EffectPanelSprite::EffectPanelSprite(int iconWidth) : _iconWidth(iconWidth) {
    setName("EffectPanelSprite");
    _picture = addChild(std::make_unique<Image>(texture(PLACEHOLDER)));
    // Fits the picture to the icon width, so 80 pixels on a width of 40 give a scale of 0.5; a
    // texture without width is left alone.
    if (_picture->texture()->width() > 0) _picture->setScale(iconWidth / _picture->texture()->width());
}

EffectPanelSprite::~EffectPanelSprite() = default;

void EffectPanelSprite::update(kestrin::effects::EffectPtr effect) {
    // After clearUp there is no picture to draw on, and the call does nothing.
    if (!_picture) return;
    _effect = std::move(effect);
    setVisible(_effect != nullptr);
    if (!_effect) return;
    const int status = _effect->status();
    const std::string base = lib::AssetsLib::getEffectIcon(_effect->getName());
    _picture->setTexture(texture(base + (status == Effect::ACTIVE ? ON_SUFFIX : AVAILABILITY_SUFFIX)));
    // The new texture may differ in width from the last one, so the scale is worked out again.
    if (_picture->texture()->width() > 0) _picture->setScale(_iconWidth / _picture->texture()->width());
    // A switched-on effect shows its lit picture in full; only packed and spent ones fade.
    setAlpha(status == Effect::AVAILABLE || status == Effect::ACTIVE ? 1 : FAINT_ALPHA);
}

void EffectPanelSprite::clearUp() {
    removeChildren();
    _picture = nullptr;
    _effect.reset();
}

} // namespace view::sceneScreens::level
