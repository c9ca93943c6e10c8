#pragma once

#include "kestrin/items/Item.h"
#include "kestrin/players/Shelf.h"
#include "platform/storage/ByteArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::players {

// The home store: owned items that are not packed, on shelves. Consumables of one name share a
// shelf; every durable item has a shelf of its own; a shelf goes when its last item is fetched.
class Home {
public:
    static constexpr std::int32_t SAVE_VERSION = 1;
    // No player can own anywhere near this many items; a saved home claiming more is damaged,
    // and building it would exhaust memory.
    static constexpr std::int32_t MAX_LOADED_ITEMS = 10000;

    // A fresh catalogue copy on the shelf selectItemShelf picks; false for a name the catalogue
    // does not hold.
    bool createItem(std::string_view name);
    // Takes one item off the first shelf of that name; none when there is none.
    items::ItemPtr fetchItem(std::string_view name);
    // Puts an item that already exists back on the shelf selectItemShelf picks.
    void replaceItem(items::ItemPtr item);
    bool containsItem(std::string_view name) const;
    // The first non-empty shelf whose first item has that name, or none.
    Shelf* findItemShelf(std::string_view name) const;
    // A consumable's existing shelf, or else a new empty shelf at the end.
    Shelf& selectItemShelf(std::string_view name);
    Shelf& createShelf();
    void deleteShelf(const Shelf* shelf);
    // A new shelf holding `count` fresh catalogue copies; raises for a name the catalogue lacks.
    void loadItems(std::string_view name, std::int32_t count);
    void init();

    const std::vector<std::unique_ptr<Shelf>>& shelves() const { return _shelves; }
    // Items on all shelves.
    int countItems() const;

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    void readBytes(platform::storage::ByteArray& bytes);

private:
    std::vector<std::unique_ptr<Shelf>> _shelves;
};

} // namespace kestrin::players
