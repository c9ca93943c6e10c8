#pragma once

#include "platform/display/Sprite.h"

#include <memory>

namespace model {
class Model;
}
namespace controller {
class ControllerHub;
}
namespace events {
class Event;
}

namespace view {

namespace screens {
class BaseScreen;
}
namespace alert {
class AlertPanel;
}
class SoundView;

// The root of the classic display list, drawn above the whole GPU scene. It holds the loading
// screen and the classic alert that reports a failed download, and owns the sound player.
class View : public platform::display::Sprite {
public:
    View(model::Model& model, controller::ControllerHub& cHub);
    ~View() override;

    screens::BaseScreen* screenView() const { return _screenView; }
    alert::AlertPanel* alertPanel() const { return _alertPanel; }
    SoundView* soundView() const { return _soundView.get(); }

private:
    void initialise();
    void showCurrentScreen();

    model::Model& _model;
    controller::ControllerHub& _cHub;
    screens::BaseScreen* _screenView = nullptr;
    alert::AlertPanel* _alertPanel = nullptr;
    std::unique_ptr<SoundView> _soundView;
};

} // namespace view
