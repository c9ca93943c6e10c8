#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"
#include "view/elements/sceneButton/SceneButton.h"
#include "view/sceneScreens/inventory/ItemWideSprite.h"
#include "view/sceneScreens/inventory/VirtualItem.h"

#include <array>
#include <memory>
#include <vector>

namespace model {
class Model;
}
namespace events {
class Event;
}
namespace kestrin::items {
class Item;
}
namespace platform::display {
class Image;
class Quad;
}
namespace platform::scroll {
class Scroller;
}

namespace view::sceneScreens::inventory {

class SceneColumnHeader;

// The item list of the shop: every item the shop offers, one row each, under five sortable
// column headers. Seven pooled rows show whatever part of the list is in view; the player
// drags the list, and a flick glides on. A row's tap acts 0.1 s later, and not at all when
// the touch dragged the list.
class ClipBoard : public platform::display::Sprite {
public:
    static constexpr int ITEM_RENDER_AMOUNT = 5;
    static constexpr int POOL_SIZE = ITEM_RENDER_AMOUNT + 2;
    static constexpr int SORT_PRICE = 0;
    static constexpr int SORT_WEIGHT = 1;
    static constexpr int SORT_NAME = 2;
    static constexpr int SORT_REQ = 3;
    static constexpr int SORT_OWNED = 4;
    // The sort last chosen, for the whole run of the app: every visit opens with it.
    static inline int SORT_MODE = SORT_REQ;
    static inline bool SORT_DESCENDING = true;

    static constexpr double SCROLL_DISTANCE_OF_STAGE = 0.05;
    static constexpr double ROW_ACTION_DELAY = 0.1;
    static constexpr std::uint32_t INDICATOR_COLOUR = 0x392312;
    static constexpr double INDICATOR_WIDTH_OF_STAGE = 0.0033;
    static constexpr std::uint32_t HEADER_COLOUR = 0xF1E4C9;

    ClipBoard(model::Model& model, controller::ControllerHub& cHub, int panelWidth, int panelHeight,
              int titleBarHeight);
    ~ClipBoard() override;

    // The academy's packing step: the rows' buy buttons and names take no tap.
    void disableBuyButtons();
    // A drag is under way, or the last touch dragged; row taps are ignored meanwhile.
    bool scrollActivated() const;
    // Unsubscribes, stops a glide and every pending row action, and releases everything.
    // Safe to call twice.
    void clearUp();

    // Runs a row's click function with its data after the tap delay, unless the list is
    // cleared up first.
    void scheduleRowAction(const elements::sceneButton::SceneButton::ClickFunction& clickFunc, const std::any& data);

    // The shop's order for a sort mode and direction: its keys compared in turn, all in the
    // same direction; items equal in every key keep their order.
    static void sortItems(std::vector<std::shared_ptr<kestrin::items::Item>>& items, int mode, bool descending);
    // Copies at home and packed, by name.
    static int ownedTotal(const kestrin::items::Item& item);

    int rowHeight() const { return _rowHeight; }
    const ItemWideSprite::Columns& columnWidths() const { return _columns; }
    const std::vector<VirtualItem>& entries() const { return _entries; }
    const std::vector<SceneColumnHeader*>& headers() const { return _headers; }
    // Every row, attached or in the pool.
    const std::vector<ItemWideSprite*>& rows() const { return _rows; }
    double listPercent() const { return _listPercent; }
    platform::display::Quad* indicator() const { return _indicator; }
    platform::scroll::Scroller* scroller() const { return _scroller.get(); }

private:
    void build();
    void resetColumns();
    void resetVirtualList();
    void refreshVirtualList();
    void fillRow(VirtualItem& entry);
    int onScrollItems(int amount);
    void columnClicked(int mode);
    void refreshItems();
    void refreshControls();
    void releaseRow(VirtualItem& entry);

    model::Model& _model;
    controller::ControllerHub& _cHub;
    int _panelWidth;
    int _panelHeight;
    int _titleBarHeight;
    int _rowHeight;
    ItemWideSprite::Columns _columns{};
    bool _built = false;
    bool _clearedUp = false;

    platform::display::Image* _bg = nullptr;
    platform::display::Sprite* _rowContainer = nullptr;
    platform::display::Quad* _indicator = nullptr;
    double _indicatorLength = 0;
    std::vector<SceneColumnHeader*> _headers;
    std::vector<ItemWideSprite*> _rows;
    std::vector<ItemWideSprite*> _pool;
    std::vector<VirtualItem> _entries;
    double _listPercent = 0;
    double _percentPerPixel = 0;
    std::unique_ptr<platform::scroll::Scroller> _scroller;
    std::vector<controller::ControllerHub::ListenerId> _hubListeners;
};

} // namespace view::sceneScreens::inventory
