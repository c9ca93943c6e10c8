/*
 * Stores unpacked items on an ordered list of shelves and asks the root's item catalogue for new
 * copies and for whether a name is durable. Adding goes through selectItemShelf, which decides
 * between joining a shelf and opening one; fetching removes a shelf once it is empty. Saving
 * reduces each shelf to a name and a count, and loading fills the shelves again with fresh
 * catalogue copies.
 */
#include "kestrin/players/Home.h"

#include "kestrin/GameState.h"
#include "kestrin/items/ItemRegister.h"

#include <algorithm>
#include <stdexcept>

namespace kestrin::players {

namespace {

// Looked up through the root on each call, so the root needs its register before the first Player
// is built, whose constructor calls createItem.
const items::ItemRegister& catalogue() { return GameState::instance().itemRegister(); }

} // namespace

bool Home::createItem(std::string_view name) {
    // Cloned before a shelf is chosen, so that an unknown name does not leave an empty shelf
    // behind.
    items::ItemPtr item = catalogue().cloneItem(name);
    if (!item) {
        return false;
    }
    selectItemShelf(name).addItem(std::move(item));
    return true;
}

items::ItemPtr Home::fetchItem(std::string_view name) {
    Shelf* shelf = findItemShelf(name);
    if (shelf == nullptr) {
        return nullptr;
    }
    items::ItemPtr item = shelf->fetchItem();
    if (shelf->isEmpty()) {
        deleteShelf(shelf);
    }
    return item;
}

void Home::replaceItem(items::ItemPtr item) {
    if (!item) {
        return;
    }
    // Copied out first, because the item is moved away in the statement that uses the name.
    const std::string name = item->name();
    selectItemShelf(name).addItem(std::move(item));
}

bool Home::containsItem(std::string_view name) const { return findItemShelf(name) != nullptr; }

Shelf* Home::findItemShelf(std::string_view name) const {
    for (const auto& shelf : _shelves) {
        // The emptiness test comes first, so that item() is asked only of a shelf that holds
        // something.
        if (!shelf->isEmpty() && shelf->item()->name() == name) {
            return shelf.get();
        }
    }
    return nullptr;
}

Shelf& Home::selectItemShelf(std::string_view name) {
    const items::ItemPtr entry = catalogue().lookupItem(name);
    // A durable item, or a name the catalogue lacks, skips the search and gets a new shelf, even
    // if one of that name exists.
    if (entry && !entry->durable()) {
        if (Shelf* shelf = findItemShelf(name)) {
            return *shelf;
        }
    }
    return createShelf();
}

Shelf& Home::createShelf() {
    // Each shelf is allocated on its own, so references and pointers to shelves stay valid when
    // the vector grows.
    _shelves.push_back(std::make_unique<Shelf>());
    return *_shelves.back();
}

void Home::deleteShelf(const Shelf* shelf) {
    // Matched by address, since several shelves of durable items can share a name.
    std::erase_if(_shelves, [shelf](const std::unique_ptr<Shelf>& s) { return s.get() == shelf; });
}

void Home::loadItems(std::string_view name, std::int32_t count) {
    // Opens a shelf directly instead of asking selectItemShelf, so the saved shelves come back one
    // for one and in order.
    Shelf& shelf = createShelf();
    for (std::int32_t i = 0; i < count; ++i) {
        items::ItemPtr item = catalogue().cloneItem(name);
        if (!item) {
            throw std::runtime_error("home block names an item the catalogue does not hold: " + std::string(name));
        }
        shelf.addItem(std::move(item));
    }
}

void Home::init() { _shelves.clear(); }

int Home::countItems() const {
    int n = 0;
    for (const auto& shelf : _shelves) {
        n += shelf->count();
    }
    return n;
}

void Home::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeInt(SAVE_VERSION);
    bytes.writeInt(static_cast<std::int32_t>(_shelves.size()));
    for (const auto& shelf : _shelves) {
        bytes.writeUTF(shelf->getName());
        bytes.writeInt(shelf->count());
    }
}

void Home::readBytes(platform::storage::ByteArray& bytes) {
    _shelves.clear();
    bytes.readInt(); // version: one layout so far
    const std::int32_t count = bytes.readInt();
    if (count < 0) {
        throw std::runtime_error("home block: negative shelf count " + std::to_string(count));
    }
    std::int64_t total = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        // Name and count are both read before any entry is skipped, which keeps the cursor at the
        // start of the next shelf.
        const std::string name = bytes.readUTF();
        const std::int32_t items = bytes.readInt();
        // No shelf stands empty in play; a shelf stored without items is dropped like "Empty".
        if (name == Shelf::EMPTY_NAME || items == 0) {
            continue;
        }
        if (items < 0) {
            throw std::runtime_error("home block: negative item count " + std::to_string(items) + " for " + name);
        }
        // Summed in 64 bits and tested before anything is built: shelves of 6000 and 5000 raise at
        // 11000 with only the first one made, while exactly 10000 passes.
        total += items;
        if (total > MAX_LOADED_ITEMS) {
            throw std::runtime_error("home block: more than " + std::to_string(MAX_LOADED_ITEMS) + " items");
        }
        loadItems(name, items);
    }
}

} // namespace kestrin::players
