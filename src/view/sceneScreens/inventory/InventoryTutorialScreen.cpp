#include "view/sceneScreens/inventory/InventoryTutorialScreen.h"

#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Player.h"
#include "view/sceneScreens/inventory/ClipBoard.h"
#include "view/sceneScreens/inventory/CrateStack.h"

namespace view::sceneScreens::inventory {

InventoryTutorialScreen::InventoryTutorialScreen(model::Model& model, controller::ControllerHub& cHub)
    : InventoryScreen(model, cHub) {
    setName("InventoryTutorialScreen");
}

void InventoryTutorialScreen::onAddedToStage() {
    InventoryScreen::onAddedToStage();
    // The item list and the crate stack switch themselves on every "refresh controls"; this
    // listener comes after theirs, so the gates have the last word.
    _gateListener = _cHub.addEventListener(
        events::GameEvent::REFRESH_CONTROLS, [this](const events::Event&) { applyAcademyGates(); }, lifeToken());
    applyAcademyGates();
}

void InventoryTutorialScreen::refreshControls(const events::Event* event) {
    InventoryScreen::refreshControls(event);
    applyAcademyGates();
}

void InventoryTutorialScreen::applyAcademyGates() {
    SceneButton* go = goButton();
    if (!go) return;
    go->switchOff();
    switch (kestrin::GameState::instance().academyStep()) {
    case STEP_PACK:
        if (itemList()) itemList()->disableBuyButtons();
        break;
    case STEP_GO:
        if (crateStack()) crateStack()->setTouchable(false);
        // Its picture still follows the weight, which the plain screen has set.
        go->switchOn();
        break;
    default: break;
    }
}

void InventoryTutorialScreen::applicationKeyDown(platform::runtime::KeyboardEvent&) {}

void InventoryTutorialScreen::clearUp() {
    if (_gateListener) _cHub.removeEventListener(_gateListener);
    _gateListener = 0;
    InventoryScreen::clearUp();
    removeChildren();
}

} // namespace view::sceneScreens::inventory
