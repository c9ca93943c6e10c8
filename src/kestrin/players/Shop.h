#pragma once

#include "kestrin/items/Item.h"
#include "kestrin/players/Purse.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrin::players {

class Player;

// The shop between stages: items for gold or diamonds into the home, items back for gold,
// diamonds into gold at a rate that grows with the level, and crate slots for diamonds. It keeps
// no state of its own; everything it changes lives in the player it was built with.
class Shop {
public:
    static constexpr const char* ACADEMY_ITEM = "Sharpshooter_1";
    // Diamonds for the crate slot being bought, by its number (slots owned + 1); entry 0 is
    // never asked for, and the first slot is owned from the start. Later slots cost the last
    // entry's price.
    static constexpr std::array<std::int32_t, 10> CRATE_PRICES = {0, 0, 10, 15, 20, 25, 30, 35, 40, 999};

    explicit Shop(Player& player);

    bool purchaseItem(std::string_view name);
    bool sellItem(std::string_view name);
    std::int32_t getSalePrice(const items::Item& item) const;
    // Refuses an amount below 1 and an amount beyond the diamonds held.
    bool purchaseGold(std::int32_t diamondAmount);
    std::int32_t getDiamondExchangeRate() const;
    bool purchaseCrate();
    Purse getPurchaseCrateCost() const;
    std::vector<items::ItemPtr> getAvailableItems() const;
    std::vector<items::ItemPtr> academyItems() const;
    std::vector<items::ItemPtr> getNewItems() const;

    // The shop's order: higher requirement first, then the greater price text, then the heavier.
    static bool itemOrder(const items::ItemPtr& a, const items::ItemPtr& b);

private:
    Player& _player;
};

} // namespace kestrin::players
