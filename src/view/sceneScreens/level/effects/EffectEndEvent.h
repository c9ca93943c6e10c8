#pragma once

#include "platform/display/Event.h"

namespace view::sceneScreens::level::effects {

// The completion event an effect sends on itself when it ends, with its stay flag.
class EffectEndEvent : public platform::display::Event {
public:
    explicit EffectEndEvent(bool stay) : Event(COMPLETE), _stay(stay) {}

    // True when the effect stays drawn and listed until the layer's next clear-all.
    bool stay() const { return _stay; }

private:
    bool _stay;
};

} // namespace view::sceneScreens::level::effects
