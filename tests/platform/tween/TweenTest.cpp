/*
 * Drives the tween clock by hand in fixed time steps and checks what display objects, custom
 * values and a sound channel hold after each step. Nothing moves between calls to `advance`, so
 * expected values follow by arithmetic from the time passed so far. Where a test checks values
 * part way, it uses linear easing or measures the value first. The tests share one clock,
 * `Clock::main()`, so tweens left by one would run in the next if it were not emptied.
 */
#include "platform/tween/Clock.h"

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

#include <cstring>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace platform;
using display::Quad;
using display::Sprite;
using tween::Clock;
using tween::Ease;
using tween::Property;
using tween::Tween;
using tween::TweenVars;

namespace {

constexpr double FRAME = 1.0 / 60;
constexpr double PI = std::numbers::pi;

class TweenTest : public ::testing::Test {
protected:
    // Callbacks capture a test's locals by reference, so a tween left on the shared clock must not
    // be advanced once that test has ended.
    void SetUp() override { Clock::main().clear(); }
    void TearDown() override { Clock::main().clear(); }
    Clock& clock() { return Clock::main(); }
};

} // namespace

TEST_F(TweenTest, MovesFromTheValueItFindsWhenItStarts) {
    Quad q(10, 10);
    q.setX(100);
    // The start value is read when the delay ends, not here: from 0, a quarter of the way to 200
    // is 50, while a start of 100 would give 125.
    clock().to(q, 1.0, {{Property::X, 200}}, {.ease = Ease::linear(), .delay = 0.5});
    q.setX(0); // changed during the delay: the tween starts from here
    clock().advance(0.5);
    EXPECT_DOUBLE_EQ(q.x(), 0);
    clock().advance(0.25);
    EXPECT_DOUBLE_EQ(q.x(), 50);
    // Only 0.75 s is left, so this step overshoots; the value stops at 200 and the finished tween
    // leaves the clock.
    clock().advance(1.0);
    EXPECT_DOUBLE_EQ(q.x(), 200);
    EXPECT_EQ(clock().size(), 0u);
}

TEST_F(TweenTest, NegativeDelayStartsPartWayIn) {
    Quad q(10, 10);
    bool done = false;
    // The tween begins as if 0.5 s had passed, so 0.25 s more puts it at 0.75 of the way, and the
    // next 0.25 s ends it.
    clock().to(q, 1.0, {{Property::Y, 100}}, {.ease = Ease::linear(), .delay = -0.5, .onComplete = [&] { done = true; }});
    clock().advance(0.25);
    EXPECT_DOUBLE_EQ(q.y(), 75);
    clock().advance(0.25);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(q.y(), 100);
}

TEST_F(TweenTest, CompletionNeverRunsInsideTheCallThatStartsIt) {
    Quad q(10, 10);
    int completions = 0;
    // Even with no duration, neither the value nor the callback is applied here; both wait for the
    // next `advance`, so a caller can finish its own setup first.
    clock().to(q, 0.0, {{Property::X, 5}}, {.onComplete = [&] { ++completions; }});
    EXPECT_EQ(completions, 0);
    EXPECT_DOUBLE_EQ(q.x(), 0);
    clock().advance(FRAME);
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(q.x(), 5);
}

TEST_F(TweenTest, CountedBackAndForthRepeatsEndWhereTheyBegan) {
    // A shake: +4 over 0.05 s, there and back, five repeats (0.3 s in all).
    Quad q(10, 10);
    int updates = 0;
    bool done = false;
    // Five repeats after the first pass make six passes, 6 x 0.05 = 0.3 s. An even number of
    // passes ends on the way back, at the start value.
    clock().to(q, 0.05, {{Property::X, 4}},
               {.ease = Ease::linear(), .repeat = 5, .yoyo = true, .onUpdate = [&] { ++updates; },
                .onComplete = [&] { done = true; }});
    clock().advance(0.075); // second pass, on its way back
    EXPECT_NEAR(q.x(), 2, 1e-9);
    // At 0.275 s the sixth pass, from 0.25 to 0.3 s, is half done, so completion must not have run
    // yet.
    clock().advance(0.2);
    EXPECT_FALSE(done);
    clock().advance(0.025);
    EXPECT_TRUE(done);
    EXPECT_NEAR(q.x(), 0, 1e-9);
    // Updates count calls to `advance`, not passes: the 0.2 s step crosses four turning points yet
    // reports once, and the completing step reports too.
    EXPECT_EQ(updates, 3);
}

