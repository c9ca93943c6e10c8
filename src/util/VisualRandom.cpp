/*
 * Draws numbers from one shared Mersenne Twister, which the system seeds on first use and seed can
 * restart.
 */
#include "util/VisualRandom.h"

#include <random>

namespace util {

namespace {
std::mt19937& source() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
} // namespace

double VisualRandom::uniform(double from, double to) {
    // Written as a negation so that a NaN bound returns here too, like an empty or reversed range.
    if (!(to > from)) return from;
    return std::uniform_real_distribution<double>(from, to)(source());
}

int VisualRandom::wholeNumber(int from, int to) {
    if (to <= from) return from;
    return std::uniform_int_distribution<int>(from, to)(source());
}

std::uint32_t VisualRandom::seedValue() { return static_cast<std::uint32_t>(source()()); }

void VisualRandom::seed(std::uint32_t value) { source().seed(value); }

} // namespace util
