/*
 * Lays out the player's crate slots as a grid once the stack reaches the stage, then keeps
 * pictures and taps in step with the depot. The stack stores no slot states of its own but works
 * them out from the depot whenever it needs them. REFRESH_ITEMS updates each slot in place and
 * attaches its tap handler anew, while REFRESH_CONTROLS switches touch for the whole stack by the
 * model's lock. Taps go to the main controller and change nothing here directly.
 */
#include "view/sceneScreens/inventory/CrateStack.h"

#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/items/Item.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Player.h"
#include "lib/AssetsLib.h"
#include "lib/LockLib.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "utils/DisplayUtil.h"
#include "view/elements/Textures.h"
#include "view/sceneScreens/inventory/SimpleCrateSprite.h"

#include <algorithm>
#include <cmath>

namespace view::sceneScreens::inventory {

using platform::display::Image;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {

constexpr const char* PAPER = "item-paper-bg";
constexpr const char* TITLE_BAR = "items-nav-base-M";
constexpr double TITLE_BAR_OF_HEIGHT = 1.4;
constexpr double TITLE_FONT_OF_HEIGHT = 0.425;
constexpr double TITLE_BOX_OF_HEIGHT = 0.725;
// With 600 free pixels and three rows, a crate gets 600 * 0.33 * 0.95 = 188 after truncation,
// which leaves 36 pixels for four gaps of 9.
constexpr double CRATE_MARGIN = 0.95;
// The share of the free height a crate takes in a grid of three rows.
constexpr double THREE_ROW_SHARE = 0.33;

kestrin::players::Depot& depot() { return kestrin::GameState::instance().player().depot(); }

} // namespace

CrateStack::CrateStack(model::Model& model, controller::ControllerHub& cHub, int panelWidth, int panelHeight,
                       int titleBarHeight, bool phoneLayout)
    : _model(model), _cHub(cHub), _panelWidth(panelWidth), _panelHeight(panelHeight), _titleBarHeight(titleBarHeight),
      _phoneLayout(phoneLayout) {
    setName("CrateStack");
    // Building waits for the stage; the two flags keep a second arrival, or one after clearUp,
    // from building again.
    addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) {
        if (!_built && !_clearedUp) build();
    });
}

CrateStack::~CrateStack() {
    for (const auto id : _hubListeners) _cHub.removeEventListener(id);
}

int CrateStack::slotCount() {
    // Owned slots count too, so a ninth slot already owned stays visible whatever maxCrates says.
    // The answer is one of the two totals, never a number between them.
    const auto& d = depot();
    // The game allows up to ten slots; the ninth and tenth show only to a player who may own them.
    return std::max(d.maxCrates(), d.numCrates()) > SLOTS ? kestrin::players::Depot::CRATES_LIMIT : SLOTS;
}

int CrateStack::rowsFor(int slots, bool phoneLayout) {
    const int perRow = slotsPerRow(phoneLayout);
    // Rounds up, so the last row may be part full: eight slots at three per row give 10 / 3 = 3
    // rows, ten give 12 / 3 = 4.
    return (slots + perRow - 1) / perRow;
}

CrateStack::SlotState CrateStack::slotState(int slot) {
    const auto& d = depot();
    const auto& items = d.itemSlots();
    // An item comes first, so a filled slot stays PACKED even past the limits. With six slots
    // allowed and four owned, slots without an item are EMPTY from 0 to 3, BUYABLE at 4 and 5, and
    // LOCKED from 6 on.
    if (slot < static_cast<int>(items.size()) && items[static_cast<std::size_t>(slot)]) return SlotState::PACKED;
    if (slot >= d.maxCrates()) return SlotState::LOCKED;
    if (slot >= d.numCrates()) return SlotState::BUYABLE;
    return SlotState::EMPTY;
}

