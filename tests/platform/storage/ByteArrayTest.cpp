/*
 * Pins down the byte layout of ByteArray and how its cursor behaves. Reads and writes share one
 * cursor, so a test that reads back what it wrote first sets the position to 0. Failed reads and
 * refused texts must raise ByteArrayError and leave the array in a valid state.
 */
#include "platform/storage/ByteArray.h"

#include <gtest/gtest.h>

#include <vector>

using platform::storage::ByteArray;
using platform::storage::ByteArrayError;

namespace {

// Takes ints so that a list can mix numbers and characters; a braced list of bytes would reject a
// plain int variable as narrowing.
std::vector<std::uint8_t> bytesOf(std::initializer_list<int> list) {
    std::vector<std::uint8_t> out;
    for (int b : list) {
        out.push_back(static_cast<std::uint8_t>(b));
    }
    return out;
}

} // namespace

TEST(ByteArrayTest, EncodesIntegersBooleansAndTextsBigEndian) {
    ByteArray b;
    b.writeInt(1);
    b.writeInt(-2);
    b.writeInt(0x7FFFFFFF);
    b.writeBoolean(true);
    b.writeBoolean(false);
    // The text is two characters but three UTF-8 bytes, C3 A9 21, and the two-byte length in front
    // counts bytes: 0, 3.
    b.writeUTF("é!");
    EXPECT_EQ(b.bytes(), bytesOf({0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F, 0xFF, 0xFF, 0xFF, 1, 0, 0, 3, 0xC3, 0xA9,
                                  '!'}));

    b.setPosition(0);
    EXPECT_EQ(b.readInt(), 1);
    EXPECT_EQ(b.readInt(), -2);
    EXPECT_EQ(b.readInt(), 0x7FFFFFFF);
    EXPECT_TRUE(b.readBoolean());
    EXPECT_FALSE(b.readBoolean());
    EXPECT_EQ(b.readUTF(), "é!");
    EXPECT_EQ(b.bytesAvailable(), 0u);
}

TEST(ByteArrayTest, AnyNonZeroByteReadsAsTrue) {
    ByteArray b(bytesOf({2, 0xFF, 0}));
    EXPECT_TRUE(b.readBoolean());
    EXPECT_TRUE(b.readBoolean());
    EXPECT_FALSE(b.readBoolean());
}

TEST(ByteArrayTest, ReadsPastTheEndRaiseAndLeaveNothingConsumedBeyondIt) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        void (*read)(ByteArray&);
    };
    const Case cases[] = {
        {"int from three bytes", bytesOf({0, 0, 1}), [](ByteArray& b) { b.readInt(); }},
        {"boolean from nothing", {}, [](ByteArray& b) { b.readBoolean(); }},
        {"text length cut", bytesOf({0}), [](ByteArray& b) { b.readUTF(); }},
        {"text body cut", bytesOf({0, 5, 'a', 'b'}), [](ByteArray& b) { b.readUTF(); }},
        {"text claiming 65535 bytes", bytesOf({0xFF, 0xFF, 'x'}), [](ByteArray& b) { b.readUTF(); }},
    };
    for (const auto& c : cases) {
        ByteArray b(c.data);
        EXPECT_THROW(c.read(b), ByteArrayError) << c.name;
        EXPECT_LE(b.position(), b.length()) << c.name;
    }
}

TEST(ByteArrayTest, WritesAtTheCursorOverwriteAndExtend) {
    ByteArray b;
    b.writeInt(7);
    b.writeInt(8);
    // Position 2 is inside the first integer: the four FF bytes replace bytes 2 to 5, leaving 0 0
    // before them and 0 8 after, and the length stays 8.
    b.setPosition(2);
    b.writeInt(-1);
    EXPECT_EQ(b.bytes(), bytesOf({0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 8}));
    // A position beyond the end is clamped to the length, here 8.
    b.setPosition(100);
    EXPECT_EQ(b.position(), b.length());
}

TEST(ByteArrayTest, TextsLongerThanTheLengthFieldAreRefused) {
    ByteArray b;
    EXPECT_NO_THROW(b.writeUTF(std::string(ByteArray::MAX_UTF_BYTES, 'a')));
    // An unchanged length shows that the refused text left not even its length field behind.
    const auto before = b.length();
    EXPECT_THROW(b.writeUTF(std::string(ByteArray::MAX_UTF_BYTES + 1, 'a')), ByteArrayError);
    EXPECT_EQ(b.length(), before);
}

TEST(ByteArrayTest, WriteBytesAppendsAWholeBufferEvenItself) {
    ByteArray a;
    a.writeInt(5);
    ByteArray b;
    b.writeBoolean(true);
    b.writeBytes(a);
    EXPECT_EQ(b.bytes(), bytesOf({1, 0, 0, 0, 5}));
    // The source grows while it is being copied, so the copy must stop at the 5 bytes it had at
    // the start.
    b.writeBytes(b);
    EXPECT_EQ(b.length(), 10u);
}
