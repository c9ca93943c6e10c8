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

// An expedition: its stages, run one after another. Stand-in until the world lands: runs,
// bookings and the save block.
class Expedition {
public:
    static constexpr std::int32_t INDEX_NOT_SET = -1;

    Expedition(std::string name, Country* country, std::int32_t requirement);

    const std::string& name() const { return _name; }
    Country* country() const { return _country; }
    // The expedition's level number: streak multiplier and treasure level of its chests.
    std::int32_t requirement() const { return _requirement; }

    const std::vector<std::unique_ptr<Level>>& levels() const { return _levels; }
    Level* addLevel(std::unique_ptr<Level> level);

    std::int32_t levelIndex() const { return _levelIndex; }
    void setLevelIndex(std::int32_t index) { _levelIndex = index; }
    // Starts a run at the first stage.
    void reset() { _levelIndex = 0; }
    // The stage of the run under way, or none.
    Level* getCurrentLevel() const;
    bool atFinalLevel() const { return _levelIndex == static_cast<std::int32_t>(_levels.size()) - 1; }

    // The difficulty of the run under way, 1 to 3.
    std::int32_t currentDifficulty() const { return _currentDifficulty; }
    void setCurrentDifficulty(std::int32_t difficulty) { _currentDifficulty = difficulty; }
    std::int32_t completedDifficulty() const { return _completedDifficulty; }
    void setCompletedDifficulty(std::int32_t d) { _completedDifficulty = d; }
    void setPurchased(bool) {}
    std::int32_t newScore() const { return _newScore; }
    std::int32_t goldReward() const { return _goldReward; }
    void setGoldReward(std::int32_t gold) { _goldReward = gold; }
    std::int32_t getHighScore(std::int32_t d) const { return _highScores.at(static_cast<std::size_t>(d - 1)); }
    std::int32_t unlockedDifficulty() const;

    Level* levelCompleted();
    void levelFailed();

    platform::storage::ByteArray writeBytes() const;
    void readBytes(platform::storage::ByteArray& bytes, std::int32_t worldVersion);

private:
    std::string _name;
    Country* _country;
    std::int32_t _requirement;
    std::vector<std::unique_ptr<Level>> _levels;
    std::int32_t _levelIndex = INDEX_NOT_SET;
    std::int32_t _currentDifficulty = Map::DIFF_NORMAL;
    std::int32_t _completedDifficulty = 0;
    std::int32_t _newScore = 0;
    std::int32_t _goldReward = 0;
    std::array<std::int32_t, 3> _highScores{};
    std::array<std::int32_t, 3> _furthest{};
};

} // namespace kestrin::maps
