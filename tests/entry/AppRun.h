#pragma once

#include "Velloran.h"
#include "controller/ControllerHub.h"
#include "model/Model.h"
#include "platform/display/Stage.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace entrytest {

constexpr double FRAME = 1.0 / platform::runtime::Runtime::FRAME_RATE;

// The real app in this process: a headless runtime with the main class on its stage, run
// frame by frame on the fixed clock, each frame after the background work of the last.
class AppRun {
public:
    struct Options {
        int width = 1280;
        int height = 800;
        std::filesystem::path dataDir;
        std::filesystem::path assetsDir = VELLORAN_RUN_ASSETS;
    };

    explicit AppRun(const Options& options) {
        platform::runtime::RuntimeOptions runtimeOptions;
        runtimeOptions.headless = true;
        runtimeOptions.width = options.width;
        runtimeOptions.height = options.height;
        runtimeOptions.dataDir = options.dataDir;
        runtime = std::make_unique<platform::runtime::Runtime>(runtimeOptions);
        Velloran::setAssetsDirectory(options.assetsDir);
        main = runtime->stage().addChild(std::make_unique<Velloran>(*runtime));
    }
    ~AppRun() {
        runtime->stage().removeChild(main);
        runtime.reset();
    }

    void frame() {
        platform::runtime::WorkerPool::waitIdle();
        runtime->runFrame(FRAME);
        if (main->hub() && !_watched) {
            _watched = true;
            if (onHub) onHub(*main->hub());
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(double s) { frames(static_cast<int>(s / FRAME + 0.5)); }
    // Runs until `done`, at most `limit` seconds of the clock; tells whether it came.
    bool until(const std::function<bool()>& done, double limit = 10) {
        for (int i = 0; i < static_cast<int>(limit / FRAME); ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    bool untilPhase(const std::string& phase, double limit = 10) {
        return until([&] { return main->model() && main->model()->gamePhase() == std::optional<std::string>(phase); },
                     limit);
    }
    void tap(double x, double y) {
        runtime->stage().touchBegan(x, y);
        frame();
        runtime->stage().touchEnded(x, y);
        frame();
    }

    model::Model& model() const { return *main->model(); }
    controller::ControllerHub& hub() const { return *main->hub(); }

    // Called once, on the frame the hub first exists (before the start-up chain begins).
    std::function<void(controller::ControllerHub&)> onHub;
    std::unique_ptr<platform::runtime::Runtime> runtime;
    Velloran* main = nullptr;

private:
    bool _watched = false;
};

// The files beside the app, with some of them missing: every other entry is linked in.
inline std::filesystem::path assetsWithout(const std::vector<std::string>& missing) {
    const auto dir = testsupport::freshTestDir("assets");
    for (const auto& entry : std::filesystem::directory_iterator(VELLORAN_RUN_ASSETS)) {
        const auto name = entry.path().filename().string();
        if (std::find(missing.begin(), missing.end(), name) != missing.end()) continue;
        std::filesystem::create_symlink(entry.path(), dir / name);
    }
    return dir;
}

} // namespace entrytest
