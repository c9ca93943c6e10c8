/*
 * Collects the results of played stages, expedition runs and quests, and turns them into the
 * printed tables and the checks of the difficulty curve. Each worker process fills a table of its
 * own and sends it as tab-separated lines with write; the parent feeds these to readLine, which
 * adds them up, so the order in which workers report does not change the sums. describeStage
 * supplies the names and the grouping into expeditions that print and printChecks walk through, so
 * tallies of an undescribed stage are not shown. Rates are computed from the counts when printing
 * and are not stored.
 */
#include "balance/BalanceTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace balance {

namespace {

// The curve the boards are tuned to, for the greedy player.
constexpr double MIN_STAGE_PERCENT = 20;
constexpr double MIN_NORMAL_COMPLETION = 1.0 / 3.0;
// Percentage points, not a ratio: after 60 % the next expedition may reach 70 %.
constexpr double MAX_RISE_POINTS = 10;
constexpr double FIRST_COUNTRY_PERCENT = 90;
// A stage of the quest tried fewer times than this says too little to be checked on its own.
constexpr long MIN_TRIES_CHECKED = 10;
// The two-sided 95 % quantile of the normal distribution, used by Rate::of.
constexpr double Z95 = 1.959963984540054;

// Difficulties count from 1, so entry 0 is only a filler that keeps the index equal to the
// difficulty.
const char* const DIFFICULTY_NAMES[] = {"", "Normal", "Hard", "Expert"};
// Indexed by the numeric value of Mode, so the order here has to follow the enum.
const char* const MODE_NAMES[] = {"alone", "quest"};

// The values pass through C varargs, so strings must be given as c_str(). Text beyond 511
// characters is cut off.
std::string format(const char* pattern, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// No tries gives 0, which looks like losing every time; callers that must tell the two apart test
// the tries or use stage().
double percent(const StageTally& t) { return t.tries ? 100.0 * static_cast<double>(t.wins) / t.tries : 0; }

std::string name(const BalanceTable::ExpeditionInfo& e) { return e.country + " / " + e.expedition; }

// Empty fields in the middle are kept, but an empty field at the end of the line is dropped, which
// lowers the field count that readLine tests.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) {
        fields.push_back(field);
    }
    return fields;
}

} // namespace

void StageTally::add(const StageTally& other) {
    tries += other.tries;
    wins += other.wins;
    moves += other.moves;
    stockLeftOnWins += other.stockLeftOnWins;
    itemsUsed += other.itemsUsed;
}

void RunTally::add(const RunTally& other) {
    runs += other.runs;
    completed += other.completed;
}

// The Wilson score interval, which stays usable for few trials and for rates near 0 or 100 %. 8
// wins in 10 give 80 % with bounds of about 49 and 94, and 0 in 10 still gives an upper bound of
// about 28. Without trials the default Rate is returned, which avoids a division by zero.
Rate Rate::of(long successes, long trials) {
    if (trials <= 0) {
        return {};
    }
    const double n = static_cast<double>(trials);
    const double p = static_cast<double>(successes) / n;
    const double z2 = Z95 * Z95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = Z95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {100 * p, 100 * std::max(0.0, centre - half), 100 * std::min(1.0, centre + half)};
}

// May be called again for the same index: the later description replaces the earlier one. A
// negative index is ignored, while the expedition index must be zero or more.
void BalanceTable::describeStage(int index, StageInfo info) {
    if (index < 0) {
        return;
    }
    if (static_cast<std::size_t>(index) >= _stages.size()) {
        _stages.resize(static_cast<std::size_t>(index) + 1);
    }
    const std::size_t e = static_cast<std::size_t>(info.expeditionIndex);
    if (e >= _expeditions.size()) {
        _expeditions.resize(e + 1);
    }
    ExpeditionInfo& expedition = _expeditions[e];
    expedition.country = info.country;
    expedition.expedition = info.expedition;
    expedition.requirement = info.requirement;
    // Every worker describes the same world, so the parent sees each stage once per worker. A
    // second entry in this list would make pooled count the stage twice. Sorting keeps the quest's
    // order whatever order the lines arrive in.
    if (std::find(expedition.stages.begin(), expedition.stages.end(), index) == expedition.stages.end()) {
        expedition.stages.push_back(index);
        std::sort(expedition.stages.begin(), expedition.stages.end());
    }
    // The move comes last because the fields of info are copied into the expedition above.
    _stages[static_cast<std::size_t>(index)] = std::move(info);
}

