#pragma once

#include "platform/storage/ByteArray.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kestrin::cards {

// Where a card lies and how. Rows 1 and up are the tableau (row 1 at the front), 0 the active
// pile, -1 the stock and -9 the waste; columns are half-card steps.
class CardState {
public:
    static constexpr std::int32_t SAVE_VERSION = 1;

    CardState() = default;

    std::int32_t row() const { return _row; }
    void setRow(std::int32_t row) { _row = row; }
    std::int32_t column() const { return _column; }
    void setColumn(std::int32_t column) { _column = column; }
    std::int32_t depth() const { return _depth; }
    void setDepth(std::int32_t depth) { _depth = depth; }
    bool faceUp() const { return _faceUp; }
    void setFaceUp(bool faceUp) { _faceUp = faceUp; }
    bool open() const { return _open; }
    void setOpen(bool open) { _open = open; }
    std::int32_t armour() const { return _armour; }
    void setArmour(std::int32_t armour) { _armour = armour; }

    // The tableau's key: row * 100 + column.
    std::int32_t getLocation() const;

    void init();
    void assign(const CardState& rhs);
    std::unique_ptr<CardState> clone() const;
    // The active pile: row 0, column 0, depth 0, face up, not open; the armour stays.
    void setActive();

    std::string toString() const;

    // Raises when a field lies outside the ranges that a sound board keeps.
    void verify() const;

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    void readBytes(platform::storage::ByteArray& bytes);

    bool operator==(const CardState& rhs) const = default;

private:
    std::int32_t _row = -1;
    std::int32_t _column = 0;
    std::int32_t _depth = -1;
    bool _faceUp = false;
    bool _open = false;
    std::int32_t _armour = 0;
};

} // namespace kestrin::cards
