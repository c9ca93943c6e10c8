/*
 * Makes a one-off burst that is itself the emitter: the target's place and size are turned into a
 * particle configuration before the base class is built, and entering the stage starts the
 * emission. It makes no reportEnd call; the emitter's completion event serves instead, so no stay
 * flag reaches the layer.
 */
#include "view/sceneScreens/level/effects/Pop.h"

#include "util/VisualRandom.h"
#include "view/sceneScreens/level/effects/EffectParticles.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"

namespace view::sceneScreens::level::effects {

using platform::display::Event;
using util::VisualRandom;

namespace {

// Half the size to either side of the centre covers the target: one of 80 by 120 gets a variance
// of 40 by 60, with particles going from 40 to 8 across.
constexpr double SPREAD_OF_TARGET = 0.5;
constexpr double START_SIZE = 0.5, END_SIZE = 0.1;
constexpr platform::particles::ParticleColour COLOUR_VARIANCE{0.1, 0.1, 0.1, 1};
constexpr double NORMAL_LIFESPAN = 0.3, QUICK_LIFESPAN = 0.1, LIFESPAN_VARIANCE = 0.3;
constexpr double NORMAL_SPEED = 300, QUICK_SPEED = 100;
constexpr double NORMAL_EMISSION = 0.1, QUICK_EMISSION = 0.033;

// A free function, because it runs while the base class is still waiting to be constructed and no
// member of Pop may be used yet.
platform::particles::ParticleConfig settings(const platform::display::DisplayObject& target, bool quick,
                                             std::optional<platform::geom::Point> position) {
    platform::particles::ParticleConfig c = EffectParticles::config(EffectParticles::BURST);
    // Without a given position the target's own x and y are used, and these are relative to its
    // parent.
    const platform::geom::Point at = position.value_or(platform::geom::Point{target.x(), target.y()});
    const double width = target.width(), height = target.height();
    c.sourcePosition = at;
    c.sourcePositionVariance = {SPREAD_OF_TARGET * width, SPREAD_OF_TARGET * height};
    c.startSize = START_SIZE * width;
    c.endSize = END_SIZE * width;
    c.startColour = Pop::START_COLOUR;
    c.endColour = Pop::END_COLOUR;
    c.startColourVariance = c.endColourVariance = COLOUR_VARIANCE;
    c.lifespan = quick ? QUICK_LIFESPAN : NORMAL_LIFESPAN;
    c.lifespanVariance = LIFESPAN_VARIANCE;
    c.speed = quick ? QUICK_SPEED : NORMAL_SPEED;
    c.duration = quick ? QUICK_EMISSION : NORMAL_EMISSION;
    return c;
}

} // namespace

// The kind is compared twice, since `_quick` is set after the base class has taken its settings.
Pop::Pop(const platform::display::DisplayObject& target, int durationKind, std::optional<platform::geom::Point> position)
    : ParticleSystem(settings(target, durationKind != NORMAL_DURATION, position), EffectParticles::picture(),
                     VisualRandom::seedValue()),
      _quick(durationKind != NORMAL_DURATION) {
    setName("Pop");
    // The emitter's own completion, once its last particle has gone, is the end report.
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { begin(); });
}

Pop::~Pop() { clearUp(); }

double Pop::emissionTime() const { return _quick ? QUICK_EMISSION : NORMAL_EMISSION; }

void Pop::begin() {
    if (_started || _clearedUp) return;
    _started = true;
    // This is the emitter's own start, given the same time that settings put in the configuration.
    start(emissionTime());
}

void Pop::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    // With the listeners gone first, cancelling cannot be heard as an end report.
    removeEventListeners();
    cancel();
}

std::string Pop::effectName() const { return EffectsLayer::POP; }

} // namespace view::sceneScreens::level::effects
