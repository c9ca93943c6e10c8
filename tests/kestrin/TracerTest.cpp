/*
 * Points the tracer's sink at the fixture's vector and compares whole lines; sink and mode are
 * shared between tests and the sink captures the fixture, so TearDown has to reset both.
 */
#include "kestrin/Tracer.h"

#include "kestrin/Stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kestrin::Tracer;

class TracerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tracer::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        Tracer::setMode(Tracer::MODE_NONE);
        Tracer::setSink({});
    }
    std::vector<std::string> lines;
};

TEST_F(TracerTest, SilentUntilTracingIsSwitchedOn) {
    EXPECT_EQ(Tracer::mode(), Tracer::MODE_NONE);
    Tracer::x().tr("deal", 3);
    EXPECT_TRUE(lines.empty());
}

TEST_F(TracerTest, JoinsValuesOfAnyKindWithCommas) {
    Tracer::setMode(Tracer::MODE_TRACE);
    Tracer::x().tr("move", 12, true, 2.5, std::string("ah"));
    kestrin::Stats stats;
    stats.setTotalStreakBonus(10);
    stats.setTotalExpeditionBonus(200);
    stats.setTotalCountryBonus(350);
    stats.display();
#ifdef NDEBUG
    // With NDEBUG defined, neither call reaches the sink, even in trace mode.
    EXPECT_TRUE(lines.empty());
#else
    // The total is the sum of the three bonuses: 10 + 200 + 350 = 560.
    EXPECT_EQ(lines, (std::vector<std::string>{"move,12,true,2.5,ah", "Stats: sb=10 eb=200 cb=350 tot=560"}));
#endif
}
