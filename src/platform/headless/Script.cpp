/*
 * Turns script text into a list of commands that are fully checked before any of them runs. load()
 * reads a file and hands it to parse(), which cuts each line into words, picks the command by the
 * first and converts the rest through number() and duration(). Times become whole frames here, so
 * the player needs no clock to count them. The first bad line raises ScriptError and no partial
 * script is returned.
 */
#include "platform/headless/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform::headless {

namespace {

// A day of waiting is more than any script needs, and keeps frame counts well inside an int.
constexpr double MAX_SECONDS = 24 * 60 * 60;
constexpr int MAX_EXIT_CODE = 255;

// The whole word must be used up, so "12x" and an empty word are refused. "inf" and "nan" do
// parse, and are caught by the isfinite test.
double number(const std::string& word, int line) {
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw ScriptError("Script line " + std::to_string(line) + ": \"" + word + "\" is not a number");
    return value;
}

// "0.5" seconds or "12f" frames, as a count of frames.
int duration(const std::string& word, int line) {
    // A lone "f" leaves an empty word, which number() refuses.
    if (!word.empty() && word.back() == 'f') {
        const double frames = number(word.substr(0, word.size() - 1), line);
        if (frames < 0 || frames != std::floor(frames))
            throw ScriptError("Script line " + std::to_string(line) + ": frames must be a whole number");
        // Checked before the cast: the limit is 86400 * 60 = 5184000 frames, which fits an int.
        if (frames > MAX_SECONDS * Script::FRAME_RATE)
            throw ScriptError("Script line " + std::to_string(line) + ": too long a time");
        return static_cast<int>(frames);
    }
    const double seconds = number(word, line);
    if (seconds < 0) throw ScriptError("Script line " + std::to_string(line) + ": a time cannot be negative");
    if (seconds > MAX_SECONDS) throw ScriptError("Script line " + std::to_string(line) + ": too long a time");
    // Rounded to the nearest frame: "0.5" gives 30, and "0.008" gives 0.48 and so no frame at all.
    return static_cast<int>(std::lround(seconds * Script::FRAME_RATE));
}

} // namespace

Script Script::parse(const std::string& text) {
    Script script;
    std::istringstream lines(text);
    std::string raw;
    int line = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank and comment lines are skipped, so messages match the line in the
        // file.
        ++line;
        const auto hash = raw.find('#');
        // The cut is made at the first '#' wherever it stands, even inside a word, so a file name
        // cannot hold one.
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        // Words end at white space and there is no quoting, so a file name cannot contain spaces
        // either.
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        const std::string& verb = w[0];
        // Counts the values after the verb. Each branch calls it before indexing `w`, which keeps
        // w[1] and onwards in range.
        auto expect = [&](std::size_t minArgs, std::size_t maxArgs) {
            if (w.size() - 1 < minArgs || w.size() - 1 > maxArgs)
                throw ScriptError("Script line " + std::to_string(line) + ": wrong number of values for " + verb);
        };
        ScriptCommand c{ScriptCommand::Kind::WAIT};
        c.line = line;
        if (verb == "wait") {
            expect(1, 1);
            c.frames = duration(w[1], line);
        } else if (verb == "tap" || verb == "press" || verb == "move" || verb == "release") {
            expect(2, 2);
            c.kind = verb == "tap"     ? ScriptCommand::Kind::TAP
                     : verb == "press" ? ScriptCommand::Kind::PRESS
                     : verb == "move"  ? ScriptCommand::Kind::MOVE
                                       : ScriptCommand::Kind::RELEASE;
            c.x = number(w[1], line);
            c.y = number(w[2], line);
        } else if (verb == "drag") {
            expect(4, 5);
            c.kind = ScriptCommand::Kind::DRAG;
            c.x = number(w[1], line);
            c.y = number(w[2], line);
            c.x2 = number(w[3], line);
            c.y2 = number(w[4], line);
            // At least one frame, even for "0f", because the player divides by this count. Without
            // a time it is 0.25 * 60 = 15 frames.
            c.frames = std::max(1, w.size() > 5 ? duration(w[5], line)
                                                : static_cast<int>(std::lround(DEFAULT_DRAG_SECONDS * FRAME_RATE)));
        } else if (verb == "back") {
            expect(0, 0);
            c.kind = ScriptCommand::Kind::BACK;
        } else if (verb == "deactivate" || verb == "activate") {
            expect(0, 0);
            c.kind = verb == "deactivate" ? ScriptCommand::Kind::DEACTIVATE : ScriptCommand::Kind::ACTIVATE;
        } else if (verb == "screenshot") {
            expect(1, 1);
            c.kind = ScriptCommand::Kind::SCREENSHOT;
            c.file = w[1];
        } else if (verb == "quit") {
            expect(0, 1);
            c.kind = ScriptCommand::Kind::QUIT;
            if (w.size() > 1) {
                const double code = number(w[1], line);
                // Range and wholeness are tested on the double, before the cast could drop a
                // fraction.
                if (code < 0 || code > MAX_EXIT_CODE || code != std::floor(code))
                    throw ScriptError("Script line " + std::to_string(line) + ": an exit code is a whole number 0 to 255");
                c.exitCode = static_cast<int>(code);
            }
        } else {
            throw ScriptError("Script line " + std::to_string(line) + ": unknown command \"" + verb + "\"");
        }
        script._commands.push_back(c);
    }
    return script;
}

Script Script::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError("Cannot read script " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

} // namespace platform::headless
