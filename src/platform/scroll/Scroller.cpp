/*
 * Turns touch positions along one axis into whole-pixel steps for the owner's move function, and
 * keeps stepping after a quick release. Touches go from handleTouch to touchBegan, touchMoved and
 * touchEnded, and both drag and glide move through scrollTo, which records the step the owner
 * really made. The glide feeds on that record, so an owner that returns 0 at an end stops it.
 */
#include "platform/scroll/Scroller.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Clock.h"

#include <cmath>
#include <cstdlib>

namespace platform::scroll {

using display::TouchPhase;

Scroller::Scroller(Axis axis, double threshold, MoveFunction move, GlideTest mayGlide)
    : _axis(axis), _threshold(threshold), _move(std::move(move)), _mayGlide(std::move(mayGlide)) {}

Scroller::~Scroller() { stop(); }

void Scroller::handleTouch(const display::TouchEvent& event, const display::DisplayObject& space) {
    const geom::Point at = event.getLocation(space);
    const double position = _axis == Axis::HORIZONTAL ? at.x : at.y;
    switch (event.phase()) {
    case TouchPhase::BEGAN: touchBegan(position); break;
    case TouchPhase::MOVED: touchMoved(position, event.touch().timestamp); break;
    case TouchPhase::ENDED: touchEnded(event.touch().timestamp); break;
    }
}

void Scroller::touchBegan(double position) {
    _dragging = false;
    _last = static_cast<int>(std::trunc(position));
}

void Scroller::touchMoved(double position, double time) {
    if (_dragging) {
        _lastMoveTime = time;
        scrollTo(position);
        return;
    }
    if (std::abs(position - _last) <= _threshold) return;
    // The threshold's own distance is not applied: the drag starts where the finger is now.
    _last = static_cast<int>(std::trunc(position));
    // Steps of an earlier drag must not count towards this one's glide.
    _lastSteps.fill(0);
    _dragging = true;
    _lastMoveTime = time;
    // _last already holds the whole part of this position, so the first step is 0: begun at 100
    // with a threshold of 10, a move to 111.5 gives trunc(111.5 - 111).
    scrollTo(position);
}

void Scroller::touchEnded(double time) {
    if (!_dragging || time - _lastMoveTime >= RELEASE_WINDOW) return;
    // The largest of the last three steps; on equal sizes the oldest.
    int step = _lastSteps[0];
    for (int s : _lastSteps)
        if (std::abs(s) > std::abs(step)) step = s;
    // Without this, a glide still running would go on beside the new one.
    stop();
    _step = step;
    glideStep();
}

void Scroller::scrollTo(double position) {
    const int step = static_cast<int>(std::trunc(position - _last));
    const int made = _move ? _move(step) : step;
    // Follows the finger even where the owner clamped the step, so dragging back from an end moves
    // the content at once.
    _last = static_cast<int>(std::trunc(position));
    noteStep(made);
}

void Scroller::noteStep(int step) {
    _step = step;
    for (int i = 0; i + 1 < STEPS_KEPT; ++i) _lastSteps[i] = _lastSteps[i + 1];
    _lastSteps[STEPS_KEPT - 1] = step;
}

void Scroller::glideStep() {
    _glide.reset();
    // A last step of 10 gives 9 (9.5 cut), then 8, then 7.
    scrollTo(_last + GLIDE_FACTOR * _step);
    if (std::abs(_step) <= 1 || (_mayGlide && !_mayGlide())) return;
    _glide = tween::Clock::main().delayedCall(GLIDE_INTERVAL, [this] { glideStep(); }, _alive);
}

void Scroller::stop() {
    if (_glide) _glide->kill();
    _glide.reset();
}

} // namespace platform::scroll
