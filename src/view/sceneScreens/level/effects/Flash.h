#pragma once

#include "platform/display/Sprite.h"
#include "view/sceneScreens/level/effects/ISolEffect.h"

#include <string>

namespace platform::display {
class Quad;
}

namespace view::sceneScreens::level::effects {

// The whole stage flashes white and fades out: after an undo and when the stock changes sides.
// While it covers the stage no card can be tapped.
class Flash : public platform::display::Sprite, public ISolEffect {
public:
    static constexpr double DURATION = 0.33;

    Flash();
    ~Flash() override;

    void clearUp() override;
    std::string effectName() const override;

    platform::display::Quad* white() const { return _white; }

private:
    void start();

    platform::display::Quad* _white = nullptr;
    bool _started = false;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::level::effects
