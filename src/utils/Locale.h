#pragma once

#include <map>
#include <string>
#include <vector>

namespace utils {

// The process-wide message table, id to text, filled from the locale file at start-up.
// Messages may hold numbered placeholders: the marker "¦" (U+00A6) and one digit 0 to 9.
class Locale {
public:
    static constexpr const char* PLACEHOLDER_MARKER = "\xC2\xA6";

    // Stores the message, replacing an earlier one of the same id.
    static void setMsg(const std::string& id, const std::string& msg);
    // The message with argument i put in place of the first placeholder of digit i; an id
    // without an entry comes back unchanged, with nothing filled in.
    static std::string getMsg(const std::string& id, const std::vector<std::string>& args = {});
    static bool hasMsg(const std::string& id);

    // Empties the table (tests only: the running app never clears it).
    static void clear();

private:
    static std::map<std::string, std::string>& m_messages();
};

} // namespace utils
