#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::runtime {

class RuntimeOptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command line of the game:
//   --headless          offscreen video, dummy audio, software renderer, fixed 60 fps clock
//   --script FILE       play timed input from FILE (see headless::Script), implies nothing else
//   --data-dir DIR      keep the local stores in DIR
//   --size WxH          window size (default 1280x800)
//   --dpi N             screen density, instead of what the display reports
//   --help              print the options and exit
struct RuntimeOptions {
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 800;

    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    std::optional<double> dpi;
    bool headless = false;
    bool help = false;
    std::filesystem::path script;
    std::filesystem::path dataDir;
    // Arguments that are not options, in order (the runtime's invoke arguments).
    std::vector<std::string> arguments;

    // Raises RuntimeOptionsError with a short text for an unknown option or a bad value.
    static RuntimeOptions parse(int argc, const char* const* argv);
    static RuntimeOptions parse(const std::vector<std::string>& args);
    static const char* usage();
    // Every option and environment variable, one a line, for --help.
    static const char* helpText();
};

} // namespace platform::runtime
