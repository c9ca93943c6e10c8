// The headless quest driver: plays the quest from a fresh game for a number of stages with the
// greedy player of tools/greedy (buy and pack affordable items, greedy play, take every reward),
// prints the win rate of each expedition and the time of a move including its save, and checks
// the save round trip after every action: the stored game, loaded into a rebuilt core and saved
// again, must give the same bytes and the same game.
//
//   questdriver [--stages N] [--seed S] [--partner KEY] [--data-dir DIR] [--corpus DIR] [--quiet]
//
// With --data-dir the store is kept in DIR, and a game found there is resumed where it stands
// (a stage in play is played on), so that a driver killed at any moment can be started again on
// what it left; the first load must then succeed. Without it the store lives in a temporary
// directory that goes when the run ends.
#include "greedy/GreedyPlayer.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Move.h"
#include "kestrin/MoveResult.h"
#include "kestrin/Pack.h"
#include "kestrin/cards/Card.h"
#include "kestrin/items/Item.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Level.h"
#include "kestrin/maps/Map.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Tableau.h"
#include "platform/storage/ByteArray.h"
#include "platform/storage/LocalStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using kestrin::GameState;
using kestrin::Move;
using platform::storage::ByteArray;
using platform::storage::LocalStore;

struct Options {
    int stages = 60;
    std::uint32_t seed = 1;
    std::string partner = "quarlin";
    std::string corpus;
    std::string dataDir;
    bool quiet = false;
};

const char* difficultyName(std::int32_t d) {
    switch (d) {
    case kestrin::maps::Map::DIFF_NORMAL:
        return "Normal";
    case kestrin::maps::Map::DIFF_HARD:
        return "Hard";
    case kestrin::maps::Map::DIFF_EXPERT:
        return "Expert";
    default:
        return "?";
    }
}

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    explicit Driver(Options options)
        : _options(std::move(options)), _rng(_options.seed),
          _player([this](const char* action) { verify(action); },
                  [this](const Move& move) { return timedMove(move); }) {}

    int run();

private:
    struct Tally {
        std::string name;
        int order = 0;
        int stages = 0;
        int wins = 0;
    };

    GameState& game() { return GameState::instance(); }
    LocalStore& slot() {
        if (!_slot) {
            _slot = LocalStore::open(game().saveSlotName());
        }
        return *_slot;
    }
    ByteArray stored();
    // Rebuilds the core and loads the slot, with a clock the seed decides.
    void reload();
    std::string describe();
    void verify(const char* action);
    void keepCorpus(const char* name);

    std::shared_ptr<kestrin::MoveResult> timedMove(const Move& move);
    bool playStage();
    void bookWin();

    Options _options;
    std::mt19937 _rng;
    greedy::GreedyPlayer _player;
    std::unique_ptr<LocalStore> _slot;
    std::map<std::string, Tally> _tallies;
    std::vector<double> _moveMicros;
    long _checks = 0;
    int _corpusFiles = 0;
};

ByteArray Driver::stored() {
    _slot.reset(); // the core wrote through its own handle: read what is on disk
    const auto bytes = slot().getBytes(GameState::KEY_SAVE_GAME_BYTES);
    if (!bytes) {
        throw Failure("no saved game in the slot");
    }
    return *bytes;
}

void Driver::reload() {
    const std::int64_t clock = std::uniform_int_distribution<std::int64_t>(0, 1LL << 40)(_rng);
    GameState::setClock([clock] { return clock; });
    game().init(_options.partner);
    if (!game().lastLoadError().empty()) {
        throw Failure("the saved game did not load: " + game().lastLoadError());
    }
}

