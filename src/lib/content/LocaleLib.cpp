/*
 * Copies the messages of a parsed locale document into the shared table of utils::Locale, decoding
 * each text on the way. setupLocale walks the tree and hands each trimmed text to decode, which
 * first undoes the percent encoding byte by byte and then repairs the UTF-8 of the whole result.
 * The repair has to come last because one character may be spread over several triples. Nothing is
 * kept here between calls.
 */
#include "lib/content/LocaleLib.h"

#include "utils/Locale.h"
#include "utils/XmlUtil.h"

#include <cstdint>

namespace lib::content {

namespace {

constexpr const char* REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of the valid UTF-8 sequence at `at`, or 0.
std::size_t validSequenceLength(const std::string& s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length;
    std::uint32_t codePoint;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong two-byte forms, so the range begins at C2 and the later
    // overlong test needs only lengths three and four.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > s.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF)
        return 0;
    return length;
}

std::string replaceInvalidUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    std::size_t at = 0;
    while (at < s.size()) {
        const std::size_t length = validSequenceLength(s, at);
        if (length == 0) {
            out += REPLACEMENT_CHARACTER;
            // Skips a single byte, so a valid character right after a bad lead byte survives: C3
            // 41 becomes U+FFFD followed by A.
            ++at;
        } else {
            out.append(s, at, length);
            at += length;
        }
    }
    return out;
}

} // namespace

std::string LocaleLib::fileName(const std::string& languageCode) { return "locale_" + languageCode + ".xml"; }

std::string LocaleLib::decode(std::string_view encoded) {
    const std::string trimmed = utils::XmlUtil::trim(encoded);
    std::string bytes;
    bytes.reserve(trimmed.size());
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        // Tested on the encoded text, so a literal plus written as %2B is not turned into a space.
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%' && i + 2 < trimmed.size() && hexValue(trimmed[i + 1]) >= 0 &&
                   hexValue(trimmed[i + 2]) >= 0) {
            // For %C3 this is 12 * 16 + 3 = 195, one byte that need not be a character by itself.
            bytes += static_cast<char>(hexValue(trimmed[i + 1]) * 16 + hexValue(trimmed[i + 2]));
            i += 2;
        } else {
            bytes += c;
        }
    }
    return replaceInvalidUtf8(bytes);
}

void LocaleLib::setupLocale(const pugi::xml_node& root) {
    for (const pugi::xml_node messages : root.children("messages")) {
        for (const pugi::xml_node message : messages.children("message")) {
            const pugi::xml_attribute id = message.attribute("id");
            if (!id)
                continue;
            utils::Locale::setMsg(id.value(), decode(utils::XmlUtil::trimmedText(message)));
        }
    }
}

} // namespace lib::content
