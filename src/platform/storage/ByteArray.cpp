/*
 * Implements a byte buffer whose reads and writes share one cursor. Writes all end in `put`, which
 * overwrites or extends at the cursor; reads first pass `require`, which throws before the bytes
 * are touched. The cursor never lies beyond the end, which the bounds checks depend on, so
 * whatever is written must be rewound to before it can be read back.
 */
#include "platform/storage/ByteArray.h"

#include <algorithm>
#include <cstring>

namespace platform::storage {

ByteArray::ByteArray(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}

// Overwrites what lies under the cursor and grows the buffer only for the part past its end: 4
// bytes put at position 8 of 10 give a length of 12.
void ByteArray::put(const std::uint8_t* data, std::size_t count) {
    if (count == 0) {
        return;
    }
    const std::size_t end = _position + count;
    if (end > _bytes.size()) {
        _bytes.resize(end);
    }
    std::memcpy(_bytes.data() + _position, data, count);
    _position += count;
}

// Shifts an unsigned copy, highest byte first, so the layout is the same on every machine: 258 is
// written as 0, 0, 1, 2.
void ByteArray::writeInt(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    const std::uint8_t raw[4] = {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
                                 static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
    put(raw, sizeof raw);
}

void ByteArray::writeBoolean(bool value) { writeByte(value ? 1 : 0); }

void ByteArray::writeByte(std::uint8_t value) { put(&value, 1); }

void ByteArray::writeUTF(std::string_view text) {
    // Checked before anything is written, so a text that is refused leaves the buffer unchanged.
    if (text.size() > MAX_UTF_BYTES) {
        throw ByteArrayError("text too long for a byte buffer: " + std::to_string(text.size()) + " bytes");
    }
    const auto n = static_cast<std::uint16_t>(text.size());
    const std::uint8_t raw[2] = {static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
    put(raw, sizeof raw);
    put(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void ByteArray::writeBytes(const ByteArray& other) {
    if (&other == this) {
        // Copied first: growing this buffer would move the bytes being written.
        const std::vector<std::uint8_t> copy = other._bytes;
        put(copy.data(), copy.size());
        return;
    }
    put(other._bytes.data(), other._bytes.size());
}

void ByteArray::writeBytes(const std::uint8_t* data, std::size_t count) { put(data, count); }

void ByteArray::require(std::size_t count, const char* what) const {
    // Compares with what is left instead of adding to the cursor, so a huge count cannot wrap
    // round.
    if (bytesAvailable() < count) {
        throw ByteArrayError(std::string("End of file was encountered reading ") + what + " at byte " +
                             std::to_string(_position) + " of " + std::to_string(_bytes.size()));
    }
}

std::int32_t ByteArray::readInt() {
    require(4, "an integer");
    const std::uint8_t* p = _bytes.data() + _position;
    _position += 4;
    const std::uint32_t u = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
                            std::uint32_t{p[3]};
    return static_cast<std::int32_t>(u);
}

bool ByteArray::readBoolean() { return readByte() != 0; }

std::uint8_t ByteArray::readByte() {
    require(1, "a byte");
    return _bytes[_position++];
}

std::string ByteArray::readUTF() {
    require(2, "a text length");
    // The high byte comes first: 1 and 4 mean 260 bytes.
    const std::size_t n = (std::size_t{_bytes[_position]} << 8) | std::size_t{_bytes[_position + 1]};
    _position += 2;
    require(n, "a text");
    std::string text(reinterpret_cast<const char*>(_bytes.data() + _position), n);
    _position += n;
    return text;
}

// A position past the end becomes the end, which keeps `bytesAvailable` from going below zero and
// wrapping.
void ByteArray::setPosition(std::size_t position) { _position = std::min(position, _bytes.size()); }

void ByteArray::clear() {
    _bytes.clear();
    _position = 0;
}

} // namespace platform::storage
