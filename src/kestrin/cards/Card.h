#pragma once

#include "kestrin/cards/CardState.h"
#include "platform/storage/ByteArray.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kestrin::cards {

class Card;
using CardPtr = std::shared_ptr<Card>;

// One card: an index and the state of where it lies. Indices 0-51 are the regular cards
// (rank = index / 4 + 1, suit = index % 4 + 1), 90 the joker, 98 the treasure chest and 99 the
// supply crate. Cards are shared between the board, the stock, the active pile and the move
// results that animate and undo them.
class Card {
public:
    static constexpr std::int32_t SAVE_VERSION = 1;

    static constexpr std::int32_t INDEX_JOKER = 90;
    static constexpr std::int32_t INDEX_CHEST = 98;
    static constexpr std::int32_t INDEX_CRATE = 99;
    static constexpr std::int32_t NUM_REGULAR = 52;
    // Rank and suit of every card that is not regular.
    static constexpr std::int32_t RANK_SPECIAL = 99;

    static constexpr std::int32_t RANK_ACE = 1;
    static constexpr std::int32_t RANK_JACK = 11;
    static constexpr std::int32_t RANK_QUEEN = 12;
    static constexpr std::int32_t RANK_KING = 13;

    static constexpr std::int32_t ROW_ACTIVE = 0;
    static constexpr std::int32_t ROW_STOCK = -1;
    static constexpr std::int32_t ROW_WASTE = -9;

    static constexpr std::array<const char*, 14> RANK_STR = {"?", "a", "2", "3", "4", "5", "6",
                                                             "7", "8", "9", "t", "j", "q", "k"};
    static constexpr std::array<const char*, 5> SUIT_STR = {"?", "c", "d", "h", "s"};

    explicit Card(std::int32_t index);
    virtual ~Card() = default;
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    // "XX" is the joker, otherwise a lower-case rank letter and suit letter ("ah", "td").
    // Raises for any other code.
    static CardPtr create(std::string_view str);
    // Reads one card block: a plain card, a SupplyCrate or a TreasureChest by its index.
    static CardPtr byteReader(platform::storage::ByteArray& bytes);

    std::int32_t index() const { return _index; }
    std::int32_t rank() const { return _rank; }
    std::int32_t suit() const { return _suit; }
    CardState& state() { return _state; }
    const CardState& state() const { return _state; }
    std::int32_t armour() const { return _state.armour(); }

    std::int32_t row() const { return _state.row(); }
    void setRow(std::int32_t row) { _state.setRow(row); }
    std::int32_t column() const { return _state.column(); }
    void setColumn(std::int32_t column) { _state.setColumn(column); }
    std::int32_t depth() const { return _state.depth(); }
    void setDepth(std::int32_t depth) { _state.setDepth(depth); }
    bool faceUp() const { return _state.faceUp(); }
    void setFaceUp(bool faceUp) { _state.setFaceUp(faceUp); }
    bool open() const { return _state.open(); }
    void setOpen(bool open) { _state.setOpen(open); }
    std::int32_t getLocation() const { return _state.getLocation(); }
    void incDepth() { _state.setDepth(_state.depth() + 1); }

    bool isRegular() const { return _index >= 0 && _index < NUM_REGULAR; }
    bool isJoker() const { return _index == INDEX_JOKER; }
    bool isSupplyCrate() const { return _index == INDEX_CRATE; }
    bool isTreasureChest() const { return _index == INDEX_CHEST; }
    bool isContainer() const { return isSupplyCrate() || isTreasureChest(); }
    bool isArmoured() const { return _state.armour() > 0; }

    // The two-character card code: "ah", "XX" (joker), "??" (crate), "@@" (chest), ".." otherwise.
    std::string getName() const;
    // The code, in upper case while armoured.
    std::string getDebugName() const;
    std::string toString() const;

    // Whether this card may be played onto the active card of the stage in play.
    bool isLegal() const;
    // Whether this card may be played onto the target; none is no target.
    bool isLegal(const Card* target) const;

    // Takes the other card's index and a copy of its state.
    void copy(const Card& rhs);
    // A plain card with the same index and a copy of the state, armour included.
    CardPtr clone() const;

    void setWaste();
    // Exchanges row, column, open, face and depth; index, armour and contents stay.
    void swapPosition(Card& card);

    // Rank changes of regular cards; the suit never changes. Other cards are left alone.
    void nudgeUp();
    void nudgeDown();
    // One draw from the game's generator; the new rank always differs from the old.
    void randomiseRank();

    // Raises when the index, rank, suit or state lie outside their ranges.
    void verify() const;

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }

protected:
    virtual void writeContents(platform::storage::ByteArray& bytes) const;
    // Reads what follows the version and index of the card's block.
    virtual void readBytes(platform::storage::ByteArray& bytes);

private:
    void setIndex(std::int32_t index);
    void shiftRank(std::int32_t ranks);

    std::int32_t _index = 0;
    std::int32_t _rank = 0;
    std::int32_t _suit = 0;
    CardState _state;
};

} // namespace kestrin::cards
