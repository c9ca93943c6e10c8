/*
 * Checks the shape, branching, lifetimes and drawing of a lightning bolt. A bolt gets its ends,
 * step count and branch settings first, and redraw() then builds the points and branches that the
 * tests read back. Branches age by the shared main clock, which the tests move by hand, so a
 * change in time shows only at the redraw that follows. Fixed seeds are passed to the bolts, and
 * the distance helpers measure how far points stray from a line or path.
 */
#include "platform/lightning/LightningBolt.h"

#include "platform/display/OffscreenCanvas.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using geom::Point;
using lightning::LightningBolt;
using tween::Clock;

namespace {

constexpr double FRAME = 1.0 / 60;

// Distance from p to the segment a-b.
double distanceToSegment(Point p, Point a, Point b) {
    // Projects p onto the line and clamps the result to the segment, so a point past an end is
    // measured to that end. For a=(0,0), b=(10,0), p=(13,4), t is 1.3, clamped to 1, and the
    // distance is 5. When a equals b, t stays 0, which avoids dividing by zero.
    const Point ab = b - a;
    const double lengthSquared = ab.x * ab.x + ab.y * ab.y;
    const double t = lengthSquared > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared, 0.0, 1.0) : 0;
    return (p - (a + ab * t)).length();
}

double distanceToPath(Point p, const std::vector<Point>& path) {
    double best = 1e9;
    // Writing i + 1 < size() keeps an empty path from wrapping the unsigned count; a path of fewer
    // than two points yields 1e9.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) best = std::min(best, distanceToSegment(p, path[i], path[i + 1]));
    return best;
}

std::unique_ptr<LightningBolt> branching(std::uint32_t seed) {
    auto bolt = std::make_unique<LightningBolt>(0xDDEEFF, 2, seed);
    bolt->setStartPoint({400, 20});
    bolt->setEndPoint({100, 300});
    bolt->setSteps(50);
    bolt->setChildProbability(1);
    bolt->setMaxChildren(4);
    bolt->setChildCountDecay(0.5);
    bolt->setChildLife(0.1, 2);
    return bolt;
}

// The main clock is shared by the whole process, so it is cleared on both sides of each test to
// keep one bolt's timing out of the next.
class LightningBoltTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::main().clear(); }
    void TearDown() override { Clock::main().clear(); }
};

} // namespace

TEST_F(LightningBoltTest, RunsFromItsStartToItsEndInItsStepsEachRedrawAnew) {
    LightningBolt bolt(0xFFFFFF, 2, 11);
    bolt.setStartPoint({500, 40});
    bolt.setEndPoint({120, 260});
    bolt.setSteps(50);
    bolt.redraw();
    const std::vector<Point> first = bolt.points();
    // Fifty steps need 51 points, both ends included.
    ASSERT_EQ(first.size(), 51u);
    EXPECT_EQ(first.front(), Point(500, 40));
    EXPECT_EQ(first.back(), Point(120, 260));
    const double length = (Point{120, 260} - Point{500, 40}).length();
    // The ends lie about 439 apart, so no point may stray more than about 26 from the straight
    // line; 1e-9 absorbs rounding.
    for (const Point& p : first) EXPECT_LE(distanceToSegment(p, {500, 40}, {120, 260}), 0.06 * length + 1e-9);
    bolt.redraw();
    EXPECT_NE(bolt.points(), first) << "a new shape every redraw";
    EXPECT_EQ(bolt.points().front(), first.front());
    EXPECT_EQ(bolt.points().back(), first.back());
    EXPECT_EQ(bolt.numChildren(), 0) << "no branches without a chance of them";
}