void BalanceTable::addStage(Mode mode, std::int32_t difficulty, int index, const StageTally& tally) {
    // Both map lookups create a missing entry, so the first tally of a stage needs no special
    // case.
    _stageTallies[{static_cast<int>(mode), difficulty}][index].add(tally);
}

void BalanceTable::addRun(std::int32_t difficulty, int expeditionIndex, const RunTally& tally) {
    _runTallies[difficulty][expeditionIndex].add(tally);
}

// Finishing at one difficulty counts for the easier ones too: a quest finished at 2 raises entries
// 1 and 2, one finished at 0 raises none. The min keeps a larger value inside the array.
void BalanceTable::addQuest(long stagesPlayed, std::int32_t difficultyFinished) {
    ++_quests;
    _questStages += stagesPlayed;
    for (std::int32_t d = 1; d <= std::min(difficultyFinished, DIFFICULTIES); ++d) {
        ++_questsFinished[static_cast<std::size_t>(d)];
    }
}

// One line per record, marked by its first letter. readLine recognises a record by that letter and
// its number of fields, so the two methods have to change together. Names must hold no tab or line
// break.
void BalanceTable::write(std::ostream& out) const {
    for (std::size_t i = 0; i < _stages.size(); ++i) {
        const StageInfo& s = _stages[i];
        // The stage name stands last, so an empty one would leave six fields and readLine would
        // refuse the line.
        out << "N\t" << i << '\t' << s.expeditionIndex << '\t' << s.requirement << '\t' << s.country << '\t'
            << s.expedition << '\t' << s.stage << '\n';
    }
    for (const auto& [key, stages] : _stageTallies) {
        for (const auto& [index, t] : stages) {
            out << "S\t" << key.first << '\t' << key.second << '\t' << index << '\t' << t.tries << '\t' << t.wins
                << '\t' << t.moves << '\t' << t.stockLeftOnWins << '\t' << t.itemsUsed << '\n';
        }
    }
    for (const auto& [difficulty, runs] : _runTallies) {
        for (const auto& [index, r] : runs) {
            out << "R\t" << difficulty << '\t' << index << '\t' << r.runs << '\t' << r.completed << '\n';
        }
    }
    if (_standIns > 0) {
        out << "F\t" << _standIns << '\n';
    }
    if (_quests > 0) {
        out << "Q\t" << _quests << '\t' << _questStages;
        for (std::size_t d = 1; d <= DIFFICULTIES; ++d) {
            out << '\t' << _questsFinished[d];
        }
        out << '\n';
    }
}

