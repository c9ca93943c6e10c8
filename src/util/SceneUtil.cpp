/*
 * Passes the call straight on to the main clock, which does the work.
 */
#include "util/SceneUtil.h"

#include "platform/tween/Clock.h"

namespace util {

void SceneUtil::killChildTweensOf(const platform::display::DisplayObject& parent, bool complete) {
    platform::tween::Clock::main().killChildTweensOf(parent, complete);
}

} // namespace util
