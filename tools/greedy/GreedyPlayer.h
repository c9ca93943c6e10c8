#pragma once

#include "kestrin/Move.h"
#include "kestrin/MoveResult.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrin::maps {
class Country;
class Expedition;
}

namespace greedy {

// The simple player of the quest that the headless tools share: it buys every country it can
// afford, plays the lowest difficulty not yet completed anywhere, buys and packs the first
// affordable items the shop lists, and plays greedily (rewards first, then the front-most
// legal card, then an item effect that needs no target, then the stock). It never undoes or
// salvages. It always works on GameState::instance(), so a program may rebuild the game core
// between any two of its calls.
class GreedyPlayer {
public:
    // Called after every action that changed the game, with a short name of the action; the
    // quest driver checks the save round trip there.
    using Checkpoint = std::function<void(const char* action)>;
    // Carries out one move on the stage in play; the quest driver times it.
    using MoveRunner = std::function<std::shared_ptr<kestrin::MoveResult>(const kestrin::Move& move)>;

    // What one call of playOneMove did.
    enum class Step { CARD, DRAW, ITEM, STUCK };

    explicit GreedyPlayer(Checkpoint checkpoint = {}, MoveRunner runner = {});

    // Buys the first affordable unlocked country; false when there is none.
    bool buyCountry();
    // Buys what countries it can, then selects the next expedition: the one with the lowest
    // difficulty still to be completed, the first of equals in world order. With every open
    // difficulty completed it replays the current expedition at its highest, and answers false.
    bool chooseExpedition();
    // One more crate slot when it leaves diamonds for the next country, then the first
    // affordable items of the shop's list, each packed as it is bought, while slots are free.
    void shopAndPack();
    // Unpacks the last items of an overweight depot and deals the current stage.
    void beginStage();
    // What buyCountry and chooseExpedition would choose, for a driver that chooses on the map:
    // the country bought first (none when none is affordable), and the expedition with its
    // difficulty once no country is left to buy (none when nothing can be played; `progress`
    // false on a replay).
    struct Choice {
        kestrin::maps::Expedition* expedition = nullptr;
        std::int32_t difficulty = 0;
        bool progress = false;
    };
    static kestrin::maps::Country* nextCountry();
    static Choice nextExpedition();
    // What shopAndPack and beginStage would do next, for a driver that does it by taps:
    // whether a crate slot is bought, the item bought and packed next (empty when none), the
    // packed item taken out next (empty while the depot is within its limit).
    static bool wantsCrateSlot();
    static std::string nextPurchase();
    static std::string nextUnpack();
    // Plays one move of the stage in play. STUCK when nothing is left to try: the stage is lost.
    Step playOneMove();
    // The move that playOneMove would try next, none when the stage is stuck; a driver that
    // plays through the screens makes it by taps. An effect comes before the stock, and a
    // refused effect use is followed by a draw.
    static std::optional<kestrin::Move> nextMove();

private:
    void checkpoint(const char* action) const;
    std::shared_ptr<kestrin::MoveResult> run(const kestrin::Move& move) const;

    Checkpoint _checkpoint;
    MoveRunner _runner;
};

} // namespace greedy
