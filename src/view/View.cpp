#include "view/View.h"

#include "controller/ControllerHub.h"
#include "events/GameEvent.h"
#include "lib/GamePhase.h"
#include "model/Model.h"
#include "view/SoundView.h"
#include "view/alert/AlertPanel.h"
#include "view/elements/ClassicArt.h"
#include "view/screens/LoadScreen.h"

namespace view {

using events::GameEvent;

View::View(model::Model& model, controller::ControllerHub& cHub) : _model(model), _cHub(cHub) {
    setName("View");
    // Subscribed before the scene view's init, so the classic root acts first on every
    // "show current screen".
    _cHub.addEventListener(GameEvent::INITIALISE_MAIN_VIEW, [this](const events::Event&) { initialise(); },
                           lifeToken());
    _cHub.addEventListener(GameEvent::SHOW_CURRENT_SCREEN, [this](const events::Event&) { showCurrentScreen(); },
                           lifeToken());
}

View::~View() = default;

void View::initialise() {
    if (_alertPanel) return;
    _alertPanel = addChild(std::make_unique<alert::AlertPanel>(_model, _cHub));
    _soundView = std::make_unique<SoundView>(_model, _cHub);
    // The tweening library's visibility and curved-path tweens are built in, so there is no
    // plugin to switch on.
}

void View::showCurrentScreen() {
    if (_screenView) {
        _screenView->clearUp();
        removeChild(_screenView);
        _screenView = nullptr;
    }
    if (_model.gamePhase() == std::optional<std::string>(lib::GamePhase::LOAD_SCREEN))
        _screenView = addChild(std::make_unique<screens::LoadScreen>(_model, _cHub));
    else
        elements::ClassicArt::release();
}

} // namespace view
