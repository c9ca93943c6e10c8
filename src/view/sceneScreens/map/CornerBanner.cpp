/*
 * Builds a background and an icon in the bottom right corner of the stage on first being added to
 * it, then keeps the icon flipping. squeeze() narrows the icon to nothing and changes its face,
 * expand() widens it again and books the next squeeze(), so each flip sets up the one after it.
 * Touch follows the model's lock, and a finished tap goes to the main controller.
 */
#include "view/sceneScreens/map/CornerBanner.h"

#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/BundleRegister.h"
#include "lib/AssetsLib.h"
#include "lib/LockLib.h"
#include "lib/UIConfig.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Clock.h"
#include "view/elements/Textures.h"

namespace view::sceneScreens::map {

using lib::UIConfig;
using platform::display::Image;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Property;

CornerBanner::CornerBanner(model::Model& model, controller::ControllerHub& cHub) : _model(model), _cHub(cHub) {
    setName("CornerBanner");
    addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) {
        if (_built || _clearedUp) return;
        _built = true;
        build();
    });
}

CornerBanner::~CornerBanner() {
    if (_nextFlip) _nextFlip->kill();
    if (_refreshListener) _cHub.removeEventListener(_refreshListener);
}

void CornerBanner::build() {
    const double W = UIConfig::STAGE_WIDTH;
    const double H = UIConfig::STAGE_HEIGHT;
    _bg = addChild(std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, BACKGROUND)));
    // One scale for both axes keeps the picture's proportions: on a stage 1000 high the background
    // becomes 275 high, whatever the size of its texture.
    _bg->setScale(BACKGROUND_HEIGHT_OF_STAGE * H / _bg->texture()->height());
    _bg->setPosition(W - _bg->width(), H - _bg->height());
    _icon = addChild(std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, FRONT)));
    _icon->setScale(ICON_HEIGHT_OF_STAGE * H / _icon->texture()->height());
    _icon->setPivotX(_icon->texture()->width() / 2);
    _icon->setPivotY(_icon->texture()->height() / 2);
    // The pivot is the icon's centre, so the inset runs from there to the stage edges. An icon 150
    // high has its centre 97.5 from the right and bottom edges, and its lower part ends 22.5 above
    // the bottom.
    const double inset = ICON_INSET_OF_HEIGHT * _icon->height();
    _icon->setPosition(W - inset, H - inset);

    _nextFlip = Clock::main().delayedCall(FIRST_FLIP_DELAY, [this] { squeeze(); }, lifeToken(), this);
    _refreshListener = _cHub.addEventListener(
        events::GameEvent::REFRESH_CONTROLS, [this](const events::Event&) { refreshControls(); }, lifeToken());
    addTouchListener([this](platform::display::TouchEvent& e) { onTouch(e); });
}

void CornerBanner::squeeze() {
    if (!_icon) return;
    platform::tween::TweenVars vars;
    vars.ease = Ease::linear();
    vars.owner = this;
    vars.onComplete = [this] {
        if (!_icon) return;
        // The face changes while the width is zero, so the swap itself is not seen. If the set
        // lacks the picture, the present one stays and the flipping goes on.
        _front = !_front;
        if (auto face = elements::Textures::get(lib::AssetsLib::PERMANENT, _front ? FRONT : BACK))
            _icon->setTexture(std::move(face));
        expand();
    };
    Clock::main().to(*_icon, HALF_FLIP_SECONDS, {{Property::WIDTH, 0}}, vars);
}

void CornerBanner::expand() {
    platform::tween::TweenVars vars;
    vars.ease = Ease::linear();
    vars.owner = this;
    vars.onComplete = [this] {
        // The pause counts from the end of the widening, so one round takes 0.25 + 0.25 + 4 = 4.5
        // seconds.
        _nextFlip = Clock::main().delayedCall(FLIP_PAUSE, [this] { squeeze(); }, lifeToken(), this);
    };
    // Widens to the icon's height, not to a stored width, so the icon ends square.
    Clock::main().to(*_icon, HALF_FLIP_SECONDS, {{Property::WIDTH, _icon->height()}}, vars);
}

void CornerBanner::refreshControls() { setTouchable(_model.lockDown() == lib::LockLib::UNLOCKED); }

void CornerBanner::onTouch(platform::display::TouchEvent& event) {
    if (!event.getTouch(*this, platform::display::TouchPhase::ENDED)) return;
    auto& main = _cHub.mainController();
    if (!_model.hasGotSlots())
        main.alertIAPGetSlotsClicked(kestrin::GameState::instance().bundleRegister().getBundle(OFFER));
    else
        main.showSlotsApp();
}

void CornerBanner::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    if (_refreshListener) _cHub.removeEventListener(_refreshListener);
    // Zero stands for no subscription, which keeps the destructor from removing it a second time.
    _refreshListener = 0;
    removeEventListeners();
    if (_nextFlip) _nextFlip->kill();
    _nextFlip.reset();
    // The tweens act on the icon, so they are stopped before it is removed.
    Clock::main().killOwnedBy(this);
    if (_icon) Clock::main().killTweensOf(_icon);
    removeChildren();
    _bg = _icon = nullptr;
}

} // namespace view::sceneScreens::map
