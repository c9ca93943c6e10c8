#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestrin {

// The game data files (countries, items, offers) compiled into the program. The build
// turns every file under src/kestrin/data/ into an entry named by its file name.
class EmbeddedFiles {
public:
    static std::optional<std::string_view> find(std::string_view name);
    // Raises when the file is not embedded: the program was built without its data.
    static std::string_view get(std::string_view name);

private:
    static const std::map<std::string, std::string_view, std::less<>>& table();
};

} // namespace kestrin
