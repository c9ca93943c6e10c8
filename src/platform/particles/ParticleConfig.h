#pragma once

#include "platform/display/BlendMode.h"
#include "platform/geom/Point.h"

#include <stdexcept>
#include <string_view>

namespace platform::particles {

class ParticleConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A colour as fractions from 0 to 1.
struct ParticleColour {
    double red = 1, green = 1, blue = 1, alpha = 1;
};

// Everything an emitter needs to know about its particles, read from a particle file or set
// by the program. Angles are in radians (0 points right, a quarter turn points down the
// screen), times in seconds, sizes and distances in pixels of the emitter's coordinates.
// Every value with a variance is drawn for each particle uniformly within value ± variance.
//
// The file (".pex") is XML. Its root is `particleEmitterConfig`; each setting is one child
// element, named as below (letter case does not matter), holding its number in the attribute
// `value`, a point in `x` and `y`, a colour in `red`, `green`, `blue` and `alpha`. Missing
// settings keep the defaults of this struct; unknown elements are ignored.
//
//   sourcePosition x y, sourcePositionVariance x y   where particles are born
//   speed, speedVariance                             pixels a second at birth
//   angle, angleVariance                             direction at birth, in degrees
//   gravity x y                                      pixels a second squared
//   radialAcceleration, radialAccelVariance          away from the birth point
//   tangentialAcceleration, tangentialAccelVariance  square to that, clockwise
//   particleLifeSpan, particleLifespanVariance       seconds; a particle drawn 0 or less is never born
//   maxParticles                                     how many live at once (0 to 10000)
//   startParticleSize, startParticleSizeVariance     pixels across at birth
//   finishParticleSize, finishParticleSizeVariance   pixels across at death
//   rotationStart, rotationStartVariance             turn at birth, in degrees
//   rotationEnd, rotationEndVariance                 turn at death, in degrees
//   startColor, startColorVariance                   colour at birth
//   finishColor, finishColorVariance                 colour at death
//   duration                                         seconds of emission once started; below 0, without end
//   emitterType                                      0, the only kind: particles fly under gravity
//   blendFuncSource, blendFuncDestination            770 (source alpha) or 1 (one), then 1 (one) for
//                                                    added light or 771 (one minus source alpha) for
//                                                    ordinary see-through drawing
//   texture name                                     ignored: the program hands the emitter its picture
struct ParticleConfig {
    geom::Point sourcePosition;
    geom::Point sourcePositionVariance;
    double speed = 0, speedVariance = 0;
    double angle = 0, angleVariance = 0;
    geom::Point gravity;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    double lifespan = 1, lifespanVariance = 0;
    int maxParticles = 100;
    double startSize = 10, startSizeVariance = 0;
    double endSize = 10, endSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0;
    double rotationEnd = 0, rotationEndVariance = 0;
    ParticleColour startColour, startColourVariance{0, 0, 0, 0};
    ParticleColour endColour, endColourVariance{0, 0, 0, 0};
    // Below 0: emits until stopped.
    double duration = -1;
    display::BlendMode blend = display::BlendMode::NORMAL;

    static constexpr int MAX_PARTICLES_LIMIT = 10000;

    // Reads a particle file's text; raises ParticleConfigError with what is wrong.
    static ParticleConfig parse(std::string_view xml);
};

} // namespace platform::particles
