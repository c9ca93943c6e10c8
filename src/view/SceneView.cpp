/*
 * Reacts to hub events by creating, placing and removing the layers of the scene. `init` comes
 * first, as it stores the model and hub and adds the dialog panels, whose positions later serve as
 * marks for placing the menu tab, offers menu and overlay. Screens go to the very bottom, and a
 * new one replaces the last. The other layers are held by a plain pointer that is null while the
 * layer is absent, which makes repeated show or hide events harmless. A separate key listener
 * holds back the back key while a dialog is up.
 */
#include "view/SceneView.h"

#include "events/GameEvent.h"
#include "lib/GamePhase.h"
#include "lib/SourceLib.h"
#include "model/Model.h"
#include "platform/runtime/KeyboardEvent.h"
#include "platform/runtime/Runtime.h"
#include "view/MenuTab.h"
#include "view/PurseTab.h"
#include "view/sceneScreens/SceneBaseScreen.h"
#include "view/sceneScreens/StartScreen.h"
#include "view/sceneScreens/inventory/InventoryScreen.h"
#include "view/sceneScreens/inventory/InventoryTutorialScreen.h"
#include "view/sceneScreens/level/LevelScreen.h"
#include "view/sceneScreens/level/LevelTutorialScreen.h"
#include "view/sceneScreens/map/MapScreen.h"
#include "view/sceneAlert/SceneAcademyAlertPanel.h"
#include "view/sceneAlert/SceneAlertPanel.h"
#include "view/sceneAlert/SceneAchievementAlertPanel.h"
#include "view/sceneAlert/SceneBaseAlertPanel.h"
#include "view/sceneAlert/SceneEndLevelAlertPanel.h"
#include "view/sceneAlert/SceneItemAlertPanel.h"
#include "view/sceneAlert/SceneMenuAlertPanel.h"
#include "view/sceneAlert/ScenePurseAlertPanel.h"
#include "view/sceneAlert/ScenePostcardAlertPanel.h"
#include "view/sceneMenu/PurchaseMenu.h"
#include "view/sceneOverlay/AcademyOverlay.h"

