#pragma once

#include <string>

namespace platform::display {
class DisplayObject;
}
namespace view::sceneScreens::level {
class CardSprite;
}

namespace view::sceneScreens::level::effects {

// The protocol of every animation that paces play on the level screen. An effect is also a
// display object: it builds and starts itself when it enters the stage, never before, and
// reports its end once, from the frame clock, by `reportEnd` on itself. The effects layer
// counts it from the call that adds it to that report.
class ISolEffect {
public:
    virtual ~ISolEffect() = default;

    // Releases what the effect holds and stops everything it has on the frame clock. It may
    // run twice (inside its own end report, when that report closes the gate, and once more
    // by the layer right after); the second run does nothing.
    virtual void clearUp() = 0;
    // Its kind: one of the kind names of `EffectsLayer`.
    virtual std::string effectName() const = 0;
    // The card sprite the effect carries (a flown card, an opening container, a struck card);
    // none for the others. The level screen's follow-ups read it.
    virtual CardSprite* cardSprite() const { return nullptr; }

protected:
    // The end report: a completion event on the effect itself with the stay flag. True keeps
    // the effect drawn and listed until the layer's next clear-all. The layer may clear the
    // effect up inside this call, so it is the last thing the effect does in the call that
    // makes it.
    static void reportEnd(platform::display::DisplayObject& self, bool stay = false);
};

} // namespace view::sceneScreens::level::effects
