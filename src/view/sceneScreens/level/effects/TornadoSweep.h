#pragma once

#include "platform/display/Sprite.h"
#include "view/sceneScreens/level/effects/ISolEffect.h"

#include <string>

namespace platform::display {
class MovieClip;
}

namespace view::sceneScreens::level::effects {

// A whirling tornado that sweeps from the top-left corner to the lower middle of the stage
// while it grows, ending with its sweep.
class TornadoSweep : public platform::display::Sprite, public ISolEffect {
public:
    static constexpr const char* STRIP = "tornado0";
    static constexpr double FPS = 60;
    static constexpr double DURATION = 1.5;
    static constexpr double END_X_OF_STAGE = 0.5, END_Y_OF_STAGE = 0.75;
    static constexpr double END_SCALE = 15;

    TornadoSweep();
    ~TornadoSweep() override;

    void clearUp() override;
    std::string effectName() const override;

    platform::display::MovieClip* clip() const { return _clip; }

private:
    void start();

    platform::display::MovieClip* _clip = nullptr;
    bool _started = false;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::level::effects