TEST_F(LightningBoltTest, BranchesStayWithinTheirCountEachGenerationFewer) {
    auto owned = branching(5);
    LightningBolt& bolt = *owned;
    int most = 0, deepest = 0, mostBranches = 0;
    // 240 frames cover four seconds, twice the longest branch life of 2, so branches expire and
    // are replaced during the run.
    for (int frame = 0; frame < 240; ++frame) {
        bolt.redraw();
        most = std::max(most, bolt.numChildren());
        deepest = std::max(deepest, bolt.deepestGeneration());
        mostBranches = std::max(mostBranches, bolt.numBranches());
        Clock::main().advance(FRAME);
    }
    EXPECT_EQ(most, 4);
    // Four, then two each, then one each, then none: three generations, 4 + 8 + 8 at most.
    EXPECT_EQ(deepest, 3);
    EXPECT_LE(mostBranches, 20);

    bolt.setMaxChildren(0);
    bolt.redraw();
    EXPECT_EQ(bolt.numChildren(), 4) << "live branches live out their time";
    // Two seconds is the longest life a branch can have here, so all of them have run out, and a
    // maximum of 0 lets no new ones start.
    Clock::main().advance(2.0);
    bolt.redraw();
    EXPECT_EQ(bolt.numBranches(), 0);
}

TEST_F(LightningBoltTest, BranchesDieWhenTheirTimeIsUp) {
    auto owned = branching(1);
    LightningBolt& bolt = *owned;
    bolt.setMaxChildren(1);
    bolt.setChildLife(0.1, 0.1);
    bolt.redraw();
    ASSERT_EQ(bolt.numChildren(), 1);
    // Without this, a new branch could replace the expired one and the count would stay at 1. The
    // life is exactly 0.1: at 0.09 the branch is still there, at 0.11 it is gone.
    bolt.setChildProbability(0);
    Clock::main().advance(0.09);
    bolt.redraw();
    EXPECT_EQ(bolt.numChildren(), 1);
    Clock::main().advance(0.02);
    bolt.redraw();
    EXPECT_EQ(bolt.numChildren(), 0);
}

TEST_F(LightningBoltTest, AttachedEndsFollowTheBoltAndDetachedOnesStayPut) {
    for (const bool detached : {false, true}) {
        SCOPED_TRACE(detached ? "detached" : "attached");
        auto owned = branching(9);
        LightningBolt& bolt = *owned;
        bolt.setMaxChildren(1);
        // The clock stands still in this test and the life is long, so both redraws show the same
        // branch.
        bolt.setChildLife(5, 5);
        bolt.setChildEndsDetached(detached);
        bolt.redraw();
        ASSERT_EQ(bolt.numChildren(), 1);
        // Kept as a copy, because the next redraw recomputes the branch's points.
        const Point firstEnd = bolt.childPoints(0).back();
        bolt.setEndPoint({300, 500});
        bolt.redraw();
        const std::vector<Point>& branch = bolt.childPoints(0);
        // Either way a branch forks off the bolt as it is now.
        EXPECT_LT(distanceToPath(branch.front(), bolt.points()), 1e-6);
        if (detached)
            EXPECT_EQ(branch.back(), firstEnd);
        else
            EXPECT_GT((branch.back() - firstEnd).length(), 10);
    }
}

TEST_F(LightningBoltTest, DrawsItsColourAlongThePathAsOneCall) {
    display::Sprite root;
    auto* bolt = root.addChild(std::make_unique<LightningBolt>(0x00FF00, 3, 2));
    bolt->setStartPoint({10, 30});
    bolt->setEndPoint({110, 30});
    // One step leaves only the two end points, so nothing bends the line away from y = 30 and the
    // sampled pixels are predictable.
    bolt->setSteps(1); // a straight line
    bolt->redraw();
    display::OffscreenCanvas canvas(120, 60);
    EXPECT_EQ(canvas.render(root), 1);
    EXPECT_EQ(canvas.pixel(60, 30), 0x00FF00u);
    EXPECT_EQ(canvas.pixel(60, 2), 0u);
    const geom::Rectangle bounds = bolt->bounds();
    EXPECT_LE(bounds.x, 10);
    EXPECT_GE(bounds.right(), 110);
}
