/*
 * Once on a stage, builds a spinning clip over a particle emitter and hands the clock two tweens
 * of the clip, a jump and a later shrink; the shrink's completion reports the end. A ticker moves
 * the emitter with the clip on each frame. The trail is started without an end of its own, so it
 * runs until clearUp cancels it, whether that is called from outside or by the destructor.
 */
#include "view/sceneScreens/level/effects/CoinSpin.h"

#include "lib/UIConfig.h"
#include "platform/display/MovieClip.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Clock.h"
#include "util/VisualRandom.h"
#include "view/sceneScreens/level/effects/EffectParticles.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"
#include "view/sceneScreens/level/effects/Strip.h"

namespace view::sceneScreens::level::effects {

using platform::display::Event;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Property;
using util::VisualRandom;

namespace {
constexpr double JUMP_OVERSHOOT = 1.70158;
constexpr double TRAIL_SPREAD_OF_STAGE = 0.04;
constexpr double TRAIL_ANGLE_VARIANCE = 1000; // radians: every direction
constexpr platform::particles::ParticleColour GOLD{0.9, 0.9, 0.1, 1};
constexpr platform::particles::ParticleColour GOLD_VARIANCE{0.1, 0.1, 0.1, 1};
constexpr double TRAIL_LIFESPAN = 0.4, TRAIL_LIFESPAN_VARIANCE = 0.2;
constexpr double TRAIL_SPEED = 5;
} // namespace

CoinSpin::CoinSpin(platform::geom::Point start, platform::geom::Point jump, int count)
    : _start(start), _jump(jump), _count(count) {
    setName("CoinSpin");
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { this->start(); });
}

CoinSpin::~CoinSpin() { clearUp(); }

// The wait, the count's share of it and the shrink itself, the same times that start gives its
// second tween: a count of 3 makes 0.6 + 0.09 + 0.1 = 0.79 seconds.
double CoinSpin::duration() const { return SHRINK_AT + SHRINK_STEP * _count + SHRINK_SECONDS; }

void CoinSpin::start() {
    if (_started || _clearedUp) return;
    _started = true;
    const double w = lib::UIConfig::STAGE_WIDTH;
    auto clip = std::make_unique<platform::display::MovieClip>(Strip::frames(STRIP), FPS);
    // A random first frame keeps coins shown together from turning in step.
    clip->setCurrentFrame(VisualRandom::wholeNumber(0, clip->numFrames() - 1));
    clip->alignPivotToCenter();
    clip->setWidth(SIZE_OF_STAGE * w);
    clip->setHeight(SIZE_OF_STAGE * w);
    clip->setPosition(_start.x, _start.y);
    clip->setTouchable(false);

    // The coin trail's sizes of 0.005 and 0.001 of the coin, under half a pixel, draw nothing;
    // these show a glitter of the same proportion.
    platform::particles::ParticleConfig c = EffectParticles::config(EffectParticles::TRAIL);
    // Read after setWidth, so it is 0.08 of the stage width; the particle sizes below then come to
    // 0.02 of the stage width at the start and 0.004 at the end.
    const double coinWidth = clip->width();
    c.sourcePosition = _start;
    c.sourcePositionVariance = {TRAIL_SPREAD_OF_STAGE * w, TRAIL_SPREAD_OF_STAGE * w};
    c.angleVariance = TRAIL_ANGLE_VARIANCE;
    c.startSize = TRAIL_START_SIZE * coinWidth;
    c.endSize = TRAIL_END_SIZE * coinWidth;
    c.startColour = c.endColour = GOLD;
    c.startColourVariance = c.endColourVariance = GOLD_VARIANCE;
    c.lifespan = TRAIL_LIFESPAN;
    c.lifespanVariance = TRAIL_LIFESPAN_VARIANCE;
    c.maxParticles = TRAIL_PARTICLES;
    c.speed = TRAIL_SPEED;
    _trail = addChild(std::make_unique<platform::particles::ParticleSystem>(c, EffectParticles::picture(),
                                                                            VisualRandom::seedValue()));
    _trail->start(platform::particles::ParticleSystem::FOREVER);
    // Added after the trail, so the coin is drawn over its glitter.
    _coin = addChild(std::move(clip));
    _coin->play();

    Clock::main().to(*_coin, JUMP_SECONDS, {{Property::X, _jump.x}, {Property::Y, _jump.y}},
                     {.ease = Ease::backOut(JUMP_OVERSHOOT), .owner = this});
    // The target is a share of the scale that the sizing above left, not an absolute scale. Even
    // with a count of 0 the shrink begins at 0.6 s, after the jump has ended at 0.4 s.
    Clock::main().to(*_coin, SHRINK_SECONDS, {{Property::SCALE, _coin->scale() * SHRINK_TO}},
                     {.ease = Ease::quadOut(), .delay = SHRINK_AT + SHRINK_STEP * _count, .owner = this,
                      .onComplete = [this] { reportEnd(*this); }});
    _follower = EffectParticles::follow(lifeToken(), _trail, _coin);
}

void CoinSpin::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    removeEventListeners();
    Clock::main().killOwnedBy(this);
    if (_follower) _follower->kill();
    _follower.reset();
    // Both calls go through pointers to children, so they come before removeChildren lets those
    // go.
    if (_trail) _trail->cancel();
    if (_coin) _coin->stop();
    removeChildren();
    _trail = nullptr;
    _coin = nullptr;
}

std::string CoinSpin::effectName() const { return EffectsLayer::COIN_SPIN; }

} // namespace view::sceneScreens::level::effects
