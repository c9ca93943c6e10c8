#pragma once

#include "kestrin/cards/Card.h"
#include "kestrin/cards/IItemHolder.h"

namespace kestrin::cards {

// A card that carries one packed item into the stage, or nothing.
class SupplyCrate : public Card, public IItemHolder {
public:
    explicit SupplyCrate(items::ItemPtr item);

    bool isEmpty() const override { return !_item; }
    items::ItemPtr item() const override { return _item; }
    void setItem(items::ItemPtr item) override { _item = std::move(item); }

    // Makes the item's effects available and adds the item to the stage's found items.
    // Returns the item, or none for an empty crate.
    items::ItemPtr breakOpen();

protected:
    void writeContents(platform::storage::ByteArray& bytes) const override;
    // The item's effects join the player's effect list: they belong to a packed item in play.
    void readBytes(platform::storage::ByteArray& bytes) override;

private:
    items::ItemPtr _item;
};

} // namespace kestrin::cards
