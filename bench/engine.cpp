// The stage engine under a simple greedy player: take a legal card when there is one (the
// first the board offers, crates and chests included), else draw, until the stage is won or
// stuck. Reports moves per second over whole stages, and the cost of one move together with
// writing the stage's save block, as the game does after every move.
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Move.h"
#include "kestrin/MoveResult.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Level.h"
#include "kestrin/maps/Map.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Tableau.h"
#include "platform/storage/LocalStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using kestrin::GameState;
using kestrin::Move;
using kestrin::MoveResult;

// A pyramid of 28 cards in seven rows, and the generated reduce pattern of 46.
const std::vector<std::int32_t> PYRAMID = {101, 103, 105, 107, 109, 111, 113, 202, 204, 206, 208, 210, 212, 303, 305,
                                           307, 309, 311, 404, 406, 408, 410, 505, 507, 509, 606, 608, 707};
const std::vector<std::int32_t> REDUCE = {-2, 7, 7};

// A game core with one expedition of the given layout at the difficulty, seeded for repeatable
// runs, its saved game kept out of the user's data.
const kestrin::maps::Level& prepare(const std::vector<std::int32_t>& layout, std::int32_t difficulty) {
    platform::storage::LocalStore::setDataDirectory(std::filesystem::temp_directory_path() / "velloran-bench");
    GameState& game = GameState::instance();
    game.init("");
    game.setSeed(1234);
    auto& world = game.world();
    auto* country = world.addCountry(std::make_unique<kestrin::maps::Country>("Benchland"));
    auto* expedition = country->addExpedition(std::make_unique<kestrin::maps::Expedition>("Bench Run", country, 5));
    auto* level = expedition->addLevel(std::make_unique<kestrin::maps::Level>("Bench 1", expedition, layout, 0));
    expedition->reset();
    expedition->setCurrentDifficulty(difficulty);
    world.setCurrentExpedition(expedition);
    return *level;
}

void dealStage(const kestrin::maps::Level& level) {
    kestrin::Layout& layout = GameState::instance().layout();
    layout.levelReset();
    layout.loadLevel(level);
}

// One greedy move; false when the stage is won or stuck.
bool greedyMove(kestrin::Layout& layout) {
    const auto legals = layout.tableau().collectLegals(layout.activeCard().get());
    std::shared_ptr<MoveResult> result;
    if (!legals.empty()) {
        result = layout.makeMove(Move(Move::NORMAL, legals.front()));
    } else if (layout.pack().length() > 0) {
        result = layout.makeMove(Move(Move::STOCK));
    } else {
        return false;
    }
    return result->gameover() == MoveResult::NONE;
}

void wholeStages(benchmark::State& state, const std::vector<std::int32_t>& shape) {
    const auto& level = prepare(shape, static_cast<std::int32_t>(state.range(0)));
    kestrin::Layout& layout = GameState::instance().layout();
    std::int64_t moves = 0;
    std::int64_t wins = 0;
    for (auto _ : state) {
        dealStage(level);
        bool going = true;
        while (going) {
            going = greedyMove(layout);
            ++moves;
        }
        wins += layout.checkGameOver() == MoveResult::WIN ? 1 : 0;
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["moves/stage"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
    state.counters["win%"] = benchmark::Counter(100.0 * static_cast<double>(wins), benchmark::Counter::kAvgIterations);
}

void BM_GreedyPyramidStage(benchmark::State& state) { wholeStages(state, PYRAMID); }
void BM_GreedyReduceStage(benchmark::State& state) { wholeStages(state, REDUCE); }

// One move and the stage's save block written after it. A finished stage is dealt again
// outside the timing.
void BM_MoveWithSaveBlock(benchmark::State& state) {
    const auto& level = prepare(REDUCE, static_cast<std::int32_t>(state.range(0)));
    kestrin::Layout& layout = GameState::instance().layout();
    dealStage(level);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const bool going = greedyMove(layout);
        const auto block = layout.writeBytes();
        bytes += block.length();
        benchmark::DoNotOptimize(block.bytes().data());
        if (!going) {
            state.PauseTiming();
            dealStage(level);
            state.ResumeTiming();
        }
    }
    state.counters["block bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_GreedyPyramidStage)->Arg(kestrin::maps::Map::DIFF_NORMAL)->Arg(kestrin::maps::Map::DIFF_EXPERT);
BENCHMARK(BM_GreedyReduceStage)->Arg(kestrin::maps::Map::DIFF_NORMAL)->Arg(kestrin::maps::Map::DIFF_EXPERT);
BENCHMARK(BM_MoveWithSaveBlock)->Arg(kestrin::maps::Map::DIFF_NORMAL)->Arg(kestrin::maps::Map::DIFF_EXPERT);
