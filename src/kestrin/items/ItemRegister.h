#pragma once

#include "kestrin/items/Item.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::items {

// The item catalogue: every grade of every entry of the item file and their lightweight
// variants, by name. Entries are shared; only the new-item marks change after the build.
class ItemRegister {
public:
    static constexpr const char* FILE_NAME = "items.json";

    // The catalogue of the embedded item file. Its entries are built once a process and shared
    // by every catalogue of that file (the root holds one at a time), each new one setting
    // their marks afresh: every game starts with the same catalogue, and building it anew
    // would be most of a start's work.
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

    std::size_t size() const { return _items->size(); }

private:
    using Entries = std::map<std::string, ItemPtr, std::less<>>;

    static std::shared_ptr<const Entries> embeddedEntries();
    static Entries loadEntries(const nlohmann::json& entries);
    static void createItem(Entries& items, const nlohmann::json& entry, std::int32_t grade);
    static void addItem(Entries& items, ItemPtr item);
    static void createLightweight(Entries& items, const Item& item);
    std::vector<ItemPtr> inCatalogueOrder(bool (*keep)(const Item&)) const;
    void display() const;

    std::shared_ptr<const Entries> _items;
};

} // namespace kestrin::items
