#pragma once

#include "kestrin/effects/Effect.h"
#include "platform/display/Sprite.h"

namespace platform::display {
class Image;
}

namespace view::sceneScreens::level {

// One effect icon of the effects panel: the effect's picture, bright while it can be used or
// is switched on, faint while its item is still packed or it is spent.
class EffectPanelSprite : public platform::display::Sprite {
public:
    static constexpr const char* PLACEHOLDER = "placeholder";
    static constexpr const char* ON_SUFFIX = "-on-btn";
    static constexpr const char* AVAILABILITY_SUFFIX = "-availability-btn";
    static constexpr double FAINT_ALPHA = 0.1;

    explicit EffectPanelSprite(int iconWidth);
    ~EffectPanelSprite() override;

    // Redraws the icon for an effect; none hides it.
    void update(kestrin::effects::EffectPtr effect);
    const kestrin::effects::EffectPtr& effect() const { return _effect; }
    void clearUp();

    platform::display::Image* picture() const { return _picture; }

private:
    int _iconWidth;
    platform::display::Image* _picture = nullptr;
    kestrin::effects::EffectPtr _effect;
};

} // namespace view::sceneScreens::level
