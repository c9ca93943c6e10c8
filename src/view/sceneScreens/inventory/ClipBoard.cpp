/*
 * Shows the shop's available items as a sortable, scrolling table that reuses a fixed set of row
 * sprites. build makes the widgets once; resetVirtualList fetches and sorts the items into
 * entries, and refreshVirtualList lends pooled rows to the entries near the visible window. The
 * scroll position is a percentage, changed by dragging and turned into row positions on each
 * refresh. Header taps change the sort settings and rebuild the list; hub events refill rows or
 * follow the lock. Row sprites move between _pool and the entries, while _rows keeps the full set
 * for teardown.
 */
#include "view/sceneScreens/inventory/ClipBoard.h"

#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/items/Item.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shelf.h"
#include "kestrin/players/Shop.h"
#include "lib/AssetsLib.h"
#include "lib/LockLib.h"
#include "lib/UIConfig.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/scroll/Scroller.h"
#include "platform/tween/Clock.h"
#include "utils/DisplayUtil.h"
#include "view/elements/Textures.h"
#include "view/sceneScreens/inventory/SceneColumnHeader.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace view::sceneScreens::inventory {

using kestrin::items::Item;
using kestrin::items::ItemPtr;
using platform::display::Image;
using platform::display::Quad;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {

constexpr const char* PAPER = "item-paper-bg";
constexpr const char* TITLE_BAR = "items-nav-base-L";
constexpr const char* HEADER_BACKGROUND = "inventory_nav_down";
constexpr const char* SEPARATOR = "inventory_nav_sep";
constexpr const char* HEADER_FONT = "Heuristica Regular";
constexpr double TITLE_BAR_OF_HEIGHT = 1.4;
constexpr double HEADER_FONT_OF_HEIGHT = 0.425;
constexpr double SEPARATOR_OF_HEIGHT = 0.85;
constexpr double SIDE_COLUMN_OF_WIDTH = 0.2;

struct HeaderSpec {
    const char* label;
    int mode;
};
// Left to right, as the columns stand.
constexpr HeaderSpec HEADERS[ItemWideSprite::COLUMNS] = {
    {"Cost", ClipBoard::SORT_PRICE}, {"Name", ClipBoard::SORT_NAME},     {"Lvl Req.", ClipBoard::SORT_REQ},
    {"Weight", ClipBoard::SORT_WEIGHT}, {"Owned", ClipBoard::SORT_OWNED},
};

enum class Key { COST, WEIGHT, REQUIREMENT, NAME, OWNED };

// The first key is the chosen column and the rest break ties in the order given. An unknown mode
// sorts as SORT_REQ.
const std::vector<Key>& keysOf(int mode) {
    static const std::map<int, std::vector<Key>> keys = {
        {ClipBoard::SORT_PRICE, {Key::COST, Key::WEIGHT, Key::REQUIREMENT, Key::NAME}},
        {ClipBoard::SORT_WEIGHT, {Key::WEIGHT, Key::COST, Key::REQUIREMENT, Key::NAME}},
        {ClipBoard::SORT_NAME, {Key::NAME, Key::COST, Key::WEIGHT, Key::REQUIREMENT}},
        {ClipBoard::SORT_REQ, {Key::REQUIREMENT, Key::COST, Key::WEIGHT, Key::NAME}},
        {ClipBoard::SORT_OWNED, {Key::OWNED, Key::COST, Key::WEIGHT, Key::REQUIREMENT, Key::NAME}},
    };
    const auto found = keys.find(mode);
    return found == keys.end() ? keys.at(ClipBoard::SORT_REQ) : found->second;
}

template <class T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

kestrin::GameState& game() { return kestrin::GameState::instance(); }

} // namespace

ClipBoard::ClipBoard(model::Model& model, controller::ControllerHub& cHub, int panelWidth, int panelHeight,
                     int titleBarHeight)
    : _model(model), _cHub(cHub), _panelWidth(panelWidth), _panelHeight(panelHeight), _titleBarHeight(titleBarHeight) {
    setName("ClipBoard");
    _rowHeight = (panelHeight - titleBarHeight) / ITEM_RENDER_AMOUNT;
    const int side = static_cast<int>(SIDE_COLUMN_OF_WIDTH * panelWidth);
    // The widths add up to the panel: the first is as wide as a row is high, the last three take a
    // fifth each and the second gets the rest. For a panel of 600 with rows of 50 that is 50, 190,
    // 120, 120 and 120.
    _columns = {_rowHeight, panelWidth - _rowHeight - 3 * side, side, side, side};
    addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) {
        if (!_built && !_clearedUp) build();
    });
}

