// The game's executable: the runtime's window (or its headless driver), the main class on
// the stage, and the frame loop.

#include "Velloran.h"
#include "kestrin/GameState.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeOptions.h"
#include "platform/storage/LocalStore.h"
#include "util/TraceUtil.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

namespace {

// The files beside the app: the folder named by VELLORAN_ASSETS_DIR, else "assets" beside
// the executable.
std::filesystem::path assetsDirectory(const char* argv0) {
    if (const char* dir = std::getenv("VELLORAN_ASSETS_DIR"); dir && *dir) return dir;
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return exe.parent_path() / "assets";
}

} // namespace

int main(int argc, char** argv) {
    platform::runtime::RuntimeOptions options;
    try {
        options = platform::runtime::RuntimeOptions::parse(argc, argv);
    } catch (const platform::runtime::RuntimeOptionsError& error) {
        std::cerr << "velloran: " << error.what() << "\n" << platform::runtime::RuntimeOptions::usage();
        return 2;
    }
    if (options.help) {
        std::cout << platform::runtime::RuntimeOptions::helpText();
        return 0;
    }
    // Developers and the headless runs of the tests read the debug log on stderr.
    if (const char* trace = std::getenv("VELLORAN_TRACE"); trace && *trace && std::string(trace) != "0")
        util::TraceUtil::setSink([](const std::string& line) { std::cerr << line << '\n'; });

    try {
        const auto assets = assetsDirectory(argv[0]);
        platform::runtime::Runtime runtime(options);
        Velloran::setAssetsDirectory(assets);
        std::optional<platform::headless::ScriptPlayer> script;
        if (!options.script.empty())
            script.emplace(runtime, platform::headless::Script::load(options.script));
        auto* main = runtime.stage().addChild(std::make_unique<Velloran>(runtime));
        int exitCode = 0;
        if (options.headless) {
            // A fixed clock: each frame starts once the background work of the frames before it
            // has ended, so a script sees the same screen at the same time on any machine.
            while (!runtime.isQuitting()) {
                platform::runtime::WorkerPool::waitIdle();
                runtime.runFrame(1.0 / platform::runtime::Runtime::FRAME_RATE);
            }
            exitCode = runtime.exitCode();
        } else {
            exitCode = runtime.run();
        }
        // The main class goes while the runtime that draws it still stands, and the game core's
        // models with it, now that nothing reads them.
        runtime.stage().removeChild(main);
        kestrin::GameState::instance().release();
        // Saves still on their way to the disk are there before the app ends.
        platform::storage::LocalStore::finishWrites();
        return exitCode;
    } catch (const std::exception& error) {
        std::cerr << "velloran: " << error.what() << '\n';
        return 1;
    }
}