void CrateStack::build() {
    _built = true;
    const auto picture = [](const char* name) { return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name); };
    auto* bg = addChild(std::make_unique<Image>(picture(PAPER)));
    bg->setWidth(_panelWidth);
    bg->setHeight(_panelHeight);

    const int count = slotCount();
    const int perRow = slotsPerRow(_phoneLayout);
    const int rows = rowsFor(count, _phoneLayout);
    const int free = _panelHeight - _titleBarHeight;
    const double share = rows == 3 ? THREE_ROW_SHARE : 1.0 / rows;
    _crateSize = static_cast<int>(free * share * CRATE_MARGIN);
    const int gapX = static_cast<int>(std::floor(double(_panelWidth - _crateSize * perRow) / (perRow + 1)));
    const int gapY = static_cast<int>(std::floor(double(free - _crateSize * rows) / (rows + 1)));

    const auto& d = depot();
    const bool levelGrantsSlot = kestrin::GameState::instance().player().newCrateThisLevel();
    for (int i = 0; i < count; ++i) {
        const auto& items = d.itemSlots();
        const auto item = i < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(i)] : nullptr;
        auto* slot = addChild(std::make_unique<SimpleCrateSprite>(item, i >= d.maxCrates(), i < d.numCrates(),
                                                                  i == d.numCrates() && levelGrantsSlot));
        const int column = i % perRow, row = i / perRow;
        slot->setPosition(std::round(gapX + column * (_crateSize + gapX)),
                          std::round(_titleBarHeight + gapY + row * (_crateSize + gapY)));
        if (slot->width() > 0) slot->setScale(_crateSize / slot->width());
        _slots.push_back(slot);
        // attachHandler looks the slot up in _slots, so it must follow the push.
        attachHandler(i);
    }

    // Added after the slots, the bar is drawn over them. It is taller than the strip kept free for
    // it, and with touch off, taps on the overlap still reach the crates.
    auto* titleBar = addChild(std::make_unique<Image>(picture(TITLE_BAR)));
    titleBar->setWidth(_panelWidth);
    titleBar->setHeight(TITLE_BAR_OF_HEIGHT * _titleBarHeight);
    titleBar->setTouchable(false);
    platform::text::TextFormat format;
    format.font = "Heuristica Regular";
    format.size = TITLE_FONT_OF_HEIGHT * _titleBarHeight;
    format.colour = TITLE_COLOUR;
    format.hAlign = platform::text::HAlign::CENTER;
    format.vAlign = platform::text::VAlign::BOTTOM;
    auto* title = addChild(
        std::make_unique<platform::display::TextField>(_panelWidth, TITLE_BOX_OF_HEIGHT * _titleBarHeight, TITLE, format));
    title->setTouchable(false);

    const std::weak_ptr<const void> owner = lifeToken();
    _hubListeners.push_back(
        _cHub.addEventListener(events::GameEvent::REFRESH_ITEMS, [this](const events::Event&) { refreshItems(); }, owner));
    _hubListeners.push_back(_cHub.addEventListener(
        events::GameEvent::REFRESH_CONTROLS, [this](const events::Event&) { refreshControls(); }, owner));
    // Takes over the lock as it stands now, since one set before the subscription sent this stack
    // no event.
    refreshControls();
}

// Gives a slot the tap its present state calls for. The state is read here and not at the tap, so
// this must run again whenever the depot changes.
void CrateStack::attachHandler(int index) {
    SimpleCrateSprite* slot = _slots[static_cast<std::size_t>(index)];
    // Without this, each refresh would add one more handler and a single tap would act several
    // times.
    slot->removeEventListeners();
    controller::ControllerHub* hub = &_cHub;
    switch (slotState(index)) {
    case SlotState::PACKED:
        slot->addTouchListener([slot, hub](TouchEvent& e) {
            if (!e.getTouch(*slot, TouchPhase::ENDED) || !utils::DisplayUtil::isReachable(*slot)) return;
            // The item may have left the slot while the finger was down.
            if (const auto item = slot->item()) hub->mainController().itemPickedUpFromBackpack(item);
        });
        break;
    case SlotState::BUYABLE:
        slot->addTouchListener([slot, hub](TouchEvent& e) {
            if (!e.getTouch(*slot, TouchPhase::ENDED) || !utils::DisplayUtil::isReachable(*slot)) return;
            // The call names no slot: whichever slot for sale is tapped, the request is the same.
            hub->mainController().lockedCrateTap();
        });
        break;
    case SlotState::LOCKED:
    case SlotState::EMPTY: break;
    }
}

void CrateStack::refreshItems() {
    const auto& d = depot();
    const bool levelGrantsSlot = kestrin::GameState::instance().player().newCrateThisLevel();
    for (int i = 0; i < static_cast<int>(_slots.size()); ++i) {
        const auto& items = d.itemSlots();
        const auto item = i < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(i)] : nullptr;
        // The slot bought last is the new one now: its badge goes.
        _slots[static_cast<std::size_t>(i)]->refreshCrate(item, i >= d.maxCrates(), i < d.numCrates(),
                                                          i == d.numCrates() - 1 && levelGrantsSlot);
        // Follows the redraw because the state may have changed: when numCrates goes from 4 to 5,
        // an empty slot 4 is no longer BUYABLE and must lose its purchase tap.
        attachHandler(i);
    }
}

void CrateStack::refreshControls() { setTouchable(_model.lockDown() == lib::LockLib::UNLOCKED); }

void CrateStack::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    for (const auto id : _hubListeners) _cHub.removeEventListener(id);
    _hubListeners.clear();
    removeEventListeners();
    // The slots are cleared while they are still children; _slots holds plain pointers, so it is
    // emptied before removeChildren lets them go.
    for (SimpleCrateSprite* slot : _slots) slot->clearUp();
    _slots.clear();
    removeChildren();
}

} // namespace view::sceneScreens::inventory
