#pragma once

#include "platform/display/Sprite.h"
#include "view/sceneScreens/level/effects/ISolEffect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::display {
class Quad;
}
namespace platform::lightning {
class LightningBolt;
}
namespace platform::tween {
class Ticker;
}

namespace view::sceneScreens::level::effects {

// A flickering bolt from the right edge of the stage onto one card, the whole stage strobing
// white on every other frame. A card that leaves the board goes with the strike; an armoured
// card only loses its armour and stays on the board, untouched.
class LightningStrike : public platform::display::Sprite, public ISolEffect {
public:
    static constexpr std::uint32_t DEFAULT_COLOUR = 0xFFFFFF;
    static constexpr double DEFAULT_THICKNESS = 2;
    // The bolt: pieces, and its side branches.
    static constexpr int STEPS = 50;
    static constexpr double CHILD_PROBABILITY = 0.3;
    static constexpr int MAX_CHILDREN = 4;
    static constexpr double CHILD_COUNT_DECAY = 0.5;
    static constexpr double CHILD_LIFE_MIN = 0.1, CHILD_LIFE_MAX = 2;

    // Strikes a card that leaves the board: the strike carries its sprite away.
    LightningStrike(std::unique_ptr<CardSprite> carried, double duration, std::uint32_t colour = DEFAULT_COLOUR,
                    double thickness = DEFAULT_THICKNESS);
    // Strikes an armoured card that stays on the board.
    LightningStrike(CardSprite& staying, double duration, std::uint32_t colour = DEFAULT_COLOUR,
                    double thickness = DEFAULT_THICKNESS);
    ~LightningStrike() override;

    void clearUp() override;
    std::string effectName() const override;
    // The struck card's sprite: the one it carries, or the board's while that still exists.
    CardSprite* img() const;
    CardSprite* cardSprite() const override { return img(); }
    bool carriesCard() const { return _carried != nullptr; }

    platform::lightning::LightningBolt* bolt() const { return _bolt; }
    platform::display::Quad* strobe() const { return _strobe; }

private:
    LightningStrike(double duration, std::uint32_t colour, double thickness);
    void start();
    void frame();

    double _duration;
    std::uint32_t _colour;
    double _thickness;
    CardSprite* _carried = nullptr;
    CardSprite* _staying = nullptr;
    std::weak_ptr<void> _stayingAlive;
    platform::lightning::LightningBolt* _bolt = nullptr;
    platform::display::Quad* _strobe = nullptr;
    std::shared_ptr<platform::tween::Ticker> _ticker;
    bool _started = false;
    bool _ended = false;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::level::effects
