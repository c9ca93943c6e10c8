#include "platform/scroll/Scroller.h"

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/tween/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using platform::scroll::Axis;
using platform::scroll::Scroller;
using platform::tween::Clock;

namespace {

constexpr double FRAME = 1.0 / 60;

// Content on a track from `low` to `high`: every step asked for is clamped at the ends, as a
// strip of tiles is; each step made is written down with the clock's time.
struct Track {
    int position = 0;
    int low = -1000;
    int high = 1000;
    std::vector<int> made;
    std::vector<double> times;

    Scroller::MoveFunction mover() {
        return [this](int step) {
            const int to = std::clamp(position + step, low, high);
            const int done = to - position;
            position = to;
            made.push_back(done);
            times.push_back(Clock::main().elapsed());
            return done;
        };
    }
};

class ScrollerTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::main().clear(); }
    void TearDown() override { Clock::main().clear(); }
    static void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5); ++i) Clock::main().advance(FRAME);
    }
    // A drag from `from` by `steps`, one move every `pause` seconds starting at time 0.
    static double drag(Scroller& scroller, double from, const std::vector<int>& steps, double pause = 0.01) {
        double at = from, time = 0;
        scroller.touchBegan(at);
        for (const int s : steps) {
            at += s;
            time += pause;
            scroller.touchMoved(at, time);
        }
        return time;
    }
};

TEST_F(ScrollerTest, ATouchBecomesADragOnlyPastTheThresholdAndThenFollowsTheFinger) {
    Track track;
    Scroller scroller(Axis::VERTICAL, 40, track.mover());
    scroller.touchBegan(300);
    scroller.touchMoved(340, 0.01);
    scroller.touchMoved(260, 0.02);
    EXPECT_FALSE(scroller.isDragging()) << "40 pixels either way is still a tap";
    EXPECT_TRUE(track.made.empty());

    scroller.touchMoved(340.5, 0.03);
    ASSERT_TRUE(scroller.isDragging());
    // The threshold's distance is not applied: the drag starts with a step of 0.
    EXPECT_EQ(track.made, std::vector<int>({0}));
    scroller.touchMoved(352.9, 0.04);
    scroller.touchMoved(349.2, 0.05);
    // Whole pixels: 352.9 - 340 makes 12, and the next move is measured from 352.
    EXPECT_EQ(track.made, std::vector<int>({0, 12, -2}));
    EXPECT_EQ(track.position, 10);

    scroller.touchEnded(0.2);
    EXPECT_TRUE(scroller.isDragging()) << "the flag stays on until the next touch, so the tap is cancelled";
    EXPECT_FALSE(scroller.isGliding()) << "released 150 ms after the last move";
    scroller.touchBegan(100);
    EXPECT_FALSE(scroller.isDragging());
}

