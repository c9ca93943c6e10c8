#pragma once

#include <cstdint>
#include <string>

namespace testservices {

// Profile pictures for the test score service: a round face of one colour on a light ground,
// as PNG bytes (stored without compression, so no library is needed).
class PngPicture {
public:
    static std::string face(int size, std::uint32_t rgb);
};

} // namespace testservices