// What the player would see of the game: enough to tell two games apart.
std::string Driver::describe() {
    GameState& g = game();
    const kestrin::players::Player& p = g.player();
    std::ostringstream out;
    out << "inPlay=" << g.inPlay() << " level=" << p.prestige() << " exp=" << p.experience()
        << " purse=" << p.purse().toString() << " streak=" << p.streak() << " bonus=" << p.bonus()
        << " run=" << p.runningStreakTotal() << " slots=";
    for (const auto& item : p.depot().itemSlots()) {
        out << (item ? item->name() : "-") << ",";
    }
    out << " weight=" << p.depot().totalWeight() << "/" << p.depot().maxWeight() << " home=" << p.home().countItems()
        << " effects=" << p.effectList().size();
    if (const auto* e = g.currentExpedition()) {
        out << " expedition=" << e->name() << "#" << e->levelIndex() << "@" << e->currentDifficulty();
    }
    if (g.inPlay() > GameState::NOT_INPLAY) {
        const kestrin::Layout& layout = g.layout();
        out << " board=" << layout.tableau().countNumCards() << " stock=" << layout.pack().length()
            << " active=" << (layout.activeCard() ? layout.activeCard()->getDebugName() : "-")
            << " found=" << layout.foundItems().size();
    }
    return out.str();
}

void Driver::verify(const char* action) {
    const ByteArray before = stored();
    const std::string model = describe();
    reload();
    const std::string loaded = describe();
    game().writeSaveGame();
    const ByteArray after = stored();
    ++_checks;
    if (!(before == after)) {
        throw Failure(std::string("save round trip after ") + action + " changed the bytes (" +
                      std::to_string(before.length()) + " then " + std::to_string(after.length()) + ")");
    }
    if (model != loaded) {
        throw Failure(std::string("save round trip after ") + action + " changed the game:\n  " + model + "\n  " +
                      loaded);
    }
}

void Driver::keepCorpus(const char* name) {
    if (_options.corpus.empty()) {
        return;
    }
    _slot.reset();
    const auto saved = slot().getBytes(GameState::KEY_SAVE_GAME_BYTES);
    if (!saved) {
        return;
    }
    const ByteArray& bytes = *saved;
    const auto inPlay = slot().getInt(GameState::KEY_IN_PLAY).value_or(0);
    std::ofstream file(std::filesystem::path(_options.corpus) / (std::string(name) + "-" + std::to_string(++_corpusFiles)),
                       std::ios::binary);
    file.put(static_cast<char>(inPlay));
    file.write(reinterpret_cast<const char*>(bytes.bytes().data()), static_cast<std::streamsize>(bytes.length()));
}

std::shared_ptr<kestrin::MoveResult> Driver::timedMove(const Move& move) {
    const auto start = std::chrono::steady_clock::now();
    auto result = game().layout().makeMove(move);
    _moveMicros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    return result;
}

// A win is booked twice: by the app's path, and by loading the game saved on the winning move,
// which must come to the very same saved game.
void Driver::bookWin() {
    const ByteArray won = stored();
    if (!game().clientLevelCompleted()) {
        throw Failure("the win could not be booked");
    }
    const ByteArray booked = stored();
    const std::string model = describe();
    keepCorpus("booked");

    _slot.reset();
    slot().setInt(GameState::KEY_IN_PLAY, GameState::INPLAY_LEVEL_COMPLETE);
    slot().setBytes(GameState::KEY_SAVE_GAME_BYTES, won);
    if (!slot().flush()) {
        throw Failure("the won game could not be put back");
    }
    _slot.reset();
    reload();
    ++_checks;
    if (!(stored() == booked) || describe() != model) {
        throw Failure("a win booked while loading differs from one booked in play:\n  " + model + "\n  " + describe());
    }
}

bool Driver::playStage() {
    int moves = 0;
    while (game().inPlay() == GameState::INPLAY_MIDLEVEL) {
        if (_player.playOneMove() == greedy::GreedyPlayer::Step::STUCK) {
            game().clientLevelFailed();
            verify("losing a stage");
            return false;
        }
        if (++moves == 3) {
            keepCorpus("midstage");
        }
        if (game().inPlay() == GameState::INPLAY_LEVEL_COMPLETE) {
            keepCorpus("won");
            bookWin();
            return true;
        }
        verify("a move");
    }
    throw Failure("the stage ended outside the driver");
}

