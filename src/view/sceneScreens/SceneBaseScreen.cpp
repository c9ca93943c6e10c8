/*
 * Gives a scene screen its life cycle: sizes and hub subscriptions on entering the stage,
 * transitions answered to the main controller, delayed button clicks, and a teardown. Transitions
 * and clicks both run on the main clock, so their handles are kept in lists that clearUp and the
 * destructor kill. The button list drives lock switching and lookups, while the display tree owns
 * the buttons until clearButtons takes them over. A tap travels from the touch listener set in
 * addButton through buttonClick to buttonDo, and both check that the button is still switched on.
 */
#include "view/sceneScreens/SceneBaseScreen.h"

#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "lib/LockLib.h"
#include "lib/SourceLib.h"
#include "lib/SoundEffectsLib.h"
#include "lib/UIConfig.h"
#include "model/Model.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Clock.h"
#include "utils/DisplayUtil.h"
#include "utils/ScreenUtil.h"
#include "view/elements/sceneButton/SceneCircleButton.h"
#include "view/elements/sceneButton/SceneMapCountryButton.h"
#include "view/elements/sceneButton/SceneMapExpeditionButton.h"

#include <algorithm>
#include <cmath>

namespace view::sceneScreens {

using events::GameEvent;
using lib::LockLib;
using lib::UIConfig;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::tween::Clock;
using platform::tween::Timeline;
using platform::tween::Tween;

namespace {
const std::vector<SceneButton*>& noButtons() {
    static const std::vector<SceneButton*> none;
    return none;
}
} // namespace

SceneBaseScreen::SceneBaseScreen(model::Model& model, controller::ControllerHub& cHub) : _model(model), _cHub(cHub) {
    setName("SceneBaseScreen");
    // Setup waits for the stage event because a virtual call from this constructor would not reach
    // a subclass's onAddedToStage. The flag is not reset, so leaving and re-entering the stage
    // does not subscribe a second time.
    addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) {
        if (_onStage) return;
        _onStage = true;
        onAddedToStage();
    });
}

SceneBaseScreen::~SceneBaseScreen() {
    // Covers a screen destroyed without clearUp. After clearUp the lists are empty and the key
    // listener is 0, so nothing is killed or removed twice.
    for (auto& call : _pendingClicks) call->kill();
    for (auto& timeline : _runningTransitions) timeline->kill();
    if (_keyListener)
        if (auto* runtime = platform::runtime::Runtime::instance()) runtime->removeListener(_keyListener);
}

void SceneBaseScreen::listenToKeys(std::function<void(platform::runtime::KeyboardEvent&)> handler) {
    // One handler per screen: while a listener is registered, a further call is ignored. Without a
    // back button or a runtime the id stays 0, which the teardown reads as nothing to remove.
    if (_keyListener || !lib::SourceLib::hasPhysicalBackButton()) return;
    if (auto* runtime = platform::runtime::Runtime::instance()) _keyListener = runtime->addKeyDownListener(std::move(handler));
}

void SceneBaseScreen::onAddedToStage() {
    // The minimum must be applied before the font size is taken from the width. A stage 1000 wide
    // gives a width of 110 and a font size of floor(16.5) = 16; if 0.35 inches came to 140 pixels,
    // the width would become 140 and the font size 21.
    BUTTON_DEFAULT_WIDTH = static_cast<int>(BUTTON_WIDTH_OF_STAGE * UIConfig::STAGE_WIDTH);
    const int minimum = utils::ScreenUtil::inchesToPixels(BUTTON_MIN_INCHES, UIConfig::APP_DPI);
    if (BUTTON_DEFAULT_WIDTH < minimum) BUTTON_DEFAULT_WIDTH = minimum;
    BUTTON_DEFAULT_FONT_SIZE = static_cast<int>(std::floor(BUTTON_FONT_OF_WIDTH * BUTTON_DEFAULT_WIDTH));
    BUTTON_CIRCLE_WIDTH = static_cast<int>(CIRCLE_WIDTH_OF_STAGE_HEIGHT * UIConfig::STAGE_HEIGHT);

    // The hub gets a weak token of this screen's life with each handler, as the handlers capture a
    // bare this. The ids are kept so that clearUp can unsubscribe while the screen still exists.
    const std::weak_ptr<const void> owner = lifeToken();
    _hubListeners.push_back(_cHub.addEventListener(
        GameEvent::REFRESH_CONTROLS, [this](const events::Event& e) { refreshControls(&e); }, owner));
    _hubListeners.push_back(_cHub.addEventListener(
        GameEvent::TRANSITION_ON, [this](const events::Event& e) { doTransitionsOn(e); }, owner));
    _hubListeners.push_back(_cHub.addEventListener(
        GameEvent::TRANSITION_OFF, [this](const events::Event& e) { doTransitionsOff(e); }, owner));
}

