/*
 * Puts the steps as timed callbacks on one timeline of the main clock, followed by a callback that
 * reports the end. The first arrival on the stage starts it. The destructor calls clearUp() too,
 * which kills what the clock holds for this object.
 */
#include "view/sceneScreens/level/effects/StepWait.h"

#include "platform/tween/Clock.h"
#include "platform/tween/Timeline.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"

#include <algorithm>

namespace view::sceneScreens::level::effects {

using platform::display::Event;
using platform::tween::Clock;

StepWait::StepWait(double minimum, std::vector<Step> steps) : _duration(minimum), _steps(std::move(steps)) {
    setName("StepWait");
    setTouchable(false);
    // With a minimum of 1 and steps at 0.5 and 2, the wait lasts 2 seconds.
    for (const Step& step : _steps) _duration = std::max(_duration, step.at);
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { start(); });
}

StepWait::~StepWait() { clearUp(); }

void StepWait::start() {
    if (_started || _clearedUp) return;
    _started = true;
    auto timeline = platform::tween::Timeline::create();
    timeline->setOwner(this);
    // In time order; a step at the end time still runs before the end, which comes last.
    std::stable_sort(_steps.begin(), _steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    // Each callback holds an index into _steps, so the list must keep its order and size from here
    // on.
    for (std::size_t i = 0; i < _steps.size(); ++i)
        timeline->addCallback(
            [this, i] {
                if (_cancelled || _clearedUp) return;
                // Copied: a step may end the wait's life through the gate.
                const std::function<void()> run = _steps[i].run;
                if (run) run();
            },
            _steps[i].at);
    timeline->addCallback([this] { reportEnd(*this); }, _duration);
    Clock::main().add(timeline);
}

void StepWait::cancelSteps() { _cancelled = true; }

void StepWait::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    removeEventListeners();
    Clock::main().killOwnedBy(this);
}

std::string StepWait::effectName() const { return EffectsLayer::EMPTY_EFFECT; }

} // namespace view::sceneScreens::level::effects
