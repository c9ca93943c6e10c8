/*
 * Reads and writes a compressed picture format: a small header followed by zstd frames, each
 * holding a run of rows. Reading goes from the header (readSize) to a walk over the frames that
 * decompresses nothing (bands), and then to one decompression per band, straight into that band's
 * rows of the caller's buffer (decodeBand). encode builds the same layout from raw pixels. No
 * state is kept between calls, so what one step learns is passed to the next as a Size or a Band.
 */
#include "platform/textures/PixelFile.h"

#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace platform::textures {

namespace {

constexpr char MARK[4] = {'V', 'P', 'I', 'X'};
constexpr int ONE_BAND_VERSION = 1;

// Works from the highest byte down, so the result does not depend on the machine's byte order: the
// bytes 2C 01 give 0x01, then 0x01 << 8 | 0x2C = 300. The caller must have checked that the bytes
// are there.
std::uint32_t readLittle(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

void writeLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::size_t pixelBytes(const PixelFile::Size& size) {
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
}

std::size_t rowBytes(int width) { return static_cast<std::size_t>(width) * 4; }

} // namespace

bool PixelFile::isPixelFile(const void* data, std::size_t size) {
    // The length is tested first, so a buffer shorter than the mark is never read.
    return size >= sizeof MARK && std::memcmp(data, MARK, sizeof MARK) == 0;
}

PixelFile::Size PixelFile::readSize(const void* data, std::size_t size) {
    if (!isPixelFile(data, size)) throw PixelFileError("not a pixel file");
    if (size < HEADER_SIZE) throw PixelFileError("pixel file cut short in its header");
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::uint32_t version = readLittle(bytes + 4, 2);
    if (version != VERSION && version != ONE_BAND_VERSION)
        throw PixelFileError("pixel file of version " + std::to_string(version));
    if (readLittle(bytes + 6, 2) != 0) throw PixelFileError("pixel file with unknown flags");
    const std::uint32_t width = readLittle(bytes + 8, 4);
    const std::uint32_t height = readLittle(bytes + 12, 4);
    // Compared while still unsigned: 0xFFFFFFFF is refused here instead of turning into -1 in the
    // casts below.
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        throw PixelFileError("pixel file of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    return {static_cast<int>(width), static_cast<int>(height)};
}

std::vector<PixelFile::Band> PixelFile::bands(const void* data, std::size_t size) {
    const Size picture = readSize(data, size);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Version 1 stores no band height, so its single band takes every row and its frame starts
    // right after the short header.
    int bandRows = picture.height;
    std::size_t at = HEADER_SIZE;
    if (readLittle(bytes + 4, 2) == VERSION) {
        // readSize vouches only for the first 16 bytes, and the row count takes four more.
        if (size < BAND_HEADER_SIZE) throw PixelFileError("pixel file cut short in its header");
        const std::uint32_t rows = readLittle(bytes + HEADER_SIZE, 4);
        // At least one row keeps the loop below moving forward; at most the height keeps the cast
        // to int in range.
        if (rows < 1 || rows > static_cast<std::uint32_t>(picture.height))
            throw PixelFileError("pixel file with bands of " + std::to_string(rows) + " rows");
        bandRows = static_cast<int>(rows);
        at = BAND_HEADER_SIZE;
    }
    std::vector<Band> found;
    // A height of 700 in bands of 256 gives first rows 0, 256 and 512, the last band holding 188
    // rows.
    for (int row = 0; row < picture.height; row += bandRows) {
        Band band;
        band.offset = at;
        band.firstRow = row;
        band.rows = std::min(bandRows, picture.height - row);
        // Each frame must say what it holds, and the frames must be all the file holds.
        const std::size_t left = size - at;
        // zstd reports an unknown size or a bad frame header as values near the top of the 64-bit
        // range, so they fail this same comparison.
        if (left == 0 || ZSTD_getFrameContentSize(bytes + at, left) != rowBytes(picture.width) * band.rows)
            throw PixelFileError("pixel file whose pixels do not match its size");
        band.size = ZSTD_findFrameCompressedSize(bytes + at, left);
        if (ZSTD_isError(band.size)) throw PixelFileError("pixel file cut short");
        // The frame size found lies within the bytes left, so `at` never passes `size` and the
        // subtraction above cannot wrap.
        at += band.size;
        found.push_back(band);
    }
    if (at != size) throw PixelFileError("pixel file with bytes after its picture");
    return found;
}

PixelFile::Size PixelFile::check(const void* data, std::size_t size) {
    // Called for its exceptions alone; the list of bands is dropped.
    bands(data, size);
    return readSize(data, size);
}

// The band and width must come from the same file. Only the band's own rows are written, so
// threads with different bands never touch the same bytes: at width 100, a band from row 256
// starts at byte 400 * 256 = 102400.
void PixelFile::decodeBand(const void* data, const Band& band, int width, void* pixels, std::size_t capacity) {
    const std::size_t offset = rowBytes(width) * static_cast<std::size_t>(band.firstRow);
    const std::size_t expected = rowBytes(width) * static_cast<std::size_t>(band.rows);
    if (offset + expected > capacity) throw PixelFileError("no room for the picture's pixels");
    // The room given to zstd is this band's and not the whole buffer's, so a frame that unpacks to
    // more fails instead of running into the next band's rows.
    const std::size_t written = ZSTD_decompress(static_cast<std::uint8_t*>(pixels) + offset, expected,
                                                static_cast<const std::uint8_t*>(data) + band.offset, band.size);
    if (ZSTD_isError(written)) throw PixelFileError(std::string("damaged pixel file: ") + ZSTD_getErrorName(written));
    if (written != expected) throw PixelFileError("pixel file whose pixels do not match its size");
}

void PixelFile::decode(const void* data, std::size_t size, void* pixels, std::size_t capacity) {
    // Nothing is written before the file has shown itself whole.
    const std::vector<Band> all = bands(data, size);
    const Size picture = readSize(data, size);
    // Tested for the whole picture before the first band, so a buffer that is too small stays
    // untouched. A checksum failure in a later band, however, leaves the earlier bands already
    // written.
    if (capacity < pixelBytes(picture)) throw PixelFileError("no room for the picture's pixels");
    for (const Band& band : all) decodeBand(data, band, picture.width, pixels, capacity);
}

std::vector<std::uint8_t> PixelFile::encode(int width, int height, const std::uint8_t* bgra, std::size_t pitch,
                                            int level) {
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        throw PixelFileError("no pixel file of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    // As many whole rows as fit in BAND_BYTES, but no more than the picture has: width 1000 gives
    // 1048576 / 4000 = 262 rows, so a height of 600 is split into 262, 262 and 76.
    const int bandRows = static_cast<int>(std::clamp<std::size_t>(BAND_BYTES / rowBytes(width), 1, height));
    std::vector<std::uint8_t> out(MARK, MARK + sizeof MARK);
    writeLittle(out, VERSION, 2);
    writeLittle(out, 0, 2);
    writeLittle(out, static_cast<std::uint32_t>(width), 4);
    writeLittle(out, static_cast<std::uint32_t>(height), 4);
    writeLittle(out, static_cast<std::uint32_t>(bandRows), 4);
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
    if (!context) throw PixelFileError("no memory to compress a picture");
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, level);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);
    // bands compares the content size stored in each frame, so a frame without it would be refused
    // on reading.
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_contentSizeFlag, 1);
    std::vector<std::uint8_t> rows(rowBytes(width) * static_cast<std::size_t>(bandRows));
    for (int row = 0; row < height; row += bandRows) {
        const int count = std::min(bandRows, height - row);
        const std::size_t content = rowBytes(width) * static_cast<std::size_t>(count);
        for (int y = 0; y < count; ++y)
            std::memcpy(rows.data() + y * rowBytes(width), bgra + static_cast<std::size_t>(row + y) * pitch, rowBytes(width));
        const std::size_t bound = ZSTD_compressBound(content);
        const std::size_t at = out.size();
        // Grown to the worst case for this band and cut back to the real size after compressing.
        // The resize may move the buffer, so the place is kept as an offset and not as a pointer.
        out.resize(at + bound);
        const std::size_t n = ZSTD_compress2(context.get(), out.data() + at, bound, rows.data(), content);
        if (ZSTD_isError(n)) throw PixelFileError(std::string("cannot compress a picture: ") + ZSTD_getErrorName(n));
        out.resize(at + n);
    }
    return out;
}

} // namespace platform::textures
