/*
 * Follows a single touch from begin to end and wraps each step in an event for one target. The
 * target is picked at the begin and remembered with its life token, so later steps need no new hit
 * test. Frame events start here and go down the tree through Sprite's broadcast.
 */
#include "platform/display/Stage.h"

namespace platform::display {

Stage::Stage(int width, int height, std::uint32_t colour) : _width(width), _height(height), _colour(colour) {}

void Stage::setStageSize(int width, int height) {
    _width = width;
    _height = height;
}

DisplayObject* Stage::hitTestStage(double x, double y) {
    DisplayObject* hit = Sprite::hitTest({x, y});
    return hit ? hit : this;
}

geom::Rectangle Stage::getBounds(const DisplayObject* space) const {
    return transformationMatrixTo(space).transformBounds({0, 0, double(_width), double(_height)});
}

void Stage::touchBegan(double x, double y, double timestamp) {
    if (_touching) return;
    _target = visible() && touchable() ? hitTestStage(x, y) : this;
    _targetAlive = _target->lifeToken();
    _touching = true;
    _last = {x, y};
    deliver(TouchPhase::BEGAN, x, y, timestamp);
}

void Stage::touchMoved(double x, double y, double timestamp) {
    if (!_touching) return;
    deliver(TouchPhase::MOVED, x, y, timestamp);
}

// The flag is cleared before delivery, so a listener already sees the touch as over and may begin
// another.
void Stage::touchEnded(double x, double y, double timestamp) {
    if (!_touching) return;
    _touching = false;
    deliver(TouchPhase::ENDED, x, y, timestamp);
}

// `_last` carries the position between steps: a begin at 5, 5 and a move to 8, 5 report 5, 5 as
// the previous point of the move.
void Stage::deliver(TouchPhase phase, double x, double y, double timestamp) {
    Touch touch;
    touch.phase = phase;
    touch.global = {x, y};
    touch.previousGlobal = _last;
    touch.timestamp = timestamp;
    _last = {x, y};
    // A target that went away while the finger was down hands the rest of the touch to the stage.
    DisplayObject* target = _targetAlive.expired() ? this : _target;
    touch.target = target;
    TouchEvent event(touch);
    target->dispatchEvent(event);
}

void Stage::enterFrame() {
    Event event(Event::ENTER_FRAME);
    broadcastEvent(event);
}

} // namespace platform::display