namespace view {

using events::GameEvent;
using lib::GamePhase;
using sceneScreens::SceneBaseScreen;

SceneView::SceneView() { setName("SceneView"); }

SceneView::~SceneView() {
    // The hub subscriptions are tied to the life token, but the key listener was added without
    // one, so it is removed by its id. The runtime is looked up again, since there may be none by
    // now.
    if (_keyListener)
        if (auto* runtime = platform::runtime::Runtime::instance()) runtime->removeListener(_keyListener);
}

void SceneView::init(model::Model& model, controller::ControllerHub& cHub) {
    _model = &model;
    _cHub = &cHub;

    // The panels lie one above the other; the academy guide goes below them all.
    _alertPanel = addChild(std::make_unique<sceneAlert::SceneAlertPanel>(model, cHub));
    // Each `addChild` puts its panel on top of those before it, so the order of these calls is the
    // layering order.
    _purseAlertPanel = addChild(std::make_unique<sceneAlert::ScenePurseAlertPanel>(model, cHub));
    _endLevelAlertPanel = addChild(std::make_unique<sceneAlert::SceneEndLevelAlertPanel>(model, cHub));
    _postcardAlertPanel = addChild(std::make_unique<sceneAlert::ScenePostcardAlertPanel>(model, cHub));
    _achievementAlertPanel = addChild(std::make_unique<sceneAlert::SceneAchievementAlertPanel>(model, cHub));
    _itemAlertPanel = addChild(std::make_unique<sceneAlert::SceneItemAlertPanel>(model, cHub));
    _menuAlertPanel = addChild(std::make_unique<sceneAlert::SceneMenuAlertPanel>(model, cHub));
    // Taking the index of the alert panel pushes that panel and all above it up by one, which
    // leaves the academy panel directly below.
    _academyAlertPanel =
        addChildAt(std::make_unique<sceneAlert::SceneAcademyAlertPanel>(model, cHub), getChildIndex(_alertPanel));

    // This handler is registered directly because it needs the event's data; those added through
    // `subscribe` take no argument.
    _cHub->addEventListener(
        GameEvent::SHOW_CURRENT_SCREEN, [this](const events::Event& e) { showCurrentScreen(e); }, lifeToken());
    subscribe(GameEvent::INITIALISE_SCENE_VIEW, &SceneView::initialise);
    subscribe(GameEvent::SHOW_PURSE_TAB, &SceneView::showPurseTab);
    subscribe(GameEvent::HIDE_PURSE_TAB, &SceneView::hidePurseTab);
    subscribe(GameEvent::SHOW_PURCHASE_MENU, &SceneView::showPurchaseMenu);
    subscribe(GameEvent::CLEAR_PURCHASE_MENU, &SceneView::clearPurchaseMenu);
    subscribe(GameEvent::SHOW_ACADEMY_OVERLAY, &SceneView::showAcademyOverlay);
    subscribe(GameEvent::HIDE_ACADEMY_OVERLAY, &SceneView::clearAcademyOverlay);
    if (auto* runtime = platform::runtime::Runtime::instance())
        _keyListener = runtime->addKeyDownListener([this](platform::runtime::KeyboardEvent& e) { onKeyDown(e); });
}

// The panels exist from `init` on, so their presence says nothing; a dialog is up when one of them
// has an alert box. The offers menu is different: it exists only while it shows.
bool SceneView::isDialogShowing() const {
    if (_purchaseMenu) return true;
    const platform::display::DisplayObject* panels[] = {_alertPanel,         _purseAlertPanel,  _endLevelAlertPanel,
                                                        _postcardAlertPanel, _achievementAlertPanel,
                                                        _itemAlertPanel,     _menuAlertPanel};
    for (const auto* panel : panels)
        if (const auto* dialog = dynamic_cast<const sceneAlert::SceneBaseAlertPanel*>(panel); dialog && dialog->alertBox())
            return true;
    return false;
}

void SceneView::onKeyDown(platform::runtime::KeyboardEvent& event) const {
    if (!lib::SourceLib::hasPhysicalBackButton()) return;
    // Space is handled like the back key; other keys pass through untouched.
    if (!event.isBack() && event.keyCode() != platform::runtime::KeyboardEvent::SPACE) return;
    if (isDialogShowing()) event.preventDefault();
}

// Wraps a member function without parameters as a hub listener and drops the event. The life token
// ties the subscription to this view.
void SceneView::subscribe(const char* type, void (SceneView::*handler)()) {
    _cHub->addEventListener(type, [this, handler](const events::Event&) { (this->*handler)(); }, lifeToken());
}

void SceneView::showCurrentScreen(const events::Event& event) {
    if (_screenView) {
        // The old screen is cleared up while it is still a child, and only then taken out of the
        // scene.
        _screenView->clearUp();
        // Storing the removed screen here destroys the one kept from the change before, so at most
        // one old screen is held.
        _releasedScreen = removeChild(_screenView);
        _screenView = nullptr;
    }
    // The flag stays false unless the event is a `GameEvent` that carries a bool, so an event
    // without data brings up the ordinary screens.
    bool academy = false;
    if (const auto* game = dynamic_cast<const GameEvent*>(&event))
        if (const bool* flag = game->dataAs<bool>()) academy = *flag;
    const std::string phase = _model->gamePhase().value_or("");
    // Index 0 puts the screen beneath every other layer. For an unset or unknown phase nothing is
    // created, and `_screenView` stays null after the old screen has gone.
    if (auto screen = createScreen(phase, academy)) _screenView = addChildAt(std::move(screen), 0);
}

// Only the level and inventory phases have an academy variant; for the others the flag makes no
// difference.
std::unique_ptr<SceneBaseScreen> SceneView::createScreen(const std::string& phase, bool academy) const {
    if (phase == GamePhase::START_SCREEN) return std::make_unique<sceneScreens::StartScreen>(*_model, *_cHub);
    if (phase == GamePhase::LEVEL_SCREEN) {
        if (academy) return std::make_unique<sceneScreens::level::LevelTutorialScreen>(*_model, *_cHub);
        return std::make_unique<sceneScreens::level::LevelScreen>(*_model, *_cHub);
    }
    if (phase == GamePhase::MAP_SCREEN) return std::make_unique<sceneScreens::map::MapScreen>(*_model, *_cHub);
    if (phase == GamePhase::INVENTORY_SCREEN) {
        if (academy) return std::make_unique<sceneScreens::inventory::InventoryTutorialScreen>(*_model, *_cHub);
        return std::make_unique<sceneScreens::inventory::InventoryScreen>(*_model, *_cHub);
    }
    if (phase == GamePhase::BLANK_SCREEN) return std::make_unique<SceneBaseScreen>(*_model, *_cHub);
    return nullptr;
}

void SceneView::initialise() {
    if (_menuTab) return;
    // The tab goes directly below the alert panel, and so above the academy panel and the screen.
    _menuTab = addChildAt(std::make_unique<MenuTab>(*_model, *_cHub), getChildIndex(_alertPanel));
}

void SceneView::showPurseTab() {
    if (_purseTab) return;
    // Added last, the bar lies above all the panels unless an overlay is present, in which case
    // the lines below move it down.
    _purseTab = addChild(std::make_unique<PurseTab>(*_model, *_cHub));
    // Placed once, as it is created: below an overlay that shows now, and left where it is
    // when overlays come and go later.
    if (_academyOverlay) setChildIndex(_purseTab, getChildIndex(_academyOverlay));
}

void SceneView::hidePurseTab() {
    if (!_purseTab) return;
    // `clearUp` comes before the removal because `removeChild` returns the ownership, which is not
    // kept here: the bar is destroyed at once.
    _purseTab->clearUp();
    removeChild(_purseTab);
    _purseTab = nullptr;
}

void SceneView::showPurchaseMenu() {
    if (_purchaseMenu) return;
    // It takes the place just below the alert panel, so it covers a menu tab that is already there
    // while the dialogs still lie above it.
    _purchaseMenu = addChildAt(std::make_unique<sceneMenu::PurchaseMenu>(*_model, *_cHub), getChildIndex(_alertPanel));
}

void SceneView::clearPurchaseMenu() {
    if (!_purchaseMenu) return;
    _purchaseMenu->clearUp();
    removeChild(_purchaseMenu);
    _purchaseMenu = nullptr;
}

void SceneView::showAcademyOverlay() {
    if (_academyOverlay) return;
    // The overlay lies directly below the menu panel and above the other dialog panels. A balance
    // bar that was added on top earlier therefore stays above it.
    _academyOverlay =
        addChildAt(std::make_unique<sceneOverlay::AcademyOverlay>(*_model, *_cHub), getChildIndex(_menuAlertPanel));
}

void SceneView::clearAcademyOverlay() {
    if (!_academyOverlay) return;
    _academyOverlay->clearUp();
    removeChild(_academyOverlay);
    // Emptying the pointer lets a later show event build a fresh overlay, and tells `showPurseTab`
    // that there is none to go below.
    _academyOverlay = nullptr;
}

} // namespace view
