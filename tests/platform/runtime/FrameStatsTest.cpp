#include "platform/runtime/FrameStats.h"

#include <gtest/gtest.h>

#include <cstdint>

using platform::runtime::FrameStats;

namespace {
// Frames every `stepMs` with `calls` draw calls each, from `fromMs` for `count` frames; the
// number of readings that closed.
int run(FrameStats& stats, std::int64_t fromMs, double stepMs, int count, int calls) {
    int readings = 0;
    for (int i = 0; i < count; ++i)
        readings += stats.addFrame(fromMs + static_cast<std::int64_t>(i * stepMs), calls) ? 1 : 0;
    return readings;
}
} // namespace

// On a fixed clock the reading is the clock's rate and the calls a frame, and a reading closes
// about twice a second.
TEST(FrameStatsTest, ReadingsFollowAFixedClockTwiceASecond) {
    struct Case {
        double stepMs;
        double fps;
    };
    for (const Case c : {Case{20, 50}, Case{100, 10}, Case{250, 4}}) {
        SCOPED_TRACE(c.stepMs);
        FrameStats stats;
        EXPECT_EQ(stats.fps(), 0) << "no reading before the first window closes";
        const int frames = static_cast<int>(2000 / c.stepMs) + 1;
        EXPECT_EQ(run(stats, 1000, c.stepMs, frames, 7), 4) << "two seconds give four readings";
        EXPECT_DOUBLE_EQ(stats.fps(), c.fps);
        EXPECT_DOUBLE_EQ(stats.drawCallsPerFrame(), 7);
    }
}

// Each reading counts only its own window: a slow window after a fast one shows the slow rate
// and its own draw calls.
TEST(FrameStatsTest, EachReadingCountsOnlyItsOwnWindow) {
    FrameStats stats;
    ASSERT_EQ(run(stats, 0, 10, 51, 3), 1);
    EXPECT_DOUBLE_EQ(stats.fps(), 100);
    EXPECT_DOUBLE_EQ(stats.drawCallsPerFrame(), 3);
    // Five frames of 100 ms, the last of them closing the window at 1000 ms.
    EXPECT_EQ(run(stats, 600, 100, 5, 11), 1);
    EXPECT_DOUBLE_EQ(stats.fps(), 10);
    EXPECT_DOUBLE_EQ(stats.drawCallsPerFrame(), 11);
    EXPECT_NE(stats.text().find("FPS: 10.0\nDRW: 11"), std::string::npos) << stats.text();
}

// A frame that takes longer than a window closes it alone rather than dividing by nothing.
TEST(FrameStatsTest, OneLongFrameIsAReadingOfItsOwn) {
    FrameStats stats;
    EXPECT_FALSE(stats.addFrame(0, 1));
    EXPECT_TRUE(stats.addFrame(2000, 5));
    EXPECT_DOUBLE_EQ(stats.fps(), 0.5);
    EXPECT_DOUBLE_EQ(stats.drawCallsPerFrame(), 5);
}

TEST(FrameStatsTest, ResidentMemoryIsReportedOnLinux) {
    const double mb = FrameStats::residentMegabytes();
    EXPECT_GT(mb, 1);
    EXPECT_LT(mb, 1024 * 1024);
}
