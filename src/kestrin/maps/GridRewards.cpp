/*
 * Keeps the awarded flags of a country's grid, gives the reward of a cell and saves the flags. The
 * award methods set a flag and return the reward, but neither credit it nor look whether the flag
 * was set before, so a caller that must pay once asks row() or column() first. backComCreate()
 * instead derives the flags from the country and adds the diamonds to the game's counters itself.
 */
#include "kestrin/maps/GridRewards.h"

#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Map.h"

#include <stdexcept>
#include <string>

namespace kestrin::maps {

namespace {

Reward oneDiamond() {
    Reward reward;
    reward.setPurse(players::Purse(0, GridRewards::DIAMONDS_PER_CELL));
    return reward;
}

// Only negative columns are refused. The upper end is left to the callers: awardVertical() widens
// the grid and column() answers false.
void checkColumn(std::int32_t index) {
    if (index < 0) {
        throw std::out_of_range("no such grid column: " + std::to_string(index));
    }
}

} // namespace

std::size_t GridRewards::rowSlot(std::int32_t difficulty) {
    if (!Map::isDifficulty(difficulty)) {
        throw std::out_of_range("no such grid row: " + std::to_string(difficulty));
    }
    return static_cast<std::size_t>(difficulty - 1);
}

Reward GridRewards::awardVertical(std::int32_t index) {
    checkColumn(index);
    const auto at = static_cast<std::size_t>(index);
    // Awarding column 6 of a grid of 4 makes it 7 wide, with columns 4 and 5 not awarded.
    if (at >= _columns.size()) {
        _columns.resize(at + 1, false);
    }
    _columns[at] = true;
    return getRewardVertical(index);
}

Reward GridRewards::awardHorizontal(std::int32_t difficulty) {
    _rows[rowSlot(difficulty)] = true;
    return getRewardHorizontal(difficulty);
}

Reward GridRewards::getRewardVertical(std::int32_t index) const {
    checkColumn(index);
    return oneDiamond();
}

Reward GridRewards::getRewardHorizontal(std::int32_t difficulty) const {
    // Called only for its check, which raises for a difficulty outside the rows.
    rowSlot(difficulty);
    return oneDiamond();
}

bool GridRewards::row(std::int32_t difficulty) const { return _rows[rowSlot(difficulty)]; }

bool GridRewards::column(std::int32_t index) const {
    checkColumn(index);
    const auto at = static_cast<std::size_t>(index);
    return at < _columns.size() && _columns[at];
}

// A country completed at 2 gets rows 1 and 2, which adds two diamonds. The flags are replaced but
// the counters are added to, so a second call would count the same diamonds again.
void GridRewards::backComCreate(const Country& country) {
    std::int32_t rows = 0;
    for (std::int32_t d = Map::DIFF_NORMAL; d <= Map::DIFF_EXPERT; ++d) {
        _rows[rowSlot(d)] = country.completedDifficulty() >= d;
        rows += _rows[rowSlot(d)] ? 1 : 0;
    }
    const auto& expeditions = country.expeditions();
    _columns.assign(expeditions.size(), false);
    std::int32_t columns = 0;
    for (std::size_t i = 0; i < expeditions.size(); ++i) {
        _columns[i] = expeditions[i]->completedDifficulty() == Map::DIFF_EXPERT;
        columns += _columns[i] ? 1 : 0;
    }
    GameState& game = GameState::instance();
    game.setGridDiamondsHorizontal(game.gridDiamondsHorizontal() + rows * DIAMONDS_PER_CELL);
    game.setGridDiamondsVertical(game.gridDiamondsVertical() + columns * DIAMONDS_PER_CELL);
}

void GridRewards::writeBytes(platform::storage::ByteArray& bytes) const {
    for (const bool flag : _rows) {
        bytes.writeBoolean(flag);
    }
    // The rows are fixed in number, but the columns vary and need their count in front.
    bytes.writeInt(static_cast<std::int32_t>(_columns.size()));
    for (const bool flag : _columns) {
        bytes.writeBoolean(flag);
    }
}

void GridRewards::readBytes(platform::storage::ByteArray& bytes) {
    for (bool& flag : _rows) {
        flag = bytes.readBoolean();
    }
    const std::int32_t count = bytes.readInt();
    // A count the block cannot hold is damage, not a grid: refuse it before making room.
    if (count < 0 || static_cast<std::size_t>(count) > bytes.bytesAvailable()) {
        throw std::runtime_error("grid rewards: bad column count " + std::to_string(count));
    }
    // The flags are read into a vector of their own, so that `_columns` is replaced only once the
    // whole list has been read.
    std::vector<bool> columns(static_cast<std::size_t>(count), false);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i] = bytes.readBoolean();
    }
    _columns = std::move(columns);
}

} // namespace kestrin::maps