// Returns false for an unknown letter, a wrong field count or a number that cannot be parsed; the
// balance tool then reports the line and fails the whole run.
bool BalanceTable::readLine(const std::string& line) {
    const std::vector<std::string> f = split(line);
    try {
        if (f.size() == 7 && f[0] == "N") {
            // The braces follow the member order of StageInfo, names first, so the requirement
            // (field 3) comes before the expedition index (field 2), unlike in the line.
            describeStage(std::stoi(f[1]), {f[4], f[5], f[6], std::stoi(f[3]), std::stoi(f[2])});
            return true;
        }
        if (f.size() == 9 && f[0] == "S") {
            // All counts are parsed before addStage is called, so a bad number in the line leaves
            // the table unchanged.
            const StageTally t{std::stol(f[4]), std::stol(f[5]), std::stol(f[6]), std::stol(f[7]), std::stol(f[8])};
            addStage(static_cast<Mode>(std::stoi(f[1])), std::stoi(f[2]), std::stoi(f[3]), t);
            return true;
        }
        if (f.size() == 5 && f[0] == "R") {
            addRun(std::stoi(f[1]), std::stoi(f[2]), {std::stol(f[3]), std::stol(f[4])});
            return true;
        }
        if (f.size() == 2 && f[0] == "F") {
            _standIns += std::stol(f[1]);
            return true;
        }
        if (f.size() == 3 + DIFFICULTIES && f[0] == "Q") {
            _quests += std::stol(f[1]);
            _questStages += std::stol(f[2]);
            for (std::size_t d = 1; d <= DIFFICULTIES; ++d) {
                _questsFinished[d] += std::stol(f[2 + d]);
            }
            return true;
        }
    } catch (const std::exception&) {
        return false;
    }
    return false;
}

// Null means not played, which keeps an untried stage apart from one that was tried and never won.
const StageTally* BalanceTable::stage(Mode mode, std::int32_t difficulty, int index) const {
    const auto byKey = _stageTallies.find({static_cast<int>(mode), difficulty});
    if (byKey == _stageTallies.end()) {
        return nullptr;
    }
    const auto found = byKey->second.find(index);
    return found == byKey->second.end() || found->second.tries == 0 ? nullptr : &found->second;
}

// Adds the counts instead of averaging the rates, so stages weigh by their tries: 9 wins in 10 and
// 10 in 30 pool to 19 in 40, or 47.5 %, not the mean of 90 and 33.
StageTally BalanceTable::pooled(Mode mode, std::int32_t difficulty, const ExpeditionInfo& expedition) const {
    StageTally sum;
    for (const int index : expedition.stages) {
        if (const StageTally* t = stage(mode, difficulty, index)) {
            sum.add(*t);
        }
    }
    return sum;
}

bool BalanceTable::played(Mode mode, std::int32_t difficulty, int expeditionIndex) const {
    return pooled(mode, difficulty, _expeditions[static_cast<std::size_t>(expeditionIndex)]).tries > 0;
}

// True if a single difficulty has a try, which is enough for the expedition to get a row in the
// tables.
bool BalanceTable::played(Mode mode, int expeditionIndex) const {
    for (int d = 1; d <= DIFFICULTIES; ++d) {
        if (played(mode, d, expeditionIndex)) {
            return true;
        }
    }
    return false;
}

// The share of an expedition's runs that reach its end, from 0 to 1. For the quest it is measured
// from the runs counted by addRun; for stages dealt alone, where no runs exist, it is estimated.
double BalanceTable::completion(Mode mode, std::int32_t difficulty, int expeditionIndex) const {
    if (mode == Mode::QUEST) {
        const auto byDifficulty = _runTallies.find(difficulty);
        if (byDifficulty == _runTallies.end()) {
            return 0;
        }
        const auto found = byDifficulty->second.find(expeditionIndex);
        if (found == byDifficulty->second.end() || found->second.runs == 0) {
            return 0;
        }
        return static_cast<double>(found->second.completed) / static_cast<double>(found->second.runs);
    }
    // The chance of winning every stage in a row at the first try, taking the stages as
    // independent: rates of 80, 50 and 100 % give 0.4. One stage without tries makes the whole
    // product 0.
    double product = 1;
    for (const int index : _expeditions[static_cast<std::size_t>(expeditionIndex)].stages) {
        const StageTally* t = stage(mode, difficulty, index);
        product *= t ? percent(*t) / 100 : 0;
    }
    return product;
}