void SceneBaseScreen::refreshControls(const events::Event*) {
    setButtonsOnOff(_model.lockDown() == LockLib::UNLOCKED);
}

std::shared_ptr<Timeline> SceneBaseScreen::startTransition(CompletionHandler report) {
    auto timeline = Timeline::create();
    // The callback holds a bare pointer as an identity key; a shared pointer to the timeline
    // inside its own callback would form a cycle and keep it alive.
    const Timeline* key = timeline.get();
    timeline->setOwner(this);
    timeline->setOnComplete([this, key, report] { finishTransition(key, report); });
    // The clock starts what is added on its next advance, so the answer never comes inside
    // the dispatch that started the transition, and a screen with nothing to move answers on
    // the next frame.
    timeline->insert(Tween::create(0), 0);
    // The list keeps each unfinished transition, while the single pointer names the newest, which
    // is where subclasses insert their tweens.
    _runningTransitions.push_back(timeline);
    _transitionTimeline = timeline;
    Clock::main().add(timeline);
    return timeline;
}

void SceneBaseScreen::finishTransition(const Timeline* timeline, CompletionHandler report) {
    // Only the transition that ended is forgotten: an off-transition that started while the
    // on-transition still ran must go on and be answered too.
    std::erase_if(_runningTransitions, [timeline](const auto& t) { return t.get() == timeline; });
    // When an older on-transition ends after an off-transition began, the pointer already names
    // the newer one and is left alone. The report comes after this bookkeeping, so
    // hasTransitionRunning() no longer counts the finished transition when the controller hears of
    // it.
    if (_transitionTimeline.get() == timeline) _transitionTimeline.reset();
    (_cHub.mainController().*report)();
}

void SceneBaseScreen::doTransitionsOn(const events::Event&) {
    setVisible(true);
    startTransition(&controller::MainController::transitionOnComplete);
}

void SceneBaseScreen::doTransitionsOff(const events::Event&) {
    startTransition(&controller::MainController::transitionOffComplete);
}

void SceneBaseScreen::clearUpTimeline() {
    // Stops the newest transition alone; an older one stays in the running list and still reports.
    // The killed one sends no completion to the controller.
    if (!_transitionTimeline) return;
    const Timeline* current = _transitionTimeline.get();
    _transitionTimeline->kill();
    std::erase_if(_runningTransitions, [current](const auto& t) { return t.get() == current; });
    _transitionTimeline.reset();
}

void SceneBaseScreen::buttonClick(TouchEvent& event, SceneButton& button) {
    if (!event.getTouch(button, TouchPhase::ENDED)) return;
    // A touch whose button was switched off, or whose screen stopped taking touches, while
    // the finger was down is cancelled: the lock that did it stands.
    if (!button.isSwitchedOn() || !utils::DisplayUtil::isReachable(button)) return;
    if (button.type() == SceneButton::BUTTON_TYPE_MAP)
        _cHub.dispatchEvent(events::SoundEvent(events::SoundEvent::PLAY_SOUND, lib::SoundEffectsLib::MAP_BUTTON_CLICK));
    button.setTouchable(false);
    SceneButton* target = &button;
    // The button's life token and this screen as owner go with the call because the lambda
    // captures both as bare pointers. The handle is also stored, so clearUp can kill a tap that
    // has not acted yet.
    auto call = Clock::main().delayedCall(CLICK_DELAY, [this, target] { buttonDo(*target); }, button.lifeToken(), this);
    _pendingClicks.push_back(call);
}

void SceneBaseScreen::buttonDo(SceneButton& button) {
    std::erase_if(_pendingClicks, [](const auto& call) { return call->isComplete() || call->isKilled(); });
    // A lock that came while the action waited switched the button off; the action is then
    // dropped, so that two quick taps never both act.
    if (!button.isSwitchedOn()) return;
    button.setTouchable(true);
    // The click function may clear this screen up; it runs from a copy, and nothing of the
    // screen is touched after it.
    const SceneButton::ClickFunction clickFunc = button.defaultClickFunc();
    const std::any data = button.data();
    if (clickFunc) clickFunc(data);
}

// Starts an empty list, discarding an earlier one, so an override calls this before it adds its
// buttons.
void SceneBaseScreen::showButtons() { _buttons.emplace(); }

const std::vector<SceneButton*>& SceneBaseScreen::buttons() const { return _buttons ? *_buttons : noButtons(); }

void SceneBaseScreen::setButtonsOnOff(bool on) {
    for (SceneButton* button : buttons()) {
        if (on)
            button->switchOn();
        else
            button->switchOff();
    }
}

