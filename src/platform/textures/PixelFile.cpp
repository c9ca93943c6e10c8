#include "platform/textures/PixelFile.h"

#include <zstd.h>

#include <cstring>
#include <memory>
#include <string>

namespace platform::textures {

namespace {

constexpr char MARK[4] = {'V', 'P', 'I', 'X'};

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

} // namespace

bool PixelFile::isPixelFile(const void* data, std::size_t size) {
    return size >= sizeof MARK && std::memcmp(data, MARK, sizeof MARK) == 0;
}

PixelFile::Size PixelFile::readSize(const void* data, std::size_t size) {
    if (!isPixelFile(data, size)) throw PixelFileError("not a pixel file");
    if (size < HEADER_SIZE) throw PixelFileError("pixel file cut short in its header");
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::uint32_t version = readLittle(bytes + 4, 2);
    if (version != VERSION) throw PixelFileError("pixel file of version " + std::to_string(version));
    if (readLittle(bytes + 6, 2) != 0) throw PixelFileError("pixel file with unknown flags");
    const std::uint32_t width = readLittle(bytes + 8, 4);
    const std::uint32_t height = readLittle(bytes + 12, 4);
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        throw PixelFileError("pixel file of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    return {static_cast<int>(width), static_cast<int>(height)};
}

void PixelFile::decode(const void* data, std::size_t size, void* pixels, std::size_t capacity) {
    const Size picture = readSize(data, size);
    const std::size_t expected = pixelBytes(picture);
    if (capacity < expected) throw PixelFileError("no room for the picture's pixels");
    const auto* frame = static_cast<const std::uint8_t*>(data) + HEADER_SIZE;
    const std::size_t frameSize = size - HEADER_SIZE;
    // The frame must say what it holds, and be all the file holds, before anything is written.
    if (ZSTD_getFrameContentSize(frame, frameSize) != expected)
        throw PixelFileError("pixel file whose pixels do not match its size");
    const std::size_t compressed = ZSTD_findFrameCompressedSize(frame, frameSize);
    if (ZSTD_isError(compressed) || compressed != frameSize) throw PixelFileError("pixel file cut short or padded");
    const std::size_t written = ZSTD_decompress(pixels, expected, frame, frameSize);
    if (ZSTD_isError(written)) throw PixelFileError(std::string("damaged pixel file: ") + ZSTD_getErrorName(written));
    if (written != expected) throw PixelFileError("pixel file whose pixels do not match its size");
}

std::vector<std::uint8_t> PixelFile::encode(int width, int height, const std::uint8_t* bgra, std::size_t pitch,
                                            int level) {
    const Size picture{width, height};
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        throw PixelFileError("no pixel file of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> rows;
    const std::uint8_t* content = bgra;
    if (pitch != rowBytes) {
        rows.resize(pixelBytes(picture));
        for (int y = 0; y < height; ++y) std::memcpy(rows.data() + y * rowBytes, bgra + y * pitch, rowBytes);
        content = rows.data();
    }
    std::vector<std::uint8_t> out(MARK, MARK + sizeof MARK);
    writeLittle(out, VERSION, 2);
    writeLittle(out, 0, 2);
    writeLittle(out, static_cast<std::uint32_t>(width), 4);
    writeLittle(out, static_cast<std::uint32_t>(height), 4);
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
    if (!context) throw PixelFileError("no memory to compress a picture");
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, level);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_contentSizeFlag, 1);
    const std::size_t bound = ZSTD_compressBound(pixelBytes(picture));
    out.resize(HEADER_SIZE + bound);
    const std::size_t n = ZSTD_compress2(context.get(), out.data() + HEADER_SIZE, bound, content, pixelBytes(picture));
    if (ZSTD_isError(n)) throw PixelFileError(std::string("cannot compress a picture: ") + ZSTD_getErrorName(n));
    out.resize(HEADER_SIZE + n);
    return out;
}

} // namespace platform::textures
