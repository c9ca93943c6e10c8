#include "view/sceneScreens/level/LevelTutorialScreen.h"

#include "kestrin/GameState.h"
#include "model/Model.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/EffectsPanel.h"
#include "view/sceneScreens/level/ItemPanel.h"

#include <algorithm>
#include <array>

namespace view::sceneScreens::level {

namespace {
constexpr std::array<std::int32_t, 7> STOCK_STEPS = {6, 107, 108, 115, 116, 117, 118};
}

LevelTutorialScreen::LevelTutorialScreen(model::Model& model, controller::ControllerHub& cHub)
    : LevelScreen(model, cHub) {
    setName("LevelTutorialScreen");
}

LevelTutorialScreen::~LevelTutorialScreen() = default;

bool LevelTutorialScreen::stepOpensStock(std::int32_t academyStep) {
    return std::find(STOCK_STEPS.begin(), STOCK_STEPS.end(), academyStep) != STOCK_STEPS.end();
}

void LevelTutorialScreen::calibrateSpacing() {
    LevelScreen::calibrateSpacing();
    _tableauBaseX = static_cast<int>(_tableauBaseX * BOARD_X_SHARE);
}

void LevelTutorialScreen::refreshControls(const events::Event* event) {
    LevelScreen::refreshControls(event);
    if (!_stockPile || !_itemPanel) return;
    // The undo button stays off for the whole academy; the rest opens step by step. Set after
    // the base mapping, these open even under the card-only locks.
    if (SceneButton* undo = getButtonByName(BUTTON_UNDO)) undo->switchOff();
    _activeCard->setTouchable(false);
    _stockPile->setTouchable(false);
    _itemPanel->setTouchable(false);
    _effectsPanel->setTouchable(false);
    const std::int32_t step = kestrin::GameState::instance().academyStep();
    if (stepOpensStock(step)) _stockPile->setTouchable(true);
    if (step == ITEM_STEP && !_model.targetWantedEffect()) {
        _itemPanel->setTouchable(true);
        _effectsPanel->setTouchable(true);
    }
}

void LevelTutorialScreen::onTouchCancelCatcher(platform::display::TouchEvent&) {
    // Target picking ends only on a candidate card, and the effects panel closes by its icon.
}

void LevelTutorialScreen::clearUp() {
    LevelScreen::clearUp();
    removeChildren();
}

} // namespace view::sceneScreens::level
