/*
 * Drives timelines both by advancing the shared main clock and by jumping with seek or
 * setProgress, then checks the properties of local Quads and the callbacks that ran. The tweens
 * are linear, so an expected value is simply start plus share of the way. Timelines added to the
 * clock move with advance; one that was never added can still be moved by seek.
 */
#include "platform/tween/Clock.h"

#include "platform/display/Quad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using display::Quad;
using tween::Clock;
using tween::Ease;
using tween::Property;
using tween::Timeline;
using tween::Tween;

namespace {

// The main clock is shared by these tests, and a tween left on it would outlast the Quad it moves,
// which is local to one test. Hence the clearing on both sides.
class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::main().clear(); }
    void TearDown() override { Clock::main().clear(); }
};

std::shared_ptr<Tween> linearTo(Quad& q, Property p, double end, double duration, double delay = 0) {
    return Tween::create(q, duration, {{p, end}}, {.ease = Ease::linear(), .delay = delay});
}

} // namespace

// The timeline holds x from 0 to 2 s, a callback at 3, y from 6 to 8, alpha from 9 to 10 and a
// callback at 9.95.
TEST_F(TimelineTest, JumpToAShareAppliesEveryStateOnTheWay) {
    Quad a(1, 1), b(1, 1);
    std::vector<std::string> calls;
    int updates = 0;
    auto tl = Timeline::create();
    tl->insert(linearTo(a, Property::X, 100, 2.0));
    auto counting = linearTo(b, Property::Y, 50, 2.0);
    counting->setOnUpdate([&] { ++updates; });
    tl->insert(counting, 6.0);
    tl->addCallback([&] { calls.push_back("at 3"); }, 3.0);
    tl->addCallback([&] { calls.push_back("at 9.95"); }, 9.95);
    tl->insert(linearTo(a, Property::ALPHA, 0, 1.0), 9.0);
    bool done = false;
    tl->setOnComplete([&] { done = true; });
    Clock::main().add(tl);
    EXPECT_DOUBLE_EQ(tl->duration(), 10.0);

    Clock::main().advance(0.5);
    tl->setProgress(0.99); // 9.9 s
    EXPECT_DOUBLE_EQ(a.x(), 100);
    EXPECT_DOUBLE_EQ(b.y(), 50);
    // Alpha is 0.9 of its way from 1 to 0 at 9.9 s. The y tween, jumped over whole, still reports
    // one update, and the callback at 9.95 has not been reached.
    EXPECT_NEAR(a.alpha(), 0.1, 1e-9);
    EXPECT_EQ(calls, std::vector<std::string>{"at 3"});
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(done);
    // The rest plays on normally and completes once.
    Clock::main().advance(0.05);
    EXPECT_EQ(calls.size(), 2u);
    Clock::main().advance(0.05);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(a.alpha(), 0);
}

TEST_F(TimelineTest, JumpingBackRestoresEarlierStates) {
    Quad q(1, 1);
    q.setX(10);
    auto tl = Timeline::create();
    tl->insert(linearTo(q, Property::X, 20, 1.0));
    // This tween starts from 20, where the first one ends. Going back must restore that value and
    // then the original 10, not whatever x holds at the time.
    tl->insert(linearTo(q, Property::X, 40, 1.0), 1.0);
    tl->addLabel("second", 1.0);
    tl->seek(2.0);
    EXPECT_DOUBLE_EQ(q.x(), 40);
    tl->seekLabel("second");
    EXPECT_DOUBLE_EQ(q.x(), 20);
    tl->seek(0.5);
    EXPECT_DOUBLE_EQ(q.x(), 15);
    tl->setProgress(0);
    EXPECT_DOUBLE_EQ(q.x(), 10);
    EXPECT_THROW(tl->labelTime("nowhere"), std::out_of_range);
}

TEST_F(TimelineTest, EmptyOrZeroLengthTimelineCompletesOnTheNextFrame) {
    int done = 0;
    auto tl = Timeline::create();
    tl->insert(Tween::create(0.0));
    tl->setOnComplete([&] { ++done; });
    Clock::main().add(tl);
    // Adding does not complete a timeline of no length; the next advance does.
    EXPECT_EQ(done, 0);
    Clock::main().advance(1.0 / 60);
    EXPECT_EQ(done, 1);

    auto empty = Timeline::create();
    int emptyDone = 0;
    empty->setOnComplete([&] { ++emptyDone; });
    Clock::main().add(empty);
    Clock::main().advance(1.0 / 60);
    EXPECT_EQ(emptyDone, 1);
}

TEST_F(TimelineTest, InsertedTimelinesMoveOffTheClockAndPlayInside) {
    Quad q(1, 1);
    auto inner = Timeline::create();
    inner->insert(linearTo(q, Property::Y, 100, 1.0, 0.5));
    Clock::main().add(inner); // plays on its own until placed in a larger timeline
    auto outer = Timeline::create();
    outer->insert(inner, 1.0);
    Clock::main().add(outer);
    EXPECT_EQ(Clock::main().size(), 1u);
    // The inner timeline's delay counts: 1.0 + 0.5 + 1.0 = 2.5.
    EXPECT_DOUBLE_EQ(outer->duration(), 2.5);
    Clock::main().advance(2.0);
    // At 2.0 s the inner timeline is at 1.0, half a second past its delay, so halfway.
    EXPECT_DOUBLE_EQ(q.y(), 50);
    Clock::main().advance(0.5);
    EXPECT_DOUBLE_EQ(q.y(), 100);
    EXPECT_TRUE(outer->isComplete());
}

TEST_F(TimelineTest, KilledTimelineStopsWithoutCompleting) {
    Quad q(1, 1);
    bool done = false;
    auto tl = Timeline::create();
    tl->insert(linearTo(q, Property::X, 100, 1.0));
    tl->setOnComplete([&] { done = true; });
    Clock::main().add(tl);
    Clock::main().advance(0.5);
    tl->kill();
    Clock::main().advance(1.0);
    EXPECT_FALSE(done);
    // The value reached at the kill stays: neither reset nor run to its end.
    EXPECT_DOUBLE_EQ(q.x(), 50);
    EXPECT_TRUE(Clock::main().allTweens().empty());
}

TEST_F(TimelineTest, KillingOneChildLetsTheRestGoOn) {
    Quad a(1, 1), b(1, 1);
    auto tl = Timeline::create();
    tl->insert(linearTo(a, Property::X, 100, 1.0));
    tl->insert(linearTo(b, Property::X, 100, 1.0));
    Clock::main().add(tl);
    Clock::main().advance(0.5);
    // The kill has to reach a tween inside a timeline, yet leave the timeline and its other child
    // running.
    Clock::main().killTweensOf(&a);
    Clock::main().advance(0.5);
    EXPECT_DOUBLE_EQ(a.x(), 50);
    EXPECT_DOUBLE_EQ(b.x(), 100);
}
