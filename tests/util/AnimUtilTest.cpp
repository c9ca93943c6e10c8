/*
 * Checks the drop and slide transitions and the stopping of a container's tweens by stepping the
 * shared main clock by hand, so no test waits for real time. A transition puts its objects at
 * their starting places at once, joins the main clock by itself and returns its timeline, which a
 * test may inspect, extend or move into another one. Positions are then read between steps of the
 * clock. The expected numbers rest on the stage size set before each test.
 */
#include "lib/UIConfig.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "util/AnimUtil.h"
#include "util/SceneUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using platform::display::DisplayObject;
using platform::display::Quad;
using platform::display::Sprite;
using platform::tween::Clock;
using util::AnimUtil;

namespace {

class AnimUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is shared by the whole process, so a tween left over from another test would
        // run on in this one.
        Clock::main().clear();
        // The drops below are measured from this height of 800: an object waits at 2 x 800 - 0.9 x
        // y.
        lib::UIConfig::init(1280, 800, 213);
    }
    void TearDown() override { Clock::main().clear(); }

    static std::unique_ptr<Quad> quadAt(double x, double y) {
        auto quad = std::make_unique<Quad>(100, 50);
        quad->setX(x);
        quad->setY(y);
        return quad;
    }
    // Steps the clock in frames of 1/100 s, noting the lowest y the object reaches.
    static double lowestYWhileRunning(DisplayObject& object, double seconds) {
        // Smaller y is higher on the stage, so the lowest value is the highest point reached. A
        // time of 0.3 gives 30 frames, enough for a drop of 0.25 s to end.
        double lowest = object.y();
        for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
            Clock::main().advance(0.01);
            lowest = std::min(lowest, object.y());
        }
        return lowest;
    }
};

TEST_F(AnimUtilTest, ADropWithNothingToMoveIsEmptyAndEndsAtOnce) {
    bool ended = false;
    // Null targets are skipped, also inside a nested list. The delay of 0.2 must not count either,
    // or a caller waiting for the end would wait for nothing.
    auto timeline = AnimUtil::transitionLower(0.2, AnimUtil::TWEEN_OFF, true, true, {nullptr, {nullptr}});
    EXPECT_TRUE(timeline->children().empty());
    EXPECT_EQ(timeline->duration(), 0);
    timeline->addCallback([&] { ended = true; }, timeline->duration());
    Clock::main().advance(0.001);
    EXPECT_TRUE(ended);
}

TEST_F(AnimUtilTest, DropInStartsBelowTheStageAndLandsOnWholePixels) {
    auto a = quadAt(0, 100.6);
    auto b = quadAt(0, 0);
    auto c = quadAt(0, 800);
    auto timeline = AnimUtil::transitionLower(0.1, AnimUtil::TWEEN_ON, false, false, {a.get(), {nullptr, {b.get()}}, c.get()});
    ASSERT_EQ(timeline->children().size(), 3u) << "one tween per object of the flattened list";
    // The waiting place may be a fraction, here 1509.46; only the steps of the movement are whole
    // pixels. Even an object at y 800 waits at 880, still below the edge.
    EXPECT_DOUBLE_EQ(a->y(), 1600 - 0.9 * 100.6) << "moved at once, to wait below the stage";
    EXPECT_DOUBLE_EQ(b->y(), 1600);
    EXPECT_DOUBLE_EQ(c->y(), 880);
    for (const auto& tween : timeline->children())
        EXPECT_DOUBLE_EQ(tween->delay(), 0.1);
    // The delay of 0.1 plus 0.25 for the drop itself.
    EXPECT_DOUBLE_EQ(timeline->duration(), 0.35);
    Clock::main().advance(0.2);
    EXPECT_EQ(a->y(), std::round(a->y())) << "whole pixels at every step";
    Clock::main().advance(0.2);
    // The fraction is cut off, not rounded: 100.6 lands on 100, not 101.
    EXPECT_EQ(a->y(), 100);
    EXPECT_EQ(b->y(), 0);
    EXPECT_EQ(c->y(), 800);
}

TEST_F(AnimUtilTest, DropOutWaitsForItsDelayThenFallsBelowTheStage) {
    auto a = quadAt(0, 300);
    // The returned timeline can be dropped, because the main clock keeps it running.
    AnimUtil::transitionLower(0.5, AnimUtil::TWEEN_OFF, false, false, {a.get()});
    Clock::main().advance(0.4);
    EXPECT_EQ(a->y(), 300);
    Clock::main().advance(0.4);
    EXPECT_EQ(a->y(), 1330); // 2 x 800 - 0.9 x 300
}

