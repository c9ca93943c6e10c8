#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace balance {

// How a stage was played: dealt on its own with a player of its level, or reached in a quest
// played from a new game.
enum class Mode { ALONE = 0, QUEST = 1 };

// The tries of one stage at one difficulty.
struct StageTally {
    long tries = 0;
    long wins = 0;
    long moves = 0;
    // Summed over the won tries only: a lost try ends with an empty stock.
    long stockLeftOnWins = 0;
    long itemsUsed = 0;

    void add(const StageTally& other);
};

// The runs of one expedition at one difficulty, counted in the quest's order.
struct RunTally {
    long runs = 0;
    long completed = 0;

    void add(const RunTally& other);
};

// A proportion with its 95 % Wilson score interval, in percent.
struct Rate {
    double percent = 0;
    double low = 0;
    double high = 0;

    static Rate of(long successes, long trials);
};

// The tallies of a balance run, keyed by stage and expedition in the quest's order. Workers
// fill one each and write it as lines of text; the parent reads them all into one and prints.
class BalanceTable {
public:
    static constexpr int DIFFICULTIES = 3;

    struct StageInfo {
        std::string country;
        std::string expedition;
        std::string stage;
        std::int32_t requirement = 0;
        int expeditionIndex = 0;
    };
    struct ExpeditionInfo {
        std::string country;
        std::string expedition;
        std::int32_t requirement = 0;
        std::vector<int> stages;
    };

    // Names the stages and expeditions, in the quest's order; every worker names them alike.
    void describeStage(int index, StageInfo info);
    void addStage(Mode mode, std::int32_t difficulty, int index, const StageTally& tally);
    void addRun(std::int32_t difficulty, int expeditionIndex, const RunTally& tally);
    void addQuest(long stagesPlayed, std::int32_t difficultyFinished);
    // A stage dealt alone from the last point the quest reached, since it never reached its own.
    void addStandIn() { ++_standIns; }

    // One line per stage, expedition and quest; readLine takes them back.
    void write(std::ostream& out) const;
    // False for a line that is not one of write's.
    bool readLine(const std::string& line);

    // The tables: per stage, per expedition, and the checks of the curve for the mode.
    void print(std::ostream& out, Mode mode) const;
    void printQuests(std::ostream& out) const;
    // Prints each check of the curve with what breaks it; true when every one holds.
    bool printChecks(std::ostream& out, Mode mode) const;

    const std::vector<ExpeditionInfo>& expeditions() const { return _expeditions; }

private:
    using Key = std::pair<int, int>; // mode and difficulty
    const StageTally* stage(Mode mode, std::int32_t difficulty, int index) const;
    // The expedition's stages pooled; in the quest, stages the quest never reached count nothing.
    StageTally pooled(Mode mode, std::int32_t difficulty, const ExpeditionInfo& expedition) const;
    // The share of runs that complete the expedition: counted in the quest, and for stages
    // dealt alone the product of the stages' win rates.
    double completion(Mode mode, std::int32_t difficulty, int expeditionIndex) const;
    bool played(Mode mode, std::int32_t difficulty, int expeditionIndex) const;
    // At any difficulty: an expedition left out of the run is left out of its tables and checks.
    bool played(Mode mode, int expeditionIndex) const;

    std::vector<StageInfo> _stages;
    std::vector<ExpeditionInfo> _expeditions;
    std::map<Key, std::map<int, StageTally>> _stageTallies;
    std::map<std::int32_t, std::map<int, RunTally>> _runTallies;
    long _standIns = 0;
    long _quests = 0;
    long _questStages = 0;
    std::array<long, DIFFICULTIES + 1> _questsFinished{};
};

} // namespace balance