ClipBoard::~ClipBoard() {
    // Pending row actions carry this panel as their owner, so they are killed even if clearUp was
    // not called.
    platform::tween::Clock::main().killOwnedBy(this);
    for (const auto id : _hubListeners) _cHub.removeEventListener(id);
}

void ClipBoard::build() {
    _built = true;
    const double W = lib::UIConfig::STAGE_WIDTH;
    const double H = lib::UIConfig::STAGE_HEIGHT;
    const double Ht = _titleBarHeight;
    const auto picture = [](const char* name) { return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name); };

    _bg = addChild(std::make_unique<Image>(picture(PAPER)));
    _bg->setWidth(_panelWidth);
    _bg->setHeight(_panelHeight);

    _rowContainer = addChild(std::make_unique<platform::display::Sprite>());
    _rowContainer->setClipRect(platform::geom::Rectangle{0, Ht, double(_panelWidth), double(_panelHeight) - Ht});

    auto* titleBar = addChild(std::make_unique<Image>(picture(TITLE_BAR)));
    titleBar->setWidth(_panelWidth);
    // Overhangs the row area by 0.4 of the nominal height and is added after the rows, so it
    // covers them there; being untouchable, it lets taps through to the rows.
    titleBar->setHeight(TITLE_BAR_OF_HEIGHT * Ht);
    titleBar->setTouchable(false);

    // Rows stay children of the container until the teardown and are merely shown or hidden. Both
    // lists hold bare pointers: _rows for clearing up, _pool for those free to lend.
    for (int i = 0; i < POOL_SIZE; ++i) {
        auto* row = _rowContainer->addChild(
            std::make_unique<ItemWideSprite>(_cHub, *this, _panelWidth, _rowHeight, _columns, i % 2 == 1));
        row->setVisible(false);
        _rows.push_back(row);
        _pool.push_back(row);
    }

    const double indicatorWidth = INDICATOR_WIDTH_OF_STAGE * W;
    _indicator = addChild(std::make_unique<Quad>(indicatorWidth, _panelHeight - Ht, INDICATOR_COLOUR));
    _indicator->setPosition(_panelWidth - 1.5 * indicatorWidth, Ht);
    _indicator->setTouchable(false);

    double x = 0;
    for (int c = 0; c < ItemWideSprite::COLUMNS; ++c) {
        auto* header = addChild(std::make_unique<SceneColumnHeader>());
        header->setup(HEADER_BACKGROUND, "xx", x, 0, HEADERS[c].label, _columns[static_cast<std::size_t>(c)], Ht,
                      HEADER_FONT, HEADER_FONT_OF_HEIGHT * Ht, HEADER_COLOUR, HEADERS[c].mode);
        header->addTouchListener([this, header](TouchEvent& e) {
            if (!e.getTouch(*header, TouchPhase::ENDED) || !utils::DisplayUtil::isReachable(*header)) return;
            if (const auto mode = header->data()) columnClicked(*mode);
        });
        _headers.push_back(header);
        // Separators stand between columns, centred on the boundary, so the first column has none
        // on its left. The height test below avoids a division by zero.
        if (c > 0) {
            auto* separator = addChild(std::make_unique<Image>(picture(SEPARATOR)));
            if (separator->texture()->height() > 0)
                separator->setScale(SEPARATOR_OF_HEIGHT * Ht / separator->texture()->height());
            separator->setPosition(std::round(x - separator->width() / 2), std::round((Ht - separator->height()) / 2));
            separator->setTouchable(false);
        }
        x += _columns[static_cast<std::size_t>(c)];
    }

    _scroller = std::make_unique<platform::scroll::Scroller>(
        platform::scroll::Axis::VERTICAL, SCROLL_DISTANCE_OF_STAGE * H, [this](int amount) { return onScrollItems(amount); },
        [this] { return _listPercent > 0 && _listPercent < 100; });

    resetVirtualList();

    const std::weak_ptr<const void> owner = lifeToken();
    _hubListeners.push_back(
        _cHub.addEventListener(events::GameEvent::REFRESH_ITEMS, [this](const events::Event&) { refreshItems(); }, owner));
    _hubListeners.push_back(_cHub.addEventListener(
        events::GameEvent::REFRESH_CONTROLS, [this](const events::Event&) { refreshControls(); }, owner));
    addTouchListener([this](TouchEvent& e) {
        if (_scroller) _scroller->handleTouch(e, *this);
    });
    refreshControls();
}

