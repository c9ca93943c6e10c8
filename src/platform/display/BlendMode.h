#pragma once

namespace platform::display {

// How a batch of particles or strokes mixes with what lies below it.
enum class BlendMode {
    // Ordinary see-through drawing: the colour is laid over by its alpha.
    NORMAL,
    // The colour, weighted by its alpha, is added to what lies below: overlapping sparks glow.
    ADD,
};

} // namespace platform::display
