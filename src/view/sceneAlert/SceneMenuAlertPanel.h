#pragma once

#include "view/sceneAlert/SceneBaseAlertPanel.h"

namespace view::sceneAlert {

// The game's three menus: the main menu (player panel, offers, settings and leaving the
// expedition or the academy), the settings with their four switches, and the social menu;
// and in a debug build the admin menu's progress resets.
class SceneMenuAlertPanel : public SceneBaseAlertPanel {
public:
    static constexpr const char* MUSIC_TOGGLE = "button music toggle";
    static constexpr const char* SOUND_TOGGLE = "button sound toggle";
    static constexpr const char* STOCK_POS_TOGGLE = "button stock pos toggle";
    static constexpr const char* CONFIRM_UNDO_TOGGLE = "button confirm undo toggle";
    static constexpr const char* QUIT_TUTORIAL = "Quit Tutorial";
    static constexpr const char* RESTART_TUTORIAL = "Restart Tutorial";
    // The debug build's admin menu; its captions are shown as written.
    static constexpr const char* ADMIN_SETTINGS = "ADMIN SETTINGS";
    static constexpr const char* RESET_QUEST = "New Quest";
    static constexpr const char* RESET_DEMO = "Demo Quest";
    static constexpr const char* RESET_ACADEMY = "Academy";
    // The edition without an offers menu.
    static constexpr const char* NO_OFFERS_PARTNER = "quarlin";

    SceneMenuAlertPanel(model::Model& model, controller::ControllerHub& cHub);

protected:
    void buttonDo(SceneButton& button) override;

private:
    void showMainMenu();
    void showSettingsMenu();
    void showFacebookMenu();
    // Only in a debug build.
    void showAdminMenu();
    SceneButton* addButton(const std::string& caption, double widthShare, double fontSize, double place,
                           double yShare, bool grey, SceneButton::ClickFunction clickFunc);
    // The bottom row's place of "Close" beside the admin entry.
    double underRightColumn() const;
    // Shows on each switch the model's value of its option.
    void showSwitch(SceneButton& button) const;
};

} // namespace view::sceneAlert