// --- Sorting -----------------------------------------------------------------------------

int ClipBoard::ownedTotal(const Item& item) {
    auto& player = game().player();
    // Units at home and units equipped are counted together: 3 on the shelf and 2 equipped give 5.
    // An item without a shelf counts 0 there.
    const auto* shelf = player.home().findItemShelf(item.name());
    return (shelf ? shelf->count() : 0) + player.depot().getEquippedCount(item.name());
}

void ClipBoard::sortItems(std::vector<ItemPtr>& items, int mode, bool descending) {
    const std::vector<Key>& keys = keysOf(mode);
    std::map<const Item*, int> owned;
    // Totals are looked up once per item before sorting, not in each comparison, and just for the
    // mode that uses them.
    if (std::find(keys.begin(), keys.end(), Key::OWNED) != keys.end())
        for (const ItemPtr& item : items) owned[item.get()] = ownedTotal(*item);
    const auto compare = [&](const Item& a, const Item& b, Key key) {
        switch (key) {
        case Key::COST: return threeWay(a.sortCost(), b.sortCost());
        case Key::WEIGHT: return threeWay(a.weight(), b.weight());
        case Key::REQUIREMENT: return threeWay(a.requirement(), b.requirement());
        // By character codes, capitals before small letters.
        case Key::NAME: {
            const int c = a.displayName().compare(b.displayName());
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        case Key::OWNED: return threeWay(owned[&a], owned[&b]);
        }
        return 0;
    };
    std::stable_sort(items.begin(), items.end(), [&](const ItemPtr& a, const ItemPtr& b) {
        // The first key that differs decides, and descending reverses the tie-breakers too. Of two
        // items costing 10 with weights 2 and 1, sorting by price puts the lighter first, or the
        // heavier first when descending.
        for (const Key key : keys) {
            const int c = compare(*a, *b, key);
            if (c != 0) return descending ? c > 0 : c < 0;
        }
        // Equal in every key: false keeps the ordering strict, and the stable sort leaves such
        // items in the shop's order.
        return false;
    });
}

void ClipBoard::resetColumns() {
    for (SceneColumnHeader* header : _headers) header->setDirection(SORT_MODE, SORT_DESCENDING);
}

// --- The virtual list --------------------------------------------------------------------

void ClipBoard::releaseRow(VirtualItem& entry) {
    // Returning the row goes together with clearing the entry's pointer, or two entries could end
    // up sharing one sprite. An entry without a row is left alone.
    if (ItemWideSprite* row = entry.sprite()) {
        row->setVisible(false);
        _pool.push_back(row);
        entry.setSprite(nullptr);
    }
}

void ClipBoard::resetVirtualList() {
    resetColumns();
    // Must precede _entries.clear(): the entries alone know which rows are lent out, and those
    // rows would otherwise not return to the pool.
    for (VirtualItem& entry : _entries) releaseRow(entry);
    _listPercent = 0;
    std::vector<ItemPtr> items = game().shop().getAvailableItems();
    sortItems(items, SORT_MODE, SORT_DESCENDING);
    _entries.clear();
    for (std::size_t i = 0; i < items.size(); ++i) _entries.emplace_back(items[i], nullptr, static_cast<int>(i));
    const int n = static_cast<int>(_entries.size());
    const double area = _panelHeight - _titleBarHeight;
    // The indicator's length shows the visible share: with room for 8 rows, 16 items give half the
    // area. A short list is capped at the full area, and an empty one avoids the division.
    _indicatorLength = n > 0 ? std::min(area, double(ITEM_RENDER_AMOUNT) / n * area) : area;
    if (_indicator) _indicator->setHeight(_indicatorLength);
    // One row height of finger travel moves the list by one row.
    _percentPerPixel = n > ITEM_RENDER_AMOUNT
                           ? (double(ITEM_RENDER_AMOUNT) / (n - ITEM_RENDER_AMOUNT) * 100) / (ITEM_RENDER_AMOUNT * _rowHeight)
                           : 0;
    refreshVirtualList();
}

void ClipBoard::refreshVirtualList() {
    const int n = static_cast<int>(_entries.size());
    // Position is the entry index at the top edge and may be fractional. With 18 items and room
    // for 8 there are 10 rows to scroll, so 25 percent gives 2.5. For a list that fits, the
    // percentage stays 0 and so does the position.
    const double position = double(n - ITEM_RENDER_AMOUNT) / 100 * _listPercent;
    for (VirtualItem& entry : _entries) {
        // One row beyond each edge is kept: position 3 with room for 8 holds entries 2 to 11.
        // Entries outside give their rows back for others to borrow.
        if (entry.pos() < position - 1 || entry.pos() > position + ITEM_RENDER_AMOUNT) {
            releaseRow(entry);
            continue;
        }
        if (!entry.sprite()) {
            // With the pool empty the entry goes without a row in this pass; a later refresh tries
            // again.
            if (_pool.empty()) continue;
            entry.setSprite(_pool.back());
            _pool.pop_back();
            fillRow(entry);
            entry.sprite()->setVisible(true);
        }
        // A title bar of 30, rows of 40 and position 2.5 put entry 4 at 30 + 1.5 * 40 = 90.
        entry.sprite()->setY(std::floor(_titleBarHeight + (entry.pos() - position) * _rowHeight));
    }
    if (_indicator)
        _indicator->setY(_titleBarHeight + (_panelHeight - _titleBarHeight - _indicatorLength) * _listPercent / 100);
}

void ClipBoard::fillRow(VirtualItem& entry) {
    ItemWideSprite* row = entry.sprite();
    if (!row || !entry.item()) return;
    const Item& item = *entry.item();
    auto& player = game().player();
    const auto* shelf = player.home().findItemShelf(item.name());
    const bool equipAvailable = shelf && shelf->count() > 0 && player.depot().getNumEmptyCrates() > 0;
    row->updateProps(entry.item(), entry.pos() % 2 == 1, ownedTotal(item), equipAvailable);
}

// --- Touches -----------------------------------------------------------------------------

int ClipBoard::onScrollItems(int amount) {
    // A list that fits never moves, though the touch still counts as a drag.
    if (static_cast<int>(_entries.size()) <= ITEM_RENDER_AMOUNT) return 0;
    // A finger moving down brings earlier items into view.
    _listPercent = std::clamp(_listPercent - _percentPerPixel * amount, 0.0, 100.0);
    refreshVirtualList();
    return amount;
}

bool ClipBoard::scrollActivated() const { return _scroller && _scroller->isDragging(); }

void ClipBoard::scheduleRowAction(const elements::sceneButton::SceneButton::ClickFunction& clickFunc,
                                  const std::any& data) {
    if (!clickFunc || _clearedUp) return;
    // Copies: the row may be filled with another item, or released, before the call.
    platform::tween::Clock::main().delayedCall(ROW_ACTION_DELAY, [clickFunc, data] { clickFunc(data); }, lifeToken(),
                                               this);
}

void ClipBoard::columnClicked(int mode) {
    // A second tap on the sorted column flips the direction; another column keeps the current
    // direction. Either way the rebuild returns the list to the top.
    if (mode == SORT_MODE)
        SORT_DESCENDING = !SORT_DESCENDING;
    else
        SORT_MODE = mode;
    resetVirtualList();
}

void ClipBoard::disableBuyButtons() {
    // Entries out of view have no sprite, so just the rows on loan are touched.
    for (const VirtualItem& entry : _entries)
        if (entry.sprite()) entry.sprite()->disableBuyButton();
}

// --- Hub events --------------------------------------------------------------------------

void ClipBoard::refreshItems() {
    // New items (a level gained) bring a fresh, sorted list; otherwise the rows are filled
    // again in place, so that nothing jumps under the player's finger.
    if (game().shop().getAvailableItems().size() > _entries.size()) {
        resetVirtualList();
        return;
    }
    // Entries out of view need nothing here, as fillRow runs when they are next given a row.
    for (VirtualItem& entry : _entries)
        if (entry.sprite()) fillRow(entry);
}

void ClipBoard::refreshControls() { setTouchable(_model.lockDown() == lib::LockLib::UNLOCKED); }

void ClipBoard::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    for (const auto id : _hubListeners) _cHub.removeEventListener(id);
    _hubListeners.clear();
    removeEventListeners();
    if (_scroller) _scroller->stop();
    _scroller.reset();
    platform::tween::Clock::main().killOwnedBy(this);
    // Headers and rows are cleared while they are still children; their bare pointers must not be
    // used after removeChildren, so the lists are emptied first.
    for (SceneColumnHeader* header : _headers) header->clearUp();
    _headers.clear();
    for (ItemWideSprite* row : _rows) row->clearUp();
    _rows.clear();
    _pool.clear();
    _entries.clear();
    removeChildren();
    _bg = nullptr;
    _rowContainer = nullptr;
    _indicator = nullptr;
}

} // namespace view::sceneScreens::inventory
