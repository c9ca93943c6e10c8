#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

#include <array>
#include <memory>

namespace kestrin::items {
class Item;
}
namespace platform::display {
class Image;
class Quad;
class TextField;
}
namespace view::elements::sceneButton {
class SceneButton;
class SceneInventoryButton;
}
namespace view::sceneScreens::level {
class EffectSprite;
}

namespace view::sceneScreens::inventory {

class ClipBoard;

// One row of the item list: the item's picture on its buy button with the price, its name and
// description, the level it requires, up to three effect icons, its weight, how many the
// player owns, and the Equip button. The list owns the rows and fills them as they come into
// view; a row only reports its taps to the list, which runs them a moment later.
class ItemWideSprite : public platform::display::Sprite {
public:
    static constexpr int COLUMNS = 5;
    static constexpr int EFFECT_ICONS = 3;
    static constexpr double BACKGROUND_ALPHA = 0.1;
    static constexpr double FLASH_ALPHA = 0.4;
    static constexpr double FLASH_SECONDS = 0.05;
    static constexpr double EQUIP_OFF_ALPHA = 0.3;
    static constexpr const char* BUY_UP = "item_btn-buy";
    static constexpr const char* BUY_DOWN = "item_btn-buy-down";
    static constexpr const char* EQUIP_UP = "item-btn-equip";
    static constexpr const char* EQUIP_DOWN = "item-btn-equip-down";
    static constexpr const char* EQUIP_OFF = "item-btn-equip-disable";
    static constexpr const char* OWNED_PLATE = "inventory-owned-base";
    static constexpr const char* PLACEHOLDER = "placeholder";

    using Columns = std::array<int, COLUMNS>;

    ItemWideSprite(controller::ControllerHub& cHub, ClipBoard& list, int rowWidth, int rowHeight,
                   const Columns& columnWidths, bool alt);
    ~ItemWideSprite() override;

    // Fills the row for an item; `alt` marks an odd list position, which is not shaded.
    void updateProps(const std::shared_ptr<kestrin::items::Item>& item, bool alt, int totalOwned,
                     bool equipAvailable);
    // The tap flash, back to the stripe's shade 0.05 s later.
    void flashQuad();
    // The buy button and the name take no tap.
    void disableBuyButton();
    void clearUp();

    const std::shared_ptr<kestrin::items::Item>& item() const { return _item; }
    platform::display::Quad* backgroundQuad() const { return _bg; }
    elements::sceneButton::SceneInventoryButton* buyButton() const { return _buy; }
    elements::sceneButton::SceneButton* equipButton() const { return _equip; }
    platform::display::TextField* nameText() const { return _name; }
    platform::display::TextField* ownedText() const { return _owned; }
    platform::display::TextField* weightText() const { return _weightText; }
    platform::display::TextField* requirementText() const { return _requirement; }
    const std::array<platform::display::Image*, EFFECT_ICONS>& effectIcons() const { return _icons; }

private:
    void onTouch(platform::display::TouchEvent& event, elements::sceneButton::SceneButton& button,
                 const platform::display::DisplayObject& touched);
    double stripeAlpha() const { return _alt ? 0 : BACKGROUND_ALPHA; }

    controller::ControllerHub& _cHub;
    ClipBoard& _list;
    int _rowWidth;
    int _rowHeight;
    Columns _columns;
    bool _alt;
    std::shared_ptr<kestrin::items::Item> _item;
    platform::display::Quad* _bg = nullptr;
    elements::sceneButton::SceneInventoryButton* _buy = nullptr;
    elements::sceneButton::SceneButton* _equip = nullptr;
    platform::display::TextField* _name = nullptr;
    platform::display::Image* _ownedPlate = nullptr;
    platform::display::TextField* _owned = nullptr;
    level::EffectSprite* _weightIcon = nullptr;
    platform::display::TextField* _weightText = nullptr;
    std::array<platform::display::Image*, EFFECT_ICONS> _icons{};
    platform::display::TextField* _requirement = nullptr;
};

} // namespace view::sceneScreens::inventory
