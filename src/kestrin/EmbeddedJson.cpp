#include "kestrin/EmbeddedJson.h"

namespace kestrin {

std::string EmbeddedJson::cleanUp(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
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

} // namespace kestrin
