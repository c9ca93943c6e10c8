#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace platform::textures {

class PixelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Our picture file for the generated art (".vpix"): the pixels exactly as a texture holds them,
// compressed with zstd, so that a picture decodes several times faster than from PNG and needs no
// conversion on its way to the texture. Layout, numbers little-endian:
//   bytes 0-3    "VPIX"
//   bytes 4-5    version, 1
//   bytes 6-7    zero
//   bytes 8-11   width in pixels, 1 to MAX_SIDE
//   bytes 12-15  height in pixels, 1 to MAX_SIDE
//   then one zstd frame, with its content size and checksum, holding width x height pixels,
//   rows from the top, each pixel the bytes blue, green, red, alpha (not premultiplied): SDL's
//   ARGB8888 on a little-endian machine.
// Safe on any thread.
class PixelFile {
public:
    static constexpr const char* EXTENSION = ".vpix";
    static constexpr std::size_t HEADER_SIZE = 16;
    static constexpr int MAX_SIDE = 8192;
    static constexpr int VERSION = 1;

    struct Size {
        int width = 0;
        int height = 0;
    };

    // Whether the bytes begin with the file's mark; says nothing of the rest.
    static bool isPixelFile(const void* data, std::size_t size);
    // The picture's size from the header; raises PixelFileError when it is not a valid one.
    static Size readSize(const void* data, std::size_t size);
    // Decodes the picture into `pixels`, which holds width x height x 4 bytes, rows one after
    // the other; raises PixelFileError unless the bytes are exactly one whole, intact picture.
    static void decode(const void* data, std::size_t size, void* pixels, std::size_t capacity);
    // The file for width x height pixels of blue, green, red, alpha bytes, `pitch` bytes a row;
    // `level` is zstd's compression level.
    static std::vector<std::uint8_t> encode(int width, int height, const std::uint8_t* bgra, std::size_t pitch,
                                            int level);
};

} // namespace platform::textures
