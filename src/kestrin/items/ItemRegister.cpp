/*
 * Builds the item catalogue as a map by name and answers lookups and sorted listings from it.
 * loadEntries checks the strengths of each entry and passes one grade at a time to createItem,
 * which adds the item and, if Params asks for it, a lightweight variant. The finished map is
 * const, but the items it points to are not: doNewScore rewrites their marks in place, so
 * registers that share the embedded entries share the marks too.
 */
#include "kestrin/items/ItemRegister.h"

#include "kestrin/EmbeddedJson.h"
#include "kestrin/Params.h"
#include "kestrin/Tracer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace kestrin::items {

ItemRegister::ItemRegister() : _items(embeddedEntries()) {
    display();
    doNewScore(1);
}

ItemRegister::ItemRegister(std::string_view fileText)
    : _items(std::make_shared<const Entries>(loadEntries(nlohmann::json::parse(EmbeddedJson::cleanUp(fileText))))) {
    display();
    doNewScore(1);
}

// The static is initialised on the first call and reused afterwards; if loading throws, it stays
// unset and the next call tries again.
std::shared_ptr<const ItemRegister::Entries> ItemRegister::embeddedEntries() {
    static const std::shared_ptr<const Entries> entries =
        std::make_shared<const Entries>(loadEntries(EmbeddedJson::parseFile(FILE_NAME)));
    return entries;
}

ItemRegister::Entries ItemRegister::loadEntries(const nlohmann::json& entries) {
    if (!entries.is_array()) {
        throw std::runtime_error("item file is not a JSON array");
    }
    Entries items;
    for (const auto& entry : entries) {
        const auto& strengths = entry.at("strength");
        if (!strengths.is_array() || strengths.empty()) {
            throw std::runtime_error("item file: entry without strengths");
        }
        // The number of strengths fixes the number of grades: one strength makes a single item of
        // grade 0, three make grades 1 to 3.
        if (strengths.size() == 1) {
            createItem(items, entry, 0);
        } else {
            for (std::size_t g = 1; g <= strengths.size(); ++g) {
                createItem(items, entry, static_cast<std::int32_t>(g));
            }
        }
    }
    return items;
}

void ItemRegister::createItem(Entries& items, const nlohmann::json& entry, std::int32_t grade) {
    auto item = std::make_shared<Item>();
    item->initFromJSON(entry, grade);
    addItem(items, item);
    if (Params::CREATE_LIGHTWEIGHT_ITEMS) {
        createLightweight(items, *item);
    }
}

// Items are found by name alone, so a duplicate stops the build; emplace by itself would silently
// keep the first.
void ItemRegister::addItem(Entries& items, ItemPtr item) {
    if (items.contains(item->name())) {
        throw std::runtime_error("duplicate Item name! " + item->name());
    }
    const std::string name = item->name();
    items.emplace(name, std::move(item));
}

void ItemRegister::createLightweight(Entries& items, const Item& item) {
    // A weight of 1 would drop to 0 in the variant, so such items get none.
    if (item.durable() || item.lightweight() || item.weight() == 1) {
        return;
    }
    auto variant = std::make_shared<Item>(item);
    variant->convertToLightweight();
    addItem(items, std::move(variant));
}

// Hands out the shared entry itself; a caller that will change the slot or statuses needs the copy
// from cloneItem.
ItemPtr ItemRegister::lookupItem(std::string_view name) const {
    const auto it = _items->find(name);
    return it == _items->end() ? nullptr : it->second;
}

ItemPtr ItemRegister::cloneItem(std::string_view name) const {
    const auto entry = lookupItem(name);
    return entry ? std::make_shared<Item>(*entry) : nullptr;
}

std::vector<ItemPtr> ItemRegister::collectAll() const {
    std::vector<ItemPtr> all;
    all.reserve(_items->size());
    for (const auto& [name, item] : *_items) {
        all.push_back(item);
    }
    return all;
}

// The filter is a plain function pointer, so only lambdas without captures fit. Names are unique
// here, so the final comparison by name leaves no ties.
std::vector<ItemPtr> ItemRegister::inCatalogueOrder(bool (*keep)(const Item&)) const {
    std::vector<ItemPtr> list;
    for (const auto& [name, item] : *_items) {
        if (keep(*item)) {
            list.push_back(item);
        }
    }
    std::stable_sort(list.begin(), list.end(), [](const ItemPtr& a, const ItemPtr& b) {
        return Item::orderRequirementThenCostThenName(*a, *b);
    });
    return list;
}

std::vector<ItemPtr> ItemRegister::collectAllConsumables() const {
    return inCatalogueOrder([](const Item& item) { return !item.durable(); });
}

std::vector<ItemPtr> ItemRegister::collectAllUnlocked() const {
    return inCatalogueOrder([](const Item& item) { return item.unlocked(); });
}

// Items of other levels go back to 0, so that marks of an earlier level do not linger.
void ItemRegister::doNewScore(std::int32_t level) {
    for (const auto& [name, item] : *_items) {
        item->setNewScore(item->requirement() == level ? 1 : 0);
    }
}

void ItemRegister::display() const {
    if (!Tracer::enabled()) {
        return;
    }
    for (const auto& item : inCatalogueOrder([](const Item&) { return true; })) {
        Tracer::x().tr("item", item->name(), item->displayName(), item->requirement(), item->cost().toString(),
                       item->weight(), item->description());
    }
}

} // namespace kestrin::items
