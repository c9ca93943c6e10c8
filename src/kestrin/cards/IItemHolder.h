#pragma once

#include "kestrin/items/Item.h"

namespace kestrin::cards {

// The two prize cards: a supply crate holds an item or nothing, a treasure chest a reward.
class IItemHolder {
public:
    virtual ~IItemHolder() = default;
    virtual bool isEmpty() const = 0;
    virtual items::ItemPtr item() const = 0;
    virtual void setItem(items::ItemPtr item) = 0;
};

} // namespace kestrin::cards
