/*
 * Plays the quest and single stages with the greedy player on the process-wide game state and adds
 * the outcomes to a BalanceTable. describeWorld has to run first, because it numbers the stages
 * and expeditions that the later calls refer to. playSeed then plays the quest, which leaves saved
 * games in _setOut and _lastSetOut, and playAlone starts each try from one of them. Both paths
 * reset the game with newGame, which goes through the partner's save slot, and play with
 * playStage, which returns the tally of one stage.
 */
#include "balance/BalanceRunner.h"

#include "greedy/GreedyPlayer.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Level.h"
#include "kestrin/maps/Map.h"
#include "kestrin/maps/World.h"
#include "platform/storage/LocalStore.h"

#include <algorithm>
#include <stdexcept>

namespace balance {

using kestrin::GameState;
using kestrin::maps::Map;
using platform::storage::ByteArray;
using platform::storage::LocalStore;

namespace {

// Any fixed time will do: the generator is seeded explicitly after every new game.
constexpr std::int64_t FIXED_CLOCK = 1'700'000'000'000;
// mixSeed keeps the low 12 bits of the stage, which turns -1 into 4095, so the quest's seed input
// differs from that of any stage numbered below 4095.
constexpr int QUEST_STAGE = -1;

GameState& game() { return GameState::instance(); }

// A positive 31-bit seed of its own for every try of every job.
std::int32_t mixSeed(std::uint32_t seed, int stage, std::int32_t difficulty, int attempt) {
    // The four inputs are packed into separate bit fields: the seed from bit 32, the stage in bits
    // 20 to 31, the difficulty from bit 16 and the attempt below it. Seed 1, stage 2, difficulty
    // 1, attempt 3 gives 0x100210003. The fields stay apart while the stage is under 4096, the
    // difficulty under 16 and the attempt under 65536; beyond that, different tries could share an
    // input.
    std::uint64_t x = (static_cast<std::uint64_t>(seed) << 32) ^
                      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(stage) & 0xfff) << 20) ^
                      (static_cast<std::uint64_t>(difficulty) << 16) ^ static_cast<std::uint64_t>(attempt);
    // splitmix64's finaliser spreads neighbouring inputs over the whole range.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    x ^= x >> 31;
    // The remainder lies between 0 and 2147483645, so the result runs from 1 to 2147483646 and is
    // never zero or negative.
    return static_cast<std::int32_t>(x % 0x7ffffffeULL) + 1;
}

} // namespace

// The table is kept by reference and must outlive the runner.
BalanceRunner::BalanceRunner(std::string partner, BalanceTable& table) : _partner(std::move(partner)), _table(table) {}

void BalanceRunner::newGame(std::int32_t seed, const ByteArray* saved) {
    GameState::setClock([] { return FIXED_CLOCK; });
    {
        const auto slot = LocalStore::open(GameState::SAVE_SLOT_PREFIX + _partner);
        // Clearing comes first in both cases, so nothing of the game played before under this
        // partner carries over into the next one.
        slot->clear();
        if (saved != nullptr) {
            slot->setInt(GameState::KEY_SAVE_GAME_VERSION, GameState::SAVE_VERSION);
            slot->setInt(GameState::KEY_IN_PLAY, GameState::NOT_INPLAY);
            slot->setBytes(GameState::KEY_SAVE_GAME_BYTES, *saved);
            if (!slot->flush()) {
                throw std::runtime_error("the saved game could not be put in its slot: " + slot->lastError());
            }
        }
    }
    game().init(_partner);
    // A saved game that fails to load stops the run here, since the tries would otherwise be
    // counted for a player the quest never had.
    if (!game().lastLoadError().empty()) {
        throw std::runtime_error("the saved game did not load: " + game().lastLoadError());
    }
    game().setSeed(seed);
}

