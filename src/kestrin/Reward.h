#pragma once

#include "kestrin/items/Item.h"
#include "kestrin/players/Purse.h"
#include "platform/storage/ByteArray.h"

#include <string>

namespace kestrin {

// A prize: an item, an amount in the purse, or an artefact fragment of the current country.
// A chest's reward holds at most one of them.
class Reward {
public:
    // Version 1 blocks had no room for the fragment flag, so a chest drawn as a fragment came
    // back empty from a saved game. Version 2 carries the flag at the end of the block.
    static constexpr std::int32_t SAVE_VERSION_NO_FRAGMENT = 1;
    static constexpr std::int32_t SAVE_VERSION = 2;

    Reward() = default;

    const items::ItemPtr& item() const { return _item; }
    void setItem(items::ItemPtr item) { _item = std::move(item); }
    players::Purse& purse() { return _purse; }
    const players::Purse& purse() const { return _purse; }
    void setPurse(const players::Purse& purse) { _purse = purse; }
    bool fragment() const { return _fragment; }
    void setFragment(bool fragment) { _fragment = fragment; }

    // The purse's text when it is not empty, else the item's name, else empty.
    std::string toString() const;

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    // Reads a block of version 1 or 2; the item's effects do not join the player's list, they
    // do when the chest is opened. Raises for any other version.
    void readBytes(platform::storage::ByteArray& bytes);

private:
    items::ItemPtr _item;
    players::Purse _purse;
    bool _fragment = false;
};

} // namespace kestrin
