#pragma once

#include "platform/display/Sprite.h"

#include <memory>

namespace kestrin::items {
class Item;
}
namespace platform::display {
class Image;
class TextField;
}

namespace view::sceneScreens::inventory {

// One crate slot of the packing screen: packed (the item's picture and weight, tinted for a
// lasting or lightweight item), empty, for sale (the diamond price of the next slot, with a
// "new" badge when the level just granted it) or locked. Its parts are laid out on the slot
// picture's own size; the crate stack scales the whole slot.
class SimpleCrateSprite : public platform::display::Sprite {
public:
    static constexpr const char* PACKED = "inventory_crate";
    static constexpr const char* EMPTY = "inventory_crate-empty";
    static constexpr const char* LOCKED = "inventory_crate-lock";
    static constexpr const char* FOR_SALE = "inventory_crate-diamond";
    static constexpr const char* NEW_BADGE = "inventory_crate-new";
    static constexpr const char* LITE_TINT = "inventory_crate-color";
    static constexpr const char* DURABLE_TINT = "inventory_crate-color2";
    static constexpr const char* WEIGHT_ICON = "icons_weight";
    static constexpr const char* PLACEHOLDER = "placeholder";

    // A slot locked when it is made has only its picture.
    SimpleCrateSprite(std::shared_ptr<kestrin::items::Item> item, bool locked, bool owned, bool isNew);
    ~SimpleCrateSprite() override;

    void refreshCrate(std::shared_ptr<kestrin::items::Item> item, bool locked, bool owned, bool isNew);
    void clearUp();

    const std::shared_ptr<kestrin::items::Item>& item() const { return _item; }
    void setItem(std::shared_ptr<kestrin::items::Item> item) { _item = std::move(item); }
    const std::string& slotTexture() const { return _slotTexture; }
    platform::display::Image* slotPicture() const { return _slot; }
    platform::display::Image* tint() const { return _tint; }
    platform::display::Image* itemPicture() const { return _itemPicture; }
    platform::display::TextField* priceText() const { return _price; }
    platform::display::Image* badge() const { return _badge; }
    platform::display::Image* weightIcon() const { return _weightIcon; }
    platform::display::TextField* weightText() const { return _weightText; }

private:
    std::shared_ptr<kestrin::items::Item> _item;
    std::string _slotTexture;
    platform::display::Image* _slot = nullptr;
    platform::display::Image* _tint = nullptr;
    platform::display::Image* _itemPicture = nullptr;
    platform::display::TextField* _price = nullptr;
    platform::display::Image* _badge = nullptr;
    platform::display::Image* _weightIcon = nullptr;
    platform::display::TextField* _weightText = nullptr;
};

} // namespace view::sceneScreens::inventory
