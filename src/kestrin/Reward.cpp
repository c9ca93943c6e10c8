/*
 * Saves and restores a prize as one versioned block and gives its display text. writeBytes and
 * readBytes must keep the same field order, since the block carries no field names.
 */
#include "kestrin/Reward.h"

#include <stdexcept>

namespace kestrin {

std::string Reward::toString() const {
    if (!_purse.isEmpty()) {
        return _purse.toString();
    }
    if (_item) {
        return _item->name();
    }
    return {};
}

void Reward::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeInt(SAVE_VERSION);
    items::Item::writeItemOrEmpty(bytes, _item.get());
    _purse.writeBytes(bytes);
    bytes.writeBoolean(_fragment);
}

void Reward::readBytes(platform::storage::ByteArray& bytes) {
    const std::int32_t version = bytes.readInt();
    if (version != SAVE_VERSION_NO_FRAGMENT && version != SAVE_VERSION) {
        throw std::runtime_error("unrecognised Reward saveVersion:" + std::to_string(version));
    }
    items::ItemPtr item = items::Item::byteReader(bytes, false);
    players::Purse purse;
    purse.readBytes(bytes);
    // A version 1 block ends before the flag, so reading one here would consume bytes of whatever
    // follows.
    const bool fragment = version >= SAVE_VERSION ? bytes.readBoolean() : false;
    // Members change only after all reads succeed, so a throw leaves the old reward whole.
    _item = std::move(item);
    _purse = purse;
    _fragment = fragment;
}

} // namespace kestrin
