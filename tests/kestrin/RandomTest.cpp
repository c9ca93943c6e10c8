/*
 * Pins the random generator to fixed sequences, because stock building depends on both its values
 * and the number of draws each call takes. The tests compare known outputs per seed, count draws
 * by checking where the sequence stands afterwards, and probe edge arguments and seeds. A change
 * that alters a value or adds a draw changes every deal built from a given seed.
 */
#include "kestrin/Random.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using kestrin::Random;

namespace {

std::vector<int> firstNextMax(Random& random, int n, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.nextMax(n));
    }
    return values;
}

} // namespace

TEST(RandomTest, ReproducesTheReferenceSequences) {
    struct Case {
        int seed;
        std::vector<int> nextMax100;
    };
    const Case cases[] = {{0, {72, 81, 76, 55, 20}}, {1234, {39, 89, 31, 94, 33}}};
    for (const auto& c : cases) {
        Random random(c.seed);
        EXPECT_EQ(firstNextMax(random, 100, 5), c.nextMax100) << "seed " << c.seed;
        // seed() still gives the starting seed after five draws, not a running state.
        EXPECT_EQ(random.seed(), c.seed);
    }
}

TEST(RandomTest, ShuffleReproducesTheReferenceOrderAndTakesOneDrawPerElement) {
    Random random(1234);
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    random.shuffleArray(list);
    EXPECT_EQ(list, (std::vector<int>{0, 5, 1, 9, 4, 7, 6, 2, 8, 3}));

    // Ten draws were taken: the next value is the eleventh of the sequence.
    Random reference(1234);
    for (int i = 0; i < 10; ++i) {
        reference.nextNumber();
    }
    // Both generators have now taken ten draws, one through the shuffle and one through the loop,
    // so their eleventh values must agree.
    EXPECT_EQ(random.nextNumber(), reference.nextNumber());

    std::vector<int> empty;
    Random untouched(1234);
    untouched.shuffleArray(empty);
    // 39 is the first value of seed 1234, so shuffling an empty list took no draw.
    EXPECT_EQ(untouched.nextMax(100), 39);
}

TEST(RandomTest, SameSeedSameSequenceAndInitRestartsIt) {
    Random a(77);
    Random b(77);
    const auto first = firstNextMax(a, 1000, 20);
    EXPECT_EQ(first, firstNextMax(b, 1000, 20));
    // init must restore the whole state, since 20 draws have already changed it.
    a.init(77);
    EXPECT_EQ(firstNextMax(a, 1000, 20), first);
}

TEST(RandomTest, EveryCallTakesExactlyOneDraw) {
    // Each call below must advance the sequence by one, whatever its argument decides.
    const auto calls = std::vector<void (*)(Random&)>{
        [](Random& r) { r.nextMax(0); },          [](Random& r) { r.nextMax(1); },
        [](Random& r) { r.percentBool(0); },      [](Random& r) { r.percentBool(100); },
        [](Random& r) { r.percentBool(-5); },     [](Random& r) { r.percentBool(250); },
        [](Random& r) { r.nextNumber(); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        Random random(0);
        calls[i](random);
        // Seed 0 gives 72, 81, 76. After one draw the next value is 81; 72 would mean the call
        // took none, and 76 that it took two.
        EXPECT_EQ(random.nextMax(100), 81) << "call " << i;
    }
}

TEST(RandomTest, EdgeArgumentsGiveFixedAnswers) {
    Random random(5);
    for (int i = 0; i < 200; ++i) {
        // A maximum of 0 is accepted and gives 0, whereas a negative one raises.
        EXPECT_EQ(random.nextMax(0), 0);
        EXPECT_EQ(random.nextMax(1), 0);
        EXPECT_FALSE(random.percentBool(0));
        EXPECT_TRUE(random.percentBool(100));
        const double d = random.nextNumber();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
}

TEST(RandomTest, NegativeMaxIsRefused) {
    Random random(5);
    try {
        random.nextMax(-1);
        // Reached when nextMax returns normally; an exception of another type leaves the test and
        // fails it as well.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_TRUE(std::string(e.what()).ends_with("must be positive."));
    }
}

TEST(RandomTest, EverySeedBelowTenThousandKeepsValuesBelowTheModulus) {
    // Draw values are table values; after seeding, 55 draws visit every table entry.
    for (int seed = 0; seed < 10000; ++seed) {
        Random random(seed);
        // One draw more than the 55 table entries, so the sequence also runs past its first full
        // pass.
        for (int i = 0; i < 56; ++i) {
            const double d = random.nextNumber();
            ASSERT_GE(d, 0.0) << seed;
            ASSERT_LT(d, 1.0) << seed;
        }
    }
}

TEST(RandomTest, ExtremeSeedsAreWellDefined) {
    // Seeds far beyond the game's range still seed (the published algorithm wraps); the
    // sanitizers would flag any overflow here.
    for (int seed : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1, -161803398}) {
        Random random(seed);
        const int v = random.nextMax(100);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 100);
    }
}
