/*
 * Builds and clears the two layers of an alert, sized and placed against the stage. A setup starts
 * by clearing, so at most one box exists, and the null pointers record that nothing shows.
 */
#include "view/alert/BaseAlertPanel.h"

#include "events/CoreEvent.h"
#include "lib/SourceLib.h"
#include "lib/UIConfig.h"
#include "platform/display/Image.h"
#include "platform/tween/Clock.h"
#include "view/elements/ClassicArt.h"

namespace view::alert {

using elements::ClassicArt;
using lib::UIConfig;

namespace {
constexpr double BOX_HEIGHT_OF_STAGE = 0.815;
constexpr double SMALLER_BOX_SHARE = 0.66;
} // namespace

BaseAlertPanel::BaseAlertPanel(model::Model& model, controller::ControllerHub& cHub) : _model(model), _cHub(cHub) {
    _cHub.addEventListener(events::CoreEvent::HIDE_ALERTS, [this](const events::Event&) { clearAlerts(); },
                           lifeToken());
}

BaseAlertPanel::~BaseAlertPanel() = default;

void BaseAlertPanel::standardSetup() {
    clearAlerts();
    auto box = ClassicArt::mobileAlert();
    const double W = UIConfig::STAGE_WIDTH;
    const double H = UIConfig::STAGE_HEIGHT;
    double height = BOX_HEIGHT_OF_STAGE * H;
    if (lib::SourceLib::hasSmallerAlerts()) height *= SMALLER_BOX_SHARE;
    // Scaled before it is placed, since centring needs the final size. On a stage 1000 high the
    // box becomes 815 high, or 537.9 with smaller alerts.
    box->setScale(height / box->height());
    box->setPosition((W - box->width()) / 2, (H - box->height()) / 2);
    _alertBox = addChild(std::move(box));
}

void BaseAlertPanel::addMouseBlocker() {
    if (_mouseBlocker) return;
    auto blocker = ClassicArt::mouseBlocker();
    const double W = UIConfig::STAGE_WIDTH;
    const double H = UIConfig::STAGE_HEIGHT;
    blocker->setWidth(2 * W);
    blocker->setHeight(2 * H);
    // The picture's pivot is its centre, so at twice the stage size it reaches half a stage past
    // each edge: for a width of 1000, from -500 to 1500.
    blocker->setPosition(W / 2, H / 2);
    blocker->setAlpha(BLOCKER_ALPHA);
    _mouseBlocker = addChildAt(std::move(blocker), 0);
}

void BaseAlertPanel::clearAlerts() {
    if (_mouseBlocker) {
        removeChild(_mouseBlocker);
        _mouseBlocker = nullptr;
    }
    if (_alertBox) {
        // Tweens are ended while the pointer still names a child of the panel.
        platform::tween::Clock::main().killTweensOf(_alertBox);
        removeChild(_alertBox);
        _alertBox = nullptr;
    }
}

} // namespace view::alert
