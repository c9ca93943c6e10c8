#pragma once

#include "kestrin/Reward.h"
#include "platform/storage/ByteArray.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kestrin::maps {

class Country;

// Stand-in until the world lands: the map grid's row and column flags with their block.
class GridRewards {
public:
    explicit GridRewards(std::size_t columns = 4) : _columns(columns, false) {}

    Reward awardVertical(std::int32_t index);
    Reward awardHorizontal(std::int32_t difficulty);
    Reward getRewardVertical(std::int32_t index) const;
    Reward getRewardHorizontal(std::int32_t difficulty) const;
    bool row(std::int32_t difficulty) const { return _rows.at(static_cast<std::size_t>(difficulty - 1)); }
    bool column(std::int32_t index) const { return _columns.at(static_cast<std::size_t>(index)); }
    void backComCreate(const Country& country);

    platform::storage::ByteArray writeBytes() const;
    void readBytes(platform::storage::ByteArray& bytes);

private:
    std::array<bool, 3> _rows{};
    std::vector<bool> _columns;
};

} // namespace kestrin::maps
