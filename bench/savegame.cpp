// The saved game of a stage in play: building the bytes of every block, writing them to the
// save slot with its flush (as after every move), and loading the slot into a rebuilt core (as
// on every start).
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Move.h"
#include "kestrin/MoveResult.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Map.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Tableau.h"
#include "kestrin/quests/AchieveEngine.h"
#include "kestrin/quests/Tutorial.h"
#include "platform/storage/LocalStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

using kestrin::GameState;

constexpr const char* PARTNER = "bench";

// A game a few moves into the first stage of Athens, saved.
GameState& stageInPlay() {
    platform::storage::LocalStore::setDataDirectory(std::filesystem::temp_directory_path() / "velloran-bench");
    platform::storage::LocalStore::open(GameState::SAVE_SLOT_PREFIX + std::string(PARTNER))->clear();
    GameState& game = GameState::instance();
    game.init(PARTNER);
    game.setSeed(1234);
    auto* athens = game.world().getExpedition("Athens");
    game.world().getCountry("Greece")->buyOnce();
    game.selectExpedition(athens, kestrin::maps::Map::DIFF_NORMAL);
    game.clientBeginLevel();
    for (int i = 0; i < 5; ++i) {
        auto legals = game.layout().tableau().collectLegals();
        game.layout().makeMove(legals.empty() ? kestrin::Move(kestrin::Move::STOCK)
                                              : kestrin::Move(kestrin::Move::NORMAL, legals.front()));
    }
    return game;
}

void BM_BuildSaveBytes(benchmark::State& state) {
    GameState& game = stageInPlay();
    for (auto _ : state) {
        platform::storage::ByteArray bytes;
        bytes.writeInt(GameState::SAVE_VERSION);
        bytes.writeBytes(game.player().writeBytes());
        bytes.writeBytes(game.world().writeBytes());
        bytes.writeBytes(game.achieveEngine().writeBytes());
        bytes.writeBytes(game.tutorial().writeBytes());
        bytes.writeBytes(game.layout().writeBytes());
        benchmark::DoNotOptimize(bytes.length());
    }
}
BENCHMARK(BM_BuildSaveBytes);

void BM_WriteSaveGame(benchmark::State& state) {
    GameState& game = stageInPlay();
    for (auto _ : state) {
        game.writeSaveGame();
    }
}
BENCHMARK(BM_WriteSaveGame)->Unit(benchmark::kMicrosecond);

// A move with its save as the main thread sees it (the commit runs on the store's writer
// thread), one move or undo at a time as a player makes them, each commit done before the next
// move; the commit itself is reported beside it. Medians of all the iterations.
void BM_MoveWithItsSave(benchmark::State& state) {
    GameState& game = stageInPlay();
    std::vector<double> moves, commits;
    bool undo = false;
    for (auto _ : state) {
        const auto legals = game.layout().tableau().collectLegals();
        const auto started = std::chrono::steady_clock::now();
        if (undo)
            game.layout().undoMove();
        else
            game.layout().makeMove(legals.empty() ? kestrin::Move(kestrin::Move::STOCK)
                                                  : kestrin::Move(kestrin::Move::NORMAL, legals.front()));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(seconds);
        moves.push_back(seconds * 1e6);
        platform::storage::LocalStore::finishWrites();
        commits.push_back(double(platform::storage::LocalStore::lastBackgroundCommit().count()));
        undo = !undo;
    }
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["main_thread_median_us"] = median(moves);
    state.counters["commit_median_us"] = median(commits);
}
BENCHMARK(BM_MoveWithItsSave)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_InitAndLoad(benchmark::State& state) {
    GameState& game = stageInPlay();
    for (auto _ : state) {
        game.init(PARTNER);
        benchmark::DoNotOptimize(game.inPlay());
    }
}
BENCHMARK(BM_InitAndLoad)->Unit(benchmark::kMillisecond);

} // namespace
