/*
 * Lays a white quad over the stage as it enters, fades it to nothing on the main clock and reports
 * its end when the fade completes. Clear-up can come from the layer or from the destructor, so a
 * flag lets the first call do the work.
 */
#include "view/sceneScreens/level/effects/Flash.h"

#include "lib/UIConfig.h"
#include "platform/display/Quad.h"
#include "platform/tween/Clock.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"

namespace view::sceneScreens::level::effects {

using platform::display::Event;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Property;

Flash::Flash() {
    setName("Flash");
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { start(); });
}

Flash::~Flash() { clearUp(); }

void Flash::start() {
    if (_started || _clearedUp) return;
    _started = true;
    // It takes touches, so that nothing below it can be tapped while it shows.
    _white = addChild(std::make_unique<platform::display::Quad>(lib::UIConfig::STAGE_WIDTH, lib::UIConfig::STAGE_HEIGHT,
                                                                0xFFFFFF));
    // The tween names this effect as its owner, which is how clearUp finds and stops it before the
    // quad it fades is taken away.
    Clock::main().to(*_white, DURATION, {{Property::ALPHA, 0}},
                     {.ease = Ease::linear(), .owner = this, .onComplete = [this] { reportEnd(*this); }});
}

void Flash::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    removeEventListeners();
    Clock::main().killOwnedBy(this);
    removeChildren();
    _white = nullptr;
}

std::string Flash::effectName() const { return EffectsLayer::FLASH; }

} // namespace view::sceneScreens::level::effects
