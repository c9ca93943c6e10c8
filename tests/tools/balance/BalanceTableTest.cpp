// The balance tool's table: the intervals it prints, the merge of what its workers write, and
// the checks of the difficulty curve.
#include "balance/BalanceTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

using balance::BalanceTable;
using balance::Mode;
using balance::Rate;
using balance::RunTally;
using balance::StageTally;

namespace {

// Two countries: "First" with the expeditions A (stages 0, 1) and B (stage 2), "Second" with C
// (stage 3).
BalanceTable world() {
    // The last number of each stage is the index of its expedition, 0 for A, 1 for B and 2 for C,
    // the same index addRun() takes in the tests below. A has two stages, so its figures can
    // differ from those of a single stage.
    BalanceTable table;
    table.describeStage(0, {"First", "A", "A 1", 1, 0});
    table.describeStage(1, {"First", "A", "A 2", 1, 0});
    table.describeStage(2, {"First", "B", "B 1", 2, 1});
    table.describeStage(3, {"Second", "C", "C 1", 3, 2});
    return table;
}

// Every field is a multiple of the wins or the tries, so tallies of the same stage add up without
// rounding: 9 of 10 and 7 of 10 make the same sums as 16 of 20.
StageTally wins(long won, long tries) { return {tries, won, 40 * tries, 10 * won, tries}; }

// Every stage dealt alone at the given rates (percent of 100 tries) for Normal, Hard, Expert.
void fill(BalanceTable& table, const std::array<std::array<long, 3>, 4>& rates) {
    // Difficulties count from 1 but the columns from 0, so Expert on stage 1 reads rates[1][2].
    // With 100 tries behind each rate, a percentage is also the number of wins.
    for (int stage = 0; stage < 4; ++stage) {
        for (int d = 1; d <= 3; ++d) {
            table.addStage(Mode::ALONE, d, stage, wins(rates[stage][d - 1], 100));
        }
    }
}

// Returns the printed report and hands the verdict back through hold, so that a failed expectation
// can show the whole text.
std::string checks(const BalanceTable& table, bool& hold) {
    std::ostringstream out;
    hold = table.printChecks(out, Mode::ALONE);
    return out.str();
}

} // namespace

