#pragma once

#include "view/sceneAlert/SceneBaseAlertPanel.h"

#include <memory>
#include <string>

namespace platform::display {
class Image;
}
namespace kestrin::maps {
class Country;
}

namespace view::sceneAlert {

// The general dialog panel: the please-wait spinner, the confirmations that cost diamonds
// (an extra crate, a locked country, an undo, five extra stock cards), the quit-or-restart
// question, the social sign-in's answers, the game-in-progress notice and every plain
// message with an OK. A player who
// cannot pay is offered "Get Diamonds" in place of the yes button.
class SceneAlertPanel : public SceneBaseAlertPanel {
public:
    static constexpr const char* BUTTON_DONT_SHOW_AGAIN_CHECKBOX = "button dont show again checkbox";
    // The OK of a message about the stores: it closes that message alone.
    static constexpr const char* BUTTON_STORAGE_OK = "button storage ok";
    static constexpr const char* SPINNER_TEXTURE = "ajaxanim";
    static constexpr const char* SIGN_IN_TEXTURE = "alert-box-signIn";
    static constexpr double SPINNER_SECONDS_PER_TURN = 0.5;

    SceneAlertPanel(model::Model& model, controller::ControllerHub& cHub);
    ~SceneAlertPanel() override;

    void clearAlerts() override;
    platform::display::Image* spinner() const { return _wait; }

protected:
    void buttonDo(SceneButton& button) override;

private:
    void pleaseWait(const std::string& text);
    void confirmQuit();
    void confirmSalvageSurrender();
    void confirmUndo();
    void confirmPurchaseCrate();
    void confirmPurchaseCountry(kestrin::maps::Country* country);
    void confirmNewFacebookId();
    void serviceSuccessAlert(bool firstTime);
    void serviceFailAlert(const std::string& text);
    void gameInProgressAlert();
    void generalAlert(const std::string& text);
    void storageAlert(const std::string& text);
    // The yes button when the player can pay, "Get Diamonds" into the offers menu otherwise.
    SceneButton* addYesOrGetDiamonds(bool affordable, const std::string& yesCaption, SceneButton::ClickFunction yes,
                                     std::any yesData, const std::string& getDiamondsCaption, double width,
                                     double fontSize, int y, double place);
    SceneButton* addCentredOK(void (controller::MainController::*handler)());
    void stopSpinner();
    int atHeight(double share) const { return static_cast<int>(share * _alertBoxHeight); }

    platform::display::Image* _wait = nullptr;
};

} // namespace view::sceneAlert
