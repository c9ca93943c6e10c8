#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::headless {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A timed input script, one command a line ('#' starts a comment). Coordinates are stage
// pixels; times are seconds on the 60 fps clock, or frames with an "f" suffix.
//   wait 0.5 | wait 12f        let time pass
//   tap X Y                    finger down now, up on the next frame
//   press X Y | move X Y | release X Y
//   drag X1 Y1 X2 Y2 [T]       down, moves on every frame for T (default 0.25 s), up
//   back                       the back key
//   deactivate | activate      the app goes to the background and comes back
//   screenshot FILE.png        writes what the stage shows now
//   quit [CODE]                ends the run (the end of the script also does, with 0)
struct ScriptCommand {
    enum class Kind { WAIT, PRESS, MOVE, RELEASE, TAP, DRAG, BACK, DEACTIVATE, ACTIVATE, SCREENSHOT, QUIT };
    Kind kind = Kind::WAIT;
    int line = 0;
    int frames = 0;             // WAIT, DRAG
    double x = 0, y = 0;        // PRESS, MOVE, RELEASE, TAP, DRAG start
    double x2 = 0, y2 = 0;      // DRAG end
    std::filesystem::path file{}; // SCREENSHOT
    int exitCode = 0;           // QUIT
};

class Script {
public:
    static constexpr double FRAME_RATE = 60;
    static constexpr double DEFAULT_DRAG_SECONDS = 0.25;

    // Raises ScriptError naming the line of the first bad command.
    static Script parse(const std::string& text);
    static Script load(const std::filesystem::path& file);

    const std::vector<ScriptCommand>& commands() const { return _commands; }

private:
    std::vector<ScriptCommand> _commands;
};

} // namespace platform::headless
