#include "utils/StringUtil.h"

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
    static constexpr std::string_view KEPT = ";/?:@&=+$,-_.!~*'()#";
    static constexpr const char* HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(address.size());
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alphanumeric || KEPT.find(ch) != std::string_view::npos) {
            out += ch;
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

} // namespace utils
