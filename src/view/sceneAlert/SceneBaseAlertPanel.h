#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "view/elements/sceneButton/SceneButton.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace model {
class Model;
}
namespace platform::display {
class Quad;
class Image;
class TextField;
} // namespace platform::display
namespace platform::tween {
class DelayedCall;
class Timeline;
} // namespace platform::tween

namespace view::sceneAlert {

class AlertBoxRow;
class AlertBoxRowMiddleText;

using elements::sceneButton::SceneButton;

// The base of the dialog panels of the GPU scene. One dimmer, one sheet of paper, one HTML
// message box and one pool of 17 buttons serve every panel: they are built once, on
// "initialise scene view", and lent to whichever panel shows a dialog. A panel builds a box,
// drops it in, adds rows and pooled buttons to it and runs the dialog click protocol: a tap
// makes the panel untouchable, slides the box off (or waits in place) and then runs the
// action that the button carried when it was tapped.
class SceneBaseAlertPanel : public platform::display::Sprite {
public:
    // Sizes every dialog is measured in, set once from the standard box.
    static inline int BUTTON_DEFAULT_WIDTH = 0;
    static inline int BUTTON_DEFAULT_FONT_SIZE = 0;
    // The font sizes of the dialog texts; read by the dialog texts as they are built.
    static inline int TEXT_HEADER_HEIGHT = 0;
    static inline int TEXT_SUB_HEADER_HEIGHT = 0;
    static inline int TEXT_HEIGHT = 0;

    static constexpr double DIMMER_ALPHA = 0.7;
    static constexpr std::uint32_t DIMMER_COLOUR = 0x000000;
    static constexpr const char* PAPER_TEXTURE = "paper";
    static constexpr const char* PAPER_NAME = "background";
    static constexpr const char* MESSAGE_TEXT_NAME = "messageText";
    // The pause after a tap before the box slides off, the slide-off's own length comes from
    // the standard drop; a button that keeps its dialog acts after the longer pause.
    static constexpr double CLEAR_CLICK_DELAY = 0.05;
    static constexpr double STAY_CLICK_DELAY = 0.1;
    static constexpr double DROP_IN_DELAY = 0.15;
    static constexpr int POOL_SIZE = 17;

    // 0.08, 0.06 and 0.045 of the message box height, cut to whole pixels.
    static void setTextSizes(double messageBoxHeight) {
        TEXT_HEADER_HEIGHT = static_cast<int>(messageBoxHeight * HEADER_SHARE);
        TEXT_SUB_HEADER_HEIGHT = static_cast<int>(messageBoxHeight * SUB_HEADER_SHARE);
        TEXT_HEIGHT = static_cast<int>(messageBoxHeight * BODY_SHARE);
    }

    SceneBaseAlertPanel(model::Model& model, controller::ControllerHub& cHub);
    ~SceneBaseAlertPanel() override;

    // Clears the current dialog entirely: tweens, buttons back to the pool, rows, box and
    // the dimmer this panel holds. A tap whose action is still pending is dropped.
    virtual void clearAlerts();
    void hideAlerts() { clearAlerts(); }

    // The current dialog's box; none while the panel shows nothing.
    platform::display::Sprite* alertBox() const { return _alertBox; }
    const std::vector<SceneButton*>& buttons() const { return _buttons; }
    const std::vector<AlertBoxRow*>& rows() const { return _alertBoxRows; }
    int alertBoxWidth() const { return _alertBoxWidth; }
    int alertBoxHeight() const { return _alertBoxHeight; }
    // The first button of the current dialog with that display name.
    SceneButton* getButtonByName(const std::string& name) const;
    // Whether a tap of this panel waits for its action.
    bool hasPendingClick() const { return _tapped.button != nullptr; }

    // The class-wide pieces, for the panels' own layouts and for tests.
    static platform::display::Quad* dimmer();
    static platform::display::Image* paper();
    static platform::display::TextField* messageBox();
    static std::vector<SceneButton*> buttonPool();
    // The class-wide pieces and where they are parked while no panel holds them.
    struct Shared;

protected:
    virtual void onAddedToStage();
    virtual void calibrateSizes();
    virtual void standardSetup();
    virtual void addAlertBox();
    // Runs the action that the tapped button carried at the tap.
    virtual void buttonDo(SceneButton& button);