TEST(BalanceTableTest, WilsonIntervals) {
    struct Case {
        long successes, trials;
        double percent, low, high;
    };
    // The edges matter most here: at 0 of 10 and 10 of 10 the interval stays within 0 to 100 yet
    // keeps a width, 10 / (10 + 1.96 squared) giving the low end of 72.25. No trials at all must
    // give zeros, not a division by zero.
    const Case cases[] = {
        {0, 10, 0, 0, 27.75}, {10, 10, 100, 72.25, 100}, {50, 100, 50, 40.38, 59.62},
        {95, 100, 95, 88.82, 97.85}, {1, 1, 100, 20.65, 100}, {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Rate r = Rate::of(c.successes, c.trials);
        EXPECT_NEAR(r.percent, c.percent, 0.01) << c.successes << "/" << c.trials;
        EXPECT_NEAR(r.low, c.low, 0.01) << c.successes << "/" << c.trials;
        EXPECT_NEAR(r.high, c.high, 0.01) << c.successes << "/" << c.trials;
    }
}

TEST(BalanceTableTest, WorkersTablesMergeIntoOne) {
    BalanceTable first = world();
    first.addStage(Mode::ALONE, 1, 0, wins(9, 10));
    first.addStage(Mode::QUEST, 2, 3, wins(1, 4));
    first.addRun(2, 2, {3, 1});
    first.addQuest(500, 3);
    first.addStandIn();
    BalanceTable second = world();
    second.addStage(Mode::ALONE, 1, 0, wins(7, 10));
    second.addRun(2, 2, {2, 2});
    second.addQuest(700, 1);

    // The expected table gets the same stage tallies one after the other, but the runs already
    // summed: {3, 1} and {2, 2} become {5, 3}.
    BalanceTable whole = world();
    whole.addStage(Mode::ALONE, 1, 0, wins(9, 10));
    whole.addStage(Mode::ALONE, 1, 0, wins(7, 10));
    whole.addStage(Mode::QUEST, 2, 3, wins(1, 4));
    whole.addRun(2, 2, {5, 3});
    whole.addQuest(500, 3);
    whole.addQuest(700, 1);
    whole.addStandIn();

    // It starts without any stage descriptions, so these too must come from the text. Both parts
    // describe the same four stages, and reading them twice must not change the result.
    BalanceTable merged;
    for (const BalanceTable* part : {&first, &second}) {
        std::ostringstream text;
        part->write(text);
        std::istringstream in(text.str());
        std::string line;
        while (std::getline(in, line)) {
            ASSERT_TRUE(merged.readLine(line)) << line;
        }
    }
    std::ostringstream a, b;
    merged.write(a);
    whole.write(b);
    EXPECT_EQ(a.str(), b.str());
    // A known tag with a field that is no number and an unknown tag are both refused by the return
    // value, not by an exception.
    EXPECT_FALSE(merged.readLine("S\t0\t1\tnot a number\t1\t1\t1\t1\t1"));
    EXPECT_FALSE(merged.readLine("X\t1"));
}

TEST(BalanceTableTest, ChecksOfTheCurve) {
    struct Case {
        const char* name;
        std::array<std::array<long, 3>, 4> rates; // stages 0 to 3, Normal / Hard / Expert
        const char* fault; // empty when every check holds
    };
    // The first case passes every check, and the others change some of its rates to break one. The
    // limits are tested closely: 19 percent fails as under a fifth, and Hard at 70 against Normal
    // at 70 fails because equal is not harder.
    const Case cases[] = {
        {"a curve without walls", {{{98, 80, 60}, {96, 78, 58}, {95, 75, 55}, {90, 70, 50}}}, ""},
        {"a stage under a fifth", {{{98, 80, 60}, {96, 78, 19}, {95, 75, 55}, {90, 70, 50}}}, "A / A 2 (Expert) 19%"},
        {"an expedition completed in under a third of its runs",
         {{{98, 80, 60}, {96, 78, 58}, {95, 75, 55}, {30, 25, 20}}},
         "C 30%"},
        {"a rise of eleven points", {{{98, 80, 60}, {96, 78, 58}, {95, 75, 55}, {90, 70, 70}}}, "C 70% after First / B 55%"},
        {"a first country under nine in ten", {{{88, 80, 60}, {86, 78, 58}, {85, 75, 55}, {80, 70, 50}}}, "(86%)"},
        {"Hard no harder than Normal", {{{98, 80, 60}, {96, 78, 58}, {95, 75, 55}, {70, 70, 50}}},
         "Second Hard 70% against Normal 70%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BalanceTable table = world();
        fill(table, c.rates);
        bool hold = false;
        const std::string out = checks(table, hold);
        EXPECT_EQ(hold, std::string(c.fault).empty()) << out;
        // The fault is searched for, not compared with the whole report, since the same rates can
        // break a second check as well.
        if (*c.fault) {
            EXPECT_NE(out.find(c.fault), std::string::npos) << out;
        }
    }
}

TEST(BalanceTableTest, QuestRunsAndUnreachedExpeditions) {
    // In the quest an expedition's completions are counted, not multiplied out, and one the
    // quest never reached fails the Normal check.
    BalanceTable table = world();
    // Stage 3 gets no tally, which leaves C unreached. Multiplied out, A's two stages at 95
    // percent would give about 90.
    for (int stage = 0; stage < 3; ++stage) {
        table.addStage(Mode::QUEST, 1, stage, wins(95, 100));
    }
    // Two completions in ten runs make A's 20 percent, which can only come from the run tallies. B
    // completes 3 of 3, so its 100 percent must not turn up among the faults.
    table.addRun(1, 0, {10, 2});
    table.addRun(1, 1, {3, 3});
    std::ostringstream out;
    EXPECT_FALSE(table.printChecks(out, Mode::QUEST));
    EXPECT_NE(out.str().find("First / A 20%"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("First / B 100%"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Second / C never played"), std::string::npos) << out.str();
}
