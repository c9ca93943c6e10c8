// Cost of the stock's hot paths: shuffling the 52 regular cards with the game's generator, and
// writing and reading the save block of a full stock, which happens after every move.
#include "kestrin/GameState.h"
#include "kestrin/Pack.h"
#include "kestrin/Random.h"
#include "kestrin/cards/Card.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/players/Player.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<kestrin::cards::CardPtr> regularCards() {
    std::vector<kestrin::cards::CardPtr> cards;
    for (int index = 0; index < kestrin::cards::Card::NUM_REGULAR; ++index) {
        cards.push_back(std::make_shared<kestrin::cards::Card>(index));
    }
    return cards;
}

// An Expert stock with every crate slot a level-10 player could own, two of them packed.
kestrin::Pack fullStock() {
    auto& game = kestrin::GameState::instance();
    game.init("");
    game.setSeed(1234);
    auto& depot = game.player().depot();
    for (int i = 0; i < 3; ++i) {
        depot.incMaxCrates();
        depot.incNumCrates();
    }
    depot.addItem(game.itemRegister().cloneItem("Orb_3"), 0);
    depot.addItem(game.itemRegister().cloneItem("Monkey Wrench_0"), 1);
    kestrin::Pack pack;
    pack.init(3);
    return pack;
}

void shuffle52(benchmark::State& state) {
    kestrin::Random random(1234);
    auto cards = regularCards();
    for (auto _ : state) {
        random.shuffleArray(cards);
        benchmark::DoNotOptimize(cards.data());
    }
}
BENCHMARK(shuffle52);

void writeStockBlock(benchmark::State& state) {
    const auto pack = fullStock();
    for (auto _ : state) {
        auto bytes = pack.writeBytes();
        benchmark::DoNotOptimize(bytes.bytes().data());
    }
    state.counters["cards"] = pack.length();
}
BENCHMARK(writeStockBlock);

void readStockBlock(benchmark::State& state) {
    const auto block = fullStock().writeBytes();
    auto& effectList = kestrin::GameState::instance().player().effectList();
    for (auto _ : state) {
        platform::storage::ByteArray in = block;
        in.setPosition(0);
        kestrin::Pack pack;
        pack.readBytes(in);
        benchmark::DoNotOptimize(pack.length());
        // Crates read back rejoin the effect list; keep it from growing across iterations.
        effectList.clear();
    }
    state.counters["bytes"] = static_cast<double>(block.length());
}
BENCHMARK(readStockBlock);

} // namespace
