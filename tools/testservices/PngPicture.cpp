/*
 * Draws a face pixel by pixel into raw scanlines and wraps them as a complete PNG held in memory.
 * The rows are filled top to bottom, framed as a zlib stream and put into chunks, each with its
 * length, type and checksum. The chunks must go out in the order header, data, end, because a
 * decoder needs the size before the pixels. Nothing is kept between calls but the checksum table,
 * which is built on first use.
 */
#include "PngPicture.h"

#include <array>
#include <cmath>
#include <vector>

namespace testservices {

namespace {

std::uint32_t crc32(const std::string& data) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put32(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

void chunk(std::string& png, const char* type, const std::string& data) {
    put32(png, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so the two are joined before
    // it is taken.
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    put32(png, crc32(typed));
}

// zlib data of stored (uncompressed) deflate blocks.
std::string zlibStored(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // The body runs at least once, so empty input still gets the final block that a deflate stream
    // must end with.
    do {
        // A stored block has a 16-bit length, hence the limit. A picture of size 96 has 96 * (1 +
        // 3 * 96) = 27744 bytes and fits in one block.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(n & 0xFF);
        out += static_cast<char>(n >> 8);
        // The length is repeated with its bits inverted, low byte first like the length itself; a
        // decoder rejects the block if the two disagree.
        out += static_cast<char>(~n & 0xFF);
        out += static_cast<char>((~n >> 8) & 0xFF);
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, which zlib stores high byte first, unlike the block
    // lengths.
    std::uint32_t a = 1, b = 0;
    for (const unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

} // namespace

std::string PngPicture::face(int size, std::uint32_t rgb) {
    std::string raw;
    const double centre = (size - 1) / 2.0;
    const double radius = size * 0.42;
    for (int y = 0; y < size; ++y) {
        raw += '\0'; // no filter
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - centre, y - centre);
            const bool inside = d <= radius;
            // Two eyes and a smile, darker than the face.
            const double ex = std::abs(x - centre) - size * 0.14, ey = y - (centre - size * 0.1);
            const bool eye = inside && std::hypot(ex, ey) < size * 0.05;
            const double sy = y - (centre + size * 0.02);
            // A ring around a point just below the centre, cut to its lower half by sy > 0. At
            // size 96 its radius is 19.2 and it reaches 2.88 to either side.
            const bool smile = inside && sy > 0 && std::abs(std::hypot(x - centre, sy) - size * 0.2) < size * 0.03;
            std::uint32_t colour = inside ? rgb : 0xF2EAD8;
            if (eye || smile) colour = 0x3A2A1A;
            raw += static_cast<char>(colour >> 16);
            raw += static_cast<char>(colour >> 8);
            raw += static_cast<char>(colour);
        }
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32(header, static_cast<std::uint32_t>(size));
    put32(header, static_cast<std::uint32_t>(size));
    header += '\x08'; // bit depth
    header += '\x02'; // RGB
    header += std::string(3, '\0');
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlibStored(raw));
    chunk(png, "IEND", "");
    return png;
}

} // namespace testservices
