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

#include <filesystem>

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

void BM_InitAndLoad(benchmark::State& state) {
    GameState& game = stageInPlay();
    for (auto _ : state) {
        game.init(PARTNER);
        benchmark::DoNotOptimize(game.inPlay());
    }
}
BENCHMARK(BM_InitAndLoad)->Unit(benchmark::kMillisecond);

} // namespace
