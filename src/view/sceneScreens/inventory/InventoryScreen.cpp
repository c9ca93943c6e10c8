/*
 * Puts the shop together when it reaches the stage: item list, crate slots, weight scale and the
 * button that starts the stage or leaves the shop. A change to the items arrives as REFRESH_ITEMS,
 * after which refreshControls sets the button by the load. Touch follows the model's lock, which
 * the key handler tests for itself. The screen keeps plain pointers to its children, so clearUp
 * clears the panels before it removes them.
 */
#include "view/sceneScreens/inventory/InventoryScreen.h"

#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Player.h"
#include "lib/AssetsLib.h"
#include "lib/LockLib.h"
#include "lib/UIConfig.h"
#include "lib/content/MessageLib.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/runtime/KeyboardEvent.h"
#include "view/elements/Textures.h"
#include "view/sceneScreens/inventory/ClipBoard.h"
#include "view/sceneScreens/inventory/CrateStack.h"
#include "view/sceneScreens/inventory/WeightFrame.h"

namespace view::sceneScreens::inventory {

using lib::LockLib;
using lib::UIConfig;
using platform::display::Image;

namespace {

kestrin::GameState& game() { return kestrin::GameState::instance(); }

std::shared_ptr<platform::textures::Texture> picture(const char* name) {
    return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name);
}

// The stage is begun from here once a stage of the expedition is current, or in the academy;
// a shop visited with no stage ahead only lets the player out.
bool startsAStage() {
    auto& core = game();
    const auto* expedition = core.currentExpedition();
    // A negative levelIndex counts as no stage ahead, like a missing expedition; the academy needs
    // neither.
    return core.isAcademy() || (expedition && expedition->levelIndex() >= 0);
}

} // namespace

InventoryScreen::InventoryScreen(model::Model& model, controller::ControllerHub& cHub) : SceneBaseScreen(model, cHub) {
    setName("InventoryScreen");
}

InventoryScreen::~InventoryScreen() = default;

void InventoryScreen::onAddedToStage() {
    SceneBaseScreen::onAddedToStage();
    const int W = UIConfig::STAGE_WIDTH, H = UIConfig::STAGE_HEIGHT, T = UIConfig::TOP_BAR_HEIGHT;
    const int Wl = UIConfig::INVENTORY_CLIPBOARD_WIDTH, B = UIConfig::INVENTORY_BORDER_WIDTH;
    const int Wc = UIConfig::INVENTORY_CRATES_WIDTH, Ws = UIConfig::INVENTORY_WEIGHT_WIDTH;
    const int Hs = UIConfig::INVENTORY_WEIGHT_HEIGHT;
    const int Ht = UIConfig::INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT;

    _bg = addChild(std::make_unique<Image>(picture(BACKGROUND)));
    _bg->setWidth(W);
    _bg->setHeight(H);

    _clipBoard = addChild(std::make_unique<ClipBoard>(_model, _cHub, Wl, H - T, Ht));
    _clipBoard->setPosition(0, T);
    auto* listBorder = addChild(std::make_unique<Image>(picture(BORDER)));
    listBorder->setWidth(B);
    listBorder->setHeight(H - T);
    listBorder->setPosition(Wl, T);

    // A wide screen gets the stack's phone layout, three slots per row instead of two.
    _crateStack = addChild(std::make_unique<CrateStack>(_model, _cHub, Wc, Hs, Ht, UIConfig::IS_WIDESCREEN));
    _crateStack->setPosition(Wl + B, T);
    auto* crateBorder = addChild(std::make_unique<Image>(picture(BORDER)));
    crateBorder->setWidth(B);
    crateBorder->setHeight(Hs);
    crateBorder->setPosition(Wl + B + Wc, T);

    _weightFrame = addChild(std::make_unique<WeightFrame>(_model, _cHub, Ws, Hs, Ht));
    // Placed from the right edge while the other panels are placed from the left, so it meets the
    // crate border exactly only if Wl + B + Wc + B + Ws equals W.
    _weightFrame->setPosition(W - Ws, T);

    // Invisible: it only places the start button.
    _startPanel = addChild(std::make_unique<platform::display::Sprite>());
    _startPanel->setPosition(Wl + B, T + Hs);
    _startPanel->setTouchable(false);

    // showButtons reads the position of _startPanel, so the panel must exist and be placed first.
    showButtons();
    setButtonsOnOff(_model.lockDown() == LockLib::UNLOCKED);

    // Packing or unpacking changes the load, so the button's state is worked out again after each
    // change to the items.
    _listeners.push_back(_cHub.addEventListener(
        events::GameEvent::REFRESH_ITEMS, [this](const events::Event&) { refreshControls(nullptr); }, lifeToken()));
    listenToKeys([this](platform::runtime::KeyboardEvent& e) { applicationKeyDown(e); });
    // A switch without transition sets its lock before the screen exists.
    refreshControls(nullptr);
}

