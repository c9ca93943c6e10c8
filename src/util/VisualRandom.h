#pragma once

#include <cstdint>

namespace util {

// The random source of what the screens only show: the staggered drops of screen elements,
// the start screen's delays, and the level's animations (trail colours, coin jumps, where
// flies buzz, how long a card swings, the seeds of emitters and bolts). The game core's
// seeded generator is never drawn from here, so what is shown never changes the deals.
// A player's run starts it from the system's entropy; a headless run from a fixed seed, so
// that a script meets the same screens, and takes the same pictures, run after run.
class VisualRandom {
public:
    // The start of every headless run's sequence.
    static constexpr std::uint32_t HEADLESS_SEED = 20240613;

    // Uniform in [from, to).
    static double uniform(double from = 0, double to = 1);
    // A whole number uniform from `from` to `to`, both included.
    static int wholeNumber(int from, int to);
    // A seed for an emitter or a bolt of its own.
    static std::uint32_t seedValue();
    // Starts the sequence again from a seed.
    static void seed(std::uint32_t value);
};

} // namespace util
