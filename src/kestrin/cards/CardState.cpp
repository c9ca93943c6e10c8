/*
 * Holds the plain values for a card's place, visibility and armour, with a location key, a range
 * check and a fixed save layout. Setters do not check anything; verify does so on request.
 */
#include "kestrin/cards/CardState.h"

#include <stdexcept>

namespace kestrin::cards {

std::int32_t CardState::getLocation() const {
    // Wrapping keeps a corrupt row from overflowing; sound rows give small keys.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(_row) * 100u + static_cast<std::uint32_t>(_column));
}

// Resets armour too, and puts the card back at row -1 with depth -1, face down and closed.
void CardState::init() { *this = CardState(); }

void CardState::assign(const CardState& rhs) { *this = rhs; }

std::unique_ptr<CardState> CardState::clone() const { return std::make_unique<CardState>(*this); }

void CardState::setActive() {
    _row = 0;
    _column = 0;
    _depth = 0;
    _faceUp = true;
    _open = false;
}

std::string CardState::toString() const {
    return "[r=" + std::to_string(_row) + " c=" + std::to_string(_column) + " d=" + std::to_string(_depth) +
           " f=" + (_faceUp ? "true" : "false") + " o=" + (_open ? "true" : "false") +
           " a=" + std::to_string(_armour) + "]";
}

void CardState::verify() const {
    // The last condition means that an open card must also be face up.
    const bool sound = _row >= -10 && _row <= 10 && _column >= 0 && _column <= 20 && _depth >= -1 && _depth <= 10 &&
                       _armour >= 0 && _armour <= 1 && (!_open || _faceUp);
    if (!sound) {
        throw std::logic_error("illegal card state " + toString());
    }
}

void CardState::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeInt(SAVE_VERSION);
    bytes.writeInt(_row);
    bytes.writeInt(_column);
    bytes.writeInt(_depth);
    bytes.writeBoolean(_faceUp);
    bytes.writeBoolean(_open);
    bytes.writeInt(_armour);
}

void CardState::readBytes(platform::storage::ByteArray& bytes) {
    bytes.readInt(); // version: only one has ever been written
    // Fields are gathered in a temporary so that a read that throws leaves this state unchanged;
    // their order must mirror writeBytes.
    CardState read;
    read._row = bytes.readInt();
    read._column = bytes.readInt();
    read._depth = bytes.readInt();
    read._faceUp = bytes.readBoolean();
    read._open = bytes.readBoolean();
    read._armour = bytes.readInt();
    *this = read;
}

} // namespace kestrin::cards
