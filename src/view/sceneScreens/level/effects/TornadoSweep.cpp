/*
 * Makes its clip when it first reaches the stage and gives it to a single tween, which moves and
 * grows it and reports the end on completion. This sprite owns the tween, so clearUp() can stop
 * it, also when called from the destructor.
 */
#include "view/sceneScreens/level/effects/TornadoSweep.h"

#include "lib/UIConfig.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Clock.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"
#include "view/sceneScreens/level/effects/Strip.h"

namespace view::sceneScreens::level::effects {

using platform::display::Event;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Property;

TornadoSweep::TornadoSweep() {
    setName("TornadoSweep");
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { start(); });
}

TornadoSweep::~TornadoSweep() { clearUp(); }

void TornadoSweep::start() {
    if (_started || _clearedUp) return;
    _started = true;
    _clip = addChild(std::make_unique<platform::display::MovieClip>(Strip::frames(STRIP), FPS));
    // With the pivot in the middle, the clip grows around its centre, and the positions below are
    // those of the centre.
    _clip->alignPivotToCenter();
    _clip->setPosition(0, 0);
    _clip->setTouchable(false);
    // Drawn up to fifteen times its size: blended, not in blocks.
    _clip->setSmoothing(true);
    _clip->play();
    // On a stage 1000 wide and 600 high, the centre travels from 0, 0 to 500, 450.
    Clock::main().to(*_clip, DURATION,
                     {{Property::X, END_X_OF_STAGE * lib::UIConfig::STAGE_WIDTH},
                      {Property::Y, END_Y_OF_STAGE * lib::UIConfig::STAGE_HEIGHT},
                      {Property::SCALE, END_SCALE}},
                     {.ease = Ease::quadOut(), .owner = this, .onComplete = [this] { reportEnd(*this); }});
}

void TornadoSweep::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    removeEventListeners();
    Clock::main().killOwnedBy(this);
    // The clip is null if the sweep never started.
    if (_clip) {
        _clip->removeEventListeners();
        _clip->stop();
    }
    removeChildren();
    _clip = nullptr;
}

std::string TornadoSweep::effectName() const { return EffectsLayer::TORNADO_SWEEP; }

} // namespace view::sceneScreens::level::effects
