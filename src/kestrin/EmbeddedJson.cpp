/*
 * Turns embedded files into parsed JSON, cleaning the text first and keeping each result for later
 * calls.
 */
#include "kestrin/EmbeddedJson.h"

#include "kestrin/EmbeddedFiles.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>

namespace kestrin {

std::string EmbeddedJson::cleanUp(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        // Pairs are not treated as escapes: in `C:\\temp` the first backslash goes alone and the
        // second takes the "t", leaving `C:emp`.
        if (c == '\\') {
            // Every backslash goes; one directly before "t", "r" or "n" takes that letter along.
            if (i + 1 < text.size() && (text[i + 1] == 't' || text[i + 1] == 'r' || text[i + 1] == 'n')) {
                ++i;
            }
            continue;
        }
        out += c;
    }
    return out;
}

const nlohmann::json& EmbeddedJson::parseFile(std::string_view name) {
    static std::mutex guard;
    static std::map<std::string, nlohmann::json, std::less<>> parsed;
    // Held through the parse, so two threads asking for a new file parse it once.
    const std::lock_guard lock(guard);
    if (const auto it = parsed.find(name); it != parsed.end()) {
        return it->second;
    }
    nlohmann::json file = nlohmann::json::parse(cleanUp(EmbeddedFiles::get(name)));
    // Map entries stay put as others are added, so references already returned remain valid.
    return parsed.emplace(std::string(name), std::move(file)).first->second;
}

} // namespace kestrin
