/*
 * Works out a card's curved flight and its matching trail, and hands both to the caller to run.
 * The scheduling step takes the sprite's current position as the start, asks for a bowed midpoint,
 * and inserts the move and three size tweens into the caller's timeline. The trail is built
 * separately from the sprite's position and size, over settings loaded for the trail effect. No
 * state is kept between calls, so the sprite must stand at its starting place before either is
 * called.
 */
#include "view/sceneScreens/level/effects/CardFlight.h"

#include "lib/UIConfig.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "util/VisualRandom.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/effects/EffectParticles.h"

#include <algorithm>

namespace view::sceneScreens::level::effects {

using platform::geom::Point;
using platform::tween::Ease;
using platform::tween::Property;
using platform::tween::Tween;
using util::VisualRandom;

namespace {
// The trail's own settings over those of its particle file.
constexpr double TRAIL_SPREAD_OF_CARD = 0.5;
// Shares of the card's width: on a card 100 wide, particles go from size 50 to 10.
constexpr double TRAIL_START_SIZE = 0.5, TRAIL_END_SIZE = 0.1;
constexpr double TRAIL_ANGLE_VARIANCE = 1000; // radians: every direction
constexpr double TRAIL_LIFESPAN = 0.2, TRAIL_LIFESPAN_VARIANCE = 0.6;
constexpr double TRAIL_SPEED = 5;
constexpr platform::particles::ParticleColour TRAIL_COLOUR_VARIANCE{0.1, 0.1, 0.1, 1};
} // namespace

Point CardFlight::throughPoint(Point from, Point to) {
    const Point middle = (from + to) * 0.5;
    const Point delta = from - to;
    const double distance = delta.length();
    // A card already at its target has no line to bow away from.
    if (distance == 0) return middle;
    // The offset is perpendicular to the flight and |dx| / BOW long, and its y is never positive,
    // so the bow goes up in either direction. From (300, 400) to (0, 0) the midpoint (150, 200)
    // moves by (32, -24) to (182, 176). A vertical flight has dx 0 and stays straight.
    return middle + Point{delta.x * delta.y, -delta.x * delta.x} * (1 / (BOW * distance));
}

void CardFlight::schedule(platform::tween::Timeline& timeline, CardSprite& sprite, Point to, double duration,
                          double endScale) {
    const Point from{sprite.x(), sprite.y()};
    const double distance = (from - to).length();
    // A flight of half the stage width peaks at 1.3; the lower bound of 1 prevents division by
    // zero.
    const double peak = 1 + GROWTH_OF_STAGE * distance / std::max(1, lib::UIConfig::STAGE_WIDTH);

    auto move = std::make_shared<Tween>(MOVE_SHARE * duration, Ease::quadOut());
    move->moveThrough(sprite, {throughPoint(from, to)}, to);
    // The move covers 0.23 to 0.89 of the duration, so the card lands before its size settles.
    timeline.insert(move, MOVE_START * duration);

    // The three size tweens meet at 0.13 and 0.36 of the duration; changing one share must keep
    // them from overlapping, since all drive the same property.
    auto shrink = std::make_shared<Tween>(SHRINK_SHARE * duration, Ease::linear());
    shrink->animate(sprite, Property::SCALE, SHRINK_SCALE);
    timeline.insert(shrink, 0);
    auto grow = std::make_shared<Tween>((GROW_END - SHRINK_SHARE) * duration, Ease::linear());
    grow->animate(sprite, Property::SCALE, peak);
    timeline.insert(grow, SHRINK_SHARE * duration);
    auto settle = std::make_shared<Tween>((1 - GROW_END) * duration, Ease::linear());
    settle->animate(sprite, Property::SCALE, endScale);
    timeline.insert(settle, GROW_END * duration);
}

int CardFlight::trailParticles(int streak) {
    // A streak of 4 gives 200 particles, 36 reaches the cap, and a negative streak counts as 0.
    return std::clamp(TRAIL_PARTICLES + TRAIL_PARTICLES_PER_STREAK * std::max(0, streak), 0, TRAIL_PARTICLES_CAP);
}

std::unique_ptr<platform::particles::ParticleSystem> CardFlight::makeTrail(const CardSprite& sprite, int streak,
                                                                           platform::particles::ParticleColour start,
                                                                           platform::particles::ParticleColour end) {
    platform::particles::ParticleConfig c = EffectParticles::config(EffectParticles::TRAIL);
    const double width = sprite.width(), height = sprite.height();
    c.sourcePosition = {sprite.x(), sprite.y()};
    c.sourcePositionVariance = {TRAIL_SPREAD_OF_CARD * width, TRAIL_SPREAD_OF_CARD * height};
    c.angleVariance = TRAIL_ANGLE_VARIANCE;
    c.startSize = TRAIL_START_SIZE * width;
    c.endSize = TRAIL_END_SIZE * width;
    c.startColour = start;
    c.endColour = end;
    c.startColourVariance = c.endColourVariance = TRAIL_COLOUR_VARIANCE;
    c.lifespan = TRAIL_LIFESPAN;
    c.lifespanVariance = TRAIL_LIFESPAN_VARIANCE;
    c.maxParticles = trailParticles(streak);
    c.speed = TRAIL_SPEED;
    return std::make_unique<platform::particles::ParticleSystem>(c, EffectParticles::picture(),
                                                                 VisualRandom::seedValue());
}

} // namespace view::sceneScreens::level::effects
