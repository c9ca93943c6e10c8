#pragma once

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/particles/ParticleConfig.h"
#include "view/sceneScreens/level/effects/ISolEffect.h"

#include <memory>
#include <string>

namespace kestrin::players {
class Player;
}
namespace platform::particles {
class ParticleSystem;
}
namespace platform::tween {
class Ticker;
}

namespace view::sceneScreens::level::effects {

// The flight of a card sprite to the active pile. With trails it flies along a path bowed
// upward, its size pulsing, in a particle trail sized by the player's streak, and ends when
// the trail's last particle has gone; without, it slides straight there with an overshoot and
// ends with the slide. Either way it stays drawn, the card at its target, until the effects
// layer is cleared. It never takes touches.
class CardTrail : public platform::display::Sprite, public ISolEffect {
public:
    static constexpr double SLIDE_OVERSHOOT = 1.4;
    // The trail's colours: a joker's, any other card's.
    static constexpr platform::particles::ParticleColour JOKER_START{0.969, 0.141, 0.126, 1};
    static constexpr platform::particles::ParticleColour JOKER_END{0.397, 0.721, 0.037, 1};
    static constexpr platform::particles::ParticleColour CARD_START{0.892, 0.195, 0.376, 1};
    static constexpr platform::particles::ParticleColour CARD_END{0.242, 0.884, 0.483, 1};

    // The flight takes the sprite over; the participant's streak sizes the trail.
    CardTrail(std::unique_ptr<CardSprite> sprite, platform::geom::Point target, double duration,
              const kestrin::players::Player& participant, bool showTrails);
    ~CardTrail() override;

    void clearUp() override;
    std::string effectName() const override;
    // The flown sprite while the flight still holds it (a container's opening takes it over).
    CardSprite* cardSprite() const override;

    platform::particles::ParticleSystem* trail() const { return _trail; }

private:
    void start();

    CardSprite* _sprite = nullptr;
    platform::geom::Point _target;
    double _duration;
    int _streak;
    bool _showTrails;
    platform::particles::ParticleSystem* _trail = nullptr;
    std::shared_ptr<platform::tween::Ticker> _follower;
    bool _started = false;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::level::effects
