#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/textures/Texture.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace platform::tween {
class Ticker;
}

namespace platform::particles {

// A particle emitter: a display object that sends out tinted copies of one picture from its
// emitter position and draws all of them as one batch. Particles live in the emitter's own
// coordinates, so moving the emitter position leaves a trail while the object stays put.
//
// It runs on the frame clock (tween::Clock::main()) from `start` until its last particle has
// died, and is off the clock otherwise. Once emission is over and no particle is left it sends
// one "complete" event (display::Event::COMPLETE) for that start: from the clock, never inside
// `start`, `stop` or `clear`. Particles are born at a rate of `maxParticles` over `lifespan`
// a second, and never more than `maxParticles` live at once. Touches pass through it.
class ParticleSystem : public display::DisplayObject {
public:
    static constexpr double FOREVER = -1;

    // `seed` makes the particles the same on every run (tests, pictures); by default each
    // emitter draws its own.
    ParticleSystem(ParticleConfig config, std::shared_ptr<textures::Texture> texture);
    ParticleSystem(ParticleConfig config, std::shared_ptr<textures::Texture> texture, std::uint32_t seed);
    ~ParticleSystem() override;

    // The settings; changes apply to particles born afterwards (the rate and the cap at once).
    const ParticleConfig& config() const { return _config; }
    ParticleConfig& config() { return _config; }
    void setConfig(const ParticleConfig& config) { _config = config; }

    // Where particles are born, in the object's coordinates; the usual thing to set every frame.
    double emitterX() const { return _config.sourcePosition.x; }
    void setEmitterX(double x) { _config.sourcePosition.x = x; }
    double emitterY() const { return _config.sourcePosition.y; }
    void setEmitterY(double y) { _config.sourcePosition.y = y; }

    // Emits for `seconds` (the settings' duration when not given; FOREVER or any value below 0
    // without end). A start while running extends or shortens the emission; the end report
    // is then still sent once.
    void start();
    void start(double seconds);
    // Ends emission now; the live particles run out (or vanish with `clearParticles`), and the
    // end report follows on the clock.
    void stop(bool clearParticles = false);
    // Removes every live particle; emission goes on if it runs.
    void clear();
    // Stops at once with every live particle and leaves the clock, with no end report: for an
    // owner that is done with the emitter. A later start runs and reports as usual.
    void cancel();

    bool isEmitting() const { return _emitting; }
    int numParticles() const { return static_cast<int>(_particles.size()); }
    // Whether it is on the frame clock (running, or with an end report still to send).
    bool isRunning() const { return _ticker != nullptr; }

    // Moves the particles on by `seconds` and sends the end report when due; the clock calls
    // it every frame while running.
    void advanceTime(double seconds);

    geom::Rectangle getBounds(const display::DisplayObject* space) const override;
    display::DisplayObject* hitTest(const geom::Point&) override { return nullptr; }
    void render(display::Painter& painter) const override;

private:
    struct Particle {
        double x, y, startX, startY;
        double velocityX, velocityY;
        double radialAcceleration, tangentialAcceleration;
        double size, sizeDelta;
        double rotation, rotationDelta;
        double colour[4], colourDelta[4];
        double age, life;
    };

    double spread();
    bool bear(Particle& p);
    static void move(Particle& p, double seconds, const geom::Point& gravity);
    void startTicking();
    void stopTicking();

    ParticleConfig _config;
    std::shared_ptr<textures::Texture> _texture;
    std::mt19937 _random;
    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _endless = false;
    double _emissionLeft = 0;
    // Time owed to the next birth (Particles are born between frames, each moved on by the
    // part of the frame it has lived).
    double _birthClock = 0;
    bool _reportDue = false;
    std::shared_ptr<tween::Ticker> _ticker;
    mutable std::vector<display::Painter::BatchSprite> _batch;
};

} // namespace platform::particles
