/*
 * Draws its numbers from one generator, seeded from the system on first use; seed restarts it, so
 * the same value brings the same sequence of draws.
 */
#include "view/sceneScreens/level/effects/EffectRandom.h"

#include <random>

namespace view::sceneScreens::level::effects {

namespace {
std::mt19937& source() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
} // namespace

double EffectRandom::uniform(double from, double to) {
    // Written this way round so that a NaN bound, like an empty or reversed range, returns from
    // without a draw.
    if (!(to > from)) return from;
    return std::uniform_real_distribution<double>(from, to)(source());
}

int EffectRandom::wholeNumber(int from, int to) {
    if (to <= from) return from;
    return std::uniform_int_distribution<int>(from, to)(source());
}

std::uint32_t EffectRandom::seedValue() { return static_cast<std::uint32_t>(source()()); }

void EffectRandom::seed(std::uint32_t value) { source().seed(value); }

} // namespace view::sceneScreens::level::effects
