// The reader of our pixel files (the atlases' pictures): any bytes either decode to a picture of
// the size the header says, or are refused with PixelFileError; never a read or write out of
// bounds. Pictures are kept small here so that a run tries many headers.
#include "platform/textures/PixelFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::textures::PixelFile;
    using platform::textures::PixelFileError;
    try {
        const PixelFile::Size picture = PixelFile::readSize(data, size);
        if (picture.width < 1 || picture.height < 1 || picture.width > PixelFile::MAX_SIDE ||
            picture.height > PixelFile::MAX_SIDE)
            std::abort();
        const std::size_t bytes = std::size_t(picture.width) * std::size_t(picture.height) * 4;
        if (bytes > (std::size_t(1) << 22)) return 0;
        std::vector<std::uint8_t> pixels(bytes);
        PixelFile::decode(data, size, pixels.data(), pixels.size());
    } catch (const PixelFileError&) {
    }
    return 0;
}