SceneButton* SceneBaseScreen::addButton(std::unique_ptr<SceneButton> button) {
    SceneButton* raw = addChild(std::move(button));
    raw->addTouchListener([this, raw](TouchEvent& e) { buttonClick(e, *raw); });
    if (!_buttons) _buttons.emplace();
    _buttons->push_back(raw);
    return raw;
}

elements::sceneButton::SceneMapButton* SceneBaseScreen::addSceneMapButton3(
    const std::string& name, bool isCountry, const std::string& upTexture, const std::string& completedTexture,
    const std::string& disabledTexture, int x, int y, const std::string& labelText, double width, int fontSize,
    SceneButton::ClickFunction clickFunc, std::any data) {
    std::unique_ptr<elements::sceneButton::SceneMapButton> pin;
    if (isCountry)
        pin = std::make_unique<elements::sceneButton::SceneMapCountryButton>();
    else
        pin = std::make_unique<elements::sceneButton::SceneMapExpeditionButton>();
    pin->altButtonSetup(upTexture, completedTexture, disabledTexture, name, x, y, labelText, width,
                        SceneButton::DEFAULT_FONT, fontSize, MAP_LABEL_COLOUR, std::move(clickFunc), std::move(data));
    // Taken before the move, since addButton returns the base type and the caller is promised a
    // map pin.
    auto* raw = pin.get();
    addButton(std::move(pin));
    return raw;
}

SceneButton* SceneBaseScreen::addCircleButton(const std::string& name, int x, int y, const std::string& iconTexture,
                                              double width, SceneButton::ClickFunction clickFunc) {
    auto button = std::make_unique<elements::sceneButton::SceneCircleButton>(SceneButton::BUTTON_TYPE_CIRCLE);
    button->altButtonSetup("btn-cicle", "btn-circle-pressed", "btn-circle-disable", name, x, y, width,
                           std::move(clickFunc), {}, true, iconTexture);
    return addButton(std::move(button));
}

SceneButton* SceneBaseScreen::addSceneCustomButton(int typeCode, const std::string& upTexture,
                                                   const std::string& downTexture, const std::string& name, int x,
                                                   int y, const std::string& labelText, double width, int fontSize,
                                                   const std::string& fontName, std::uint32_t labelColour,
                                                   SceneButton::ClickFunction clickFunc, std::any data) {
    auto button = std::make_unique<SceneButton>(typeCode);
    button->buttonSetup(upTexture, downTexture, name, x, y, labelText, width, fontName, fontSize, labelColour,
                        std::move(clickFunc), std::move(data));
    return addButton(std::move(button));
}

SceneButton* SceneBaseScreen::getButtonByName(const std::string& name) const {
    // The first match in order of adding wins when names repeat.
    for (SceneButton* button : buttons())
        if (button->name() == name) return button;
    return nullptr;
}

std::vector<SceneButton*> SceneBaseScreen::getButtonType(int typeCode) const {
    std::vector<SceneButton*> found;
    for (SceneButton* button : buttons())
        if (button->type() == typeCode) found.push_back(button);
    return found;
}

void SceneBaseScreen::clearButtons() {
    // Listeners go first so that a detached button passes on no more taps. Ownership moves from
    // the display tree to _releasedButtons instead of ending here, and the list is reset after the
    // loop because buttons() refers to that very vector.
    for (SceneButton* button : buttons()) {
        button->removeEventListeners();
        button->clearUp();
        if (auto released = removeChild(button)) _releasedButtons.push_back(std::move(released));
    }
    _buttons.reset();
}

void SceneBaseScreen::clearUp() {
    if (_clearedUp) return;
    // Set before anything is torn down, so a call that comes back in during the teardown returns
    // at once.
    _clearedUp = true;
    for (const auto id : _hubListeners) _cHub.removeEventListener(id);
    _hubListeners.clear();
    // A transition cut short never reports; every one still running goes, not only the last.
    for (auto& timeline : _runningTransitions) timeline->kill();
    _runningTransitions.clear();
    _transitionTimeline.reset();
    for (auto& call : _pendingClicks) call->kill();
    _pendingClicks.clear();
    if (_keyListener)
        if (auto* runtime = platform::runtime::Runtime::instance()) runtime->removeListener(_keyListener);
    _keyListener = 0;
    clearButtons();
}

SceneButton::ClickFunction SceneBaseScreen::controllerCall(void (controller::MainController::*handler)()) {
    // Captures the hub and not the screen, so the function does not depend on the screen still
    // existing, and asks for the main controller only when the click runs.
    controller::ControllerHub* hub = &_cHub;
    return [hub, handler](const std::any&) { (hub->mainController().*handler)(); };
}

} // namespace view::sceneScreens
