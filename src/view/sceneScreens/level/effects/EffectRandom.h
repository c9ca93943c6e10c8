#pragma once

#include <cstdint>

namespace view::sceneScreens::level::effects {

// The random source of the level's animations: trail colours, coin jumps, where flies buzz,
// how long a card swings, the seeds of emitters and bolts. The game core's seeded generator
// is never drawn from here, so animations never change the deals.
class EffectRandom {
public:
    // Uniform in [from, to).
    static double uniform(double from = 0, double to = 1);
    // A whole number uniform from `from` to `to`, both included.
    static int wholeNumber(int from, int to);
    // A seed for an emitter or a bolt of its own.
    static std::uint32_t seedValue();
    // Starts the sequence again from a seed, for pictures that repeat run after run.
    static void seed(std::uint32_t value);
};

} // namespace view::sceneScreens::level::effects
