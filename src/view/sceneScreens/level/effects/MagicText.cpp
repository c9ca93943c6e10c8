/*
 * Builds a particle trail and a text box, then moves the text through a two-part timeline while a
 * follower ties the trail to it. The end report hangs on the trail's completion and not on the
 * timeline's, so it waits for the particles. The text stays a child after that report and goes at
 * clear-up.
 */
#include "view/sceneScreens/level/effects/MagicText.h"

#include "platform/display/TextField.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Timeline.h"
#include "util/VisualRandom.h"
#include "utils/DisplayUtil.h"
#include "view/sceneScreens/level/effects/EffectParticles.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"

#include <numbers>

namespace view::sceneScreens::level::effects {

using platform::display::Event;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Property;
using platform::tween::Timeline;
using platform::tween::Tween;
using util::VisualRandom;
using utils::DisplayUtil;

namespace {
constexpr double TRAIL_ANGLE = std::numbers::pi / 2; // straight down the screen
// The particle size as a share of the box side: a box 100 wide gives particles of 10.
constexpr double TRAIL_SIZE_OF_BOX = 0.1;
constexpr platform::particles::ParticleColour COLOUR_VARIANCE{0.1, 0.1, 0.1, 1};
constexpr double TRAIL_LIFESPAN = 0.2, TRAIL_LIFESPAN_VARIANCE = 0.3;
constexpr int TRAIL_PARTICLES = 50;
constexpr double TRAIL_SPEED = 10;

// Red, green and blue are drawn separately, with alpha fixed at 1; start calls this twice, so a
// particle's colour shifts between two unrelated colours over its life.
platform::particles::ParticleColour randomColour() {
    return {VisualRandom::uniform(), VisualRandom::uniform(), VisualRandom::uniform(), 1};
}
} // namespace

MagicText::MagicText(int boxWidth, platform::geom::Point start, platform::geom::Point jump,
                     platform::geom::Point target, double duration, std::string contents)
    : _boxWidth(boxWidth), _start(start), _jump(jump), _target(target), _duration(duration),
      _contents(std::move(contents)) {
    setName("MagicText");
    setTouchable(false);
    // The constructor's parameter `start` hides the method of that name, hence the explicit
    // `this->`.
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { this->start(); });
}

MagicText::~MagicText() { clearUp(); }

void MagicText::start() {
    if (_started || _clearedUp) return;
    _started = true;
    const double side = _boxWidth;
    platform::particles::ParticleConfig c = EffectParticles::config(EffectParticles::TRAIL);
    // The start point is the box's top-left corner, but the emitter needs its centre: a box of 100
    // at (40, 60) emits around (90, 110). The variance of half a side then spreads the particles
    // over the whole box.
    c.sourcePosition = {DisplayUtil::roundPixel(_start.x) + side / 2, DisplayUtil::roundPixel(_start.y) + side / 2};
    c.sourcePositionVariance = {side / 2, side / 2};
    c.angle = TRAIL_ANGLE;
    c.angleVariance = 0;
    c.startSize = c.endSize = TRAIL_SIZE_OF_BOX * side;
    c.startColour = randomColour();
    c.endColour = randomColour();
    c.startColourVariance = c.endColourVariance = COLOUR_VARIANCE;
    c.lifespan = TRAIL_LIFESPAN;
    c.lifespanVariance = TRAIL_LIFESPAN_VARIANCE;
    c.maxParticles = TRAIL_PARTICLES;
    c.speed = TRAIL_SPEED;
    // The trail is added before the text, so the text is drawn over its particles.
    _trail = addChild(std::make_unique<platform::particles::ParticleSystem>(c, EffectParticles::picture(),
                                                                            VisualRandom::seedValue()));

    platform::text::TextFormat format;
    format.font = FONT;
    format.size = FONT_OF_BOX * side;
    format.colour = 0xFFFFFF;
    format.hAlign = platform::text::HAlign::CENTER;
    format.vAlign = platform::text::VAlign::CENTER;
    auto text = std::make_unique<platform::display::TextField>(side, side, _contents, format);
    text->setIsHtml(true);
    text->setTouchable(false);
    text->setPosition(DisplayUtil::roundPixel(_start.x), DisplayUtil::roundPixel(_start.y));
    _text = addChild(std::move(text));

    auto flight = Timeline::create();
    // The owner is what lets killOwnedBy in clearUp stop the flight while the text still exists.
    flight->setOwner(this);
    auto jump = std::make_shared<Tween>(JUMP_SHARE * _duration, Ease::quadOut());
    jump->setRoundToInt(true);
    jump->animate(*_text, Property::X, DisplayUtil::roundPixel(_jump.x));
    jump->animate(*_text, Property::Y, DisplayUtil::roundPixel(_jump.y));
    flight->insert(jump, 0);
    auto floatUp = std::make_shared<Tween>((1 - JUMP_SHARE) * _duration, Ease::quadOut());
    floatUp->setRoundToInt(true);
    floatUp->animate(*_text, Property::X, DisplayUtil::roundPixel(_target.x));
    floatUp->animate(*_text, Property::Y, DisplayUtil::roundPixel(_target.y));
    // The float begins exactly where the jump ends, and the two shares add up to the whole
    // duration: for 2 seconds, the jump runs from 0 to 0.4 and the float from 0.4 to 2.
    flight->insert(floatUp, JUMP_SHARE * _duration);
    Clock::main().add(flight);

    // Listening starts before the emitter does, so its completion cannot be missed.
    _trail->addEventListener(Event::COMPLETE, [this](Event&) { reportEnd(*this); });
    _trail->start(_duration);
    _follower = EffectParticles::follow(lifeToken(), _trail, _text, true);
}

void MagicText::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    removeEventListeners();
    Clock::main().killOwnedBy(this);
    if (_follower) _follower->kill();
    _follower.reset();
    if (_trail) {
        // The listeners go before the cancel, so that a completion sent by it could not set off an
        // end report from an effect being cleared.
        _trail->removeEventListeners();
        _trail->cancel();
    }
    removeChildren();
    // Both pointers refer to children just removed; nulling them makes textBox and trail give null
    // from now on.
    _trail = nullptr;
    _text = nullptr;
}

std::string MagicText::effectName() const { return EffectsLayer::MAGIC_TEXT; }

} // namespace view::sceneScreens::level::effects
