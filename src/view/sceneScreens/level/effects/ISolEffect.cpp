/*
 * Turns an effect's end into an event dispatched on the effect itself, which is where the effects
 * layer listens.
 */
#include "view/sceneScreens/level/effects/ISolEffect.h"

#include "platform/display/DisplayObject.h"
#include "view/sceneScreens/level/effects/EffectEndEvent.h"

namespace view::sceneScreens::level::effects {

void ISolEffect::reportEnd(platform::display::DisplayObject& self, bool stay) {
    EffectEndEvent event(stay);
    self.dispatchEvent(event);
}

} // namespace view::sceneScreens::level::effects
