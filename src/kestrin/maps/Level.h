#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrin::maps {

class Expedition;

// One stage of an expedition.
class Level {
public:
    Level(std::string name, Expedition* expedition, std::vector<std::int32_t> tableauArray,
          std::int32_t extraJokers = 0);

    const std::string& name() const { return _name; }
    Expedition* expedition() const { return _expedition; }
    const std::vector<std::int32_t>& tableauArray() const { return _tableauArray; }
    std::int32_t extraJokers() const { return _extraJokers; }
    // The stage's index in its expedition, 0 for the first.
    std::int32_t getIndex() const;

    // Stand-in until the world lands.
    std::int32_t completedDifficulty() const { return _completedDifficulty; }
    void setCompletedDifficulty(std::int32_t d) { _completedDifficulty = d; }
    void setPurchased(bool) {}

private:
    std::string _name;
    Expedition* _expedition;
    std::vector<std::int32_t> _tableauArray;
    std::int32_t _extraJokers;
    std::int32_t _completedDifficulty = 0;
};

} // namespace kestrin::maps
