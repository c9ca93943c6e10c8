/*
 * Turns the command line into a RuntimeOptions value and holds the two help texts. The argc/argv
 * overload drops the program name and hands the rest to the vector overload, which walks the
 * arguments once from left to right. Values are checked as they are met, and the first bad one
 * ends the parse with a RuntimeOptionsError, so a caller gets a full set of options or none. A
 * repeated option overwrites its earlier value.
 */
#include "platform/runtime/RuntimeOptions.h"

#include <charconv>

namespace platform::runtime {

namespace {

constexpr int MAX_SIDE = 16384;
constexpr double MAX_DPI = 2000;

// Reads one side of the size; `whole` serves only the error text. from_chars skips no leading
// space, and the end check refuses trailing text, so "800px" stops at the "p" and fails. Empty and
// overflowing text fail through `ec`, while MAX_SIDE itself still passes.
int parseSide(const std::string& text, const std::string& whole) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0 || value > MAX_SIDE)
        throw RuntimeOptionsError("Bad --size \"" + whole + "\": expected WIDTHxHEIGHT, e.g. 1280x800");
    return value;
}

} // namespace

const char* RuntimeOptions::usage() {
    return "options: [--headless] [--script FILE] [--data-dir DIR] [--size WxH] [--dpi N] [--help]";
}

const char* RuntimeOptions::helpText() {
    return "usage: velloran [options]\n"
           "  --headless       no window and no sound: offscreen video, a software renderer and a\n"
           "                   fixed clock of 60 frames a second\n"
           "  --script FILE    play the timed taps, drags, waits and screenshots of FILE\n"
           "  --data-dir DIR   keep the saved game and the preferences in DIR\n"
           "  --size WxH       the window's size (default 1280x800)\n"
           "  --dpi N          the screen's density, in place of what the display reports\n"
           "  --help           print this text and exit\n"
           "environment:\n"
           "  VELLORAN_ASSETS_DIR  the folder of the game's files (default: assets beside the program)\n"
           "  VELLORAN_TRACE=1     write the debug log to standard error\n";
}

RuntimeOptions RuntimeOptions::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

RuntimeOptions RuntimeOptions::parse(const std::vector<std::string>& args) {
    RuntimeOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the value it returns, so the loop's own step then passes over it. The
        // next argument is taken as it stands, even when it begins with "--".
        auto value = [&](const char* option) -> const std::string& {
            if (i + 1 >= args.size()) throw RuntimeOptionsError(std::string(option) + " needs a value");
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script") {
            options.script = value("--script");
        } else if (arg == "--data-dir") {
            options.dataDir = value("--data-dir");
        } else if (arg == "--size") {
            const std::string& size = value("--size");
            // Splits at the first "x": "1280x800" gives x = 4 and the sides "1280" and "800". In
            // "1x2x3" the second side is "2x3", which parseSide refuses.
            const auto x = size.find('x');
            if (x == std::string::npos)
                throw RuntimeOptionsError("Bad --size \"" + size + "\": expected WIDTHxHEIGHT, e.g. 1280x800");
            options.width = parseSide(size.substr(0, x), size);
            options.height = parseSide(size.substr(x + 1), size);
        } else if (arg == "--dpi") {
            const std::string& text = value("--dpi");
            double dpi = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), dpi);
            // Written as !(dpi > 0) so that "nan", which from_chars accepts, is refused too; "inf"
            // fails against MAX_DPI.
            if (ec != std::errc() || end != text.data() + text.size() || !(dpi > 0) || dpi > MAX_DPI)
                throw RuntimeOptionsError("Bad --dpi \"" + text + "\": expected a positive number");
            options.dpi = dpi;
        } else if (arg.rfind("--", 0) == 0) {
            throw RuntimeOptionsError("Unknown option " + arg + "; " + usage());
        } else {
            // Arguments with a single dash other than "-h", such as "-v", also end up here.
            options.arguments.push_back(arg);
        }
    }
    return options;
}

} // namespace platform::runtime