void BalanceRunner::describeWorld() {
    // The seed does not matter here, as only the names and the order of the world are read.
    newGame(1);
    _expeditionNames.clear();
    _firstStage.clear();
    _countryOfStage.clear();
    // The quest's order is the order of the requirements: the world's own for the quest
    // countries, while a partner country, listed last but open from the start, falls in among
    // the first.
    std::vector<const kestrin::maps::Expedition*> order;
    for (const auto& country : game().world().countries()) {
        for (const auto& expedition : country->expeditions()) {
            order.push_back(expedition.get());
        }
    }
    // The sort has to be stable so that expeditions with equal requirements keep the world's
    // order. Every worker process numbers the stages for itself, and their tables are merged by
    // these numbers, so the order must come out the same in each.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->requirement() < b->requirement(); });
    int index = 0;
    for (const kestrin::maps::Expedition* expedition : order) {
        const int e = static_cast<int>(_expeditionNames.size());
        _expeditionNames.push_back(expedition->name());
        // Expeditions of 3 and 2 stages give the starts 0 and 3; the total, 5, is appended after
        // the loop as an end mark.
        _firstStage.push_back(index);
        for (const auto& level : expedition->levels()) {
            _table.describeStage(index, {expedition->country()->name(), expedition->name(), level->name(),
                                         expedition->requirement(), e});
            _countryOfStage.push_back(expedition->country()->name());
            ++index;
        }
    }
    _firstStage.push_back(index);
}

std::vector<BalanceRunner::Job> BalanceRunner::allJobs(const std::vector<std::string>& countries) const {
    std::vector<Job> jobs;
    for (int stage = 0; stage < static_cast<int>(_countryOfStage.size()); ++stage) {
        const std::string& country = _countryOfStage[static_cast<std::size_t>(stage)];
        // The choice limits only the stages dealt alone. playQuest does not look at it and plays
        // through the whole world.
        const bool chosen = countries.empty() || std::any_of(countries.begin(), countries.end(), [&](const auto& c) {
                                return country.starts_with(c);
                            });
        if (!chosen) {
            continue;
        }
        for (std::int32_t d = Map::DIFF_NORMAL; d <= Map::DIFF_EXPERT; ++d) {
            jobs.push_back({stage, d});
        }
    }
    return jobs;
}

int BalanceRunner::expeditionIndex(const kestrin::maps::Expedition& expedition) const {
    // Expeditions are matched by name, so names have to be unique across countries: a repeated one
    // would resolve to its first position.
    const auto found = std::find(_expeditionNames.begin(), _expeditionNames.end(), expedition.name());
    if (found == _expeditionNames.end()) {
        throw std::runtime_error("an expedition the world did not name: " + expedition.name());
    }
    return static_cast<int>(found - _expeditionNames.begin());
}

int BalanceRunner::expeditionOfStage(int stage) const {
    // Finds the first start greater than the stage and steps back one. With starts 0, 3 and 5,
    // stage 2 gives expedition 0 and stage 3 gives expedition 1. The stage must be below the
    // total, because the end mark itself would yield an index past the last expedition.
    return static_cast<int>(std::upper_bound(_firstStage.begin(), _firstStage.end(), stage) - _firstStage.begin()) -
           1;
}

// Needs a stage already begun: in any state but INPLAY_MIDLEVEL the loop is skipped and the call
// throws. The tally covers one try, so its wins are 0 or 1.
BalanceRunner::Played BalanceRunner::playStage() {
    greedy::GreedyPlayer player;
    Played played;
    played.tally.tries = 1;
    while (game().inPlay() == GameState::INPLAY_MIDLEVEL) {
        const greedy::GreedyPlayer::Step step = player.playOneMove();
        // Being stuck is the loss. It is booked with the game before returning, and the stuck step
        // itself is not counted as a move.
        if (step == greedy::GreedyPlayer::Step::STUCK) {
            game().clientLevelFailed();
            return played;
        }
        ++played.tally.moves;
        played.tally.itemsUsed += step == greedy::GreedyPlayer::Step::ITEM ? 1 : 0;
        if (game().inPlay() == GameState::INPLAY_LEVEL_COMPLETE) {
            played.won = true;
            played.tally.wins = 1;
            // The pack is read before the win is booked, while the game still stands at the end of
            // the stage.
            played.tally.stockLeftOnWins = game().layout().pack().length();
            if (!game().clientLevelCompleted()) {
                throw std::runtime_error("a won stage could not be booked");
            }
            return played;
        }
    }
    throw std::runtime_error("the stage ended outside the player");
}

