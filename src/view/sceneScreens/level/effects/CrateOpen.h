#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "view/sceneScreens/level/effects/ISolEffect.h"

#include <memory>
#include <string>
#include <vector>

namespace controller {
class ControllerHub;
}
namespace kestrin::players {
class Player;
}
namespace platform::display {
class Image;
class Quad;
class Stage;
}
namespace platform::particles {
class ParticleSystem;
}
namespace platform::tween {
class Ticker;
}

namespace view::sceneScreens::level::effects {

// The opening of a supply crate or a treasure chest: the container card flies to the centre
// of the stage and grows, the stage darkens, the open container comes up with what it held
// (the item's picture, an artefact fragment, diamonds, or flies when it was empty), a sound
// tells full from empty, and everything fades. A touch anywhere on the stage ends a supply
// crate's opening at once. Times are counted from its start in shares of its base duration d.
class CrateOpen : public platform::display::Sprite, public ISolEffect {
public:
    static constexpr const char* CRATE_OPEN_TEXTURE = "crate-open";
    static constexpr const char* CRATE_EMPTY_TEXTURE = "crate-empty";
    static constexpr const char* CHEST_OPEN_TEXTURE = "chest_open";
    static constexpr const char* CHEST_EMPTY_TEXTURE = "chest_empty";
    static constexpr const char* FRAGMENT_TEXTURE = "item_frangement";
    static constexpr const char* DIAMOND_TEXTURE = "10002";
    static constexpr const char* FLY_TEXTURE = "flies_0";
    static constexpr int FLIES = 10;

    // The opening takes the container's sprite over.
    CrateOpen(controller::ControllerHub& cHub, std::unique_ptr<CardSprite> sprite, platform::geom::Point target,
              double duration, const kestrin::players::Player& participant);
    ~CrateOpen() override;

    void clearUp() override;
    std::string effectName() const override;
    CardSprite* cardSprite() const override { return _sprite; }

    // What it shows, for tests: the open container and its contents.
    platform::display::Image* containerPicture() const { return _container; }
    const std::vector<platform::display::Image*>& contents() const { return _contents; }
    platform::display::Quad* dimmer() const { return _dimmer; }
    // The horizontal offset of diamond picture i from the centre, in container widths.
    static double diamondOffset(int i);

private:
    void start();
    void build();
    void schedule();
    void playSound();
    void finish();

    controller::ControllerHub& _cHub;
    CardSprite* _sprite = nullptr;
    platform::geom::Point _target;
    double _duration;
    int _streak;
    platform::particles::ParticleSystem* _trail = nullptr;
    platform::display::Quad* _dimmer = nullptr;
    platform::display::Image* _container = nullptr;
    std::vector<platform::display::Image*> _contents;
    bool _flies = false;
    bool _full = false;
    std::shared_ptr<platform::tween::Ticker> _follower;
    platform::display::Stage* _stage = nullptr;
    std::weak_ptr<void> _stageAlive;
    platform::display::ListenerId _stageListener = 0;
    bool _started = false;
    bool _ended = false;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::level::effects