TEST_F(ScrollerTest, AFlickGlidesOnFromTheLargestOfTheLastThreeStepsShrinkingByAFifthOfATenth) {
    Track track;
    Scroller scroller(Axis::HORIZONTAL, 10, track.mover());
    // Steps 0 (the start), 6, 20, -4, 8: the last three are 20, -4, 8.
    const double end = drag(scroller, 0, {11, 6, 20, -4, 8});
    track.made.clear();
    track.times.clear();
    scroller.touchEnded(end + 0.049);
    ASSERT_FALSE(track.made.empty()) << "the first glide step is made at the release";
    run(1);
    EXPECT_EQ(track.made, std::vector<int>({19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_FALSE(scroller.isGliding());
    // One step on each advance of the clock after the first: the 0.0166 s pause is shorter
    // than a frame.
    for (std::size_t i = 1; i < track.times.size(); ++i)
        EXPECT_NEAR(track.times[i] - track.times[i - 1], FRAME, 1e-9) << i;
}

TEST_F(ScrollerTest, TheGlideStartsFromTheOlderOfTwoEquallyLargeStepsAndOnlyOnAQuickRelease) {
    struct Case {
        std::vector<int> steps;
        double releaseAfter;
        int firstGlideStep; // 0: no glide
    };
    const std::vector<Case> cases = {
        {{11, 5, -7, 7}, 0.03, -6},  // -7 and 7 tie: the older wins
        {{11, 7, 2, -7}, 0.03, 6},   // 7 then -7
        {{11, 30, 0, 0, 0}, 0.03, 0}, // the 30 is no longer among the last three
        {{11, 30, 0}, 0.03, 28},     // ... but here it is: 0, 30, 0
        {{11, 30}, 0.05, 0},         // released 50 ms after the last move
        {{11, 30}, 0.0499, 28},
    };
    for (const Case& c : cases) {
        Clock::main().clear();
        Track track;
        Scroller scroller(Axis::HORIZONTAL, 10, track.mover());
        const double end = drag(scroller, 500, c.steps);
        const std::size_t before = track.made.size();
        scroller.touchEnded(end + c.releaseAfter);
        const int first = track.made.size() > before ? track.made[before] : 0;
        EXPECT_EQ(first, c.firstGlideStep) << c.steps.size() << " steps, released after " << c.releaseAfter;
        scroller.stop();
    }
}

TEST_F(ScrollerTest, AGlideStopsDeadAtAnEndOrWhenTheContentSaysSo) {
    {
        Track track;
        track.high = 30;
        Scroller scroller(Axis::HORIZONTAL, 10, track.mover());
        const double end = drag(scroller, 0, {11, 10, 10});
        scroller.touchEnded(end);
        run(1);
        EXPECT_EQ(track.position, 30);
        // The glide's 9 leaves one pixel to the end: its 8 is cut to that 1, and a step of one
        // pixel ends the glide.
        EXPECT_EQ(track.made, std::vector<int>({0, 10, 10, 9, 1}));
    }
    {
        Track track;
        int asked = 0;
        Scroller scroller(Axis::VERTICAL, 10, track.mover(), [&] { return ++asked < 3; });
        const double end = drag(scroller, 0, {11, -40});
        scroller.touchEnded(end);
        run(1);
        EXPECT_EQ(track.made, std::vector<int>({0, -40, -38, -36, -34})) << "three steps, then the test said no";
    }
}

TEST_F(ScrollerTest, ANewTouchLetsTheGlideRunButStopAndTheScrollersEndDoNot) {
    Track track;
    auto scroller = std::make_unique<Scroller>(Axis::HORIZONTAL, 10, track.mover());
    scroller->touchEnded(drag(*scroller, 0, {11, 50}));
    run(0.05);
    scroller->touchBegan(10);
    EXPECT_TRUE(scroller->isGliding());
    scroller->stop();
    const auto made = track.made.size();
    run(0.5);
    EXPECT_EQ(track.made.size(), made);

    scroller->touchEnded(drag(*scroller, 0, {11, 50}));
    scroller.reset();
    const auto madeBeforeEnd = track.made.size();
    run(0.5);
    EXPECT_EQ(track.made.size(), madeBeforeEnd) << "nothing runs for a scroller that is gone";
}

TEST_F(ScrollerTest, StageTouchesAreReadAlongTheAxisInTheSpacesCoordinatesWithTheirTimes) {
    platform::display::Stage stage(800, 600);
    auto* panel = stage.addChild(std::make_unique<platform::display::Sprite>());
    panel->setPosition(100, 50);
    auto* surface = panel->addChild(std::make_unique<platform::display::Quad>(400, 400));
    Track track;
    Scroller scroller(Axis::VERTICAL, 20, track.mover());
    surface->addTouchListener([&](platform::display::TouchEvent& e) { scroller.handleTouch(e, *panel); });
    stage.touchBegan(200, 300, 1.0);
    stage.touchMoved(380, 310, 1.01);
    EXPECT_FALSE(scroller.isDragging()) << "a sideways move does not count on a vertical axis";
    stage.touchMoved(380, 330, 1.02);
    stage.touchMoved(380, 345, 1.03);
    EXPECT_EQ(track.made, std::vector<int>({0, 15}));
    stage.touchEnded(380, 345, 1.2);
    EXPECT_FALSE(scroller.isGliding());
    stage.touchBegan(200, 300, 2.0);
    stage.touchMoved(200, 260, 2.01);
    stage.touchMoved(200, 250, 2.02);
    stage.touchEnded(200, 250, 2.03);
    EXPECT_TRUE(scroller.isGliding());
    EXPECT_EQ(track.made.back(), -9);
}

} // namespace