TEST_F(TweenTest, EndlessRepeatsNeverComplete) {
    Quad q(10, 10);
    bool done = false;
    auto t = clock().to(q, 0.05, {{Property::X, 4}},
                        {.ease = Ease::linear(), .repeat = -1, .yoyo = true, .onComplete = [&] { done = true; }});
    // 600 frames are 10 s, or 200 passes.
    for (int i = 0; i < 600; ++i) clock().advance(FRAME);
    EXPECT_FALSE(done);
    EXPECT_TRUE(clock().isTweening(&q));
    // Killing removes the tween without running its completion callback.
    clock().killTweensOf(&q);
    EXPECT_FALSE(clock().isTweening(&q));
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, RotationTakesTheShorterWayWhenAsked) {
    struct Case {
        double from, to;
        bool shortWay;
        double midway;
    };
    const Case cases[] = {
        {170 * PI / 180, -170 * PI / 180, true, PI},              // through 180, 20 degrees
        {170 * PI / 180, -170 * PI / 180, false, 0},              // the long way, through 0
        {-10 * PI / 180, 30 * PI / 180, true, 10 * PI / 180},     // already the short way
    };
    for (const Case& c : cases) {
        clock().clear();
        Quad q(10, 10);
        q.setRotation(c.from);
        clock().to(q, 1.0, {{Property::ROTATION, c.to}}, {.ease = Ease::linear(), .shortRotation = c.shortWay});
        clock().advance(0.5);
        // Angles a full turn apart look the same, such as 190 and -170 degrees, so sine and cosine
        // are compared instead of the raw angle. Cosine alone could not tell 10 from -10 degrees.
        EXPECT_NEAR(std::cos(q.rotation()), std::cos(c.midway), 1e-9) << c.from << " to " << c.to;
        EXPECT_NEAR(std::sin(q.rotation()), std::sin(c.midway), 1e-9) << c.from << " to " << c.to;
        clock().advance(0.5);
        EXPECT_NEAR(std::cos(q.rotation()), std::cos(c.to), 1e-9);
    }
}

TEST_F(TweenTest, RoundsToWholePixelsAtEveryStep) {
    Quad q(10, 10);
    clock().to(q, 1.0, {{Property::Y, 10}}, {.ease = Ease::linear(), .roundToInt = true});
    // Seven steps reach 0.91 s and stop short of the end, where the value would be whole even
    // without rounding.
    for (int i = 0; i < 7; ++i) {
        clock().advance(0.13);
        EXPECT_DOUBLE_EQ(q.y(), std::round(q.y()));
    }
    EXPECT_DOUBLE_EQ(q.y(), 9); // 0.91 of the way
}

TEST_F(TweenTest, HideOnCompleteAndCustomValues) {
    Quad q(10, 10);
    clock().to(q, 0.2, {{Property::ALPHA, 0}}, {.hideOnComplete = true});
    double seen = -1;
    // A custom value belongs to no display object, so the address of this local serves as its key.
    int key = 0;
    auto t = Tween::create(1.0, Ease::linear());
    t->value(&key, 10, 20, [&](double v) { seen = v; });
    clock().add(t);
    clock().advance(0.1);
    EXPECT_TRUE(q.visible());
    // At 0.5 s the 0.2 s fade is over and has hidden the quad, while the custom value is half way
    // from 10 to 20.
    clock().advance(0.4);
    EXPECT_FALSE(q.visible());
    EXPECT_DOUBLE_EQ(seen, 15);
    clock().advance(0.5);
    EXPECT_DOUBLE_EQ(seen, 20);
}

TEST_F(TweenTest, KillOrCompleteTheTweensOfATarget) {
    Quad a(10, 10), b(10, 10);
    int aDone = 0, bDone = 0;
    clock().to(a, 1.0, {{Property::X, 100}}, {.onComplete = [&] { ++aDone; }});
    clock().to(b, 1.0, {{Property::X, 100}}, {.onComplete = [&] { ++bDone; }});
    clock().advance(0.5);
    // The default easing is in use here, so the value is recorded rather than worked out.
    const double aWhereKilled = a.x();
    clock().killTweensOf(&a);
    // Completing, unlike killing, jumps to the end value and runs the callback at once; the later
    // `advance` must not run it again.
    clock().completeTweensOf(&b);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_DOUBLE_EQ(b.x(), 100);
    clock().advance(1.0);
    EXPECT_DOUBLE_EQ(a.x(), aWhereKilled);
    EXPECT_EQ(bDone, 1);
}

TEST_F(TweenTest, KillChildTweensLeavesTheContainerAndOutsidersAlone) {
    Sprite root;
    auto* panel = root.addChild(std::make_unique<Sprite>());
    auto* inner = panel->addChild(std::make_unique<Sprite>());
    auto* deep = inner->addChild(std::make_unique<Quad>(5, 5));
    auto* outside = root.addChild(std::make_unique<Quad>(5, 5));
    clock().to(*panel, 1.0, {{Property::X, 10}});
    clock().to(*deep, 1.0, {{Property::X, 10}});
    // One tween whose targets include a descendant among other objects.
    auto mixed = Tween::create(1.0);
    // `inner` lies below `panel` and `outside` does not, but they share one tween. Killing it for
    // `inner` therefore stops `outside` too, while the timeline holding it stays alive.
    mixed->animate(*outside, Property::Y, 10).animate(*inner, Property::Y, 10);
    auto timeline = tween::Timeline::create();
    timeline->insert(mixed);
    clock().add(timeline);
    clock().killChildTweensOf(*panel);
    EXPECT_TRUE(clock().isTweening(panel));
    EXPECT_FALSE(clock().isTweening(deep));
    EXPECT_FALSE(clock().isTweening(outside));
    EXPECT_TRUE(mixed->isKilled());
    EXPECT_FALSE(timeline->isKilled());
}

