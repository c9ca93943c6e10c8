#include "kestrin/cards/SupplyCrate.h"

#include "kestrin/GameState.h"
#include "kestrin/Layout.h"

namespace kestrin::cards {

SupplyCrate::SupplyCrate(items::ItemPtr item) : Card(INDEX_CRATE), _item(std::move(item)) {}

items::ItemPtr SupplyCrate::breakOpen() {
    if (!_item) {
        return nullptr;
    }
    // The effects are in the player's list since the deal; opening only makes them usable.
    for (const auto& effect : _item->effects()) {
        effect->setStatus(effects::Effect::AVAILABLE);
    }
    GameState::instance().layout().foundItems().push_back(_item);
    return _item;
}

void SupplyCrate::writeContents(platform::storage::ByteArray& bytes) const {
    Card::writeContents(bytes);
    items::Item::writeItemOrEmpty(bytes, _item.get());
}

void SupplyCrate::readBytes(platform::storage::ByteArray& bytes) {
    Card::readBytes(bytes);
    _item = items::Item::byteReader(bytes, true);
}

} // namespace kestrin::cards
