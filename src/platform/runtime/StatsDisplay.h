#pragma once

#include "platform/display/Sprite.h"
#include "platform/runtime/FrameStats.h"

namespace platform::display {
class TextField;
}

namespace platform::runtime {

class Runtime;

// The debug build's statistics: frames per second, draw calls a frame and memory, on a dark
// box, refreshed as each reading of `FrameStats` closes. It keeps itself on top of its parent
// and takes no touch. It counts nothing until it is on the stage.
class StatsDisplay : public display::Sprite {
public:
    static constexpr double BOX_WIDTH = 76;
    static constexpr double BOX_HEIGHT = 44;

    explicit StatsDisplay(Runtime& runtime);

    const FrameStats& stats() const { return _stats; }
    const display::TextField& field() const { return *_field; }

private:
    void onFrame();

    Runtime& _runtime;
    FrameStats _stats;
    display::TextField* _field = nullptr;
};

} // namespace platform::runtime
