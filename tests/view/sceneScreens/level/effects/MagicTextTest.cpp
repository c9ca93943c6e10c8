/*
 * Launches floating texts on a plain container, steps the fixture's clock and checks where the
 * text box stands, how its trail is configured and what is left after a clear-up. Each mark comes
 * from launch, which also counts its COMPLETE events in completions, so a test can both wait for
 * the end and see that it comes once.
 */
#include "view/sceneScreens/level/effects/MagicText.h"

#include "platform/display/TextField.h"
#include "platform/particles/ParticleSystem.h"
#include "view/sceneScreens/level/effects/EffectFixture.h"

namespace {

using platform::geom::Point;
using view::sceneScreens::level::effects::MagicText;

constexpr double FRAME = viewtest::FRAME;

class MagicTextTest : public viewtest::EffectFixture {
protected:
    // The owner: a plain container, as a dialog row is.
    MagicText* launch(Point start, Point jump, Point target, double duration = 5) {
        auto* mark = owner->addChild(std::make_unique<MagicText>(100, start, jump, target, duration,
                                                                 "<font color='#4a1111'>Level Up!</font>"));
        mark->addEventListener(platform::display::Event::COMPLETE, [this](platform::display::Event&) { ++completions; });
        return mark;
    }
    void SetUp() override {
        EffectFixture::SetUp();
        owner = stage->addChild(std::make_unique<platform::display::Sprite>());
    }
    platform::display::Sprite* owner = nullptr;
    int completions = 0;
};

} // namespace

TEST_F(MagicTextTest, JumpsThenFloatsToItsTargetOnWholePixelsAndStaysAfterItsEnd) {
    MagicText* mark = launch({10.5, 200.4}, {10.2, 120.5}, {40.7, -30.5}, 5);
    auto* text = mark->textBox();
    // The start is rounded to the nearest pixel: 10.5 gives 11 and 200.4 gives 200.
    EXPECT_EQ(text->x(), 11);
    EXPECT_EQ(text->y(), 200);
    EXPECT_EQ(text->width(), 100);
    EXPECT_NEAR(text->format().size, 20, 1e-9);
    advance(1.0);
    EXPECT_EQ(text->x(), 10);
    EXPECT_EQ(text->y(), 121);
    int steps = 0;
    const double start = now();
    // The 6 second limit ends the loop should COMPLETE never come.
    while (completions == 0 && now() - start < 6) {
        frames(1);
        ++steps;
        EXPECT_EQ(text->x(), std::floor(text->x())) << "whole pixels";
        EXPECT_EQ(text->y(), std::floor(text->y()));
    }
    EXPECT_EQ(completions, 1);
    // One of the 5 seconds has already passed before the loop, which leaves 4.
    EXPECT_LE(now() - start, 4 + 0.5 + 2 * FRAME) << "at most half a second after the float";
    EXPECT_EQ(text->x(), 41);
    // Halves round upwards, below zero too: -30.5 becomes -30, where std::round would give -31.
    EXPECT_EQ(text->y(), -30);
    frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(mark->textBox(), text) << "still shown at its target";
    EXPECT_TRUE(text->visible());
}

TEST_F(MagicTextTest, ItsTrailFallsFromTheTextInItsOwnRandomColours) {
    MagicText* a = launch({0, 0}, {0, -10}, {0, -20});
    MagicText* b = launch({0, 0}, {0, -10}, {0, -20});
    frames(1);
    const auto& trail = a->trail()->config();
    EXPECT_NEAR(trail.angle, std::numbers::pi / 2, 1e-9) << "straight down";
    EXPECT_EQ(trail.angleVariance, 0);
    EXPECT_EQ(trail.maxParticles, 50);
    EXPECT_EQ(trail.startSize, 10);
    // Both marks get the same points, so a differing red can only come from their own colours.
    EXPECT_NE(trail.startColour.red, b->trail()->config().startColour.red) << "each its own colours";
}

TEST_F(MagicTextTest, ClearingItStopsEverythingAndMayBeDoneTwice) {
    MagicText* mark = launch({0, 0}, {0, -10}, {0, -20}, 1);
    frames(10);
    mark->removeEventListeners();
    mark->clearUp();
    mark->clearUp();
    EXPECT_EQ(mark->textBox(), nullptr);
    owner->removeChild(mark);
    frames(120);
    EXPECT_EQ(completions, 0);
    // No tween may stay registered once the mark is cleared and removed.
    EXPECT_EQ(platform::tween::Clock::main().size(), 0u);
}
