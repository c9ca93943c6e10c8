#include "platform/textures/TextureSource.h"

#include "PngPicture.h"

#include <gtest/gtest.h>

using platform::textures::TextureSource;

namespace {

std::optional<std::pair<int, int>> peek(const std::string& bytes) { return TextureSource::peekSize(bytes.data(), bytes.size()); }

} // namespace

// The size a picture from outside declares, read before anything is decoded.
TEST(TextureSourceTest, APicturesSizeIsReadFromItsHeader) {
    const std::string png = testservices::PngPicture::face(37, 0x808080);
    EXPECT_EQ(peek(png), std::make_pair(37, 37));
    const auto decoded = TextureSource::fromMemory(png.data(), png.size());
    EXPECT_EQ(decoded->width(), 37);

    // JPEG: the size stands in the start-of-frame segment, after any others.
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x4A\x46\xFF\xC2\x00\x11\x08\x01\x2C\x02\x58\x03", 18);
    EXPECT_EQ(peek(jpeg), std::make_pair(600, 300));
    EXPECT_EQ(peek(std::string("GIF89a\x40\x01\xF0\x00", 10)), std::make_pair(320, 240));

    for (const std::string& unknown : {std::string("RIFF0000WEBPVP8 "), png.substr(0, 20), std::string("\xFF\xD8\xFF\xE0\x00\x10", 6),
                                       std::string("\xFF\xD8\x00\x00\x00\x00", 6), std::string()})
        EXPECT_FALSE(peek(unknown)) << unknown.size();
}
