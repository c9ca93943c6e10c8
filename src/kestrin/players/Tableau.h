#pragma once

#include "kestrin/cards/Card.h"
#include "kestrin/items/Item.h"
#include "kestrin/players/TableauBounds.h"
#include "platform/storage/ByteArray.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace kestrin::players {

// The board of a stage: cards in overlapping rows, keyed by location (row * 100 + column).
// Of two overlapping neighbours the one with the larger depth lies under the other; a card is
// open exactly when nothing lies over it. The board knows overlap only; legality comes from the
// cards.
class Tableau {
public:
    static constexpr std::int32_t SAVE_VERSION = 1;
    static constexpr std::int32_t MAX_DEPTH = 10;
    // The eight positions that overlap a key: next row left, same, right; same row left and
    // right; previous row left, same, right.
    static constexpr std::array<std::int32_t, 8> NEIGHBOUR_OFFSETS = {99, 100, 101, -1, 1, -101, -100, -99};

    using Board = std::map<std::int32_t, cards::CardPtr>;

    Tableau() = default;

    void init();

    const Board& dict() const { return _dict; }
    std::int32_t maxDepth() const { return MAX_DEPTH; }

    cards::CardPtr lookupCard(std::int32_t location) const;
    // Places the card on top of everything it overlaps, at the key of its row and column.
    void addCard(const cards::CardPtr& card);
    // Takes the card off and returns the cards it alone covered that were face down and now
    // turn up. The card keeps its own state, so callers still read where it lay.
    std::vector<cards::CardPtr> removeCard(const cards::CardPtr& card);
    // The new card takes a copy of the old card's state and its key; false when the old card
    // is not on the board.
    bool forceReplaceCard(const cards::CardPtr& oldCard, const cards::CardPtr& newCard);

    // The neighbours under (over) the card, from its location and depth whether or not it is
    // still on the board; with recurse, everything under (over) those too. Each card appears
    // once, where it was first found.
    std::vector<cards::CardPtr> collectUnders(const cards::Card& card, bool recurse = false) const;
    std::vector<cards::CardPtr> collectOvers(const cards::Card& card, bool recurse = false) const;

    void doOpenSweep();

    // Collections in the board's own order; callers that need another sort or shuffle them.
    std::vector<cards::CardPtr> collectAllCards() const;
    std::vector<cards::CardPtr> collectRegulars() const;
    std::vector<cards::CardPtr> collectOpens() const;
    std::vector<cards::CardPtr> collectOpenRegulars() const;
    // Open cards legal on the active card of the stage in play.
    std::vector<cards::CardPtr> collectLegals() const;
    std::vector<cards::CardPtr> collectLegals(const cards::Card* target) const;
    std::vector<cards::CardPtr> collectAllFaceDownCards() const;
    std::vector<cards::CardPtr> collectRootCards() const;
    std::vector<items::ItemPtr> collectRemainingItems() const;
    // Top cards first: by depth, then by location.
    std::vector<cards::CardPtr> collectCardsByDepth() const;

    // Smaller depth first; at equal depth the smaller location key first.
    static bool orderDepthThenLocation(const cards::CardPtr& a, const cards::CardPtr& b);

    // Recomputes every depth and key from the cards' rows, columns and stacking order, as after
    // cards have exchanged positions.
    void rebuild();
    TableauBounds calcBounds() const;
    std::int32_t countNumCards() const { return static_cast<std::int32_t>(_dict.size()); }
    bool isEmpty() const { return _dict.empty(); }

    // Writes a picture of the board to the trace channel, the back row first.
    void display() const;

    // Raises when a card or the stacking breaks the board's invariants.
    void verify() const;

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    // Replaces the board by the block's cards, taken as stored. Raises for a negative count or
    // two cards under one key.
    void readBytes(platform::storage::ByteArray& bytes);

private:
    enum class Direction { Under, Over };

    void pushCardDown(cards::Card& card);
    void collectNeighbours(const cards::Card& card, Direction direction, bool recurse,
                           std::vector<cards::CardPtr>& found) const;
    bool hasNeighbour(const cards::Card& card, Direction direction) const;
    template <typename Keep>
    std::vector<cards::CardPtr> collect(Keep keep) const;

    Board _dict;
};

} // namespace kestrin::players