void BalanceTable::print(std::ostream& out, Mode mode) const {
    if (mode == Mode::ALONE) {
        out << "Every stage dealt alone, by the player the quest had when it set out on the expedition";
        out << (_standIns ? format(" (%ld tries from the last point of a quest that never got there)", _standIns) : "");
        out << "\n";
    } else {
        out << "The quest played in order from a new game\n";
    }
    std::string header = format("%-52s", "stage");
    for (int d = 1; d <= DIFFICULTIES; ++d) {
        header += format(" | %-6s %-9s %5s %5s %5s", DIFFICULTY_NAMES[d], "95% CI", "moves", "stock", "items");
    }
    out << header << " | tries\n";
    for (std::size_t e = 0; e < _expeditions.size(); ++e) {
        const ExpeditionInfo& info = _expeditions[e];
        if (!played(mode, static_cast<int>(e))) {
            continue;
        }
        for (const int index : info.stages) {
            const StageInfo& s = _stages[static_cast<std::size_t>(index)];
            std::string row = format("%-52s", (name(info) + " / " + s.stage).c_str());
            std::string tries;
            for (int d = 1; d <= DIFFICULTIES; ++d) {
                const StageTally* t = stage(mode, d, index);
                if (t == nullptr) {
                    row += format(" | %-40s", "-");
                    tries += " -";
                    continue;
                }
                // Moves and items are averaged over all tries, but the stock over the wins only,
                // because it is recorded only on a win. With 4 tries, 2 wins and a stock sum of 10
                // the column shows 5.0.
                const Rate r = Rate::of(t->wins, t->tries);
                row += format(" | %5.0f%% [%3.0f-%3.0f] %5.1f %5.1f %5.2f", r.percent, r.low, r.high,
                              static_cast<double>(t->moves) / t->tries,
                              t->wins ? static_cast<double>(t->stockLeftOnWins) / t->wins : 0.0,
                              static_cast<double>(t->itemsUsed) / t->tries);
                tries += format(" %ld", t->tries);
            }
            out << row << " |" << tries << "\n";
        }
    }
    out << "\n" << format("%-40s", "expedition");
    for (int d = 1; d <= DIFFICULTIES; ++d) {
        out << format(" | %-6s %-9s %-10s", DIFFICULTY_NAMES[d], "95% CI",
                      mode == Mode::QUEST ? "completed" : "completes");
    }
    out << "\n";
    for (std::size_t e = 0; e < _expeditions.size(); ++e) {
        if (!played(mode, static_cast<int>(e))) {
            continue;
        }
        out << format("%-40s", name(_expeditions[e]).c_str());
        for (int d = 1; d <= DIFFICULTIES; ++d) {
            const StageTally t = pooled(mode, d, _expeditions[e]);
            if (t.tries == 0) {
                // The width of 27 spans the three columns and the two spaces between them: 6 + 1 +
                // 9 + 1 + 10.
                out << format(" | %-27s", "-");
                continue;
            }
            const Rate r = Rate::of(t.wins, t.tries);
            std::string runs;
            if (mode == Mode::QUEST) {
                const auto byDifficulty = _runTallies.find(d);
                // Stays at zero when no run is recorded. The lookup uses contains and at because
                // operator[] would insert an entry and is not available on a const map.
                RunTally run;
                if (byDifficulty != _runTallies.end() && byDifficulty->second.contains(static_cast<int>(e))) {
                    run = byDifficulty->second.at(static_cast<int>(e));
                }
                runs = format("%ld/%ld", run.completed, run.runs);
            } else {
                runs = format("%.0f%%", 100 * completion(mode, d, static_cast<int>(e)));
            }
            out << format(" | %5.0f%% [%3.0f-%3.0f] %-10s", r.percent, r.low, r.high, runs.c_str());
        }
        out << "\n";
    }
}

// The finished counts overlap: a quest finished at Expert is also among those at Normal and Hard.
// Returning early without quests keeps the average from dividing by zero.
void BalanceTable::printQuests(std::ostream& out) const {
    if (_quests == 0) {
        return;
    }
    out << format("quests: %ld played, %.0f stages each on average; the whole quest finished at Normal in %ld, "
                  "at Hard in %ld, at Expert in %ld\n",
                  _quests, static_cast<double>(_questStages) / _quests, _questsFinished[1], _questsFinished[2],
                  _questsFinished[3]);
}

