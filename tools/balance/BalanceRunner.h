#pragma once

#include "balance/BalanceTable.h"
#include "platform/storage/ByteArray.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrin::maps {
class Expedition;
}

namespace balance {

// Plays stages with the greedy player on the game core of this process and counts what came
// of them into a table. The game core is one per process: a runner owns it while it runs.
//
// For one seed it first plays the quest in its order from a new game, keeping the saved game
// of the moment the quest first set out on each expedition at each difficulty. Then it deals
// every stage alone at every difficulty from the saved game of its expedition: the stage is
// played by the player the quest had there, whether or not the quest won its way to that stage.
// A point the quest never reached is played from the last one it did reach.
class BalanceRunner {
public:
    // One stage at one difficulty, by its position in the quest's order.
    struct Job {
        int stage = 0;
        std::int32_t difficulty = 0;
    };

    BalanceRunner(std::string partner, BalanceTable& table);

    // Builds a new game and names its stages and expeditions in the table.
    void describeWorld();
    // Every stage of the world at every difficulty, in the quest's order; the countries whose
    // name starts with one of `countries` only, unless that is empty.
    std::vector<Job> allJobs(const std::vector<std::string>& countries) const;
    // The quest from a new game, until every expedition is completed at Expert or `stageBudget`
    // stages have been played, then `tries` deals of every job.
    void playSeed(std::uint32_t seed, long stageBudget, const std::vector<Job>& jobs, int tries);

private:
    struct Played {
        bool won = false;
        StageTally tally;
    };

    // A new game in an empty save slot, or the saved game given, its generator seeded.
    void newGame(std::int32_t seed, const platform::storage::ByteArray* saved = nullptr);
    // Plays the quest, choosing expeditions as the quest driver does, and keeps its saved games.
    void playQuest(std::uint32_t seed, long stageBudget);
    void playAlone(const Job& job, int tries, std::uint32_t seed);
    // Plays the current stage to its end, booking the win or the loss.
    Played playStage();
    int expeditionIndex(const kestrin::maps::Expedition& expedition) const;
    int expeditionOfStage(int stage) const;

    std::string _partner;
    BalanceTable& _table;
    // Expedition names in the quest's order, and the index of each one's first stage.
    std::vector<std::string> _expeditionNames;
    std::vector<int> _firstStage;
    std::vector<std::string> _countryOfStage;
    // The quest's saved games by expedition index and difficulty, and the last one kept.
    std::map<std::pair<int, std::int32_t>, platform::storage::ByteArray> _setOut;
    std::optional<platform::storage::ByteArray> _lastSetOut;
};

} // namespace balance