void BalanceRunner::playSeed(std::uint32_t seed, long stageBudget, const std::vector<Job>& jobs, int tries) {
    // The saved games of the previous seed must go first, or playAlone could start from a quest
    // other than this seed's.
    _setOut.clear();
    _lastSetOut.reset();
    playQuest(seed, stageBudget);
    for (const Job& job : jobs) {
        playAlone(job, tries, seed);
    }
}

void BalanceRunner::playQuest(std::uint32_t seed, long stageBudget) {
    newGame(mixSeed(seed, QUEST_STAGE, 0, 0));
    greedy::GreedyPlayer player;
    long played = 0;
    while (played < stageBudget) {
        if (game().currentLevel() == nullptr) {
            if (!player.chooseExpedition()) {
                break; // every expedition is completed at Expert
            }
            const kestrin::maps::Expedition& chosen = *game().currentExpedition();
            const std::pair<int, std::int32_t> key{expeditionIndex(chosen), chosen.currentDifficulty()};
            // A run is opened here and its completion added separately after the last stage is
            // won, so a run cut off by the stage budget counts as not completed.
            _table.addRun(key.second, key.first, {1, 0});
            // Only the first departure for an expedition and difficulty is kept; a later one
            // changes neither _setOut nor _lastSetOut. The game is saved first so that the slot's
            // bytes include the expedition just chosen.
            if (!_setOut.contains(key)) {
                game().writeSaveGame();
                const auto slot = LocalStore::open(game().saveSlotName());
                const auto bytes = slot->getBytes(GameState::KEY_SAVE_GAME_BYTES);
                if (!bytes) {
                    throw std::runtime_error("the quest's game was not saved");
                }
                _setOut.emplace(key, *bytes);
                _lastSetOut = *bytes;
            }
        }
        player.shopAndPack();
        kestrin::maps::Expedition& expedition = *game().currentExpedition();
        // Difficulty and stage are noted before playing, because a win moves the level index on,
        // to INDEX_NOT_SET after the last stage.
        const std::int32_t difficulty = expedition.currentDifficulty();
        const int stage = _firstStage[static_cast<std::size_t>(expeditionIndex(expedition))] + expedition.levelIndex();
        player.beginStage();
        const Played outcome = playStage();
        ++played;
        _table.addStage(Mode::QUEST, difficulty, stage, outcome.tally);
        if (outcome.won && expedition.levelIndex() == Map::INDEX_NOT_SET) {
            _table.addRun(difficulty, expeditionIndex(expedition), {0, 1});
        }
    }
    // The quest counts as finished at the lowest difficulty completed among the countries: Expert,
    // Hard and Expert give Hard.
    std::int32_t finished = Map::DIFF_EXPERT;
    for (const auto& country : game().world().countries()) {
        finished = std::min(finished, country->completedDifficulty());
    }
    _table.addQuest(played, finished);
}

void BalanceRunner::playAlone(const Job& job, int tries, std::uint32_t seed) {
    const int e = expeditionOfStage(job.stage);
    const auto found = _setOut.find({e, job.difficulty});
    const bool reached = found != _setOut.end();
    if (!reached && !_lastSetOut) {
        throw std::runtime_error("the quest kept no saved game");
    }
    const ByteArray& saved = reached ? found->second : *_lastSetOut;
    const std::string& name = _expeditionNames[static_cast<std::size_t>(e)];
    for (int attempt = 0; attempt < tries; ++attempt) {
        // Each attempt reloads the same saved game, so nothing spent or won in one try reaches the
        // next; only the seed differs.
        newGame(mixSeed(seed, job.stage, job.difficulty, attempt), &saved);
        kestrin::maps::Expedition* expedition = game().world().getExpedition(name);
        if (expedition == nullptr) {
            throw std::runtime_error("no expedition " + name);
        }
        game().world().setCurrentExpedition(expedition);
        expedition->setCurrentDifficulty(job.difficulty);
        // The world's stage number becomes a position within the expedition: stage 4 of an
        // expedition that starts at 3 is its level 1.
        expedition->setLevelIndex(job.stage - _firstStage[static_cast<std::size_t>(e)]);
        greedy::GreedyPlayer player;
        player.shopAndPack();
        player.beginStage();
        _table.addStage(Mode::ALONE, job.difficulty, job.stage, playStage().tally);
        if (!reached) {
            _table.addStandIn();
        }
    }
}

} // namespace balance
