/*
 * Simulates and draws a pool of particles, driven by a ticker on the main clock. `start` sets the
 * emission state and joins the clock; each tick runs `advanceTime`, which moves the live particles
 * and drops the dead, then adds the births that the elapsed time owes, then counts the emission
 * down. `stop` and `clear` only change state, so it is a later tick that finds nothing left,
 * leaves the clock and sends the end event. `render` and `getBounds` read the same particle list,
 * whose order changes as dead entries are replaced.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/display/Event.h"
#include "platform/tween/Clock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::particles {

namespace {

// A size below this draws nothing and would only cost a copy.
constexpr double MIN_SIZE = 0.1;

// Variance can push a channel out of range (red 1 with variance 0.5 reaches 1.5), so it is clamped
// here, at drawing, while the particle keeps its unclamped value for the fade.
float fraction(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }

} // namespace

ParticleSystem::ParticleSystem(ParticleConfig config, std::shared_ptr<textures::Texture> texture)
    : ParticleSystem(std::move(config), std::move(texture), std::random_device{}()) {}

ParticleSystem::ParticleSystem(ParticleConfig config, std::shared_ptr<textures::Texture> texture, std::uint32_t seed)
    : _config(std::move(config)), _texture(std::move(texture)), _random(seed) {
    if (!_texture) throw std::invalid_argument("Particle system without a picture");
    display::Painter::notePicture(*_texture);
    setTouchable(false);
}

ParticleSystem::~ParticleSystem() { stopTicking(); }

void ParticleSystem::start() { start(_config.duration); }

void ParticleSystem::start(double seconds) {
    _emitting = true;
    _endless = seconds < 0;
    _emissionLeft = _endless ? 0 : seconds;
    _reportDue = true;
    startTicking();
}

// Leaves the ticker alone, so that the next tick can still send the end report.
void ParticleSystem::stop(bool clearParticles) {
    _emitting = false;
    _birthClock = 0;
    if (clearParticles) clear();
}

void ParticleSystem::clear() { _particles.clear(); }

void ParticleSystem::cancel() {
    stop(true);
    _reportDue = false;
    stopTicking();
}

void ParticleSystem::startTicking() {
    // A start while running keeps its ticker; a second one would move the particles twice a frame.
    if (_ticker && !_ticker->isKilled()) return;
    _ticker = tween::Clock::main().addTicker(lifeToken(), [this](double seconds) { advanceTime(seconds); });
}

void ParticleSystem::stopTicking() {
    if (_ticker) _ticker->kill();
    _ticker.reset();
}

double ParticleSystem::spread() { return std::uniform_real_distribution<double>(-1.0, 1.0)(_random); }

// Each `spread` call takes the next random number, so changing the number or order of the draws
// changes the picture a given seed produces.
bool ParticleSystem::bear(Particle& p) {
    const ParticleConfig& c = _config;
    p.life = c.lifespan + c.lifespanVariance * spread();
    // Written as a negation so that NaN is refused too; the rates below divide by `life`. A
    // lifespan of 1 with variance 2 and a draw of -0.75 gives -0.5: not born.
    if (!(p.life > 0)) return false;
    p.age = 0;
    // The centre of the source, not the scattered birth position, is what the radial and
    // tangential pulls refer to.
    p.startX = c.sourcePosition.x;
    p.startY = c.sourcePosition.y;
    p.x = p.startX + c.sourcePositionVariance.x * spread();
    p.y = p.startY + c.sourcePositionVariance.y * spread();
    const double angle = c.angle + c.angleVariance * spread();
    const double speed = c.speed + c.speedVariance * spread();
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);
    p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * spread();
    p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * spread();
    const double startSize = std::max(MIN_SIZE, c.startSize + c.startSizeVariance * spread());
    const double endSize = std::max(MIN_SIZE, c.endSize + c.endSizeVariance * spread());
    p.size = startSize;
    // Change per second: from 10 to 30 pixels over a life of 2 s is 10 a second. Rotation and
    // colour work the same way.
    p.sizeDelta = (endSize - startSize) / p.life;
    const double startRotation = c.rotationStart + c.rotationStartVariance * spread();
    const double endRotation = c.rotationEnd + c.rotationEndVariance * spread();
    p.rotation = startRotation;
    p.rotationDelta = (endRotation - startRotation) / p.life;
    const double start[4] = {c.startColour.red + c.startColourVariance.red * spread(),
                             c.startColour.green + c.startColourVariance.green * spread(),
                             c.startColour.blue + c.startColourVariance.blue * spread(),
                             c.startColour.alpha + c.startColourVariance.alpha * spread()};
    const double end[4] = {c.endColour.red + c.endColourVariance.red * spread(),
                           c.endColour.green + c.endColourVariance.green * spread(),
                           c.endColour.blue + c.endColourVariance.blue * spread(),
                           c.endColour.alpha + c.endColourVariance.alpha * spread()};
    for (int i = 0; i < 4; ++i) {
        p.colour[i] = start[i];
        p.colourDelta[i] = (end[i] - start[i]) / p.life;
    }
    return true;
}

void ParticleSystem::move(Particle& p, double seconds, const geom::Point& gravity) {
    // Capped at the life left, so size, turn and colour do not run past their end values: at age
    // 0.75 of 1, a 0.5 s frame moves it by 0.25 s.
    const double t = std::min(seconds, p.life - p.age);
    if (t <= 0) return;
    p.age += t;
    const double dx = p.x - p.startX, dy = p.y - p.startY;
    // The floor avoids dividing by zero for a particle exactly on the source; its direction is
    // then (0, 0) and only gravity acts.
    const double distance = std::max(0.01, std::hypot(dx, dy));
    const double radialX = dx / distance, radialY = dy / distance;
    // The tangential direction is the radial one turned a quarter: (1, 0), to the right, becomes
    // (0, 1), down the screen.
    const double ax = gravity.x + radialX * p.radialAcceleration - radialY * p.tangentialAcceleration;
    const double ay = gravity.y + radialY * p.radialAcceleration + radialX * p.tangentialAcceleration;
    p.velocityX += t * ax;
    p.velocityY += t * ay;
    p.x += p.velocityX * t;
    p.y += p.velocityY * t;
    p.size += p.sizeDelta * t;
    p.rotation += p.rotationDelta * t;
    for (int i = 0; i < 4; ++i) p.colour[i] += p.colourDelta[i] * t;
}

void ParticleSystem::advanceTime(double seconds) {
    if (seconds > 0) {
        for (std::size_t i = 0; i < _particles.size();) {
            Particle& p = _particles[i];
            move(p, seconds, _config.gravity);
            if (p.age >= p.life) {
                // The last particle fills the gap, and `i` stays put because that particle has not
                // been moved yet this frame.
                p = _particles.back();
                _particles.pop_back();
            } else {
                ++i;
            }
        }
        const int cap = std::clamp(_config.maxParticles, 0, ParticleConfig::MAX_PARTICLES_LIMIT);
        if (_emitting && cap > 0 && _config.lifespan > 0) {
            // With a lifespan of 2 s and a cap of 100 this is 0.02 s. A 0.05 s frame from a clock
            // of 0 bears particles aged 0.05, 0.03 and 0.01 s and leaves -0.01, the wait carried
            // into the next frame.
            const double interval = _config.lifespan / cap;
            _birthClock += seconds;
            while (_birthClock > 0 && static_cast<int>(_particles.size()) < cap) {
                Particle p;
                // It was born `_birthClock` ago, within this frame.
                if (bear(p)) {
                    move(p, _birthClock, _config.gravity);
                    if (p.age < p.life) _particles.push_back(p);
                }
                // Paid even when no particle was added, or the loop would not end while births
                // fail.
                _birthClock -= interval;
            }
            // A full emitter owes no births: the next ones come as particles die.
            if (_birthClock > 0) _birthClock = 0;
        }
        // Counted down after the births, so a start with 0 seconds still emits during one frame.
        if (_emitting && !_endless) {
            _emissionLeft -= seconds;
            if (_emissionLeft <= 0) stop();
        }
    }
    if (_emitting || !_particles.empty()) return;
    // Off the clock and with the flag cleared before the event goes out, so that a listener
    // calling `start` gets a fresh ticker and a report of its own.
    stopTicking();
    if (_reportDue) {
        _reportDue = false;
        // A listener may destroy the emitter: nothing of it is touched after this.
        display::Event done(display::Event::COMPLETE);
        dispatchEvent(done);
    }
}

geom::Rectangle ParticleSystem::getBounds(const display::DisplayObject* space) const {
    if (_particles.empty()) return transformationMatrixTo(space).transformBounds({emitterX(), emitterY(), 0, 0});
    // Starts from a particle rather than from 0, which would stretch the box to the origin.
    double left = _particles.front().x, top = _particles.front().y, right = left, bottom = top;
    for (const Particle& p : _particles) {
        const double half = std::max(0.0, p.size) / 2;
        left = std::min(left, p.x - half);
        top = std::min(top, p.y - half);
        right = std::max(right, p.x + half);
        bottom = std::max(bottom, p.y + half);
    }
    return transformationMatrixTo(space).transformBounds({left, top, right - left, bottom - top});
}

void ParticleSystem::render(display::Painter& painter) const {
    if (_particles.empty()) return;
    // Clearing keeps the vector's capacity, so later frames rarely allocate.
    _batch.clear();
    _batch.reserve(_particles.size());
    for (const Particle& p : _particles) {
        if (p.size <= 0) continue;
        const auto size = static_cast<float>(p.size);
        _batch.push_back({static_cast<float>(p.x), static_cast<float>(p.y), size, size, static_cast<float>(p.rotation),
                          fraction(p.colour[0]), fraction(p.colour[1]), fraction(p.colour[2]), fraction(p.colour[3])});
    }
    painter.drawSprites(*_texture, _batch, _config.blend);
}

} // namespace platform::particles
