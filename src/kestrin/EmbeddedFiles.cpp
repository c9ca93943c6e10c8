/*
 * Looks up embedded data by exact file name; a miss is an empty result from one method and an
 * exception from the other.
 */
#include "kestrin/EmbeddedFiles.h"

#include <stdexcept>

namespace kestrin {

std::optional<std::string_view> EmbeddedFiles::find(std::string_view name) {
    const auto& files = table();
    // The table's `std::less<>` lets a `string_view` be searched without building a string.
    const auto it = files.find(name);
    if (it == files.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string_view EmbeddedFiles::get(std::string_view name) {
    if (auto data = find(name)) {
        return *data;
    }
    throw std::runtime_error("embedded data file missing: " + std::string(name));
}

} // namespace kestrin
