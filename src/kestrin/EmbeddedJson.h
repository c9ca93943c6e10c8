#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace kestrin {

// The clean-up that every embedded JSON file of the game core goes through before it is parsed
// (country files, item catalogue, offer catalogue): tab, carriage return and line feed vanish,
// every backslash vanishes, and a backslash directly before "t", "r" or "n" takes that letter
// with it. Everything else, double quotes and letters beyond ASCII included, stays.
class EmbeddedJson {
public:
    static std::string cleanUp(std::string_view text);
    // The embedded file of that name, cleaned up and parsed once for the whole process: every
    // start of the game core reads the same data, and parsing it is most of a start's work.
    // Raises when the file is not embedded or does not parse.
    static const nlohmann::json& parseFile(std::string_view name);
};

} // namespace kestrin
