/*
 * Draws a chest's prize and later pays it out. selectReward puts a fragment, diamonds or an item
 * into _reward, using the game's generator, current country and expedition; breakOpen then credits
 * that same object to the player, the layout and the country. The draw must therefore come before
 * the opening.
 */
#include "kestrin/cards/TreasureChest.h"

#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Params.h"
#include "kestrin/Random.h"
#include "kestrin/Stats.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/players/Player.h"

#include <algorithm>
#include <stdexcept>

namespace kestrin::cards {

TreasureChest::TreasureChest(bool setReward) : Card(INDEX_CHEST) {
    if (setReward) {
        _reward = std::make_shared<Reward>();
    }
}

void TreasureChest::setItem(items::ItemPtr item) {
    if (!_reward) {
        _reward = std::make_shared<Reward>();
    }
    _reward->setItem(std::move(item));
}

// The treasure count rises even without a reward. Nothing marks the prize as paid, so call this
// once per chest: a second call would credit it again.
std::shared_ptr<Reward> TreasureChest::breakOpen() {
    GameState& game = GameState::instance();
    game.stats().setTreasuresFound(game.stats().treasuresFound() + 1);
    if (!_reward) {
        return nullptr;
    }
    players::Player& player = game.player();
    if (const auto& item = _reward->item()) {
        // Unlike a crate's item, this one's effects are not in the player's list since the deal,
        // so they join it here.
        for (const auto& effect : item->effects()) {
            effect->setStatus(effects::Effect::AVAILABLE);
            player.effectList().push_back(effect);
        }
        game.layout().foundItems().push_back(item);
        player.packedItems().push_back(item);
        item->setSlotIndex(items::Item::TREASURE);
    }
    if (_reward->fragment()) {
        if (maps::Country* country = game.currentCountry()) {
            country->setFoundFragments(country->foundFragments() + 1);
        }
    }
    player.purse().add(_reward->purse());
    return _reward;
}

// With target 10, requirements 8 to 12 earn three tickets, 13 to 15 two, 16 to 19 one, and
// anything lower or higher none.
std::int32_t TreasureChest::ticketsFor(std::int32_t requirement, std::int32_t target) {
    if (requirement < target + LOWEST_OFFSET) {
        return 0;
    }
    if (requirement <= target + THREE_TICKETS_UP_TO) {
        return 3;
    }
    if (requirement <= target + TWO_TICKETS_UP_TO) {
        return 2;
    }
    if (requirement <= target + ONE_TICKET_UP_TO) {
        return 1;
    }
    return 0;
}

std::shared_ptr<Reward> TreasureChest::selectReward(std::int32_t fragPercent) {
    GameState& game = GameState::instance();
    if (!_reward) {
        _reward = std::make_shared<Reward>();
    }
    const maps::Country* country = game.currentCountry();
    // With no country, or all its fragments found, this percentage roll is skipped entirely and
    // the diamond test comes first.
    if (country && !country->foundAllFragments()) {
        if (game.random().percentBool(fragPercent)) {
            _reward->setFragment(true);
            return _reward;
        }
    }
    if (game.random().percentBool(Params::TREASURE_DIAMONDS_PERCENT)) {
        drawDiamonds();
        return _reward;
    }
    // With no consumable near the expedition's level the chest still pays out, in diamonds, so
    // that a chest is never found empty.
    if (!drawItem()) {
        drawDiamonds();
    }
    return _reward;
}

void TreasureChest::drawDiamonds() {
    GameState& game = GameState::instance();
    const maps::Expedition* expedition = game.currentExpedition();
    if (!expedition) {
        throw std::logic_error("treasure drawn without a current expedition");
    }
    // Prestige above the requirement shrinks the payout, prestige below it raises it: for
    // requirement 10 and r 4, prestige 12 pays 2 and prestige 8 pays 6. The payout never drops
    // below 1.
    const std::int32_t reduction = game.player().prestige() - expedition->requirement();
    const std::int32_t r = game.random().nextMax(MAX_DIAMOND_ROLL) + 1;
    _reward->setPurse(players::Purse(0, std::max(1, r - reduction)));
}

bool TreasureChest::drawItem() {
    GameState& game = GameState::instance();
    const maps::Expedition* expedition = game.currentExpedition();
    if (!expedition) {
        throw std::logic_error("treasure drawn without a current expedition");
    }
    const std::int32_t target = expedition->requirement();
    std::vector<items::ItemPtr> tickets;
    for (const auto& item : game.itemRegister().collectAllConsumables()) {
        // An item enters once per ticket, so three tickets make it three times as likely to end up
        // last after the shuffle as one ticket.
        for (std::int32_t n = ticketsFor(item->requirement(), target); n > 0; --n) {
            tickets.push_back(item);
        }
    }
    game.random().shuffleArray(tickets);
    if (tickets.empty()) {
        return false;
    }
    _reward->setItem(game.itemRegister().cloneItem(tickets.back()->name()));
    return true;
}

void TreasureChest::writeContents(platform::storage::ByteArray& bytes) const {
    Card::writeContents(bytes);
    // readBytes reads a reward for every chest, so a missing one is written as a blank to keep the
    // following bytes aligned.
    if (_reward) {
        _reward->writeBytes(bytes);
    } else {
        Reward().writeBytes(bytes);
    }
}

void TreasureChest::readBytes(platform::storage::ByteArray& bytes) {
    Card::readBytes(bytes);
    auto reward = std::make_shared<Reward>();
    reward->readBytes(bytes);
    _reward = std::move(reward);
}

} // namespace kestrin::cards
