/*
 * Plays a script against a runtime from its frame hook. Each call first carries on what an earlier
 * command left running, be it a tap's release, a drag or a wait, and gives the frame to that.
 * Otherwise it runs commands from `_next` on, all in the same frame, until one takes time or the
 * run ends.
 */
#include "platform/headless/ScriptPlayer.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

#include <cstdio>
#include <exception>

namespace platform::headless {

ScriptPlayer::ScriptPlayer(runtime::Runtime& runtime, Script script, std::filesystem::path screenshotDir)
    : _runtime(runtime), _script(std::move(script)), _screenshotDir(std::move(screenshotDir)) {
    _runtime.setFrameHook([this](int) { onFrame(); });
}

// The hook holds `this`, so it must be cleared before the player goes; the runtime has to outlive
// the player.
ScriptPlayer::~ScriptPlayer() { _runtime.setFrameHook({}); }

void ScriptPlayer::onFrame() {
    display::Stage& stage = _runtime.stage();
    const double now = double(runtime::Runtime::getTimer()) / 1000;
    if (_pendingTapRelease) {
        _pendingTapRelease = false;
        stage.touchEnded(_tapX, _tapY, now);
        return;
    }
    if (_dragging) {
        ++_dragFrame;
        // t goes from 1/frames to exactly 1: a drag from 0 to 100 over 4 frames moves to 25, 50,
        // 75 and 100, and the finger lifts in that last frame.
        const double t = double(_dragFrame) / _drag.frames;
        const double x = _drag.x + (_drag.x2 - _drag.x) * t, y = _drag.y + (_drag.y2 - _drag.y) * t;
        stage.touchMoved(x, y, now);
        if (_dragFrame >= _drag.frames) {
            stage.touchEnded(_drag.x2, _drag.y2, now);
            _dragging = false;
        }
        return;
    }
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    const auto& commands = _script.commands();
    while (_next < commands.size()) {
        // Moved on before the command runs, so one that returns early is not repeated in the next
        // frame.
        const ScriptCommand& c = commands[_next++];
        using Kind = ScriptCommand::Kind;
        switch (c.kind) {
        case Kind::WAIT:
            if (c.frames > 0) {
                // The current frame counts as the first: a wait of 3 stores 2, two more calls use
                // those up, and the next command runs 3 frames after this one.
                _waitFrames = c.frames - 1;
                return;
            }
            break;
        case Kind::PRESS: stage.touchBegan(c.x, c.y, now); break;
        case Kind::MOVE: stage.touchMoved(c.x, c.y, now); break;
        case Kind::RELEASE: stage.touchEnded(c.x, c.y, now); break;
        case Kind::TAP:
            stage.touchBegan(c.x, c.y, now);
            _pendingTapRelease = true;
            _tapX = c.x;
            _tapY = c.y;
            return;
        case Kind::DRAG:
            stage.touchBegan(c.x, c.y, now);
            _drag = c;
            _dragFrame = 0;
            _dragging = true;
            return;
        case Kind::BACK: _runtime.injectBackKey(); break;
        case Kind::DEACTIVATE: _runtime.injectActivation(false); break;
        case Kind::ACTIVATE: _runtime.injectActivation(true); break;
        case Kind::SCREENSHOT: {
            // An absolute path is used as it is, and so is a relative one when no folder was
            // given.
            const std::filesystem::path path = c.file.is_relative() && !_screenshotDir.empty() ? _screenshotDir / c.file : c.file;
            try {
                _runtime.saveScreenshot(path);
            } catch (const std::exception& error) {
                // A run whose pictures are missing proves nothing: it ends, and fails.
                std::fprintf(stderr, "velloran: screenshot %s failed: %s\n", path.c_str(), error.what());
                _runtime.quit(SCREENSHOT_FAILED);
                return;
            }
            break;
        }
        case Kind::QUIT: _runtime.quit(c.exitCode); return;
        }
        // Once the runtime is quitting, the remaining commands are left alone and the quit(0)
        // below is not reached.
        if (_runtime.isQuitting()) return;
    }
    _runtime.quit(0);
}

} // namespace platform::headless
