#pragma once

#include "kestrin/cards/Card.h"
#include "kestrin/items/Item.h"
#include "platform/storage/ByteArray.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrin {

// The stock of a stage, bottom card first: the pile the board is dealt from and the player
// draws from. It builds the stage's cards from the difficulty and the player's crate slots and
// shuffles them with the game's generator; the academy gets fixed decks instead.
class Pack {
public:
    static constexpr std::int32_t SAVE_VERSION = 1;
    // From this academy step on, the academy deals its second deck.
    static constexpr std::int32_t ACADEMY_SECOND_DECK_STEP = 100;
    static constexpr const char* ACADEMY_CHEST_ITEM = "Rulebook_0";

    Pack() = default;

    // Builds and shuffles the stock for a difficulty from 0 to 3; raises for any other. Moves
    // the packed items out of the player's crate slots into crates. In the academy it lays out
    // the academy's deck instead.
    void init(std::int32_t difficulty);
    void academyInit();

    std::int32_t length() const { return static_cast<std::int32_t>(_cards.size()); }
    const std::vector<cards::CardPtr>& cards() const { return _cards; }

    // The top card, taken off or left in place; none when the stock is empty.
    cards::CardPtr popCard();
    cards::CardPtr peekTopCard() const;
    // Face down in the stock, on top.
    void pushCard(const cards::CardPtr& card);
    // Puts the cards on top in order, the last one on top, their states untouched.
    void addExtras(const std::vector<cards::CardPtr>& cards);
    void reverse();
    void clearArmour();
    // When a supply crate is on top, brings up the highest card that is not one; the bottom
    // card is never taken.
    void ensureTopCardIsntCrate();
    // The items of the non-empty crates still in the stock, bottom first.
    std::vector<items::ItemPtr> collectRemainingItems() const;

    std::string toString() const;

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    // Replaces the stock by the block's cards, in order, each with its stored state.
    void readBytes(platform::storage::ByteArray& bytes);

private:
    void addPackedCrates();

    std::vector<cards::CardPtr> _cards;
};

} // namespace kestrin
