/*
 * Plays the quest by fixed rules on the one shared GameState. The static functions only look at
 * the game and name the next choice; the others carry such choices out and throw when the game
 * refuses one that was judged possible. A stage goes through chooseExpedition, shopAndPack and
 * beginStage, then playOneMove again and again until it returns STUCK or the stage ends. The
 * object keeps nothing but its two callbacks, and since the checkpoint may rebuild the game, the
 * code fetches its objects anew after each checkpoint.
 */
#include "greedy/GreedyPlayer.h"

#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/cards/Card.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/Item.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace greedy {

using kestrin::GameState;
using kestrin::Move;

namespace {

// A crate slot is bought only when this many diamonds stay for the next country.
constexpr std::int32_t DIAMONDS_KEPT_FOR_A_COUNTRY = 10;

} // namespace

GreedyPlayer::GreedyPlayer(Checkpoint checkpoint, MoveRunner runner)
    : _checkpoint(std::move(checkpoint)), _runner(std::move(runner)) {}

void GreedyPlayer::checkpoint(const char* action) const {
    // Calling an empty std::function throws, and both callbacks default to empty.
    if (_checkpoint) {
        _checkpoint(action);
    }
}

// Moves do not pass through checkpoint: a caller that wants to check the game after a move does so
// once playOneMove has returned.
std::shared_ptr<kestrin::MoveResult> GreedyPlayer::run(const Move& move) const {
    if (_runner) {
        return _runner(move);
    }
    return GameState::instance().layout().makeMove(move);
}

kestrin::maps::Country* GreedyPlayer::nextCountry() {
    GameState& g = GameState::instance();
    for (const auto& country : g.world().countries()) {
        if (country->isUnlocked() && !country->purchased() &&
            g.player().canAfford(country->cost()) == kestrin::players::Player::AFFORD_OK) {
            return country.get();
        }
    }
    return nullptr;
}

bool GreedyPlayer::buyCountry() {
    kestrin::maps::Country* country = nextCountry();
    if (country == nullptr) {
        return false;
    }
    if (!country->buyOnce()) {
        throw std::runtime_error("an affordable unlocked country was refused: " + country->name());
    }
    // The checkpoint may rebuild the world: nothing of the old one is held past it.
    checkpoint("buying a country");
    return true;
}

GreedyPlayer::Choice GreedyPlayer::nextExpedition() {
    GameState& g = GameState::instance();
    Choice choice;
    for (const auto& country : g.world().countries()) {
        if (!country->isUnlocked() || !country->purchased()) {
            continue;
        }
        for (const auto& expedition : country->expeditions()) {
            const std::int32_t open = expedition->unlockedDifficulty();
            // With 3 difficulties open and 1 completed, next is 2. With 1 open and 1 completed it
            // is also 1, but the test below then drops the expedition. The strict comparison with
            // choice.difficulty keeps the first of equals.
            const std::int32_t next = std::min(open, expedition->completedDifficulty() + 1);
            if (open > expedition->completedDifficulty() && (choice.expedition == nullptr || next < choice.difficulty)) {
                choice.expedition = expedition.get();
                choice.difficulty = next;
            }
        }
    }
    // The replay is chosen only once nothing anywhere is left to complete: taken inside the
    // search, it would stand against every later expedition whose next difficulty equals its own.
    choice.progress = choice.expedition != nullptr;
    // When there is no current expedition, or none of its difficulties is open, the choice stays
    // empty and chooseExpedition throws.
    if (!choice.progress) {
        kestrin::maps::Expedition* current = g.currentExpedition();
        if (current != nullptr && current->unlockedDifficulty() > 0) {
            choice.expedition = current;
            choice.difficulty = current->unlockedDifficulty();
        }
    }
    return choice;
}

bool GreedyPlayer::chooseExpedition() {
    // Each purchase lowers the purse, so the search starts over from the first country until
    // nothing more can be bought.
    while (buyCountry()) {
    }
    GameState& g = GameState::instance();
    // The choice holds a bare pointer into the world, so no checkpoint may come between here and
    // the selection.
    const Choice choice = nextExpedition();
    if (choice.expedition == nullptr) {
        throw std::runtime_error("no expedition can be played");
    }
    if (!g.selectCountry(choice.expedition->country()) || !g.selectExpedition(choice.expedition, choice.difficulty)) {
        throw std::runtime_error("the chosen expedition was refused: " + choice.expedition->name());
    }
    return choice.progress;
}

bool GreedyPlayer::wantsCrateSlot() {
    GameState& g = GameState::instance();
    const kestrin::players::Player& p = g.player();
    const kestrin::players::Depot& depot = p.depot();
    // Only diamonds are compared: at a crate price of 5 the purse must hold at least 15.
    const kestrin::players::Purse crate = g.shop().getPurchaseCrateCost();
    return depot.numCrates() < depot.maxCrates() &&
           p.purse().diamonds() >= crate.diamonds() + DIAMONDS_KEPT_FOR_A_COUNTRY;
}

