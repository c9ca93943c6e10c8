#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::runtime {

// Starting the desktop's helper programs (the browser opener, the mail composer). Arguments
// go to the program as they are, never through a shell, so an address cannot become a command.
class Spawn {
public:
    // Starts `argv[0]` (looked up on PATH unless it holds a "/") with the rest as its
    // arguments and does not wait for it; the program is not left as a zombie. False when it
    // could not be started.
    static bool detached(const std::vector<std::string>& argv);
    // Where `name` is found on PATH (or `name` itself when it holds a "/" and can be run).
    static std::optional<std::filesystem::path> findProgram(const std::string& name);
};

} // namespace platform::runtime
