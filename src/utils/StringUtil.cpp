#include "utils/StringUtil.h"

#include "platform/net/Url.h"

#include <cstdint>

namespace utils {

namespace {

// Byte length of the UTF-8 sequence led by `lead` (1 for stray bytes) and its UTF-16 units.
void measure(std::uint8_t lead, std::size_t& bytes, std::size_t& units) {
    if (lead >= 0xF0) {
        bytes = 4;
        units = 2;
    } else if (lead >= 0xE0) {
        bytes = 3;
        units = 1;
    } else if (lead >= 0xC0) {
        bytes = 2;
        units = 1;
    } else {
        bytes = 1;
        units = 1;
    }
}

} // namespace

std::size_t StringUtil::utf16Length(std::string_view text) {
    std::size_t total = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t bytes, units;
        measure(static_cast<std::uint8_t>(text[at]), bytes, units);
        at += bytes;
        total += units;
    }
    return total;
}

std::string StringUtil::stringCrop(std::string_view stringA, std::size_t chars) {
    if (utf16Length(stringA) <= chars)
        return std::string(stringA);
    std::size_t at = 0;
    std::size_t used = 0;
    while (at < stringA.size()) {
        std::size_t bytes, units;
        measure(static_cast<std::uint8_t>(stringA[at]), bytes, units);
        if (used + units > chars || at + bytes > stringA.size())
            break;
        at += bytes;
        used += units;
    }
    return std::string(stringA.substr(0, at)) + "...";
}

std::string StringUtil::encodeURI(std::string_view address) {
    // Besides the unreserved characters, RFC 2396's reserved ones, its marks and "#" stay.
    return platform::net::Url::encodeKeeping(address, ";/?:@&=+$,!*'()#");
}

} // namespace utils
