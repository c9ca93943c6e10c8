#pragma once

#include "kestrin/items/Item.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::items {

// The item catalogue: every grade of every entry of the item file and their lightweight
// variants, by name. Entries are shared; only the new-item marks change after the build.
class ItemRegister {
public:
    static constexpr const char* FILE_NAME = "items.json";

    // Builds the catalogue from the embedded item file.
    ItemRegister();
    // Builds it from the given file text instead.
    explicit ItemRegister(std::string_view fileText);

    ItemPtr lookupItem(std::string_view name) const;
    // A fresh copy of the named entry; none when the catalogue lacks it.
    ItemPtr cloneItem(std::string_view name) const;

    std::vector<ItemPtr> collectAll() const;
    std::vector<ItemPtr> collectAllConsumables() const;
    std::vector<ItemPtr> collectAllUnlocked() const;

    void doNewScore(std::int32_t level);

    std::size_t size() const { return _items.size(); }

private:
    void loadEntries(const nlohmann::json& entries);
    void createItem(const nlohmann::json& entry, std::int32_t grade);
    void addItem(ItemPtr item);
    void createLightweight(const Item& item);
    std::vector<ItemPtr> inCatalogueOrder(bool (*keep)(const Item&)) const;
    void display() const;

    std::map<std::string, ItemPtr, std::less<>> _items;
};

} // namespace kestrin::items
