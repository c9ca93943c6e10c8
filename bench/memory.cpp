// Resident memory of the real app in a window at 1280 x 800 on a virtual X display, on each
// screen a player reaches from the start screen's Play: the start screen itself (peak since
// the process start), the map of a player past the academy, the academy's first stage (a
// level screen with the academy's country set) and a quest stage resumed in China (the
// largest country set). Each figure after the start screen is the peak from the start screen
// through the arrival on that screen and its first moments, and the memory resident there.
// Whichever of these screens the app has, it reaches; the phase it logs names it.

#include "support/WindowedRun.h"

#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Map.h"
#include "kestrin/maps/World.h"
#include "platform/storage/LocalStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

using namespace benchsupport;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 800;
// The partner of the shipped build settings, whose save slot the app reads.
constexpr const char* PARTNER = "quarlin";
constexpr const char* START_SCREEN_LINE = "show current screen: start screen";
// Play sits at the bottom centre of the start screen, where the headless tests tap it.
constexpr int PLAY_X = WIDTH / 2;
constexpr int PLAY_Y = HEIGHT - 30;
// The script taps Play once the start screen has surely come and settled.
constexpr double TAP_AFTER_SECONDS = 4;
constexpr double SETTLE_SECONDS = 1.5;
constexpr double RUN_LIMIT_SECONDS = 25;

enum class Player { NEW, PAST_ACADEMY, STAGE_IN_CHINA };

// The stores of a player who installed the game a week ago and has played the academy.
void pastAcademy(const std::filesystem::path& dataDir) {
    platform::storage::LocalStore::setDataDirectory(dataDir);
    auto prefs = platform::storage::LocalStore::open("velloran");
    prefs->setBoolean("hasPlayedTutorial", true);
    prefs->setDate("installDate", std::chrono::time_point_cast<std::chrono::milliseconds>(
                                      std::chrono::system_clock::now() - std::chrono::hours(24 * 7)));
    if (!prefs->flush()) throw std::runtime_error("cannot write the preferences: " + prefs->lastError());
}

// ... who also left a stage of China's first expedition in play.
void stageInChina(const std::filesystem::path& dataDir) {
    pastAcademy(dataDir);
    auto& game = kestrin::GameState::instance();
    game.init(PARTNER);
    game.loadQuestDemo(30);
    auto* china = game.world().getCountry("China");
    if (!china || !game.selectExpedition(china->expeditions().front().get(), kestrin::maps::Map::DIFF_NORMAL) ||
        !game.clientBeginLevel())
        throw std::runtime_error("cannot start a stage in China");
}

struct Figures {
    std::string phase;
    double startPeakMb = 0;
    double peakMb = 0;
    double residentMb = 0;
};

Figures reach(const VirtualDisplay& display, Player player, const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    if (player == Player::PAST_ACADEMY) pastAcademy(dir / "data");
    if (player == Player::STAGE_IN_CHINA) stageInChina(dir / "data");
    const auto script = dir / "script.txt";
    std::ofstream(script) << "wait " << TAP_AFTER_SECONDS << "\ntap " << PLAY_X << " " << PLAY_Y << "\nwait "
                          << RUN_LIMIT_SECONDS << "\n";
    ScreenWatch watch(display);
    const auto game = startGame(display, dir / "data", script);
    if (!watch.watchUntil([&] { return game->lineTime(START_SCREEN_LINE).has_value(); }, RUN_LIMIT_SECONDS))
        throw std::runtime_error("the start screen never showed:\n" + game->log());
    watch.watchFor(SETTLE_SECONDS);
    Figures figures;
    figures.startPeakMb = megabytes(game->statusKb("VmHWM"));
    game->resetPeak();
    // The next screen the app shows after the start screen, past any blank in between.
    std::string phase;
    const auto arrived = [&] {
        bool afterStart = false;
        for (const auto& line : game->lines()) {
            const auto at = line.text.find("show current screen: ");
            if (at == std::string::npos) continue;
            const std::string shown = line.text.substr(at + 21, line.text.find(" academy:") - at - 21);
            if (shown == "start screen") afterStart = true;
            else if (afterStart && shown != "blank screen") phase = shown;
        }
        return !phase.empty();
    };
    if (!watch.watchUntil(arrived, RUN_LIMIT_SECONDS)) throw std::runtime_error("Play led nowhere:\n" + game->log());
    watch.watchFor(SETTLE_SECONDS);
    figures.phase = phase;
    figures.peakMb = megabytes(game->statusKb("VmHWM"));
    figures.residentMb = megabytes(game->statusKb("VmRSS"));
    return figures;
}

void Screen(benchmark::State& state, Player player) {
    VirtualDisplay display(WIDTH, HEIGHT);
    const auto dir = std::filesystem::temp_directory_path() / ("velloran-memory-" + std::to_string(::getpid()));
    Figures figures;
    for (auto _ : state) {
        const auto started = Clock::now();
        figures = reach(display, player, dir);
        state.SetIterationTime(millisBetween(started, Clock::now()) / 1000);
    }
    std::filesystem::remove_all(dir);
    state.SetLabel(figures.phase);
    state.counters["start_screen_peak_MB"] = figures.startPeakMb;
    state.counters["peak_MB"] = figures.peakMb;
    state.counters["resident_MB"] = figures.residentMb;
}

void MapOfAPlayerPastTheAcademy(benchmark::State& state) { Screen(state, Player::PAST_ACADEMY); }
void AcademyStageOfANewPlayer(benchmark::State& state) { Screen(state, Player::NEW); }
void StageResumedInChina(benchmark::State& state) { Screen(state, Player::STAGE_IN_CHINA); }

BENCHMARK(MapOfAPlayerPastTheAcademy)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);
BENCHMARK(AcademyStageOfANewPlayer)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);
BENCHMARK(StageResumedInChina)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

} // namespace
