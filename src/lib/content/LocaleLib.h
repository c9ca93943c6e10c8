#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace lib::content {

// Reads the locale file into the message table.
class LocaleLib {
public:
    static constexpr const char* ENGLISH = "en";
    static constexpr const char* ITALIAN = "it";
    static constexpr const char* SPANISH = "es";

    // The locale file of a language: "locale_" + code + ".xml".
    static std::string fileName(const std::string& languageCode);

    // Stores every `message` of root/messages, in document order, decoded.
    static void setupLocale(const pugi::xml_node& root);

    // One message text as the file holds it: ends trimmed, "+" a space, then percent
    // triples decoded as UTF-8. A "%" without two hex digits stays as written, and a byte
    // sequence that is not UTF-8 becomes U+FFFD, so the text renderer never sees bad UTF-8.
    static std::string decode(std::string_view encoded);
};

} // namespace lib::content
