/*
 * Adds and takes items at the back of one vector, so the newest leaves first, while the name comes
 * from the oldest.
 */
#include "kestrin/players/Shelf.h"

namespace kestrin::players {

void Shelf::addItem(items::ItemPtr item) { _items.push_back(std::move(item)); }

items::ItemPtr Shelf::fetchItem() {
    if (_items.empty()) {
        return nullptr;
    }
    items::ItemPtr item = std::move(_items.back());
    _items.pop_back();
    return item;
}

std::string Shelf::getName() const { return _items.empty() ? std::string(EMPTY_NAME) : _items.front()->name(); }

} // namespace kestrin::players
