/*
 * Runs a timed pause: entering the stage books one delayed call on the main clock, and when that
 * fires, finish sends the end report.
 */
#include "view/sceneScreens/level/effects/EmptyEffect.h"

#include "platform/tween/Clock.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"

namespace view::sceneScreens::level::effects {

EmptyEffect::EmptyEffect(double duration) : _duration(duration) {
    setName("EmptyEffect");
    setTouchable(false);
    addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) { start(); });
}

EmptyEffect::~EmptyEffect() {
    if (_wait) _wait->kill();
}

void EmptyEffect::start() {
    // An effect put back on the stage gets the event again; the wait is still booked once.
    if (_started) return;
    _started = true;
    _wait = platform::tween::Clock::main().delayedCall(
        _duration,
        [this] { finish(); },
        lifeToken());
}

void EmptyEffect::finish() { reportEnd(*this); }

void EmptyEffect::clearUp() {
    removeEventListeners();
    if (_wait) {
        // Killed before the end, the wait never reaches finish.
        _wait->kill();
        _wait.reset();
    }
}

std::string EmptyEffect::effectName() const { return EffectsLayer::EMPTY_EFFECT; }

} // namespace view::sceneScreens::level::effects