TEST_F(AnimUtilTest, StaggeredObjectsStartApartWithinATenthOfASecond) {
    std::vector<std::unique_ptr<Quad>> quads;
    AnimUtil::Targets targets;
    for (int i = 0; i < 8; ++i) {
        // The targets are plain pointers to the quads, which stay in place when the vector of
        // owners grows.
        quads.push_back(quadAt(0, 10.0 * i));
        targets.emplace_back(quads.back().get());
    }
    auto staggered = AnimUtil::transitionLower(0.3, AnimUtil::TWEEN_ON, true, false, targets);
    std::vector<double> delays;
    for (const auto& tween : staggered->children())
        delays.push_back(tween->delay());
    for (double d : delays) {
        EXPECT_GE(d, 0.3);
        EXPECT_LT(d, 0.4);
    }
    // Sorted because the delays need not follow the order of the list; only their range and their
    // spread are checked.
    std::sort(delays.begin(), delays.end());
    EXPECT_LT(delays.front(), delays.back()) << "not all together";
}

TEST_F(AnimUtilTest, BouncingDropsOvershootAndPlainOnesDoNot) {
    auto bouncing = quadAt(0, 400);
    auto plain = quadAt(0, 400);
    AnimUtil::transitionLower(0, AnimUtil::TWEEN_ON, false, true, {bouncing.get()});
    EXPECT_LT(lowestYWhileRunning(*bouncing, 0.3), 400) << "passes its place and settles back";
    EXPECT_EQ(bouncing->y(), 400);
    AnimUtil::transitionLower(0, AnimUtil::TWEEN_ON, false, false, {plain.get()});
    EXPECT_EQ(lowestYWhileRunning(*plain, 0.3), 400);
}

TEST_F(AnimUtilTest, SlideInComesFromTheNearerSide) {
    auto left = quadAt(40.7, 0);
    auto right = quadAt(1000, 0);
    // Each object starts 100 further out, the left one at -59.3, and the null between them is
    // skipped.
    AnimUtil::transitionSides(0, AnimUtil::TWEEN_ON, {left.get(), nullptr, right.get()});
    EXPECT_DOUBLE_EQ(left->x(), 40.7 - 100);
    EXPECT_DOUBLE_EQ(right->x(), 1100);
    Clock::main().advance(0.3);
    EXPECT_EQ(left->x(), 40);
    EXPECT_EQ(right->x(), 1000);
}

TEST_F(AnimUtilTest, ATimelineCanBePlacedIntoTheCallersOwn) {
    auto a = quadAt(0, 200);
    auto own = platform::tween::Timeline::create();
    // Inserting must take the transition off the main clock. Otherwise it would be over after 0.25
    // s and the check at 0.5 s would find the quad already at 1420.
    own->insert(AnimUtil::transitionLower(0, AnimUtil::TWEEN_OFF, false, false, {a.get()}), 1.0);
    Clock::main().add(own);
    Clock::main().advance(0.5);
    EXPECT_EQ(a->y(), 200) << "it plays on the caller's timeline now, not on its own";
    Clock::main().advance(1.0);
    EXPECT_EQ(a->y(), 1420);
}

TEST_F(AnimUtilTest, KillChildTweensStopsOnlyWhatLiesBelowTheContainer) {
    Sprite root;
    auto* panel = root.addChild(std::make_unique<Sprite>());
    auto* box = panel->addChild(std::make_unique<Sprite>());
    auto* label = box->addChild(quadAt(0, 0));
    auto outsider = quadAt(0, 0);
    bool labelCompleted = false;

    auto& clock = Clock::main();
    clock.to(*panel, 1, {{platform::tween::Property::X, 100}});
    clock.to(*label, 1, {{platform::tween::Property::X, 100}}, {.onComplete = [&] { labelCompleted = true; }});
    auto mixed = std::make_shared<platform::tween::Tween>(1.0, platform::tween::Ease::linear());
    // One tween with a target outside the panel and one inside it. It cannot be stopped for the
    // box alone, so the outsider stops with it.
    mixed->animate(*outsider, platform::tween::Property::Y, 100).animate(*box, platform::tween::Property::Y, 100);
    auto timeline = platform::tween::Timeline::create();
    timeline->insert(mixed, 0);
    bool timelineEnded = false;
    timeline->addCallback([&] { timelineEnded = true; }, 1.0);
    clock.add(timeline);
    clock.advance(0.5);

    // Called halfway through the tweens of one second; the next step goes well past their end, so
    // whatever was not stopped would show by then.
    util::SceneUtil::killChildTweensOf(*panel);
    const double labelX = label->x();
    const double boxY = box->y();
    clock.advance(1.0);
    EXPECT_EQ(panel->x(), 100) << "the container's own tween runs on";
    EXPECT_EQ(label->x(), labelX) << "stopped where it was";
    EXPECT_FALSE(labelCompleted) << "not completed";
    EXPECT_EQ(box->y(), boxY) << "a tween whose targets include one descendant is stopped too";
    EXPECT_TRUE(timelineEnded) << "the timeline that held it went on";
}

} // namespace
