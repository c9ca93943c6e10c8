#pragma once

#include "platform/display/Sprite.h"
#include "view/sceneScreens/level/effects/ISolEffect.h"

#include <functional>
#include <string>
#include <vector>

namespace view::sceneScreens::level::effects {

// The gate's wait for an animation made of steps: it runs each step at its time and ends at
// its minimum time or right after the last step, whichever comes later, so the count cannot
// reach zero while a step is still to come. Steps that are cancelled (the board was rebuilt
// under them) never run; the wait still ends at its time. It draws nothing.
class StepWait : public platform::display::Sprite, public ISolEffect {
public:
    struct Step {
        // Seconds from the wait's start.
        double at;
        std::function<void()> run;
    };

    StepWait(double minimum, std::vector<Step> steps);
    ~StepWait() override;

    // Seconds from its start to its end.
    double duration() const { return _duration; }
    // The steps not yet run will not run.
    void cancelSteps();
    bool stepsCancelled() const { return _cancelled; }

    void clearUp() override;
    std::string effectName() const override;

private:
    void start();

    double _duration;
    std::vector<Step> _steps;
    bool _cancelled = false;
    bool _started = false;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::level::effects
