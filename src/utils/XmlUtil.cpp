/*
 * Loads XML text held in memory into a pugixml document, reporting failures through a message
 * instead of an exception, and reads element text without its outer blanks.
 */
#include "utils/XmlUtil.h"

#include <cstring>

namespace utils {

std::optional<pugi::xml_document> XmlUtil::parse(std::string_view text, const std::string& fileName,
                                                  const char* expectedRoot, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        error = fileName + " is not well-formed XML (" + result.description() + " at byte " +
                std::to_string(result.offset) + ")";
        return std::nullopt;
    }
    // A text can parse without holding an element, so the root is checked apart from the parse
    // result and before its name is read.
    const pugi::xml_node root = document.document_element();
    if (!root) {
        error = fileName + " has no root element";
        return std::nullopt;
    }
    // A null `expectedRoot` accepts a root of whatever name; otherwise the comparison is exact,
    // case included.
    if (expectedRoot && std::strcmp(root.name(), expectedRoot) != 0) {
        error = fileName + " has the root element <" + root.name() + ">, not <" + expectedRoot + ">";
        return std::nullopt;
    }
    return document;
}

// Only direct children count, so for <a> x <b>y</b> z </a> the "y" is left out.
std::string XmlUtil::trimmedText(const pugi::xml_node& element) {
    std::string text;
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    return trim(text);
}

std::string XmlUtil::trim(std::string_view text) {
    constexpr const char* BLANKS = " \t\r\n";
    const auto first = text.find_first_not_of(BLANKS);
    // Empty or all-blank text ends here, before `first` is used as a position.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(BLANKS);
    return std::string(text.substr(first, last - first + 1));
}

} // namespace utils
