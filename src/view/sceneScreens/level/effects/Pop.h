#pragma once

#include "platform/geom/Point.h"
#include "platform/particles/ParticleSystem.h"
#include "view/sceneScreens/level/effects/ISolEffect.h"

#include <optional>
#include <string>

namespace view::sceneScreens::level::effects {

// A short burst of particles over a card, a pile or an item icon, from dark red to cyan. It
// reads where its target is and how large once, when it is made, and keeps no hold on it.
// It ends when its emitter has stopped and its last particle has gone.
class Pop : public platform::particles::ParticleSystem, public ISolEffect {
public:
    static constexpr int QUICK_DURATION = 0;
    static constexpr int NORMAL_DURATION = 1;
    static constexpr platform::particles::ParticleColour START_COLOUR{0.62, 0.103, 0.109, 1};
    static constexpr platform::particles::ParticleColour END_COLOUR{0.121, 0.942, 0.934, 1};

    // At the target's position, or at `position` (stage coordinates) when given: for a target
    // inside a panel. Any kind other than NORMAL_DURATION gives the quick pop.
    Pop(const platform::display::DisplayObject& target, int durationKind = NORMAL_DURATION,
        std::optional<platform::geom::Point> position = std::nullopt);
    ~Pop() override;

    void clearUp() override;
    std::string effectName() const override;
    bool isQuick() const { return _quick; }
    // Seconds it emits for.
    double emissionTime() const;

private:
    void begin();

    bool _quick;
    bool _started = false;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::level::effects
