#pragma once

#include "platform/geom/Point.h"
#include "platform/particles/ParticleConfig.h"

#include <memory>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::tween {
class Timeline;
}

namespace view::sceneScreens::level {
class CardSprite;
}

namespace view::sceneScreens::level::effects {

// The curved flight of a card that the card flight and the crate opening share: the move
// along a path bowed upward, the pulse of the card's size, and the particle trail around it.
// Times are shares of the flight's duration d.
class CardFlight {
public:
    static constexpr double MOVE_START = 0.23, MOVE_SHARE = 0.66;
    static constexpr double SHRINK_SHARE = 0.13, SHRINK_SCALE = 0.7;
    static constexpr double GROW_END = 0.36;
    // The peak scale grows by this much for a flight across the whole stage width.
    static constexpr double GROWTH_OF_STAGE = 0.6;
    // The path bows away from the straight line by |dx| over this.
    static constexpr double BOW = 7.5;
    // The trail: particles for the first card of a run, more for each step of the streak, and
    // never more than the cap.
    static constexpr int TRAIL_PARTICLES = 100, TRAIL_PARTICLES_PER_STREAK = 25, TRAIL_PARTICLES_CAP = 1000;

    // The point the path passes through between the start and the target, off the midpoint on
    // the upper side; the midpoint itself when the two are one point.
    static platform::geom::Point throughPoint(platform::geom::Point from, platform::geom::Point to);
    // Places the move from the sprite's position and the size pulse, ending at `endScale`, on
    // a timeline that starts with the flight.
    static void schedule(platform::tween::Timeline& timeline, CardSprite& sprite, platform::geom::Point to,
                         double duration, double endScale);
    // How many particles a trail may hold for a streak.
    static int trailParticles(int streak);
    // A trail emitter for a card of the sprite's size, in the given colours, not yet started.
    static std::unique_ptr<platform::particles::ParticleSystem> makeTrail(const CardSprite& sprite, int streak,
                                                                          platform::particles::ParticleColour start,
                                                                          platform::particles::ParticleColour end);
};

} // namespace view::sceneScreens::level::effects
