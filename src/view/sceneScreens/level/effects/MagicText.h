#pragma once

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "view/sceneScreens/level/effects/ISolEffect.h"

#include <memory>
#include <string>

namespace platform::display {
class TextField;
}
namespace platform::particles {
class ParticleSystem;
}
namespace platform::tween {
class Ticker;
}

namespace view::sceneScreens::level::effects {

// A short HTML text that jumps up from where it is born, then floats to a target point in a
// trail of coloured particles, and stays there until its owner clears it. Points are the text
// box's top-left corner in the owner's coordinates, rounded to whole pixels. Its owner keeps
// it; it is never on the effects layer and never counted by the gate.
class MagicText : public platform::display::Sprite, public ISolEffect {
public:
    static constexpr const char* FONT = "Heuristica Regular";
    static constexpr double FONT_OF_BOX = 0.2;
    static constexpr double JUMP_SHARE = 0.2;

    MagicText(int boxWidth, platform::geom::Point start, platform::geom::Point jump, platform::geom::Point target,
              double duration, std::string contents);
    ~MagicText() override;

    void clearUp() override;
    std::string effectName() const override;

    platform::display::TextField* textBox() const { return _text; }
    platform::particles::ParticleSystem* trail() const { return _trail; }

private:
    void start();

    int _boxWidth;
    platform::geom::Point _start, _jump, _target;
    double _duration;
    std::string _contents;
    platform::display::TextField* _text = nullptr;
    platform::particles::ParticleSystem* _trail = nullptr;
    std::shared_ptr<platform::tween::Ticker> _follower;
    bool _started = false;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::level::effects
