// The headless quest driver: plays the quest from a fresh game for a number of stages with a
// simple strategy (buy and pack affordable items, greedy play, take every reward), prints the
// win rate of each expedition and the time of a move including its save, and checks the save
// round trip after every action: the stored game, loaded into a rebuilt core and saved again,
// must give the same bytes and the same game.
//
//   questdriver [--stages N] [--seed S] [--partner KEY] [--data-dir DIR] [--corpus DIR] [--quiet]
//
// With --data-dir the store is kept in DIR, and a game found there is resumed where it stands
// (a stage in play is played on), so that a driver killed at any moment can be started again on
// what it left; the first load must then succeed. Without it the store lives in a temporary
// directory that goes when the run ends.
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Move.h"
#include "kestrin/MoveResult.h"
#include "kestrin/Pack.h"
#include "kestrin/cards/Card.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/Item.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Level.h"
#include "kestrin/maps/Map.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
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
    explicit Driver(Options options) : _options(std::move(options)), _rng(_options.seed) {}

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

    bool buyCountry();
    void chooseExpedition();
    void shopAndPack();
    void beginStage();
    bool playStage();
    bool playOneMove();
    void bookWin();

    Options _options;
    std::mt19937 _rng;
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

bool Driver::buyCountry() {
    for (const auto& country : game().world().countries()) {
        if (country->isUnlocked() && !country->purchased() &&
            game().player().canAfford(country->cost()) == kestrin::players::Player::AFFORD_OK) {
            if (!country->buyOnce()) {
                throw Failure("an affordable unlocked country was refused: " + country->name());
            }
            // The check rebuilds the world: nothing of the old one may be held past it.
            verify("buying a country");
            return true;
        }
    }
    return false;
}

void Driver::chooseExpedition() {
    while (buyCountry()) {
    }
    GameState& g = game();
    kestrin::maps::Expedition* pick = nullptr;
    std::int32_t difficulty = 0;
    for (const auto& country : g.world().countries()) {
        if (!country->isUnlocked() || !country->purchased()) {
            continue;
        }
        for (const auto& expedition : country->expeditions()) {
            const std::int32_t open = expedition->unlockedDifficulty();
            // The lowest difficulty not yet completed anywhere comes first; replays come last.
            const std::int32_t next = std::min(open, expedition->completedDifficulty() + 1);
            if (open > expedition->completedDifficulty() && (pick == nullptr || next < difficulty)) {
                pick = expedition.get();
                difficulty = next;
            }
            if (pick == nullptr && open > 0 && expedition.get() == g.currentExpedition()) {
                pick = expedition.get();
                difficulty = open;
            }
        }
    }
    if (pick == nullptr) {
        throw Failure("no expedition can be played");
    }
    if (!g.selectCountry(pick->country()) || !g.selectExpedition(pick, difficulty)) {
        throw Failure("the chosen expedition was refused: " + pick->name());
    }
}

void Driver::shopAndPack() {
    GameState& g = game();
    kestrin::players::Player& p = g.player();
    kestrin::players::Depot& depot = p.depot();
    // One more crate slot whenever it leaves the diamonds for the next country.
    const kestrin::players::Purse crate = g.shop().getPurchaseCrateCost();
    if (depot.numCrates() < depot.maxCrates() && p.purse().diamonds() >= crate.diamonds() + 10 &&
        g.shop().purchaseCrate()) {
        verify("buying a crate slot");
    }
    while (game().player().depot().getFirstEmptySlot() >= 0) {
        kestrin::players::Player& player = game().player();
        const auto& d = player.depot();
        const std::int32_t room = d.maxWeight() - d.totalWeight();
        std::string choice;
        for (const auto& item : game().shop().getAvailableItems()) {
            // The list also shows owned items above the level (chest prizes); those are not for sale.
            if (item->cost().diamonds() == 0 && item->weight() <= room && item->requirement() <= player.prestige() &&
                player.canAfford(item->cost()) == kestrin::players::Player::AFFORD_OK) {
                choice = item->name();
                break;
            }
        }
        if (choice.empty()) {
            break;
        }
        if (!game().shop().purchaseItem(choice)) {
            throw Failure("the shop refused an affordable item: " + choice);
        }
        verify("buying an item");
        if (!game().player().packItem(choice, game().player().depot().getFirstEmptySlot())) {
            throw Failure("packing into an empty slot was refused: " + choice);
        }
        verify("packing");
    }
}

void Driver::beginStage() {
    GameState& g = game();
    while (g.player().depot().isOverweight()) {
        const auto items = g.player().depot().getAllItems();
        if (items.empty() || !g.player().unpackItem(items.back()->uniqueID())) {
            throw Failure("an overweight depot could not be unpacked");
        }
        verify("unpacking");
    }
    if (!g.clientBeginLevel()) {
        throw Failure("the stage did not begin");
    }
    verify("beginning a stage");
}

bool Driver::playOneMove() {
    GameState& g = game();
    kestrin::Layout& layout = g.layout();
    Move move;
    std::vector<kestrin::cards::CardPtr> legals = layout.tableau().collectLegals();
    if (!legals.empty()) {
        // Rewards first, then the front-most card, so that a run is repeatable.
        std::sort(legals.begin(), legals.end(), [](const auto& a, const auto& b) {
            if (a->isContainer() != b->isContainer()) {
                return a->isContainer();
            }
            return a->getLocation() < b->getLocation();
        });
        move = Move(Move::NORMAL, legals.front());
    } else {
        kestrin::effects::EffectPtr usable;
        for (const auto& effect : g.player().effectList()) {
            if (effect->isAvailable() && effect->needsTarget() == kestrin::effects::Effect::TARGET_NONE) {
                usable = effect;
                break;
            }
        }
        if (usable) {
            move = Move(Move::EFFECT_USE, nullptr, usable);
        } else if (layout.pack().length() > 0) {
            move = Move(Move::STOCK);
        } else {
            return false;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const auto result = layout.makeMove(move);
    const auto end = std::chrono::steady_clock::now();
    _moveMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (!result->legal() && move.type() != Move::EFFECT_USE) {
        throw Failure("the engine refused a greedy move: " + move.toString());
    }
    if (move.type() == Move::EFFECT_USE && !result->legal()) {
        // An effect with nothing to act on stays available; draw instead next time.
        if (layout.pack().length() == 0) {
            return false;
        }
        const auto drawStart = std::chrono::steady_clock::now();
        layout.makeMove(Move(Move::STOCK));
        _moveMicros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - drawStart).count());
    }
    return true;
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
        if (!playOneMove()) {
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
                chooseExpedition();
            }
            // A resumed stage is played on as it stands; nothing can be bought during it.
            if (g.inPlay() == GameState::NOT_INPLAY) {
                shopAndPack();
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
            beginStage();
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
