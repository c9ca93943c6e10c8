#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <vector>

namespace model {
class Model;
}
namespace platform::display {
class TouchEvent;
}
namespace platform::tween {
class DelayedCall;
}
namespace view::elements::sceneButton {
class SceneCircleButton;
}

namespace view {

// The two round buttons in the top corners of every screen: the menu at the left, and in
// builds with social sign-in the social menu at the right.
class MenuTab : public platform::display::Sprite {
public:
    static constexpr const char* MENU_BUTTON = "button menu";
    static constexpr const char* FACEBOOK_BUTTON = "button facebook";
    static constexpr double INSET_OF_STAGE_HEIGHT = 0.001;
    // A tapped circle acts after this pause, untouchable meanwhile.
    static constexpr double CLICK_DELAY = 0.05;

    MenuTab(model::Model& model, controller::ControllerHub& cHub);
    ~MenuTab() override;

    elements::sceneButton::SceneCircleButton* menuButton() const { return _menuButton; }
    // None in builds without social sign-in.
    elements::sceneButton::SceneCircleButton* facebookButton() const { return _facebookButton; }

private:
    void build();
    void refreshControls();
    void onTouch(platform::display::TouchEvent& event, elements::sceneButton::SceneCircleButton& circle);

    model::Model& _model;
    controller::ControllerHub& _cHub;
    elements::sceneButton::SceneCircleButton* _menuButton = nullptr;
    elements::sceneButton::SceneCircleButton* _facebookButton = nullptr;
    bool _built = false;
    std::vector<std::shared_ptr<platform::tween::DelayedCall>> _pending;
};

} // namespace view
