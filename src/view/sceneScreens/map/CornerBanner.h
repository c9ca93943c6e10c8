#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"

#include <memory>

namespace model {
class Model;
}
namespace platform::display {
class Image;
class TouchEvent;
}
namespace platform::tween {
class DelayedCall;
}

namespace view::sceneScreens::map {

// The cross-promotion corner of the countries page: a slots machine icon that flips between
// two faces now and then. A tap offers the free get-slots reward until it has been taken,
// then opens the slots link.
class CornerBanner : public platform::display::Sprite {
public:
    static constexpr const char* BACKGROUND = "slots-bg";
    static constexpr const char* FRONT = "slots-icon";
    static constexpr const char* BACK = "slots-icon-glassreef";
    static constexpr const char* OFFER = "special002";
    static constexpr double BACKGROUND_HEIGHT_OF_STAGE = 0.275;
    static constexpr double ICON_HEIGHT_OF_STAGE = 0.15;
    static constexpr double ICON_INSET_OF_HEIGHT = 0.65;
    static constexpr double FIRST_FLIP_DELAY = 2;
    static constexpr double FLIP_PAUSE = 4;
    static constexpr double HALF_FLIP_SECONDS = 0.25;

    CornerBanner(model::Model& model, controller::ControllerHub& cHub);
    ~CornerBanner() override;

    // Unsubscribes and stops the flips; safe to call twice.
    void clearUp();

    platform::display::Image* icon() const { return _icon; }
    bool showsFront() const { return _front; }

private:
    void build();
    void squeeze();
    void expand();
    void onTouch(platform::display::TouchEvent& event);
    void refreshControls();

    model::Model& _model;
    controller::ControllerHub& _cHub;
    platform::display::Image* _bg = nullptr;
    platform::display::Image* _icon = nullptr;
    bool _front = true;
    bool _built = false;
    bool _clearedUp = false;
    controller::ControllerHub::ListenerId _refreshListener = 0;
    std::shared_ptr<platform::tween::DelayedCall> _nextFlip;
};

} // namespace view::sceneScreens::map