void InventoryScreen::showButtons() {
    SceneBaseScreen::showButtons();
    const int width = UIConfig::INVENTORY_CRATES_WIDTH + UIConfig::INVENTORY_BORDER_WIDTH + UIConfig::INVENTORY_WEIGHT_WIDTH;
    // Caption and action are chosen by one test, so they agree: a stage ahead gives "GO!" and
    // startLevel, otherwise "Exit Shop" and exitDirectShop.
    const bool go = startsAStage();
    auto button = std::make_unique<SceneButton>(SceneButton::BUTTON_TYPE_NORMAL);
    button->buttonSetup(GO_UP, GO_DOWN, GO_BUTTON, 0, 0, go ? GO_CAPTION : EXIT_CAPTION, width,
                        SceneButton::DEFAULT_FONT, static_cast<int>(GO_FONT_OF_STAGE * UIConfig::STAGE_HEIGHT),
                        SceneButton::DEFAULT_LABEL_COLOUR,
                        controllerCall(go ? &controller::MainController::startLevel
                                          : &controller::MainController::exitDirectShop),
                        {}, true, GO_CAPTION_DROP, lib::content::MessageLib::LEADING());
    _goButton = addButton(std::move(button));
    const double panelHeight = UIConfig::INVENTORY_START_PANEL_HEIGHT;
    // Centres the button in the panel's height: a panel of 100 pixels and a button of 80 give an
    // offset of 10.
    _goButton->setPosition(_startPanel->x(), _startPanel->y() + std::round((panelHeight - _goButton->height()) / 2));
}

void InventoryScreen::refreshControls(const events::Event* event) {
    SceneBaseScreen::refreshControls(event);
    setTouchable(_model.lockDown() == LockLib::UNLOCKED);
    // There is no button before showButtons has run or after clearUp.
    if (!_goButton) return;
    // Only the weight decides GO's look; while input is held the screen takes no touch anyway.
    // Leaving the shop is never held back by the load.
    if (game().player().depot().isOverweight() && startsAStage()) {
        _goButton->switchOff();
        _goButton->setTextureUp(GO_RED);
    } else {
        // Both the switch and the texture are set back, so taking out enough weight undoes the red
        // state.
        _goButton->switchOn();
        _goButton->setTextureUp(GO_UP);
    }
}

void InventoryScreen::applicationKeyDown(platform::runtime::KeyboardEvent& event) {
    if (!event.isBack() && event.keyCode() != platform::runtime::KeyboardEvent::SPACE) return;
    // A dialog that shows has the key (the view root consumes it then).
    if (event.isDefaultPrevented()) return;
    // Switching touch off does not hold back keys, so the lock is tested here as well.
    if (_model.lockDown() != LockLib::UNLOCKED) return;
    const auto* expedition = game().currentExpedition();
    // Only index 0 passes; with a later stage, a negative index or no expedition, the event is
    // left unconsumed and nothing happens here.
    if (!expedition || expedition->levelIndex() != 0) return;
    event.preventDefault();
    _cHub.mainController().quit();
}

void InventoryScreen::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    SceneBaseScreen::clearUp();
    for (const auto id : _listeners) _cHub.removeEventListener(id);
    _listeners.clear();
    // A screen cleared before it reached the stage has no panels, hence the null tests.
    if (_clipBoard) _clipBoard->clearUp();
    if (_crateStack) _crateStack->clearUp();
    if (_weightFrame) _weightFrame->clearUp();
    removeChildren();
    // The pointers must not outlive the children; with _goButton null, a late refreshControls
    // stops before it touches the button.
    _bg = nullptr;
    _clipBoard = nullptr;
    _crateStack = nullptr;
    _weightFrame = nullptr;
    _startPanel = nullptr;
    _goButton = nullptr;
}

} // namespace view::sceneScreens::inventory
