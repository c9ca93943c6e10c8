// Start-up of the real app in a window at 1280 x 800, as a player starts it, on a virtual X
// display: the moments, from the process start, at which the display first shows something
// other than black, shows the loading screen (its art over the plain colour of the wait),
// and shows the start screen; the end of the fixed waits of the start-up chain (0.4 s, then
// the landscape test) as the app logs it; and the peak resident memory up to the start
// screen. Every moment on screen is read from the display's framebuffer, not from the app.

#include "support/WindowedRun.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

namespace {

using namespace benchsupport;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 800;
// The app logs this line when it has waited and builds its model, hub and scene.
constexpr const char* WAITS_ENDED_LINE = "Device type:";
constexpr const char* START_SCREEN_LINE = "show current screen: start screen";
constexpr double RUN_LIMIT_SECONDS = 20;
// Time on the start screen before its memory is read: the first frames' drawing copies.
constexpr double SETTLE_SECONDS = 1;

struct StartUp {
    double firstNonBlack = 0;
    double loadingScreen = 0;
    double waitsEnded = 0;
    double startScreen = 0;
    double peakMb = 0;
};

StartUp startOnce(const VirtualDisplay& display, const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ScreenWatch watch(display);
    watch.look();
    const auto game = startGame(display, dir / "data");
    const auto startScreenLine = [&] { return game->lineTime(START_SCREEN_LINE); };
    if (!watch.watchUntil([&] { return startScreenLine() && watch.changes.back().at > *startScreenLine(); },
                          RUN_LIMIT_SECONDS))
        throw std::runtime_error("the start screen never showed:\n" + game->log());
    watch.watchFor(SETTLE_SECONDS);
    StartUp result;
    result.peakMb = megabytes(game->statusKb("VmHWM"));
    const auto t0 = game->started;
    const auto nonBlack = watch.firstChange([](const ScreenWatch::Change& c) { return c.nonBlack; });
    const auto waits = game->lineTime(WAITS_ENDED_LINE);
    // The loading screen's art over the plain colour; a frame caught half drawn during the wait
    // is not it, as nothing of the loading screen exists before the waits end.
    const auto loading = waits ? watch.firstChange([](const ScreenWatch::Change& c) { return c.nonBlack && !c.flat; },
                                                   *waits)
                               : std::nullopt;
    const auto start = watch.firstChange([](const ScreenWatch::Change&) { return true; }, *startScreenLine());
    if (!nonBlack || !loading || !waits || !start) throw std::runtime_error("a moment of the start-up was not seen");
    result.firstNonBlack = millisBetween(t0, *nonBlack);
    result.loadingScreen = millisBetween(t0, *loading);
    result.waitsEnded = millisBetween(t0, *waits);
    result.startScreen = millisBetween(t0, *start);
    return result;
}

void StartUpInAWindow(benchmark::State& state) {
    VirtualDisplay display(WIDTH, HEIGHT);
    const auto dir = std::filesystem::temp_directory_path() / ("velloran-startup-" + std::to_string(::getpid()));
    StartUp last;
    for (auto _ : state) {
        last = startOnce(display, dir);
        state.SetIterationTime(last.startScreen / 1000);
    }
    std::filesystem::remove_all(dir);
    state.counters["first_non_black_ms"] = last.firstNonBlack;
    state.counters["loading_screen_ms"] = last.loadingScreen;
    state.counters["waits_ended_ms"] = last.waitsEnded;
    state.counters["start_screen_ms"] = last.startScreen;
    state.counters["waits_to_start_screen_ms"] = last.startScreen - last.waitsEnded;
    state.counters["peak_rss_MB"] = last.peakMb;
}
// One start a repetition, so that the median of the repetitions is each figure's median.
BENCHMARK(StartUpInAWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

} // namespace