    // Each takes a free pool button of its kind into the dialog; none, with an error in the
    // log, when every button of that kind is in use.
    SceneButton* addSceneButton(const std::string& name, int x, int y, const std::string& caption, double width,
                                double fontSize, bool isGrey = true, SceneButton::ClickFunction clickFunc = {},
                                std::any data = {}, bool clearOnClick = true);
    SceneButton* addFacebookSceneButton(const std::string& name, int x, int y, const std::string& caption, double width,
                                        double fontSize, SceneButton::ClickFunction clickFunc = {}, std::any data = {},
                                        bool clearOnClick = true);
    SceneButton* addSceneInvisibleButton(const std::string& name, int x, int y, const std::string& caption,
                                         double width, double fontSize, SceneButton::ClickFunction clickFunc = {},
                                         std::any data = {}, bool clearOnClick = true);
    SceneButton* addSceneToggleButton(const std::string& name, int x, int y, const std::string& caption, double width,
                                      double fontSize, SceneButton::ClickFunction clickFunc = {}, std::any data = {},
                                      bool clearOnClick = true);
    SceneButton* addSceneCheckBoxButton(const std::string& name, int x, int y, const std::string& caption, double width,
                                        double fontSize, SceneButton::ClickFunction clickFunc = {}, std::any data = {},
                                        bool clearOnClick = true);
    // x = [place × (box width − button width)]; 0.5 centres it.
    void placeButton(SceneButton* button, double place) const;
    bool hasButton(const SceneButton* button) const;

    AlertBoxRow* createRow(double width, double height, int x, int y, bool showBg, const std::string& iconTexture = {});
    AlertBoxRowMiddleText* createRowWithMiddleText(double width, double height, int x, int y, bool showBg,
                                                   const std::string& iconTexture = {});

    void buttonClick(platform::display::TouchEvent& event, SceneButton& button);
    void startTransitionOff();
    void clearButtons();
    void clearRows();
    void clearAlertBar();

    // Lends the shared dimmer to this panel, under its box, at this opacity. The panel that
    // lent it last gets it back, at its own opacity, when this panel lets it go.
    void takeDimmer(double alpha);
    void releaseDimmer();
    // Puts the shared paper and message box into the current box, the message box reset to
    // its standard width and place.
    void attachPaperAndMessageBox();
    // Takes a shared piece out of the box before the box is released.
    void detachSharedPieces();
    // Measures the box and places it in the standard place.
    void measureAndPlaceBox();
    void dropBoxIn();
    // The click function that calls a main-controller handler without argument.
    SceneButton::ClickFunction controllerCall(void (controller::MainController::*handler)()) const;
    // Sets the message box's HTML text.
    void setMessageText(const std::string& html) const;

    model::Model& _model;
    controller::ControllerHub& _cHub;
    platform::display::Sprite* _alertBox = nullptr;
    std::vector<SceneButton*> _buttons;
    std::vector<AlertBoxRow*> _alertBoxRows;
    int _alertBoxWidth = 0;
    int _alertBoxHeight = 0;

private:
    static Shared* shared();
    static void buildShared();
    SceneButton* takeButton(int type, const std::string& name, int x, int y, const std::string& caption, double width,
                            double fontSize, SceneButton::ClickFunction clickFunc, std::any data, bool clearOnClick);
    void runTapped(unsigned generation);

    static constexpr double HEADER_SHARE = 0.08;
    static constexpr double SUB_HEADER_SHARE = 0.06;
    static constexpr double BODY_SHARE = 0.045;

    struct Tapped {
        SceneButton* button = nullptr;
        SceneButton::ClickFunction clickFunc;
        std::any data;
    };

    bool _onStage = false;
    std::vector<controller::ControllerHub::ListenerId> _hubListeners;
    std::vector<platform::display::ListenerId> _buttonListeners;
    // What the tapped button carried when it was tapped; its action runs from this copy.
    Tapped _tapped;
    // Counts the clears, so that a pending action of a cleared dialog knows it is stale.
    unsigned _generation = 0;
    std::shared_ptr<platform::tween::DelayedCall> _pendingCall;
    std::shared_ptr<platform::tween::Timeline> _slideOff;
    double _dimmerAlpha = DIMMER_ALPHA;
};

} // namespace view::sceneAlert
