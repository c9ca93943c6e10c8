/*
 * Trades for one player, changing the purse together with the home or the depot. Each deal first
 * makes the checks that can refuse it, then changes the player, traces the deal and saves, so a
 * refused deal returns false without a save. Prices in diamonds and in gold meet in
 * getDiamondExchangeRate, which both the sale of items and the purchase of gold use. The item
 * lists come from the register and share one sort order.
 */
#include "kestrin/players/Shop.h"

#include "kestrin/GameState.h"
#include "kestrin/Params.h"
#include "kestrin/Tracer.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"
#include "kestrin/quests/AchieveEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrin::players {

namespace {

// The cap comes before the cast because converting a double above the 32-bit range is undefined.
std::int32_t clampGold(double value) {
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

// A stable sort leaves items that tie on all three criteria in the order the register gave them.
void sortForShop(std::vector<items::ItemPtr>& list) { std::stable_sort(list.begin(), list.end(), Shop::itemOrder); }

} // namespace

Shop::Shop(Player& player) : _player(player) {}

bool Shop::purchaseItem(std::string_view name) {
    GameState& root = GameState::instance();
    const items::ItemPtr entry = root.itemRegister().lookupItem(name);
    if (!entry || entry->requirement() > _player.prestige()) {
        return false;
    }
    if (_player.canAfford(entry->cost()) != Player::AFFORD_OK) {
        return false;
    }
    _player.purse().subtract(entry->cost());
    _player.home().createItem(name);
    Tracer::x().tr("Shop.purchaseItem", entry->name(), entry->cost().toString());
    root.achieveEngine().increment(quests::AchieveEngine::BUY_ITEMS);
    root.writeSaveGame();
    root.incAcademy();
    return true;
}

bool Shop::sellItem(std::string_view name) {
    // Fetching takes the item out of the home, so from here on the sale must go through.
    const items::ItemPtr item = _player.home().fetchItem(name);
    if (!item) {
        return false;
    }
    _player.purse().incGold(getSalePrice(*item));
    Tracer::x().tr("Shop.sellItem", item->name(), getSalePrice(*item));
    GameState::instance().writeSaveGame();
    return true;
}

std::int32_t Shop::getSalePrice(const items::Item& item) const {
    double value = 0;
    // Diamonds are first turned into gold: at a rate of 200, a cost of 5 diamonds and 100 gold
    // counts as 1100 before the multiplier.
    if (item.cost().diamonds() > 0) {
        value += static_cast<double>(item.cost().diamonds()) * getDiamondExchangeRate();
    }
    value += item.cost().gold();
    return clampGold(std::trunc(value * Params::SELL_MULTIPLIER));
}

std::int32_t Shop::getDiamondExchangeRate() const {
    // The fraction is dropped per diamond, before any multiplication: at 133.7 the rate is 133, so
    // 3 diamonds bring 399 gold, not 401.
    return clampGold(std::trunc(_player.getExpGoal() * Params::DIAMOND_XR_SCALE));
}

bool Shop::purchaseGold(std::int32_t diamondAmount) {
    // The conversion dialog offers 1 and up; anything less would hand out gold for nothing or
    // turn gold into diamonds.
    if (diamondAmount < 1 || _player.purse().diamonds() < diamondAmount) {
        return false;
    }
    const std::int32_t gold = clampGold(static_cast<double>(diamondAmount) * getDiamondExchangeRate());
    _player.purse().incGold(gold);
    _player.purse().decDiamonds(diamondAmount);
    Tracer::x().tr("Shop.purchaseGold", diamondAmount, gold);
    GameState::instance().writeSaveGame();
    return true;
}

Purse Shop::getPurchaseCrateCost() const {
    // With 1 slot owned the number is 2 and the price 10 diamonds; with 12 owned, 13 is cut to the
    // last index, 9, for 999.
    const std::size_t number = static_cast<std::size_t>(std::max(0, _player.depot().numCrates() + 1));
    return Purse(0, CRATE_PRICES[std::min(number, CRATE_PRICES.size() - 1)]);
}

bool Shop::purchaseCrate() {
    // The cost is fixed before the slot is added, as afterwards the same call would price the next
    // slot. Payment waits until the depot has accepted the slot.
    const Purse cost = getPurchaseCrateCost();
    if (_player.canAfford(cost) != Player::AFFORD_OK) {
        return false;
    }
    if (!_player.depot().incNumCrates()) {
        return false;
    }
    _player.purse().subtract(cost);
    Tracer::x().tr("Shop.purchaseCrate", _player.depot().numCrates(), cost.toString());
    GameState::instance().writeSaveGame();
    return true;
}

std::vector<items::ItemPtr> Shop::academyItems() const {
    std::vector<items::ItemPtr> list;
    if (items::ItemPtr item = GameState::instance().itemRegister().lookupItem(ACADEMY_ITEM)) {
        list.push_back(std::move(item));
    }
    return list;
}

std::vector<items::ItemPtr> Shop::getAvailableItems() const {
    GameState& root = GameState::instance();
    if (root.isAcademy()) {
        return academyItems();
    }
    const std::int32_t level = _player.prestige();
    std::vector<items::ItemPtr> list;
    for (const items::ItemPtr& item : root.itemRegister().collectAll()) {
        // The upper bound is exclusive: with requirement 3 and obsoleteAt 8 an item is current on
        // levels 3 to 7. Beyond that it is listed only if owned.
        const bool current = item->requirement() <= level && level < item->obsoleteAt();
        if (current || _player.ownsItem(item->name())) {
            list.push_back(item);
        }
    }
    sortForShop(list);
    return list;
}

std::vector<items::ItemPtr> Shop::getNewItems() const {
    std::vector<items::ItemPtr> list;
    for (const items::ItemPtr& item : GameState::instance().itemRegister().collectAllUnlocked()) {
        if (item->requirement() == _player.prestige()) {
            list.push_back(item);
        }
    }
    sortForShop(list);
    return list;
}

bool Shop::itemOrder(const items::ItemPtr& a, const items::ItemPtr& b) {
    if (a->requirement() != b->requirement()) {
        return a->requirement() > b->requirement();
    }
    // Prices compare as text, so 375gp is listed ahead of 1050gp.
    if (const int c = Purse::compare(a->cost(), b->cost()); c != 0) {
        return c > 0;
    }
    return a->weight() > b->weight();
}

} // namespace kestrin::players
