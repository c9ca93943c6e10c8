#pragma once

#include "kestrin/Reward.h"
#include "platform/storage/ByteArray.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kestrin::maps {

class Country;

// The diamonds of a country's map grid: one per row (all expeditions completed at a
// difficulty) and one per column (an expedition completed at Expert). A flag is set when its
// diamond has been awarded.
class GridRewards {
public:
    static constexpr std::int32_t NUM_ROWS = 3;
    static constexpr std::size_t DEFAULT_COLUMNS = 4;
    static constexpr std::int32_t DIAMONDS_PER_CELL = 1;

    GridRewards() : _columns(DEFAULT_COLUMNS, false) {}

    // Set the flag and give the cell's reward. A column past the end widens the grid; a
    // negative column or a difficulty outside 1 to 3 raises.
    Reward awardVertical(std::int32_t index);
    Reward awardHorizontal(std::int32_t difficulty);
    Reward getRewardVertical(std::int32_t index) const;
    Reward getRewardHorizontal(std::int32_t difficulty) const;

    bool row(std::int32_t difficulty) const;
    bool column(std::int32_t index) const;
    std::size_t columnCount() const { return _columns.size(); }

    // Rebuilds the flags of a save that had none, from the completed difficulties, and counts
    // the diamonds due into the root's grid counters.
    void backComCreate(const Country& country);

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    void readBytes(platform::storage::ByteArray& bytes);

private:
    static std::size_t rowSlot(std::int32_t difficulty);

    std::array<bool, NUM_ROWS> _rows{};
    std::vector<bool> _columns;
};

} // namespace kestrin::maps
