#pragma once

#include "platform/display/Sprite.h"
#include "view/sceneScreens/level/effects/ISolEffect.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform::tween {
class DelayedCall;
}

namespace view::sceneScreens::level::effects {

// The one layer above the cards that hosts the level's running effects. It announces each
// effect's start inside the call that adds it and its end when the effect reports it, clears
// an ended effect at once (or keeps it drawn until the next clear-all when it asks to stay),
// and clears everything at count zero. It lies at the screen's origin, so effects draw in
// stage coordinates.
class EffectsLayer : public platform::display::Sprite {
public:
    // The kinds of effect, as `effectName` gives them.
    static constexpr const char* CARD_TRAIL = "card trail";
    static constexpr const char* COIN_SPIN = "coin spin";
    static constexpr const char* CRATE_OPEN = "crate open";
    static constexpr const char* EMPTY_EFFECT = "empty effect";
    static constexpr const char* FLASH = "flash";
    static constexpr const char* LIGHTNING_STRIKE = "lightning strike";
    static constexpr const char* MAGIC_TEXT = "magic text";
    static constexpr const char* POP = "pop";
    static constexpr const char* TORNADO_SWEEP = "tornado sweep";

    using StartListener = std::function<void()>;
    using EndListener = std::function<void(ISolEffect& effect)>;

    // The new layer is the one layer from now on.
    EffectsLayer();
    ~EffectsLayer() override;

    // The layer of the level screen that is up, or none.
    static EffectsLayer* getEffectsLayer();

    // Adds and starts an effect and announces its start, all before it returns. The layer
    // owns the effect; it must itself be a child of the level screen.
    template <class Effect>
    Effect* addEffects(std::unique_ptr<Effect> effect) {
        static_assert(std::is_base_of_v<ISolEffect, Effect> &&
                          std::is_base_of_v<platform::display::DisplayObject, Effect>,
                      "an effect is a display object and an ISolEffect");
        Effect* raw = effect.get();
        ISolEffect& protocol = *raw;
        add(std::unique_ptr<platform::display::DisplayObject>(std::move(effect)), protocol);
        return raw;
    }

    // Clears every listed effect, running or kept; none of them reports again.
    void clearAll();
    // Ends the layer: its listeners go, everything is cleared, and it is no longer the one
    // layer. Safe to call twice.
    void clearUp();

    // The start report (no data) and the end report (the effect that ended). The level screen
    // sets both when it builds itself and drops them at its clear-up.
    void setListeners(StartListener onStart, EndListener onEnd);
    void removeListeners();

    // The listed effects, running or kept, in the order added.
    std::vector<ISolEffect*> effects() const;
    bool isListed(const ISolEffect& effect) const;

private:
    struct Entry {
        platform::display::DisplayObject* object;
        ISolEffect* effect;
    };

    void add(std::unique_ptr<platform::display::DisplayObject> object, ISolEffect& effect);
    void onEffectEnd(platform::display::DisplayObject& object, ISolEffect& effect, bool stay);
    // Drops its listeners, clears it up and takes it off the layer.
    void release(platform::display::DisplayObject& object, ISolEffect& effect);
    void scheduleFlush();

    std::vector<Entry> _effects;
    StartListener _onStart;
    EndListener _onEnd;
    // Effects taken off are destroyed on the next frame: an effect may be in the middle of its
    // own end report when it is cleared.
    std::vector<std::unique_ptr<platform::display::DisplayObject>> _released;
    std::shared_ptr<platform::tween::DelayedCall> _flush;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::level::effects
