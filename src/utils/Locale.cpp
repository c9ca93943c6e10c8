/*
 * Keeps message texts by id in one process-wide table and fills in numbered arguments on lookup.
 * Setting an id again replaces its text, and an unknown id is returned as the text itself.
 */
#include "utils/Locale.h"

#include <cstring>

namespace utils {

std::map<std::string, std::string>& Locale::m_messages() {
    static std::map<std::string, std::string> table;
    return table;
}

void Locale::setMsg(const std::string& id, const std::string& msg) { m_messages()[id] = msg; }

bool Locale::hasMsg(const std::string& id) { return m_messages().count(id) != 0; }

void Locale::clear() { m_messages().clear(); }

std::string Locale::getMsg(const std::string& id, const std::vector<std::string>& args) {
    const auto found = m_messages().find(id);
    if (found == m_messages().end())
        return id;
    std::string text = found->second;
    // A placeholder ends in a single digit, so arguments after the tenth are ignored.
    const std::size_t argumentCount = args.size() < 10 ? args.size() : 10;
    for (std::size_t i = 0; i < argumentCount; ++i) {
        const std::string placeholder = std::string(PLACEHOLDER_MARKER) + char('0' + i);
        const auto at = text.find(placeholder);
        // Only the first occurrence of each placeholder is replaced; an argument without a
        // placeholder is skipped.
        if (at != std::string::npos)
            text.replace(at, placeholder.size(), args[i]);
    }
    return text;
}

} // namespace utils
