#pragma once

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "view/sceneScreens/level/effects/ISolEffect.h"

#include <memory>
#include <string>

namespace platform::display {
class MovieClip;
}
namespace platform::particles {
class ParticleSystem;
}
namespace platform::tween {
class Ticker;
}

namespace view::sceneScreens::level::effects {

// A spinning gold coin with a glitter trail that pops up over a card taken in a streak and
// shrinks away. Coins of one move shrink one after another by their count.
class CoinSpin : public platform::display::Sprite, public ISolEffect {
public:
    static constexpr const char* STRIP = "coin00";
    static constexpr double FPS = 40;
    static constexpr double SIZE_OF_STAGE = 0.08;
    static constexpr double JUMP_SECONDS = 0.4;
    static constexpr double SHRINK_AT = 0.6, SHRINK_STEP = 0.03, SHRINK_SECONDS = 0.1, SHRINK_TO = 0.05;
    // The glitter: particles a quarter of the coin across at birth, a twentieth at death (see
    // the note at the definition), gold, at most 25.
    static constexpr double TRAIL_START_SIZE = 0.25, TRAIL_END_SIZE = 0.05;
    static constexpr int TRAIL_PARTICLES = 25;

    CoinSpin(platform::geom::Point start, platform::geom::Point jump, int count);
    ~CoinSpin() override;

    void clearUp() override;
    std::string effectName() const override;

    // Seconds from its start to its end.
    double duration() const;
    platform::display::MovieClip* coin() const { return _coin; }
    platform::particles::ParticleSystem* trail() const { return _trail; }

private:
    void start();

    platform::geom::Point _start, _jump;
    int _count;
    platform::display::MovieClip* _coin = nullptr;
    platform::particles::ParticleSystem* _trail = nullptr;
    std::shared_ptr<platform::tween::Ticker> _follower;
    bool _started = false;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::level::effects
