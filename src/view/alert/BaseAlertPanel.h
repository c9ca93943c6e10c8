#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"

namespace model {
class Model;
}
namespace platform::display {
class Image;
}

namespace view::alert {

// The base of the classic layer's alerts: an alert box over a dimmer, both present only
// while an alert shows, and cleared on "hide alerts". The panel itself takes no touches; the
// dimmer takes every touch that reaches it.
class BaseAlertPanel : public platform::display::Sprite {
public:
    static constexpr double BLOCKER_ALPHA = 0.6;

    BaseAlertPanel(model::Model& model, controller::ControllerHub& cHub);
    ~BaseAlertPanel() override;

    platform::display::Sprite* alertBox() const { return _alertBox; }
    platform::display::Image* mouseBlocker() const { return _mouseBlocker; }

protected:
    // Clears what shows, then adds the alert box.
    void standardSetup();
    // Adds the dimmer at the bottom of the panel.
    void addMouseBlocker();
    void clearAlerts();

    model::Model& _model;
    controller::ControllerHub& _cHub;
    platform::display::Sprite* _alertBox = nullptr;
    platform::display::Image* _mouseBlocker = nullptr;
};

} // namespace view::alert
