/*
 * Answers whether the touch an event carries concerns a given object, and turns its stage
 * position, current or previous, into an object's own coordinates.
 */
#include "platform/display/TouchEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform::display {

const Touch* TouchEvent::getTouch(const DisplayObject& object, std::optional<TouchPhase> phase) const {
    if (phase && *phase != _touch.phase) return nullptr;
    // After targetGone() the target is null, and no object matches.
    if (!_touch.target) return nullptr;
    if (_touch.target != &object && !_touch.target->isInside(object)) return nullptr;
    return &_touch;
}

geom::Point TouchEvent::getLocation(const DisplayObject& space) const { return space.globalToLocal(_touch.global); }

geom::Point TouchEvent::getPreviousLocation(const DisplayObject& space) const {
    return space.globalToLocal(_touch.previousGlobal);
}

} // namespace platform::display
