#pragma once

#include "kestrin/Move.h"
#include "kestrin/MoveResult.h"
#include "kestrin/Pack.h"
#include "kestrin/cards/Card.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/Item.h"
#include "kestrin/players/Purse.h"
#include "kestrin/players/Tableau.h"
#include "platform/storage/ByteArray.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kestrin::maps {
class Level;
}

namespace kestrin {

// The stage engine: the stock, the board, the active card, the extras deck, the items found so
// far, the one step that can be undone and the salvages bought. It deals a stage from a level,
// carries out moves, takes back the last one for a price and sells extra stock cards.
class Layout {
public:
    static constexpr std::int32_t SAVE_VERSION = 1234;

    // Generated layouts: the first entry of a level's tableau array is the style.
    static constexpr std::int32_t STYLE_RECTANGLE = -1;
    static constexpr std::int32_t STYLE_REDUCE = -2;
    static constexpr std::int32_t STYLE_EXPAND = -3;
    static constexpr std::int32_t AUTO_MAX_SIDE = 10;
    static constexpr std::int32_t AUTO_MAX_CARDS = 50;
    static constexpr std::int32_t AUTO_MAX_CAPPED_HEIGHT = 8;

    static constexpr std::int32_t DEFAULT_SALVAGE_CARDS = 5;
    // Salvage prices in diamonds of the partner editions that price it by table; every salvage
    // after the last entry costs as much as the last.
    static constexpr std::array<std::int32_t, 12> TABLE_SALVAGE_PRICES = {1,  2,   3,   5,   10,  20,
                                                                          30, 50, 100, 200, 300, 500};
    static constexpr std::array<std::string_view, 2> TABLE_SALVAGE_PARTNERS = {"ambertoft", "vinto"};

    // The academy's extra cards, laid on its extras deck in this order: the last is taken first.
    static constexpr std::array<std::string_view, 5> ACADEMY_EXTRAS = {"9h", "4c", "ah", "kh", "qh"};

    Layout();

    // A new empty board and stock, no undo step, no previous active card, no salvages, a new
    // extras deck and no found items. The active card stays until the deal replaces it.
    void levelReset();
    // Deals the stage at its expedition's current difficulty.
    bool loadLevel(const maps::Level& level);

    // The current active card goes to the waste and becomes the previous one.
    void setActiveCard(cards::CardPtr card);
    // Takes that many cards from the top of the extras deck, renewing the deck first when it
    // holds too few.
    std::vector<cards::CardPtr> getExtras(std::int32_t numCards);
    // The items that go back to the player when the stage ends: found items not used up, then
    // the items of crates still on the board, then of those still in the stock.
    std::vector<items::ItemPtr> recoverItems() const;

    Pack& pack() { return _pack; }
    const Pack& pack() const { return _pack; }
    players::Tableau& tableau() { return _tableau; }
    const players::Tableau& tableau() const { return _tableau; }
    const cards::CardPtr& activeCard() const { return _activeCard; }
    std::vector<items::ItemPtr>& foundItems() { return _foundItems; }
    const std::vector<items::ItemPtr>& foundItems() const { return _foundItems; }
    // The cards left in the extras deck, top last.
    const std::vector<cards::CardPtr>& extrasDeck() const { return _extrasDeck; }
    std::int32_t salvageCount() const { return _salvageCount; }

    // Carries out any move, keeps a legal result as the undo step, marks a win and saves.
    std::shared_ptr<MoveResult> makeMove(Move move);
    // Draws the top stock card; also deals the first active card of a stage.
    std::shared_ptr<MoveResult> dealActiveCard();
    std::shared_ptr<MoveResult> useEffect(const effects::EffectPtr& effect, const cards::CardPtr& target);
    // MoveResult::WIN, SURRENDER or NONE.
    std::int32_t checkGameOver() const;

    bool canUndo() const;
    players::Purse getUndoCost() const;
    // Takes back the last step for its price; an illegal new result when refused.
    std::shared_ptr<MoveResult> undoMove();

    // The price of the next salvage, whatever the number of cards.
    players::Purse getSalvageCost(std::int32_t numCards = DEFAULT_SALVAGE_CARDS) const;
    // Buys extra cards on top of the stock; false, with nothing changed, when unaffordable.
    bool salvage(std::int32_t numCards = DEFAULT_SALVAGE_CARDS);

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    void readBytes(platform::storage::ByteArray& bytes);

    void display() const;

private:
    void newExtrasDeck();
    void layFixed(const std::vector<std::int32_t>& keys);
    void layGenerated(std::int32_t style, std::int32_t width, std::int32_t height);
    void placeFromStock(std::int32_t row, std::int32_t column);
    void plantTreasureChest(const maps::Level& level);
    cards::CardPtr chooseChestPlace();

    bool isOnBoard(const cards::CardPtr& card) const;
    // Puts the effect list that a restore rebuilt back in the order the player saw it.
    void restoreEffectOrder() const;
    std::shared_ptr<MoveResult> playCard(const cards::CardPtr& card);
    std::shared_ptr<MoveResult> takeContainer(const cards::CardPtr& card);
    void undoStock(MoveResult& result);
    void undoPlay(MoveResult& result);

    Pack _pack;
    std::vector<cards::CardPtr> _extrasDeck;
    players::Tableau _tableau;
    cards::CardPtr _activeCard;
    std::vector<items::ItemPtr> _foundItems;
    std::shared_ptr<MoveResult> _oldMoveResult;
    cards::CardPtr _oldActiveCard;
    std::int32_t _salvageCount = 0;
    // The running streak total before the play that is the undo step: undo puts it back, so that
    // a play undone and made again is not counted twice.
    std::int32_t _runningStreakTotalBeforePlay = 0;
};

} // namespace kestrin
