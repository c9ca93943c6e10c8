#pragma once

#include "utils/ArrayUtils.h"

#include <memory>
#include <vector>

namespace platform::display {
class DisplayObject;
}
namespace platform::tween {
class Timeline;
}

namespace util {

// The two standard transitions of screen elements and dialog boxes: a drop below the stage
// and a slide in from the side. Each returns a timeline that plays at once on the main clock
// unless the caller places it into a timeline of its own.
class AnimUtil {
public:
    static constexpr int TWEEN_ON = 1;
    static constexpr int TWEEN_OFF = 0;
    static constexpr double DURATION = 0.25;
    // Overshoot of the back easing of bouncing drops.
    static constexpr double OVERSHOOT = 0.7;
    // The largest extra delay of a staggered object.
    static constexpr double STAGGER = 0.1;

    using Targets = std::vector<utils::Nested<platform::display::DisplayObject>>;

    // Drops objects out below the stage, or in from there back to where they stand. Nested
    // lists count as one flat list in order; null entries are skipped.
    static std::shared_ptr<platform::tween::Timeline> transitionLower(double delay, int type, bool areStaggered,
                                                                      bool areBouncing, const Targets& specialList);
    // Slides objects in by their own width from the nearer side. Taking them out mirrors it.
    static std::shared_ptr<platform::tween::Timeline> transitionSides(double delay, int type,
                                                                      const Targets& specialList);
};

} // namespace util
