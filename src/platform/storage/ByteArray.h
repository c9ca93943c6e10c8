#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

// Raised when a read would pass the end of the buffer, or a text is too long to encode.
class ByteArrayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A growable byte buffer with a cursor. Every save block of the game is written to and read
// from one of these: integers are 32-bit signed big-endian, booleans one byte, and texts a
// 16-bit big-endian byte count followed by UTF-8. Writes go to the cursor (overwriting or
// extending), reads come from it; a read past the end raises and never touches memory
// outside the buffer.
class ByteArray {
public:
    static constexpr std::size_t MAX_UTF_BYTES = 0xFFFF;

    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> bytes);

    void writeInt(std::int32_t value);
    void writeBoolean(bool value);
    void writeByte(std::uint8_t value);
    void writeUTF(std::string_view text);
    // Copies every byte of another buffer, whatever its cursor.
    void writeBytes(const ByteArray& other);
    void writeBytes(const std::uint8_t* data, std::size_t count);

    std::int32_t readInt();
    bool readBoolean();
    std::uint8_t readByte();
    std::string readUTF();

    std::size_t length() const { return _bytes.size(); }
    std::size_t position() const { return _position; }
    void setPosition(std::size_t position);
    std::size_t bytesAvailable() const { return _bytes.size() - _position; }
    void clear();

    const std::vector<std::uint8_t>& bytes() const { return _bytes; }

    bool operator==(const ByteArray& rhs) const { return _bytes == rhs._bytes; }

private:
    void require(std::size_t count, const char* what) const;
    void put(const std::uint8_t* data, std::size_t count);

    std::vector<std::uint8_t> _bytes;
    std::size_t _position = 0;
};

// The bytes of one save block in a buffer of their own, for a block that appends itself to a
// buffer given (`block.writeBytes(bytes)`): a save writes its blocks one after another into one
// buffer, and a block read or checked alone needs its own.
template <typename Block>
ByteArray blockBytes(const Block& block) {
    ByteArray bytes;
    block.writeBytes(bytes);
    return bytes;
}

} // namespace platform::storage