// Runs each check over one mode and returns true only if all of them hold. The balance tool prints
// the outcome and does not use the result for its exit status.
bool BalanceTable::printChecks(std::ostream& out, Mode mode) const {
    const char* modeName = MODE_NAMES[static_cast<int>(mode)];
    bool allHold = true;
    // An empty list of faults means the check holds; otherwise the faults follow in brackets,
    // separated by semicolons. Every check has to be reported through here to count towards the
    // return value.
    auto report = [&](const std::string& check, const std::vector<std::string>& faults) {
        out << modeName << ": " << check << ": " << (faults.empty() ? "holds" : "FAILS");
        for (std::size_t i = 0; i < faults.size(); ++i) {
            out << (i == 0 ? " (" : "; ") << faults[i];
        }
        out << (faults.empty() ? "\n" : ")\n");
        allHold = allHold && faults.empty();
    };

    std::vector<std::string> faults;
    // Only a rate below 100 replaces this, so the name stays "-" when every checked stage was
    // always won or none was checked.
    double lowest = 100;
    std::string lowestName = "-";
    long unchecked = 0;
    for (std::size_t e = 0; e < _expeditions.size(); ++e) {
        for (const int index : _expeditions[e].stages) {
            for (int d = 1; d <= DIFFICULTIES; ++d) {
                const StageTally* t = stage(mode, d, index);
                if (t == nullptr) {
                    continue;
                }
                // How often the quest meets a stage depends on its course, so thin tallies are
                // counted as left out. Stages dealt alone are checked whatever their number of
                // tries.
                if (mode == Mode::QUEST && t->tries < MIN_TRIES_CHECKED) {
                    ++unchecked;
                    continue;
                }
                const std::string label = name(_expeditions[e]) + " / " + _stages[static_cast<std::size_t>(index)].stage +
                                          " (" + DIFFICULTY_NAMES[d] + ")";
                if (percent(*t) < lowest) {
                    lowest = percent(*t);
                    lowestName = label;
                }
                if (percent(*t) < MIN_STAGE_PERCENT) {
                    faults.push_back(format("%s %.0f%%", label.c_str(), percent(*t)));
                }
            }
        }
    }
    // The inner format returns a temporary string that lives until the end of this full
    // expression, so its c_str() is still valid when the outer call reads it.
    report(format("every stage wins at least %.0f%% (lowest: %s %.0f%%%s)", MIN_STAGE_PERCENT, lowestName.c_str(),
                  lowest,
                  unchecked ? format("; %ld stage tallies under %ld tries left out", unchecked, MIN_TRIES_CHECKED).c_str()
                            : ""),
           faults);

    // The list is shared by several checks and must be emptied before each, or old faults would be
    // reported again.
    faults.clear();
    for (std::size_t e = 0; e < _expeditions.size(); ++e) {
        // Stages dealt alone may be left out of a run; the quest leaves out only what it never reached.
        if (mode == Mode::ALONE && !played(mode, static_cast<int>(e))) {
            continue;
        }
        if (!played(mode, 1, static_cast<int>(e))) {
            faults.push_back(name(_expeditions[e]) + " never played");
            continue;
        }
        // For stages dealt alone this is a demanding limit: three stages at 70 % give 34 % and
        // pass, three at 69 % give just under 33 % and fail.
        const double c = completion(mode, 1, static_cast<int>(e));
        if (c < MIN_NORMAL_COMPLETION) {
            faults.push_back(format("%s %.0f%%", name(_expeditions[e]).c_str(), 100 * c));
        }
    }
    report("every expedition at Normal completes in at least a third of its runs", faults);

    faults.clear();
    for (int d = 1; d <= DIFFICULTIES; ++d) {
        bool first = true;
        StageTally before;
        std::string beforeName;
        for (std::size_t e = 0; e < _expeditions.size(); ++e) {
            const StageTally t = pooled(mode, d, _expeditions[e]);
            if (t.tries == 0) {
                continue;
            }
            // Only a rise is a fault; the rate may fall by any amount. Going from 60 to 71 %
            // fails, from 60 to 70 % holds.
            if (!first && percent(t) > percent(before) + MAX_RISE_POINTS) {
                faults.push_back(format("%s %.0f%% after %s %.0f%% (%s)", name(_expeditions[e]).c_str(), percent(t),
                                        beforeName.c_str(), percent(before), DIFFICULTY_NAMES[d]));
            }
            // Reached only by expeditions with tries, so one that was not played is passed over
            // and the next is compared with the last one played.
            before = t;
            first = false;
            beforeName = name(_expeditions[e]);
        }
    }
    report(format("no expedition's stage win rate rises more than %.0f points above the one before it",
                  MAX_RISE_POINTS),
           faults);

    faults.clear();
    // Countries in the quest's order, each with its expeditions pooled per difficulty.
    std::vector<std::pair<std::string, std::array<StageTally, DIFFICULTIES + 1>>> countries;
    for (std::size_t e = 0; e < _expeditions.size(); ++e) {
        const ExpeditionInfo& info = _expeditions[e];
        // A country without any play is dropped when dealing alone, but stays in the list for the
        // quest, where the last check reports it as not played.
        if (mode == Mode::ALONE && !played(mode, static_cast<int>(e))) {
            continue;
        }
        auto country = std::find_if(countries.begin(), countries.end(),
                                    [&](const auto& c) { return c.first == info.country; });
        if (country == countries.end()) {
            countries.push_back({info.country, {}});
            // push_back may move the elements and so invalidates the iterator, which is therefore
            // taken again.
            country = countries.end() - 1;
        }
        for (int d = 1; d <= DIFFICULTIES; ++d) {
            country->second[static_cast<std::size_t>(d)].add(pooled(mode, d, info));
        }
    }
    // The list is empty when nothing was dealt alone, for example when no country matched the
    // names asked for, and front() needs an element. With a choice of countries, the first one in
    // this mode is the first of those chosen.
    if (!countries.empty()) {
        const StageTally& first = countries.front().second[1];
        // A list of its own, because faults is still being kept empty for the check that follows.
        std::vector<std::string> firstFaults;
        if (first.tries == 0 || percent(first) < FIRST_COUNTRY_PERCENT) {
            firstFaults.push_back(format("%.0f%%", percent(first)));
        }
        report(format("the first country, %s, wins at least %.0f%% at Normal (%.1f%%)", countries.front().first.c_str(),
                      FIRST_COUNTRY_PERCENT, percent(first)),
               firstFaults);
    }
    for (const auto& [country, byDifficulty] : countries) {
        // Starts at 2 because each difficulty is compared with the one below it: Hard with Normal,
        // then Expert with Hard.
        for (int d = 2; d <= DIFFICULTIES; ++d) {
            const StageTally& lower = byDifficulty[static_cast<std::size_t>(d - 1)];
            const StageTally& higher = byDifficulty[static_cast<std::size_t>(d)];
            if (lower.tries == 0 || higher.tries == 0) {
                faults.push_back(format("%s at %s not played", country.c_str(), DIFFICULTY_NAMES[d]));
            } else if (percent(higher) >= percent(lower)) {
                faults.push_back(format("%s %s %.0f%% against %s %.0f%%", country.c_str(), DIFFICULTY_NAMES[d],
                                        percent(higher), DIFFICULTY_NAMES[d - 1], percent(lower)));
            }
        }
    }
    report("each difficulty is harder than the one below it in every country", faults);
    return allHold;
}

} // namespace balance
