#pragma once

#include "kestrin/maps/Level.h"
#include "kestrin/maps/Map.h"
#include "platform/storage/ByteArray.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kestrin::maps {

class Country;

// An expedition: its stages, run one after another at a chosen difficulty, with the best
// streak totals and the furthest stage won at each difficulty. Every expedition counts as
// bought; only countries are paid for.
class Expedition : public Map {
public:
    Expedition(std::string name, Country* country, std::int32_t requirement,
               players::Purse cost = players::Purse(), std::int32_t goldReward = 0);

    // Takes over every field of the other expedition but the country it belongs to, and makes
    // its stages copies of the other's, reusing the stages it has. Every change of the
    // expedition's own fields calls `changed()`, so that one still a copy of the other keeps
    // its fields.
    void copyFrom(const Expedition& other);

    Country* country() const { return _country; }

    const std::vector<std::unique_ptr<Level>>& levels() const { return _levels; }
    Level* addLevel(std::unique_ptr<Level> level);

    const std::string& background() const { return _background; }
    void setBackground(std::string background) {
        _background = std::move(background);
        changed();
    }

    std::int32_t levelIndex() const { return _levelIndex; }
    void setLevelIndex(std::int32_t index) { change(_levelIndex, index); }
    // Starts a run at the first stage.
    void reset() { change(_levelIndex, 0); }
    // The stage of the run under way, or none.
    Level* getCurrentLevel() const;
    bool atFinalLevel() const;

    // The difficulty of the run under way, 1 to 3.
    std::int32_t currentDifficulty() const { return _currentDifficulty; }
    void setCurrentDifficulty(std::int32_t difficulty) { change(_currentDifficulty, difficulty); }

    // The highest difficulty that may be chosen, 0 while the expedition is locked.
    std::int32_t unlockedDifficulty() const;

    // Books the won current stage and moves the run on: the next stage, or none when the run
    // has ended (or none was under way, which changes nothing).
    Level* levelCompleted();
    // Ends the run without a win; completions, progress and high scores stay.
    void levelFailed();

    // Difficulties 1 to 3; any other raises.
    std::int32_t getHighScore(std::int32_t difficulty) const;
    void setHighScore(std::int32_t difficulty, std::int32_t value);
    std::int32_t furthestProgress(std::int32_t difficulty) const;
    void setFurthestProgress(std::int32_t difficulty, std::int32_t stageNumber);

    // The expedition's position in its country, -1 when it has none.
    std::int32_t getIndex() const;

    // Partner editions rename their expeditions after loading.
    void forceName(std::string name) { setName(std::move(name)); }

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    // Reads the block as written by a world block of the given version: the high scores are
    // there from version 3.
    void readBytes(platform::storage::ByteArray& bytes, std::int32_t worldVersion);
    // The same, at the version of the world block being read.
    void readBytes(platform::storage::ByteArray& bytes);

private:
    static std::size_t slot(std::int32_t difficulty);

    Country* _country;
    std::vector<std::unique_ptr<Level>> _levels;
    std::int32_t _levelIndex = INDEX_NOT_SET;
    std::int32_t _currentDifficulty = DIFF_NORMAL;
    std::string _background;
    std::array<std::int32_t, NUM_DIFFICULTIES> _highScores{};
    std::array<std::int32_t, NUM_DIFFICULTIES> _furthestProgress{};
};

} // namespace kestrin::maps