TEST_F(TweenTest, DestroyedTargetsAreLeftAloneAndDropped) {
    auto q = std::make_unique<Quad>(10, 10);
    clock().to(*q, 1.0, {{Property::X, 100}});
    clock().advance(0.1);
    q.reset();
    clock().advance(0.1); // must not touch the freed object
    EXPECT_EQ(clock().size(), 0u);
}

TEST_F(TweenTest, CurvedPathPassesThroughItsPoint) {
    Quad q(10, 10);
    q.setPosition(0, 100);
    auto t = Tween::create(1.0, Ease::linear());
    // The path starts at the quad's current position, (0, 100), so the single point between start
    // and end is reached at half time.
    t->moveThrough(q, {{50, 0}}, {100, 100});
    clock().add(t);
    clock().advance(0.5);
    EXPECT_NEAR(q.x(), 50, 1e-9);
    EXPECT_NEAR(q.y(), 0, 1e-9);
    clock().advance(0.5);
    EXPECT_NEAR(q.x(), 100, 1e-9);
    EXPECT_NEAR(q.y(), 100, 1e-9);
    // Through several points the curve visits each in turn.
    const std::vector<geom::Point> pts = {{0, 0}, {10, 10}, {20, 0}, {30, 10}};
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Four points bound three spans, so point i lies at i / 3 of the path.
        const geom::Point p = tween::pointOnPath(pts, double(i) / 3);
        EXPECT_NEAR(p.x, pts[i].x, 1e-9);
        EXPECT_NEAR(p.y, pts[i].y, 1e-9);
    }
}

TEST_F(TweenTest, DelayedCallsRunOnceAndCanBeCancelled) {
    int runs = 0;
    auto call = clock().delayedCall(0.1, [&] { ++runs; });
    // Each callback adds a different amount, so a wrong total shows which call ran.
    auto cancelled = clock().delayedCall(0.1, [&] { runs += 100; });
    cancelled->kill();
    clock().advance(0.05);
    EXPECT_EQ(runs, 0);
    clock().advance(0.05);
    EXPECT_EQ(runs, 1);
    clock().advance(1);
    EXPECT_EQ(runs, 1);
    // Bound to an object, a call is dropped with it; owned calls go with their owner.
    auto q = std::make_unique<Quad>(1, 1);
    clock().delayedCall(0.1, [&] { runs += 10; }, q->lifeToken());
    int owner = 0;
    clock().delayedCall(0.1, [&] { runs += 1000; }, {}, &owner);
    q.reset();
    clock().killOwnedBy(&owner);
    clock().advance(0.2);
    EXPECT_EQ(runs, 1);
}

TEST_F(TweenTest, VolumeOfASoundChannel) {
    // The dummy audio driver plays silently, so a channel's volume can be followed.
    std::vector<std::uint8_t> wav(44 + 44100 * 2 * 2, 0);
    // WAV numbers are stored low byte first: 44100, which is 0xAC44, becomes 44 AC 00 00.
    auto put32 = [&](std::size_t at, std::uint32_t v) { for (int i = 0; i < 4; ++i) wav[at + i] = (v >> (8 * i)) & 0xFF; };
    auto put16 = [&](std::size_t at, std::uint16_t v) { wav[at] = v & 0xFF; wav[at + 1] = v >> 8; };
    std::memcpy(&wav[0], "RIFF", 4); put32(4, std::uint32_t(wav.size() - 8)); std::memcpy(&wav[8], "WAVEfmt ", 8);
    // Plain PCM, stereo, 16 bits: 4 bytes a frame and 44100 x 4 = 176400 bytes a second, which
    // makes the zeroed data one second of silence.
    put32(16, 16); put16(20, 1); put16(22, 2); put32(24, 44100); put32(28, 44100 * 4); put16(32, 4); put16(34, 16);
    std::memcpy(&wav[36], "data", 4); put32(40, std::uint32_t(wav.size() - 44));
    auto sound = sound::Sound::fromBytes(wav, sound::Sound::Kind::EFFECT);
    auto channel = sound->play(0, 0, 1.0);
    auto fade = Tween::create(0.2, Ease::linear());
    // Only the end volume is given; the fade starts from the channel's own volume of 1, hence 0.5
    // half way.
    fade->volume(channel, 0);
    clock().add(fade);
    clock().advance(0.1);
    EXPECT_NEAR(channel->volume(), 0.5, 1e-9);
    clock().advance(0.1);
    EXPECT_NEAR(channel->volume(), 0.0, 1e-9);
    channel->stop();
}