int Driver::run() {
    std::string dir = _options.dataDir;
    const bool temporary = dir.empty();
    if (temporary) {
        dir = (std::filesystem::temp_directory_path() / "velloran-questdriver-XXXXXX").string();
        if (mkdtemp(dir.data()) == nullptr) {
            std::cerr << "questdriver: no temporary directory\n";
            return 2;
        }
    }
    LocalStore::setDataDirectory(dir);
    int status = 0;
    try {
        // Loads what the directory holds: nothing at first, or the game a killed run left.
        reload();
        if (game().inPlay() == GameState::INPLAY_MIDLEVEL) {
            std::cout << "resuming a stage in play\n";
        }
        for (int stage = 0; stage < _options.stages; ++stage) {
            GameState& g = game();
            if (g.currentLevel() == nullptr) {
                _player.chooseExpedition();
            }
            // A resumed stage is played on as it stands; nothing can be bought during it.
            if (g.inPlay() == GameState::NOT_INPLAY) {
                _player.shopAndPack();
            }
            const auto* expedition = game().currentExpedition();
            const std::string key = expedition->country()->name() + " / " + expedition->name() + " (" +
                                    difficultyName(expedition->currentDifficulty()) + ")";
            Tally& tally = _tallies[key];
            if (tally.stages == 0) {
                tally.name = key;
                tally.order = static_cast<int>(_tallies.size());
            }
            keepCorpus("between");
            _player.beginStage();
            const bool won = playStage();
            ++tally.stages;
            tally.wins += won ? 1 : 0;
            if (!_options.quiet) {
                std::cout << "stage " << (stage + 1) << ": " << key << " " << (won ? "won" : "lost") << "\n";
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "questdriver: FAILED: " << e.what() << "\n";
        status = 1;
    }

    std::vector<const Tally*> rows;
    for (const auto& [key, tally] : _tallies) {
        rows.push_back(&tally);
    }
    std::sort(rows.begin(), rows.end(), [](const Tally* a, const Tally* b) { return a->order < b->order; });
    std::printf("questdriver: seed %u, %d stages, partner \"%s\"\n", _options.seed, _options.stages,
                _options.partner.c_str());
    std::printf("%-48s %7s %5s %9s\n", "expedition", "stages", "won", "win rate");
    for (const Tally* t : rows) {
        std::printf("%-48s %7d %5d %8.0f%%\n", t->name.c_str(), t->stages, t->wins,
                    t->stages ? 100.0 * t->wins / t->stages : 0.0);
    }
    if (!_moveMicros.empty()) {
        std::vector<double> sorted = _moveMicros;
        std::sort(sorted.begin(), sorted.end());
        double total = 0;
        for (const double v : sorted) {
            total += v;
        }
        std::printf("moves: %zu; time per move including its save: mean %.0f us, median %.0f us, p95 %.0f us, "
                    "max %.0f us\n",
                    sorted.size(), total / static_cast<double>(sorted.size()), sorted[sorted.size() / 2],
                    sorted[sorted.size() * 95 / 100], sorted.back());
    }
    std::printf("save round trips checked: %ld%s\n", _checks, status == 0 ? ", all identical" : "");
    if (status == 0) {
        const auto& p = game().player();
        std::printf("final: level %d, %s\n", p.prestige(), p.purse().toString().c_str());
    }
    GameState::setClock({});
    _slot.reset();
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--stages" && hasValue) {
            options.stages = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--partner" && hasValue) {
            options.partner = argv[++i];
        } else if (arg == "--corpus" && hasValue) {
            options.corpus = argv[++i];
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else {
            std::cerr << "usage: questdriver [--stages N] [--seed S] [--partner KEY] [--data-dir DIR] [--corpus DIR] "
                         "[--quiet]\n";
            return 2;
        }
    }
    return Driver(options).run();
}
