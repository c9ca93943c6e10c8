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
//   bytes 4-5    version, 1 or 2
//   bytes 6-7    zero
//   bytes 8-11   width in pixels, 1 to MAX_SIDE
//   bytes 12-15  height in pixels, 1 to MAX_SIDE
//   version 2:   bytes 16-19  rows in a band, 1 to the height; then one zstd frame a band, each
//                with its content size and checksum, the last band holding the rows left over;
//   version 1:   one zstd frame with its content size and checksum, all rows in one band.
// Rows run from the top, each pixel the bytes blue, green, red, alpha (not premultiplied):
// SDL's ARGB8888 on a little-endian machine. Bands decode on their own, so that several
// threads may share a large picture.
// Safe on any thread.
class PixelFile {
public:
    static constexpr const char* EXTENSION = ".vpix";
    // What the size needs; a version 2 file's header is BAND_HEADER_SIZE bytes.
    static constexpr std::size_t HEADER_SIZE = 16;
    static constexpr std::size_t BAND_HEADER_SIZE = 20;
    static constexpr int MAX_SIDE = 8192;
    // The version written.
    static constexpr int VERSION = 2;
    // Pixel bytes in a band as written: bands of about this size spread a page's decoding over
    // the worker threads while compressing nearly as well as one frame.
    static constexpr std::size_t BAND_BYTES = std::size_t(1) << 20;

    struct Size {
        int width = 0;
        int height = 0;
    };
    // One band's frame in the file and its rows in the picture.
    struct Band {
        std::size_t offset = 0;
        std::size_t size = 0;
        int firstRow = 0;
        int rows = 0;
    };

    // Whether the bytes begin with the file's mark; says nothing of the rest.
    static bool isPixelFile(const void* data, std::size_t size);
    // The picture's size from the header (HEADER_SIZE bytes suffice); raises PixelFileError when
    // it is not a valid one.
    static Size readSize(const void* data, std::size_t size);
    // Checks everything of the file but the pixels themselves (header, each band's declared size,
    // the bands being all the file holds) without decompressing it, and gives its bands in order;
    // raises PixelFileError. A file that passes may still fail to decode (a changed byte, found by
    // a frame's checksum).
    static std::vector<Band> bands(const void* data, std::size_t size);
    static Size check(const void* data, std::size_t size);
    // Decodes one band of a file that `bands` gave it for into `pixels`, the whole picture's
    // width x height x 4 bytes, rows one after the other; raises PixelFileError.
    static void decodeBand(const void* data, const Band& band, int width, void* pixels, std::size_t capacity);
    // Decodes the picture into `pixels`, which holds width x height x 4 bytes, rows one after
    // the other; raises PixelFileError unless the bytes are exactly one whole, intact picture.
    static void decode(const void* data, std::size_t size, void* pixels, std::size_t capacity);
    // The file for width x height pixels of blue, green, red, alpha bytes, `pitch` bytes a row;
    // `level` is zstd's compression level.
    static std::vector<std::uint8_t> encode(int width, int height, const std::uint8_t* bgra, std::size_t pitch,
                                            int level);
};

} // namespace platform::textures
