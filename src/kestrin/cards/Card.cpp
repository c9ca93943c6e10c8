/*
 * Maps a card's single index to rank, suit and code, decides which plays are legal, and moves,
 * alters and saves cards. Rank and suit are derived, so index changes go through setIndex to keep
 * the three in step. Position, openness and armour live in the CardState, which most methods here
 * read or pass on. Loading starts in byteReader, which picks the concrete type before the virtual
 * readBytes fills it.
 */
#include "kestrin/cards/Card.h"

#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Random.h"
#include "kestrin/cards/SupplyCrate.h"
#include "kestrin/cards/TreasureChest.h"

#include <cctype>
#include <stdexcept>

namespace kestrin::cards {

namespace {

constexpr std::int32_t FIRST_SPECIAL_INDEX = 90;
constexpr std::int32_t MAX_INDEX = 100;
constexpr std::int32_t SUITS = 4;

// Entry 0 is the "?" placeholder and is skipped, so a found position is directly the 1-based rank
// or suit; -1 means no match.
std::int32_t positionIn(const auto& table, char letter) {
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i][0] == letter) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

} // namespace

Card::Card(std::int32_t index) { setIndex(index); }

void Card::setIndex(std::int32_t index) {
    _index = index;
    // Only the regular range has a rank and suit of its own; a corrupt negative index from a
    // saved game is treated like the special cards rather than given a rank below the ace.
    if (index >= 0 && index < FIRST_SPECIAL_INDEX) {
        // Four suits share each rank: index 37 gives rank 10 and suit 2, which is "td".
        _rank = index / SUITS + 1;
        _suit = index % SUITS + 1;
    } else {
        _rank = RANK_SPECIAL;
        _suit = RANK_SPECIAL;
    }
}

CardPtr Card::create(std::string_view str) {
    if (str == "XX") {
        return std::make_shared<Card>(INDEX_JOKER);
    }
    const std::int32_t rank = str.size() == 2 ? positionIn(RANK_STR, str[0]) : -1;
    const std::int32_t suit = str.size() == 2 ? positionIn(SUIT_STR, str[1]) : -1;
    if (rank < 0 || suit < 0) {
        throw std::invalid_argument("illegal card code=" + std::string(str));
    }
    // Inverse of the split in setIndex: "td" has rank 10 and suit 2, so 9 * 4 + 1 = 37.
    return std::make_shared<Card>((rank - 1) * SUITS + (suit - 1));
}

CardPtr Card::byteReader(platform::storage::ByteArray& bytes) {
    bytes.readInt(); // version: only one has ever been written
    // The index must be known before the object exists, because it selects the class whose
    // readBytes understands the rest of the block.
    const std::int32_t index = bytes.readInt();
    CardPtr card;
    if (index == INDEX_CRATE) {
        card = std::make_shared<SupplyCrate>(nullptr);
    } else if (index == INDEX_CHEST) {
        card = std::make_shared<TreasureChest>(true);
    } else {
        card = std::make_shared<Card>(index);
    }
    card->readBytes(bytes);
    return card;
}

std::string Card::getName() const {
    if (isRegular()) {
        return std::string(RANK_STR[static_cast<std::size_t>(_rank)]) + SUIT_STR[static_cast<std::size_t>(_suit)];
    }
    switch (_index) {
    case INDEX_JOKER:
        return "XX";
    case INDEX_CRATE:
        return "??";
    case INDEX_CHEST:
        return "@@";
    default:
        return "..";
    }
}

std::string Card::getDebugName() const {
    std::string name = getName();
    if (isArmoured()) {
        for (char& c : name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return name;
}

std::string Card::toString() const {
    return getDebugName() + ":" + std::to_string(getLocation()) + ":" + std::to_string(depth());
}

bool Card::isLegal() const { return isLegal(GameState::instance().layout().activeCard().get()); }

bool Card::isLegal(const Card* target) const {
    // A container is taken, not played onto anything.
    if (isContainer() && open()) {
        return true;
    }
    // A closed container ends here too, as the rule above covers only open ones.
    if (!target || !open()) {
        return false;
    }
    // A joker matches in both directions, so any open card may also be played onto one.
    if (isJoker() || target->isJoker()) {
        return true;
    }
    const std::int32_t a = _rank;
    const std::int32_t b = target->_rank;
    if (a == b + 1 || a == b - 1) {
        return true;
    }
    // Ranks wrap round: an ace goes onto a king and a king onto an ace.
    return (a == RANK_ACE && b == RANK_KING) || (a == RANK_KING && b == RANK_ACE);
}

void Card::copy(const Card& rhs) {
    setIndex(rhs._index);
    _state.assign(rhs._state);
}

CardPtr Card::clone() const {
    // The result is a plain Card even when this is a crate or chest, so contents of such a card
    // are not carried over.
    auto card = std::make_shared<Card>(_index);
    card->_state.assign(_state);
    return card;
}

void Card::setWaste() {
    _state.setRow(ROW_WASTE);
    _state.setColumn(0);
    _state.setOpen(false);
    _state.setFaceUp(false);
    _state.setDepth(0);
}

void Card::swapPosition(Card& card) {
    CardState& mine = _state;
    CardState& theirs = card._state;
    // The copy is needed because the next lines overwrite this card's fields. Fields are swapped
    // singly, since swapping whole states would move the armour as well.
    const CardState saved = mine;
    mine.setRow(theirs.row());
    mine.setColumn(theirs.column());
    mine.setOpen(theirs.open());
    mine.setFaceUp(theirs.faceUp());
    mine.setDepth(theirs.depth());
    theirs.setRow(saved.row());
    theirs.setColumn(saved.column());
    theirs.setOpen(saved.open());
    theirs.setFaceUp(saved.faceUp());
    theirs.setDepth(saved.depth());
}

void Card::shiftRank(std::int32_t ranks) {
    if (!isRegular()) {
        return;
    }
    // A step of four indices is one rank within the same suit. The loops wrap the ends: king of
    // clubs 48 plus 4 is 52, which becomes 0, the ace of clubs.
    std::int32_t index = _index + SUITS * ranks;
    while (index >= NUM_REGULAR) {
        index -= NUM_REGULAR;
    }
    while (index < 0) {
        index += NUM_REGULAR;
    }
    setIndex(index);
}

void Card::nudgeUp() { shiftRank(1); }

void Card::nudgeDown() { shiftRank(-1); }

void Card::randomiseRank() {
    if (!isRegular()) {
        return;
    }
    // The draw gives 0 to 11 and the added 1 makes the shift 1 to 12, never a full turn of 13 that
    // would restore the old rank.
    constexpr std::int32_t OTHER_RANKS = RANK_KING - 1;
    shiftRank(GameState::instance().random().nextMax(OTHER_RANKS) + 1);
}

void Card::verify() const {
    if (_index < 0 || _index > MAX_INDEX || _rank < 1 || _rank > RANK_SPECIAL || _suit < 1 || _suit > RANK_SPECIAL) {
        throw std::logic_error("illegal card index=" + std::to_string(_index));
    }
    _state.verify();
}

void Card::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeInt(SAVE_VERSION);
    // byteReader consumes the version and index itself, so both must precede whatever
    // writeContents appends.
    bytes.writeInt(_index);
    writeContents(bytes);
}

void Card::writeContents(platform::storage::ByteArray& bytes) const { _state.writeBytes(bytes); }

void Card::readBytes(platform::storage::ByteArray& bytes) { _state.readBytes(bytes); }

} // namespace kestrin::cards
