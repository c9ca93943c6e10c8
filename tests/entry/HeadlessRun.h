#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace entrytest {

// One run of the game's executable through the headless driver: a script of timed input and
// screenshots, its own stores, and the debug log kept for the checks.
struct HeadlessRun {
    explicit HeadlessRun(std::filesystem::path directory) : dir(std::move(directory)) {}

    std::filesystem::path dir;
    std::filesystem::path assets = VELLORAN_RUN_ASSETS;
    int exitCode = -1;
    std::string log;

    // Runs the script text; relative screenshot names land in `dir`.
    void run(const std::string& script) {
        std::filesystem::create_directories(dir);
        const auto scriptFile = dir / "script.txt";
        std::ofstream(scriptFile) << script;
        const auto logFile = dir / "run.log";
        std::ostringstream command;
        // The run's leaks are checked in this process's own runs of the app, where the font
        // and display libraries' caches are known; a child would report them.
        command << "cd '" << dir.string()
                << "' && ASAN_OPTIONS=detect_leaks=0 VELLORAN_TRACE=1 VELLORAN_ASSETS_DIR='" << assets.string() << "' '"
                << VELLORAN_EXECUTABLE << "' --headless --script '" << scriptFile.string() << "' --data-dir '"
                << (dir / "data").string() << "' > '" << logFile.string() << "' 2>&1";
        const int status = std::system(command.str().c_str());
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        log = text.str();
    }
    bool logged(const std::string& line) const { return log.find(line) != std::string::npos; }
};

} // namespace entrytest
