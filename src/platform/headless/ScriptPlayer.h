#pragma once

#include "platform/headless/Script.h"

#include <filesystem>

namespace platform::runtime {
class Runtime;
}

namespace platform::headless {

// Plays a script into a runtime, frame by frame, from the runtime's frame hook. Screenshot
// paths that are relative are taken from `screenshotDir`.
class ScriptPlayer {
public:
    // The exit code of a run whose screenshot could not be written.
    static constexpr int SCREENSHOT_FAILED = 3;

    ScriptPlayer(runtime::Runtime& runtime, Script script, std::filesystem::path screenshotDir = {});
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    bool isFinished() const { return _next >= _script.commands().size() && _waitFrames == 0 && !_dragging; }

private:
    void onFrame();

    runtime::Runtime& _runtime;
    Script _script;
    std::filesystem::path _screenshotDir;
    std::size_t _next = 0;
    int _waitFrames = 0;
    bool _pendingTapRelease = false;
    double _tapX = 0, _tapY = 0;
    bool _dragging = false;
    ScriptCommand _drag{ScriptCommand::Kind::DRAG};
    int _dragFrame = 0;
};

} // namespace platform::headless
