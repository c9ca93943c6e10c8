// Start-up time of the real app through the headless driver: from the process start to the
// frame that first shows the start screen, read from the debug log's screen line.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* START_SCREEN_LINE = "show current screen: start screen";

// Seconds from starting the executable until it logs the start screen.
double timeToStartScreen(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto script = dir / "script.txt";
    std::ofstream(script) << "wait 3\nquit\n";
    const std::string command = "VELLORAN_TRACE=1 VELLORAN_ASSETS_DIR='" + std::string(VELLORAN_RUN_ASSETS) + "' '" +
                                VELLORAN_EXECUTABLE + "' --headless --script '" + script.string() + "' --data-dir '" +
                                (dir / "data").string() + "' 2>&1";
    const auto started = std::chrono::steady_clock::now();
    FILE* out = popen(command.c_str(), "r");
    if (!out) throw std::runtime_error("cannot start the game");
    double seconds = -1;
    std::array<char, 4096> line{};
    while (std::fgets(line.data(), line.size(), out)) {
        if (seconds < 0 && std::string(line.data()).find(START_SCREEN_LINE) != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    pclose(out);
    if (seconds < 0) throw std::runtime_error("the start screen never showed");
    return seconds;
}

void StartUpToStartScreen(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("velloran-startup-" + std::to_string(::getpid()));
    for (auto _ : state) state.SetIterationTime(timeToStartScreen(dir));
    std::filesystem::remove_all(dir);
}
BENCHMARK(StartUpToStartScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
