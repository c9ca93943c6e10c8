// The real app played through its screens by the screen driver, from a new player's first
// "Play": the academy, then the quest's expeditions in the greedy player's order until
// QUEST_SCREENS_COUNTRIES countries (2 unless the environment says otherwise) have been
// entered, on the software renderer that headless runs use. Reports the frames per second that
// the whole run reached (frames of the fixed clock over the wall time), the stages won and
// lost, and the peak resident memory of the process.
#include "Velloran.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/LocalStore.h"
#include "screendriver/QuestScreenDriver.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr double FRAME = 1.0 / platform::runtime::Runtime::FRAME_RATE;
// More expeditions than the countries asked for hold.
constexpr int EXPEDITION_LIMIT = 60;

// The process's peak resident memory, in megabytes.
double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

int countriesWanted() {
    const char* wanted = std::getenv("QUEST_SCREENS_COUNTRIES");
    return wanted ? std::max(1, std::atoi(wanted)) : 2;
}

void QuestThroughTheScreens(benchmark::State& state) {
    for (auto _ : state) {
        const auto dir =
            std::filesystem::temp_directory_path() / ("velloran-quest-screens-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        platform::storage::LocalStore::setDataDirectory(dir);
        platform::runtime::RuntimeOptions options;
        options.headless = true;
        options.dataDir = dir;
        auto runtime = std::make_unique<platform::runtime::Runtime>(options);
        Velloran::setAssetsDirectory(VELLORAN_RUN_ASSETS);
        auto* main = runtime->stage().addChild(std::make_unique<Velloran>(*runtime));
        std::set<std::string> countries;
        double wallSeconds = 0;
        screendriver::QuestScreenDriver::Counts counts;
        try {
            screendriver::QuestScreenDriver driver(
                *runtime, *main,
                [&] {
                    platform::runtime::WorkerPool::waitIdle();
                    runtime->runFrame(FRAME);
                },
                screendriver::QuestScreenDriver::CLOCK_START);
            const auto start = std::chrono::steady_clock::now();
            driver.tapPlay();
            driver.playAcademy();
            for (int expeditions = 0; static_cast<int>(countries.size()) < countriesWanted(); ++expeditions) {
                if (expeditions == EXPEDITION_LIMIT) throw std::runtime_error("the quest did not reach its countries");
                driver.chooseNextExpedition();
                countries.insert(kestrin::GameState::instance().currentExpedition()->country()->name());
                driver.playExpedition();
            }
            wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            counts = driver.counts();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
        runtime->stage().removeChild(main);
        runtime.reset();
        std::filesystem::remove_all(dir);
        state.SetIterationTime(wallSeconds);
        state.counters["countries"] = static_cast<double>(countries.size());
        state.counters["frames"] = static_cast<double>(counts.frames);
        state.counters["fps"] = wallSeconds > 0 ? static_cast<double>(counts.frames) / wallSeconds : 0;
        state.counters["stages_won"] = counts.stagesWon;
        state.counters["stages_lost"] = counts.stagesLost;
        state.counters["expeditions"] = counts.expeditionsCompleted;
        state.counters["taps"] = counts.taps;
        state.counters["peak_rss_MB"] = peakResidentMb();
    }
}

} // namespace

BENCHMARK(QuestThroughTheScreens)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
