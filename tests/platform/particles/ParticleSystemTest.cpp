/*
 * Runs ParticleSystem on the shared main Clock in fixed steps of a sixtieth of a second, so the
 * tests take no real waiting. Most configs come from steady, whose exact lifespan makes the number
 * of living particles and the time of the end report predictable. The fixture counts COMPLETE
 * events, which must come from a clock step and never from inside start, stop or clear. The last
 * test draws the particles and inspects the pixels.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/display/Event.h"
#include "platform/display/OffscreenCanvas.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Clock.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using particles::ParticleConfig;
using particles::ParticleSystem;
using tween::Clock;

namespace {

constexpr double FRAME = 1.0 / 60;

std::shared_ptr<textures::Texture> whitePicture(int side = 8) {
    auto source = textures::TextureSource::blank(side, side);
    // All bits set is opaque white, so a particle's own colour is what shows when it is drawn.
    SDL_FillRect(source->surface(), nullptr, 0xFFFFFFFF);
    return textures::Texture::fromSource(source);
}

// Particles that live exactly `life` seconds and do not move.
ParticleConfig steady(int maxParticles, double life) {
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.lifespan = life;
    c.lifespanVariance = 0;
    // A size of 4 puts the edges 2 from the centre, which is where the 2s in the bounds checks
    // come from.
    c.startSize = c.endSize = 4;
    return c;
}

// Clock::main() is shared by the whole process, so it is emptied before and after each test to
// keep one test's emitters from being advanced in another.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::main().clear(); }
    void TearDown() override { Clock::main().clear(); }

    // Advances the clock frame by frame for `seconds`.
    void run(double seconds) {
        // The slack absorbs rounding in the summed steps: run(0.5) is meant to be 30 frames, and a
        // sum just under 0.5 would otherwise add a 31st.
        for (double t = 0; t < seconds - 1e-9; t += FRAME) Clock::main().advance(FRAME);
    }
    // Counts the emitter's end reports, with the clock time of the first.
    void listen(ParticleSystem& emitter) {
        // The listener holds a pointer to the fixture, which outlives the emitters because they
        // are local to the test bodies.
        emitter.addEventListener(display::Event::COMPLETE, [this](display::Event&) {
            if (++reports == 1) reportedAt = Clock::main().elapsed();
        });
    }
    int reports = 0;
    double reportedAt = -1;
};

} // namespace

TEST_F(ParticleSystemTest, BirthsFollowTheRateAndNeverPassTheCap) {
    ParticleSystem emitter(steady(50, 1.0), whitePicture(), 1);
    emitter.start(ParticleSystem::FOREVER);
    run(0.5);
    // 50 over a second of life: 50 a second.
    EXPECT_NEAR(emitter.numParticles(), 25, 2);
    int most = 0;
    // Three seconds, checked after each frame, so that even a brief overshoot of the cap is seen.
    for (int i = 0; i < 180; ++i) {
        Clock::main().advance(FRAME);
        most = std::max(most, emitter.numParticles());
    }
    EXPECT_EQ(most, 50);
    EXPECT_TRUE(emitter.isEmitting());
    // The cap can be lowered while it runs: births wait until the count is below it.
    emitter.config().maxParticles = 10;
    // Longer than the one-second life, so everything born under the old cap of 50 has died by the
    // check.
    run(1.1);
    EXPECT_LE(emitter.numParticles(), 10);
    run(1.0);
    EXPECT_GE(emitter.numParticles(), 9);
}

TEST_F(ParticleSystemTest, ParticlesDieWithinTheirLifespanAndItsVariance) {
    ParticleConfig c = steady(200, 0.2);
    c.lifespanVariance = 0.6; // lives from nothing (never born) to 0.8 s
    ParticleSystem emitter(c, whitePicture(), 7);
    listen(emitter);
    emitter.start(0.6);
    run(0.6);
    EXPECT_FALSE(emitter.isEmitting());
    EXPECT_GT(emitter.numParticles(), 0);
    // The last birth is at 0.6 s and the longest life is 0.2 + 0.6 = 0.8 s; two more frames allow
    // for deaths being noticed on a clock step.
    run(0.8 + 2 * FRAME);
    EXPECT_EQ(emitter.numParticles(), 0);
    EXPECT_EQ(reports, 1);
    EXPECT_LE(reportedAt, 0.6 + 0.8 + 2 * FRAME);
}

TEST_F(ParticleSystemTest, ReportsItsEndOnceFromTheClockHoweverItEnds) {
    // Each reportBy is the time left until the last particle can be gone, plus two frames.
    // Stopping leaves living particles up to their 0.3 s, while clearing leaves only the frames in
    // which the clock notices.
    const struct {
        const char* name;
        std::function<void(ParticleSystem&)> end;
        double reportBy; // seconds after the end call
    } cases[] = {
        {"emission runs out", [](ParticleSystem&) {}, 0.5 + 0.3 + 2 * FRAME},
        {"stopped early, particles run out", [](ParticleSystem& e) { e.stop(); }, 0.3 + 2 * FRAME},
        {"stopped early and cleared", [](ParticleSystem& e) { e.stop(true); }, 2 * FRAME},
        {"cleared, then stopped", [](ParticleSystem& e) { e.clear(); e.stop(); }, 2 * FRAME},
        {"stopped twice", [](ParticleSystem& e) { e.stop(); e.stop(true); }, 2 * FRAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each case has to empty the clock and reset the
        // count itself.
        Clock::main().clear();
        reports = 0;
        ParticleSystem emitter(steady(40, 0.3), whitePicture(), 3);
        listen(emitter);
        emitter.start(0.5);
        EXPECT_EQ(reports, 0) << "never inside start";
        run(0.1);
        ASSERT_GT(emitter.numParticles(), 0);
        const double endCalled = Clock::main().elapsed();
        c.end(emitter);
        EXPECT_EQ(reports, 0) << "never inside stop or clear";
        // Far past each case's limit, so a second report would also be counted.
        run(2.0);
        EXPECT_EQ(reports, 1);
        EXPECT_LE(reportedAt - endCalled, c.reportBy);
        EXPECT_FALSE(emitter.isRunning());
        EXPECT_EQ(Clock::main().size(), 0u) << "off the clock once it has reported";
    }
}

TEST_F(ParticleSystemTest, EachStartIsReportedOnceAndAnIdleEmitterNever) {
    ParticleSystem idle(steady(10, 0.2), whitePicture(), 1);
    listen(idle);
    run(1.0);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(Clock::main().size(), 0u);

    idle.start(0.1);
    // The two starts share one report, whereas the start further down, made after the emitter has
    // ended, earns its own.
    idle.start(0.2); // a second start while running stretches the same emission
    run(1.0);
    EXPECT_EQ(reports, 1);
    idle.start(0.1);
    run(1.0);
    EXPECT_EQ(reports, 2);
}

TEST_F(ParticleSystemTest, ACancelledEmitterStopsAtOnceWithoutAReport) {
    ParticleSystem emitter(steady(20, 0.5), whitePicture(), 1);
    listen(emitter);
    emitter.start(1.0);
    run(0.2);
    ASSERT_GT(emitter.numParticles(), 0);
    emitter.cancel();
    EXPECT_EQ(emitter.numParticles(), 0);
    EXPECT_FALSE(emitter.isRunning());
    run(2.0);
    EXPECT_EQ(reports, 0);
    emitter.start(0.1);
    run(1.0);
    EXPECT_EQ(reports, 1) << "a later start reports as usual";
}

TEST_F(ParticleSystemTest, AnEndlessEmitterEndsOnlyWhenStopped) {
    ParticleSystem emitter(steady(20, 0.2), whitePicture(), 1);
    listen(emitter);
    emitter.start();
    // Twenty-five lifetimes of 0.2 s, enough for the emitter to end if it wrongly did so when its
    // first particles died.
    run(5.0);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(emitter.isEmitting());
    emitter.stop();
    run(0.3);
    EXPECT_EQ(reports, 1);
}

TEST_F(ParticleSystemTest, AListenerMayDestroyTheEmitterAndADestroyedEmitterLeavesTheClock) {
    display::Sprite root;
    auto* emitter = root.addChild(std::make_unique<ParticleSystem>(steady(10, 0.1), whitePicture(), 1));
    // The emitter is destroyed while its own report is being delivered, so it must not touch its
    // members after dispatching, and the raw pointer here is dead from then on.
    emitter->addEventListener(display::Event::COMPLETE, [&](display::Event&) { root.removeChild(emitter); });
    emitter->start(0.1);
    run(0.5);
    EXPECT_EQ(root.numChildren(), 0);

    auto running = std::make_unique<ParticleSystem>(steady(10, 0.1), whitePicture(), 1);
    running->start();
    run(0.1);
    // Destroyed in the middle of its emission; the next steps would advance a dead object if it
    // had not taken itself off the clock.
    running.reset();
    run(0.1);
    EXPECT_EQ(Clock::main().size(), 0u);
}

TEST_F(ParticleSystemTest, AMovingEmitterLeavesATrailInItsOwnCoordinates) {
    ParticleSystem emitter(steady(200, 0.5), whitePicture(), 1);
    emitter.setPosition(100, 0); // the object itself stays put; the particles are in its coordinates
    emitter.start();
    // The source moves 10 a frame, from 0 to 290, and the 30 frames last as long as one particle
    // lives, so the trail should still span nearly the whole way.
    for (int frame = 0; frame < 30; ++frame) {
        emitter.setEmitterX(frame * 10);
        emitter.setEmitterY(50);
        Clock::main().advance(FRAME);
    }
    const geom::Rectangle bounds = emitter.bounds();
    // The bounds include the object's position of 100. The tolerance of 12 covers about one
    // frame's step at either end, where a particle may be just born or just dead.
    EXPECT_NEAR(bounds.x, 100 + 0 - 2, 12);
    EXPECT_NEAR(bounds.right(), 100 + 290 + 2, 12);
    EXPECT_NEAR(bounds.y, 48, 1);
}

TEST_F(ParticleSystemTest, SpeedAngleAndGravityMoveTheParticles) {
    // With a cap of 1 and a life of 10 s there is a single particle, so the emitter's bounds are
    // that particle's bounds.
    ParticleConfig c = steady(1, 10.0);
    c.speed = 60;
    c.angle = std::numbers::pi / 2; // straight down the screen
    ParticleSystem falling(c, whitePicture(), 1);
    falling.start();
    run(1.0);
    ASSERT_EQ(falling.numParticles(), 1);
    // Adding 2 turns the top edge into the centre. At 60 a second one frame is a distance of 1, so
    // the tolerance allows two frames of delay in the birth.
    EXPECT_NEAR(falling.bounds().y + 2, 60, 2);
    EXPECT_NEAR(falling.bounds().x + 2, 0, 0.01);

    c.speed = 0;
    c.gravity = {0, -20};
    ParticleSystem rising(c, whitePicture(), 1);
    rising.start();
    run(1.0);
    EXPECT_NEAR(rising.bounds().y + 2, -10, 1); // half of 20 × 1²
}

TEST_F(ParticleSystemTest, DrawsEveryParticleAsOneBatchInItsColours) {
    ParticleConfig c = steady(300, 1.0);
    // Around the emitter at (50, 30) centres lie from 10 to 90 across and 10 to 50 down; with the
    // half size of 2 nothing reaches pixel (2, 2).
    c.sourcePositionVariance = {40, 20};
    c.startColour = c.endColour = {1, 0, 0, 1};
    c.blend = display::BlendMode::ADD;
    display::Sprite root;
    auto* emitter = root.addChild(std::make_unique<ParticleSystem>(c, whitePicture(), 5));
    emitter->setPosition(50, 30);
    emitter->start();
    run(1.0);
    ASSERT_GT(emitter->numParticles(), 250);
    display::OffscreenCanvas canvas(100, 60);
    EXPECT_EQ(canvas.render(root), 1);
    int red = 0, other = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            // Empty pixels are skipped; the mask then picks out the green and blue bytes, which
            // must stay 0 however many red particles add up on one spot.
            const std::uint32_t p = canvas.pixel(x, y);
            if (p == 0) continue;
            ((p & 0x00FFFF) == 0 ? red : other)++;
        }
    // 300 particles of 4 by 4 cover at most 4800 pixels, and overlaps take away a good part of
    // that, hence the lower bound.
    EXPECT_GT(red, 2000);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(canvas.pixel(2, 2), 0u) << "nothing beyond the position variance";
}
