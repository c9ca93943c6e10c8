#include "kestrin/items/ItemRegister.h"

#include "kestrin/EmbeddedJson.h"
#include "kestrin/Params.h"
#include "kestrin/Tracer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace kestrin::items {

ItemRegister::ItemRegister() {
    loadEntries(EmbeddedJson::parseFile(FILE_NAME));
    display();
    doNewScore(1);
}

ItemRegister::ItemRegister(std::string_view fileText) {
    loadEntries(nlohmann::json::parse(EmbeddedJson::cleanUp(fileText)));
    display();
    doNewScore(1);
}

void ItemRegister::loadEntries(const nlohmann::json& entries) {
    if (!entries.is_array()) {
        throw std::runtime_error("item file is not a JSON array");
    }
    for (const auto& entry : entries) {
        const auto& strengths = entry.at("strength");
        if (!strengths.is_array() || strengths.empty()) {
            throw std::runtime_error("item file: entry without strengths");
        }
        if (strengths.size() == 1) {
            createItem(entry, 0);
        } else {
            for (std::size_t g = 1; g <= strengths.size(); ++g) {
                createItem(entry, static_cast<std::int32_t>(g));
            }
        }
    }
}

void ItemRegister::createItem(const nlohmann::json& entry, std::int32_t grade) {
    auto item = std::make_shared<Item>();
    item->initFromJSON(entry, grade);
    addItem(item);
    if (Params::CREATE_LIGHTWEIGHT_ITEMS) {
        createLightweight(*item);
    }
}

void ItemRegister::addItem(ItemPtr item) {
    if (_items.contains(item->name())) {
        throw std::runtime_error("duplicate Item name! " + item->name());
    }
    const std::string name = item->name();
    _items.emplace(name, std::move(item));
}

void ItemRegister::createLightweight(const Item& item) {
    if (item.durable() || item.lightweight() || item.weight() == 1) {
        return;
    }
    auto variant = std::make_shared<Item>(item);
    variant->convertToLightweight();
    addItem(std::move(variant));
}

ItemPtr ItemRegister::lookupItem(std::string_view name) const {
    const auto it = _items.find(name);
    return it == _items.end() ? nullptr : it->second;
}

ItemPtr ItemRegister::cloneItem(std::string_view name) const {
    const auto entry = lookupItem(name);
    return entry ? std::make_shared<Item>(*entry) : nullptr;
}

std::vector<ItemPtr> ItemRegister::collectAll() const {
    std::vector<ItemPtr> all;
    all.reserve(_items.size());
    for (const auto& [name, item] : _items) {
        all.push_back(item);
    }
    return all;
}

std::vector<ItemPtr> ItemRegister::inCatalogueOrder(bool (*keep)(const Item&)) const {
    std::vector<ItemPtr> list;
    for (const auto& [name, item] : _items) {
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

void ItemRegister::doNewScore(std::int32_t level) {
    for (const auto& [name, item] : _items) {
        item->setNewScore(item->requirement() == level ? 1 : 0);
    }
}

void ItemRegister::display() const {
    for (const auto& item : inCatalogueOrder([](const Item&) { return true; })) {
        Tracer::x().tr("item", item->name(), item->displayName(), item->requirement(), item->cost().toString(),
                       item->weight(), item->description());
    }
}

} // namespace kestrin::items
