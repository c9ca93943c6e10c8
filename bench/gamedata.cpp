// The cost of the embedded game data at every start of the game core: the country files'
// parse, a new quest world (a copy of the one built once a process) and the reset of an existing
// one in place, the item and offer catalogues (shared once built), and the whole GameState.init
// (which resets the world and loads the saved game). Every load of a saved game resets the
// world again, so a world save block round trip is reported beside them.
#include "kestrin/EmbeddedFiles.h"
#include "kestrin/EmbeddedJson.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/BundleRegister.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/World.h"
#include "platform/storage/LocalStore.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using kestrin::GameState;

void useTempStore() {
    platform::storage::LocalStore::setDataDirectory(std::filesystem::temp_directory_path() / "velloran-bench");
}

void BM_CleanUpAndParseCountryFiles(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto name : kestrin::maps::World::QUEST_FILES) {
            auto json = nlohmann::json::parse(kestrin::EmbeddedJson::cleanUp(kestrin::EmbeddedFiles::get(name)));
            benchmark::DoNotOptimize(json);
        }
    }
}

void BM_BuildQuestWorld(benchmark::State& state) {
    useTempStore();
    GameState::instance().init("");
    for (auto _ : state) {
        kestrin::maps::World world("");
        benchmark::DoNotOptimize(world.countries().data());
    }
}

void BM_ResetQuestWorld(benchmark::State& state) {
    useTempStore();
    GameState::instance().init("");
    kestrin::maps::World& world = GameState::instance().world();
    for (auto _ : state) {
        world.init("");
        benchmark::DoNotOptimize(world.countries().data());
    }
}

void BM_BuildItemRegister(benchmark::State& state) {
    useTempStore();
    GameState::instance().init("");
    for (auto _ : state) {
        kestrin::items::ItemRegister items;
        benchmark::DoNotOptimize(&items);
    }
}

void BM_BuildBundleRegister(benchmark::State& state) {
    for (auto _ : state) {
        kestrin::bundles::BundleRegister offers;
        benchmark::DoNotOptimize(offers.bundles().size());
    }
}

void BM_GameStateInit(benchmark::State& state) {
    useTempStore();
    for (auto _ : state) {
        GameState::instance().init("");
        benchmark::DoNotOptimize(&GameState::instance().world());
    }
}

void BM_WorldSaveBlockRoundTrip(benchmark::State& state) {
    useTempStore();
    GameState::instance().init("");
    kestrin::maps::World& world = GameState::instance().world();
    for (auto _ : state) {
        platform::storage::ByteArray block = world.writeBytes();
        block.setPosition(0);
        world.readBytes(block);
        benchmark::DoNotOptimize(world.loadVersion());
    }
}

} // namespace

BENCHMARK(BM_CleanUpAndParseCountryFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildQuestWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResetQuestWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildItemRegister)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildBundleRegister)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameStateInit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldSaveBlockRoundTrip)->Unit(benchmark::kMicrosecond);
