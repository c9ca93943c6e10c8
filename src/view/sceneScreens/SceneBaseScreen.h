#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "view/elements/sceneButton/SceneButton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace model {
class Model;
}
namespace events {
class Event;
}
namespace platform::tween {
class Timeline;
class DelayedCall;
}
namespace platform::runtime {
class KeyboardEvent;
}

namespace view::elements::sceneButton {
class SceneMapButton;
}

namespace view::sceneScreens {

using elements::sceneButton::SceneButton;

// The base of every screen of the GPU scene, and on its own the blank screen. It answers the
// main controller's transition handshake, switches its buttons on every lock change, makes
// buttons that land in its button list, and runs a tapped button's click function 0.1 s after
// the touch ends.
class SceneBaseScreen : public platform::display::Sprite {
public:
    // Sizes shared by every screen, recomputed whenever a screen enters the stage.
    static inline int BUTTON_DEFAULT_WIDTH = 0;
    static inline int BUTTON_DEFAULT_FONT_SIZE = 0;
    static inline int BUTTON_CIRCLE_WIDTH = 0;

    static constexpr double BUTTON_WIDTH_OF_STAGE = 0.11;
    static constexpr double BUTTON_MIN_INCHES = 0.35;
    static constexpr double BUTTON_FONT_OF_WIDTH = 0.15;
    static constexpr double CIRCLE_WIDTH_OF_STAGE_HEIGHT = 0.1;
    // The pause between the end of a tap and its action, during which the tapped button
    // takes no second tap.
    static constexpr double CLICK_DELAY = 0.1;
    static constexpr std::uint32_t MAP_LABEL_COLOUR = 0x000000;

    SceneBaseScreen(model::Model& model, controller::ControllerHub& cHub);
    ~SceneBaseScreen() override;

    // Unsubscribes, kills a running transition without completing it and releases the
    // buttons. Safe to call twice.
    virtual void clearUp();

    // The button list; empty while absent.
    const std::vector<SceneButton*>& buttons() const;
    bool hasTransitionRunning() const { return !_runningTransitions.empty(); }

    // The button list's lookups; an absent list gives none and an empty list.
    SceneButton* getButtonByName(const std::string& name) const;
    std::vector<SceneButton*> getButtonType(int typeCode) const;

protected:
    virtual void onAddedToStage();
    virtual void refreshControls(const events::Event* event);
    // Each creates a transition timeline that answers the main controller once when it
    // completes; subclasses then add their tweens to `_transitionTimeline`.
    virtual void doTransitionsOn(const events::Event& event);
    virtual void doTransitionsOff(const events::Event& event);
    void buttonClick(platform::display::TouchEvent& event, SceneButton& button);
    void buttonDo(SceneButton& button);
    virtual void showButtons();
    void setButtonsOnOff(bool on);
    // A map pin: a country pin when `isCountry`, else an expedition pin, labelled in black.
    elements::sceneButton::SceneMapButton* addSceneMapButton3(const std::string& name, bool isCountry,
                                                              const std::string& upTexture,
                                                              const std::string& completedTexture,
                                                              const std::string& disabledTexture, int x, int y,
                                                              const std::string& labelText, double width, int fontSize,
                                                              SceneButton::ClickFunction clickFunc = {},
                                                              std::any data = {});
    SceneButton* addCircleButton(const std::string& name, int x, int y, const std::string& iconTexture,
                                 double width, SceneButton::ClickFunction clickFunc = {});
    SceneButton* addSceneCustomButton(int typeCode, const std::string& upTexture, const std::string& downTexture,
                                      const std::string& name, int x, int y, const std::string& labelText,
                                      double width, int fontSize, const std::string& fontName,
                                      std::uint32_t labelColour, SceneButton::ClickFunction clickFunc = {},
                                      std::any data = {});
    // Adds a button made by hand: its taps are dispatched, it joins the list and lies on top.
    SceneButton* addButton(std::unique_ptr<SceneButton> button);
    void clearUpTimeline();
    void clearButtons();
    // Where the device has a hardware back key, hears the app's key-down events until the
    // screen is cleared up.
    void listenToKeys(std::function<void(platform::runtime::KeyboardEvent&)> handler);

    // The click function that calls a main-controller handler without argument.
    SceneButton::ClickFunction controllerCall(void (controller::MainController::*handler)());

    model::Model& _model;
    controller::ControllerHub& _cHub;
    // The transition that subclasses add their tweens to; none outside a transition.
    std::shared_ptr<platform::tween::Timeline> _transitionTimeline;

private:
    using CompletionHandler = void (controller::MainController::*)();
    std::shared_ptr<platform::tween::Timeline> startTransition(CompletionHandler report);
    void finishTransition(const platform::tween::Timeline* timeline, CompletionHandler report);

    bool _onStage = false;
    bool _clearedUp = false;
    std::vector<controller::ControllerHub::ListenerId> _hubListeners;
    // Absent until showButtons runs.
    std::optional<std::vector<SceneButton*>> _buttons;
    // An off-transition may start while the on-transition still runs; each is answered, so
    // both are kept until they complete or the screen is cleared up.
    std::vector<std::shared_ptr<platform::tween::Timeline>> _runningTransitions;
    std::vector<std::shared_ptr<platform::tween::DelayedCall>> _pendingClicks;
    // Released buttons are kept until the screen goes, since a click function may clear the
    // screen up while it runs.
    std::vector<std::unique_ptr<platform::display::DisplayObject>> _releasedButtons;
    std::uint64_t _keyListener = 0;
};

} // namespace view::sceneScreens
