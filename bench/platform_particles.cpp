// The particle system at the size of a long streak's card trail: 1,000 live particles. One
// frame's update (birth, motion, death at 60 frames a second), and one frame's drawing of
// them on a 1280 x 800 stage with the software renderer, as on a machine without a GPU.
#include "platform/display/OffscreenCanvas.h"
#include "platform/display/Sprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/textures/Texture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace platform;

namespace {

constexpr int STAGE_WIDTH = 1280;
constexpr int STAGE_HEIGHT = 800;
constexpr int PARTICLES = 1000;
constexpr double FRAME = 1.0 / 60;
// A card of the level screen at this stage width is 0.09 of it.
constexpr double CARD_WIDTH = STAGE_WIDTH * 0.09;

// A soft round glow, like the game's particle picture.
std::shared_ptr<textures::Texture> glow() {
    constexpr int side = 64;
    auto source = textures::TextureSource::blank(side, side);
    SDL_Surface* s = source->surface();
    SDL_LockSurface(s);
    for (int y = 0; y < side; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < side; ++x) {
            const double d = std::hypot(x - side / 2.0 + 0.5, y - side / 2.0 + 0.5) / (side / 2.0);
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = static_cast<Uint8>(255 * std::max(0.0, 1 - d) * std::max(0.0, 1 - d));
        }
    }
    SDL_UnlockSurface(s);
    return textures::Texture::fromSource(source);
}

// The card trail's settings: sizes from half a card to a tenth, colours varied, added light.
particles::ParticleConfig trail() {
    particles::ParticleConfig c;
    c.sourcePosition = {STAGE_WIDTH / 2.0, STAGE_HEIGHT / 2.0};
    c.sourcePositionVariance = {CARD_WIDTH / 2, CARD_WIDTH * 0.7};
    c.angleVariance = 1000;
    c.speed = 5;
    c.startSize = CARD_WIDTH * 0.5;
    c.startSizeVariance = 16;
    c.endSize = CARD_WIDTH * 0.1;
    c.endSizeVariance = 4;
    c.startColour = {0.892, 0.195, 0.376, 1};
    c.endColour = {0.242, 0.884, 0.483, 1};
    c.startColourVariance = c.endColourVariance = {0.1, 0.1, 0.1, 1};
    c.lifespan = 0.2;
    c.lifespanVariance = 0.6;
    c.maxParticles = PARTICLES;
    c.blend = display::BlendMode::ADD;
    return c;
}

// An emitter at its cap, moving across the stage as a flying card does.
void fill(particles::ParticleSystem& emitter) {
    emitter.start(particles::ParticleSystem::FOREVER);
    for (int frame = 0; frame < 600 && (frame < 60 || emitter.numParticles() < PARTICLES); ++frame) {
        emitter.setEmitterX(300 + frame % 60 * 10);
        emitter.advanceTime(FRAME);
    }
}

void BM_ParticleUpdate(benchmark::State& state) {
    auto config = trail();
    // Long lives, so that the count stays at the cap while it is measured.
    config.lifespan = 10;
    config.lifespanVariance = 0;
    particles::ParticleSystem emitter(config, glow(), 1);
    fill(emitter);
    for (auto _ : state) {
        emitter.advanceTime(FRAME);
        benchmark::DoNotOptimize(emitter.numParticles());
    }
    state.counters["particles"] = emitter.numParticles();
}

void BM_ParticleDraw(benchmark::State& state) {
    display::OffscreenCanvas canvas(STAGE_WIDTH, STAGE_HEIGHT);
    display::Sprite root;
    auto* emitter = root.addChild(std::make_unique<particles::ParticleSystem>(trail(), glow(), 1));
    // Born faster than they die, the trail's particles stay at the cap; one frame of them
    // is drawn over and over.
    fill(*emitter);
    canvas.render(root); // the scaled copies of the picture are made once
    for (auto _ : state) benchmark::DoNotOptimize(canvas.render(root));
    state.counters["particles"] = emitter->numParticles();
}

} // namespace

BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ParticleDraw)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
