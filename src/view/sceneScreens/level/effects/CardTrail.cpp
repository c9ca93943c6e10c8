/*
 * Waits to be added to a stage, then takes one of three courses: an end reported from the clock
 * when there is no sprite, a single slide tween, or a particle trail beside a flight timeline.
 * Each course finishes in reportEnd with true as its second argument. The display list owns the
 * children and the members only point at them, so clearUp, which the destructor also runs, stops
 * listeners and clock work before it drops the children and the pointers.
 */
#include "view/sceneScreens/level/effects/CardTrail.h"

#include "kestrin/players/Player.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Clock.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/effects/CardFlight.h"
#include "view/sceneScreens/level/effects/EffectParticles.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"

namespace view::sceneScreens::level::effects {

using platform::display::Event;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Property;

CardTrail::CardTrail(std::unique_ptr<CardSprite> sprite, platform::geom::Point target, double duration,
                     const kestrin::players::Player& participant, bool showTrails)
    : _target(target), _duration(duration), _streak(participant.streak()), _showTrails(showTrails) {
    setName("CardTrail");
    setTouchable(false);
    if (sprite) {
        sprite->setVisible(true);
        _sprite = addChild(std::move(sprite));
    }
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { start(); });
}

CardTrail::~CardTrail() { clearUp(); }

void CardTrail::start() {
    // Being put on a stage a second time, or after clearUp, starts nothing.
    if (_started || _clearedUp) return;
    _started = true;
    if (!_sprite) {
        // Nothing to fly: the flight ends on the next frame, as any other does, from the clock.
        Clock::main().delayedCall(0, [this] { reportEnd(*this, true); }, lifeToken(), this);
        return;
    }
    if (!_showTrails) {
        Clock::main().to(*_sprite, _duration, {{Property::X, _target.x}, {Property::Y, _target.y}},
                         {.ease = Ease::backOut(SLIDE_OVERSHOOT), .owner = this,
                          .onComplete = [this] { reportEnd(*this, true); }});
        return;
    }
    const bool joker = _sprite->card() && _sprite->card()->isJoker();
    auto trail = CardFlight::makeTrail(*_sprite, _streak, joker ? JOKER_START : CARD_START, joker ? JOKER_END : CARD_END);
    _trail = addChildAt(std::move(trail), 0);
    // The end hangs on the trail, not on the flight timeline, which gets no callback here.
    // Listening before start means no completion can be missed.
    _trail->addEventListener(Event::COMPLETE, [this](Event&) { reportEnd(*this, true); });
    _trail->start(_duration);
    auto flight = platform::tween::Timeline::create();
    flight->setOwner(this);
    CardFlight::schedule(*flight, *_sprite, _target, _duration, 1);
    Clock::main().add(flight);
    // The follower keeps references to the two members, not copies of the pointers, so setting
    // them to null in clearUp is enough to make a late frame do nothing.
    _follower = EffectParticles::follow(lifeToken(), _trail, _sprite);
}

void CardTrail::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    removeEventListeners();
    Clock::main().killOwnedBy(this);
    if (_follower) _follower->kill();
    _follower.reset();
    if (_trail) {
        _trail->removeEventListeners();
        _trail->cancel();
        removeChild(_trail);
        _trail = nullptr;
    }
    // After a container's flight its opening holds the sprite and may have released it: the
    // flight looks for it among its own children by address, never through the pointer.
    if (_sprite && getChildIndex(_sprite) >= 0) {
        // Only a sprite still held here has its tweens killed; one that has been taken over keeps
        // those its new holder gave it.
        Clock::main().killTweensOf(_sprite);
        removeChild(_sprite);
    }
    _sprite = nullptr;
}

std::string CardTrail::effectName() const { return EffectsLayer::CARD_TRAIL; }

CardSprite* CardTrail::cardSprite() const { return _sprite && getChildIndex(_sprite) >= 0 ? _sprite : nullptr; }

} // namespace view::sceneScreens::level::effects
