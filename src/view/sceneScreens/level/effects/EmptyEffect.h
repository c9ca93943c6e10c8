#pragma once

#include "platform/display/Sprite.h"
#include "view/sceneScreens/level/effects/ISolEffect.h"

#include <memory>
#include <string>

namespace platform::tween {
class DelayedCall;
}

namespace view::sceneScreens::level::effects {

// A plain timed wait that draws nothing. It holds the gate open: while it runs the
// animation count cannot reach zero.
class EmptyEffect : public platform::display::Sprite, public ISolEffect {
public:
    explicit EmptyEffect(double duration);
    ~EmptyEffect() override;

    double duration() const { return _duration; }

    void clearUp() override;
    std::string effectName() const override;

protected:
    // The end of the wait: the end report, without the stay flag.
    virtual void finish();

private:
    void start();

    double _duration;
    std::shared_ptr<platform::tween::DelayedCall> _wait;
    bool _started = false;
};

} // namespace view::sceneScreens::level::effects
