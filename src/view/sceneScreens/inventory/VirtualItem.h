#pragma once

#include <memory>

namespace kestrin::items {
class Item;
}

namespace view::sceneScreens::inventory {

class ItemWideSprite;

// One entry of the item list in sorted order: the item, its place in the list, and the row
// showing it while it is in view.
class VirtualItem {
public:
    VirtualItem(std::shared_ptr<kestrin::items::Item> item, ItemWideSprite* sprite, int pos)
        : _item(std::move(item)), _sprite(sprite), _pos(pos) {}

    const std::shared_ptr<kestrin::items::Item>& item() const { return _item; }
    ItemWideSprite* sprite() const { return _sprite; }
    void setSprite(ItemWideSprite* sprite) { _sprite = sprite; }
    int pos() const { return _pos; }

private:
    std::shared_ptr<kestrin::items::Item> _item;
    ItemWideSprite* _sprite;
    int _pos;
};

} // namespace view::sceneScreens::inventory