std::string GreedyPlayer::nextPurchase() {
    GameState& g = GameState::instance();
    const kestrin::players::Player& player = g.player();
    const auto& d = player.depot();
    if (d.getFirstEmptySlot() < 0) {
        return {};
    }
    // With a limit of 20 and 17 packed, only items of weight 3 or less pass. In an overweight
    // depot the room is negative, so nothing that weighs zero or more is bought.
    const std::int32_t room = d.maxWeight() - d.totalWeight();
    for (const auto& item : g.shop().getAvailableItems()) {
        // The list also shows owned items above the level (chest prizes); those are not for sale.
        if (item->cost().diamonds() == 0 && item->weight() <= room && item->requirement() <= player.prestige() &&
            player.canAfford(item->cost()) == kestrin::players::Player::AFFORD_OK) {
            return item->name();
        }
    }
    return {};
}

// Names the item that beginStage would take out next, the last of getAllItems. The result is also
// empty for an overweight depot without items, where beginStage throws instead.
std::string GreedyPlayer::nextUnpack() {
    const kestrin::players::Depot& depot = GameState::instance().player().depot();
    if (!depot.isOverweight()) {
        return {};
    }
    const auto items = depot.getAllItems();
    return items.empty() ? std::string() : items.back()->name();
}

void GreedyPlayer::shopAndPack() {
    // At most one slot is bought per call, and a refused purchase is passed over without an error.
    if (wantsCrateSlot() && GameState::instance().shop().purchaseCrate()) {
        checkpoint("buying a crate slot");
    }
    // The choice is worked out again after each packing, because purse, room and free slots have
    // changed. It is held as a name, which outlives a rebuild at the checkpoints where an item
    // pointer might not.
    for (std::string choice = nextPurchase(); !choice.empty(); choice = nextPurchase()) {
        if (!GameState::instance().shop().purchaseItem(choice)) {
            throw std::runtime_error("the shop refused an affordable item: " + choice);
        }
        checkpoint("buying an item");
        kestrin::players::Player& buyer = GameState::instance().player();
        if (!buyer.packItem(choice, buyer.depot().getFirstEmptySlot())) {
            throw std::runtime_error("packing into an empty slot was refused: " + choice);
        }
        checkpoint("packing");
    }
}

void GreedyPlayer::beginStage() {
    while (GameState::instance().player().depot().isOverweight()) {
        kestrin::players::Player& player = GameState::instance().player();
        const auto items = player.depot().getAllItems();
        if (items.empty() || !player.unpackItem(items.back()->uniqueID())) {
            throw std::runtime_error("an overweight depot could not be unpacked");
        }
        checkpoint("unpacking");
    }
    if (!GameState::instance().clientBeginLevel()) {
        throw std::runtime_error("the stage did not begin");
    }
    checkpoint("beginning a stage");
}

std::optional<Move> GreedyPlayer::nextMove() {
    GameState& g = GameState::instance();
    kestrin::Layout& layout = g.layout();
    std::vector<kestrin::cards::CardPtr> legals = layout.tableau().collectLegals();
    if (!legals.empty()) {
        // Rewards first, then the front-most card, so that a run is repeatable.
        std::sort(legals.begin(), legals.end(), [](const auto& a, const auto& b) {
            // Containers sort before all else, then the lowest location wins: with cards at 2 and
            // 5 and a container at 9, the container is taken first, then the card at 2.
            if (a->isContainer() != b->isContainer()) {
                return a->isContainer();
            }
            return a->getLocation() < b->getLocation();
        });
        return Move(Move::NORMAL, legals.front());
    }
    for (const auto& effect : g.player().effectList()) {
        // Effects that need a target are passed over, so a stage can count as stuck while one of
        // them is still available.
        if (effect->isAvailable() && effect->needsTarget() == kestrin::effects::Effect::TARGET_NONE) {
            return Move(Move::EFFECT_USE, nullptr, effect);
        }
    }
    if (layout.pack().length() == 0) {
        return std::nullopt;
    }
    return Move(Move::STOCK);
}

GreedyPlayer::Step GreedyPlayer::playOneMove() {
    std::optional<Move> move = nextMove();
    if (!move) {
        return Step::STUCK;
    }
    if (move->type() == Move::NORMAL) {
        // A refusal must throw: the position would be unchanged, and the next call would pick the
        // same card again.
        if (!run(*move)->legal()) {
            throw std::runtime_error("the engine refused a greedy move: " + move->toString());
        }
        return Step::CARD;
    }
    if (move->type() == Move::EFFECT_USE) {
        // A refused effect is tried again first on the next call that finds no legal card, and
        // each such call falls through to a draw.
        if (run(*move)->legal()) {
            return Step::ITEM;
        }
        // An effect with nothing to act on stays available; draw instead.
        if (GameState::instance().layout().pack().length() == 0) {
            // Here nextMove still names the effect, so a driver that relies on nextMove alone has
            // to notice the refusal itself to see that the stage is lost.
            return Step::STUCK;
        }
    }
    // Reached for a plain draw or after a refused effect. Either way the stock was just found not
    // empty, so a refusal is an error.
    if (!run(Move(Move::STOCK))->legal()) {
        throw std::runtime_error("the engine refused a draw from a stock that holds cards");
    }
    return Step::DRAW;
}

} // namespace greedy
