#pragma once

#include "kestrin/maps/Level.h"
#include "kestrin/maps/Map.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kestrin::maps {

class Country;

// An expedition: its stages, run one after another.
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
    // Starts a run at the first stage.
    void reset() { _levelIndex = 0; }
    // The stage of the run under way, or none.
    Level* getCurrentLevel() const;

    // The difficulty of the run under way, 1 to 3.
    std::int32_t currentDifficulty() const { return _currentDifficulty; }
    void setCurrentDifficulty(std::int32_t difficulty) { _currentDifficulty = difficulty; }

private:
    std::string _name;
    Country* _country;
    std::int32_t _requirement;
    std::vector<std::unique_ptr<Level>> _levels;
    std::int32_t _levelIndex = INDEX_NOT_SET;
    std::int32_t _currentDifficulty = Map::DIFF_NORMAL;
};

} // namespace kestrin::maps
