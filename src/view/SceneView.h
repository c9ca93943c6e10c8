#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace model {
class Model;
}
namespace events {
class Event;
}
namespace view::sceneScreens {
class SceneBaseScreen;
}
namespace platform::runtime {
class KeyboardEvent;
}
namespace view::sceneAlert {
class SceneItemAlertPanel;
class SceneMenuAlertPanel;
class ScenePurseAlertPanel;
class SceneEndLevelAlertPanel;
class SceneAchievementAlertPanel;
class SceneAcademyAlertPanel;
class ScenePostcardAlertPanel;
class SceneAlertPanel;
}
namespace view::sceneOverlay {
class AcademyOverlay;
}
namespace view::sceneMenu {
class PurchaseMenu;
}

namespace view {

class MenuTab;
class PurseTab;

// The root of the GPU scene. It holds the screen of the current phase, the eight dialog
// panels, the menu tab, the balance bar, the tutorial pointer overlay and the offers menu, and
// keeps them in one fixed layering order. It decides nothing: it creates, places and releases
// what the main controller's events name.
class SceneView : public platform::display::Sprite {
public:
    // The names the layers carry, bottom to top as `init` places the panels.
    static constexpr const char* ACADEMY_ALERT_PANEL = "SceneAcademyAlertPanel";
    static constexpr const char* ALERT_PANEL = "SceneAlertPanel";
    static constexpr const char* PURSE_ALERT_PANEL = "ScenePurseAlertPanel";
    static constexpr const char* END_LEVEL_ALERT_PANEL = "SceneEndLevelAlertPanel";
    static constexpr const char* POSTCARD_ALERT_PANEL = "ScenePostcardAlertPanel";
    static constexpr const char* ACHIEVEMENT_ALERT_PANEL = "SceneAchievementAlertPanel";
    static constexpr const char* ITEM_ALERT_PANEL = "SceneItemAlertPanel";
    static constexpr const char* MENU_ALERT_PANEL = "SceneMenuAlertPanel";
    static constexpr const char* MENU_TAB = "MenuTab";
    static constexpr const char* PURCHASE_MENU = "PurchaseMenu";
    static constexpr const char* PURSE_TAB = "PurseTab";
    static constexpr const char* ACADEMY_OVERLAY = "AcademyOverlay";

    // Built by the GPU display framework with no arguments.
    SceneView();
    ~SceneView() override;

    // Keeps the model and the hub, creates the eight panels and subscribes. Called once.
    void init(model::Model& model, controller::ControllerHub& cHub);

    sceneScreens::SceneBaseScreen* screenView() const { return _screenView; }
    MenuTab* menuTab() const { return _menuTab; }
    PurseTab* purseTab() const { return _purseTab; }
    sceneOverlay::AcademyOverlay* academyOverlay() const { return _academyOverlay; }
    sceneMenu::PurchaseMenu* purchaseMenu() const { return _purchaseMenu; }
    // Whether a dialog or the offers menu is up over the screen (the academy guide, which
    // stays up beside the play, does not count).
    bool isDialogShowing() const;

private:
    void showCurrentScreen(const events::Event& event);
    void initialise();
    void showPurseTab();
    void hidePurseTab();
    void showPurchaseMenu();
    void clearPurchaseMenu();
    void showAcademyOverlay();
    void clearAcademyOverlay();

    std::unique_ptr<sceneScreens::SceneBaseScreen> createScreen(const std::string& phase, bool academy) const;
    void subscribe(const char* type, void (SceneView::*handler)());
    // Where the device has a back key: while a dialog is up the key does nothing, so that the
    // screen under the dialog never acts on it. Heard before any screen's listener.
    void onKeyDown(platform::runtime::KeyboardEvent& event) const;

    model::Model* _model = nullptr;
    controller::ControllerHub* _cHub = nullptr;
    sceneScreens::SceneBaseScreen* _screenView = nullptr;
    // The screen that went last stays until the next change, since it may still be running
    // the call that led to its replacement.
    std::unique_ptr<platform::display::DisplayObject> _releasedScreen;

    sceneAlert::SceneAlertPanel* _alertPanel = nullptr;
    sceneAlert::ScenePurseAlertPanel* _purseAlertPanel = nullptr;
    sceneAlert::SceneEndLevelAlertPanel* _endLevelAlertPanel = nullptr;
    sceneAlert::ScenePostcardAlertPanel* _postcardAlertPanel = nullptr;
    sceneAlert::SceneAchievementAlertPanel* _achievementAlertPanel = nullptr;
    sceneAlert::SceneItemAlertPanel* _itemAlertPanel = nullptr;
    sceneAlert::SceneMenuAlertPanel* _menuAlertPanel = nullptr;
    sceneAlert::SceneAcademyAlertPanel* _academyAlertPanel = nullptr;
    MenuTab* _menuTab = nullptr;
    PurseTab* _purseTab = nullptr;
    sceneOverlay::AcademyOverlay* _academyOverlay = nullptr;
    sceneMenu::PurchaseMenu* _purchaseMenu = nullptr;
    std::uint64_t _keyListener = 0;
};

} // namespace view
