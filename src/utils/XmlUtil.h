#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace utils {

// Reading of the app's small XML files (build settings, server, locale).
class XmlUtil {
public:
    // Parses `text`. On failure, or when `expectedRoot` is given and the document's root
    // element has another name, returns none and puts into `error` a short reason that
    // names `fileName`.
    static std::optional<pugi::xml_document> parse(std::string_view text, const std::string& fileName,
                                                   const char* expectedRoot, std::string& error);

    // The element's own text (its text and CDATA children joined), with the white space at
    // both ends removed.
    static std::string trimmedText(const pugi::xml_node& element);

    static std::string trim(std::string_view text);
};

} // namespace utils
