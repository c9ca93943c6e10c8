#pragma once

namespace platform::display {
class DisplayObject;
}

namespace util {

class SceneUtil {
public:
    // Stops, where they are, every tween whose target lies below `parent` (not `parent`
    // itself), nested ones in timelines included; with `complete` each first jumps to its end
    // and runs its completion. Timelines and delayed calls are left running.
    static void killChildTweensOf(const platform::display::DisplayObject& parent, bool complete = false);
};

} // namespace util
