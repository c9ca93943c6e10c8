/*
 * Builds the corner circles once the tab reaches the stage, and turns a finished touch into a
 * delayed click. The click function given to each circle at set-up calls the main controller, but
 * it is `onTouch` that schedules it, through a call kept in `_pending`. A refresh event from the
 * hub then matches both circles and the tab's own touchability to the model's lock and phase.
 */
#include "view/MenuTab.h"

#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/SourceLib.h"
#include "lib/UIConfig.h"
#include "model/Model.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Clock.h"
#include "view/elements/sceneButton/SceneCircleButton.h"

namespace view {

using elements::sceneButton::SceneButton;
using elements::sceneButton::SceneCircleButton;
using lib::UIConfig;

MenuTab::MenuTab(model::Model& model, controller::ControllerHub& cHub) : _model(model), _cHub(cHub) {
    setName("MenuTab");
    // The event can come again if the tab is taken off and put back, so `_built` keeps a second
    // pair of circles from being added.
    addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) {
        if (_built) return;
        _built = true;
        build();
    });
}

MenuTab::~MenuTab() {
    // A waiting call holds a plain pointer to its circle, which must not be used once the tab is
    // going away.
    for (auto& call : _pending) call->kill();
}

void MenuTab::build() {
    const double inset = INSET_OF_STAGE_HEIGHT * UIConfig::STAGE_HEIGHT;
    const double width = UIConfig::TOP_BAR_HEIGHT;
    controller::ControllerHub* hub = &_cHub;
    auto menu = std::make_unique<SceneCircleButton>(SceneButton::BUTTON_TYPE_NORMAL);
    menu->altButtonSetup("btn-cicle", "btn-circle-pressed", "btn-circle-disable", MENU_BUTTON, 0, 0, width,
                         [hub](const std::any&) { hub->mainController().menuTabClicked(); }, {}, true, "icon_menu");
    menu->setPosition(inset, inset);
    _menuButton = addChild(std::move(menu));
    _menuButton->addTouchListener([this](platform::display::TouchEvent& e) { onTouch(e, *_menuButton); });
    if (lib::SourceLib::shouldFacebook()) {
        auto social = std::make_unique<SceneCircleButton>(SceneButton::BUTTON_TYPE_NORMAL);
        social->altButtonSetup("btn-cicle_fb", "btn-cicle_fb-pressed", "btn-cicle_fb-disable", FACEBOOK_BUTTON, 0, 0,
                               width, [hub](const std::any&) { hub->mainController().facebookTabClicked(); });
        // The menu circle's width stands in for this one's, as both are set up with the same
        // width; the menu circle must therefore exist first.
        social->setPosition(UIConfig::STAGE_WIDTH - _menuButton->width() - inset, inset);
        _facebookButton = addChild(std::move(social));
        _facebookButton->addTouchListener([this](platform::display::TouchEvent& e) { onTouch(e, *_facebookButton); });
    }
    _cHub.addEventListener(
        events::GameEvent::REFRESH_CONTROLS, [this](const events::Event&) { refreshControls(); }, lifeToken());
}

void MenuTab::onTouch(platform::display::TouchEvent& event, SceneCircleButton& circle) {
    // Turning touch off below makes this test fail for a second tap during the pause, so one click
    // is scheduled, not two.
    if (!event.getTouch(circle, platform::display::TouchPhase::ENDED) || !circle.touchable()) return;
    circle.setTouchable(false);
    SceneCircleButton* target = &circle;
    // Finished calls are dropped at the next tap, which keeps the list from growing with every
    // click.
    std::erase_if(_pending, [](const auto& call) { return call->isComplete() || call->isKilled(); });
    _pending.push_back(platform::tween::Clock::main().delayedCall(
        CLICK_DELAY,
        [target] {
            // Touch returns before the click runs, so a change the click makes to the circle is
            // not overwritten afterwards.
            target->setTouchable(true);
            // The click function may change the lock, and so this tab; it runs from a copy.
            const auto click = target->defaultClickFunc();
            if (click) click(target->data());
        },
        circle.lifeToken(), this));
}

void MenuTab::refreshControls() {
    const bool unlocked = _model.lockDown() == lib::LockLib::UNLOCKED;
    if (unlocked) {
        _menuButton->switchOn();
        // The academy keeps the social circle as it was: off, since its screens come in locked.
        if (_facebookButton && !kestrin::GameState::instance().isAcademy()) _facebookButton->switchOn();
    } else {
        _menuButton->switchOff();
        if (_facebookButton) _facebookButton->switchOff();
    }
    // The whole tab follows the lock too, in addition to the state of each circle.
    setTouchable(unlocked);
    if (_facebookButton)
        _facebookButton->setVisible(_model.gamePhase() != std::optional<std::string>(lib::GamePhase::START_SCREEN));
}

} // namespace view
