#include "kestrin/maps/GridRewards.h"

#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Map.h"

#include <stdexcept>

namespace kestrin::maps {

namespace {
Reward oneDiamond() {
    Reward reward;
    reward.purse().setDiamonds(1);
    return reward;
}
} // namespace

Reward GridRewards::awardVertical(std::int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < _columns.size()) {
        _columns[static_cast<std::size_t>(index)] = true;
    }
    return oneDiamond();
}

Reward GridRewards::awardHorizontal(std::int32_t difficulty) {
    if (difficulty >= 1 && difficulty <= 3) {
        _rows[static_cast<std::size_t>(difficulty - 1)] = true;
    }
    return oneDiamond();
}

Reward GridRewards::getRewardVertical(std::int32_t) const { return oneDiamond(); }
Reward GridRewards::getRewardHorizontal(std::int32_t) const { return oneDiamond(); }

void GridRewards::backComCreate(const Country& country) {
    GameState& game = GameState::instance();
    std::int32_t rows = 0;
    for (std::int32_t r = 1; r <= 3; ++r) {
        _rows[static_cast<std::size_t>(r - 1)] = country.completedDifficulty() >= r;
        rows += _rows[static_cast<std::size_t>(r - 1)] ? 1 : 0;
    }
    _columns.assign(country.expeditions().size(), false);
    std::int32_t columns = 0;
    for (std::size_t i = 0; i < country.expeditions().size(); ++i) {
        _columns[i] = country.expeditions()[i]->completedDifficulty() == Map::DIFF_EXPERT;
        columns += _columns[i] ? 1 : 0;
    }
    game.setGridDiamondsHorizontal(game.gridDiamondsHorizontal() + rows);
    game.setGridDiamondsVertical(game.gridDiamondsVertical() + columns);
}

platform::storage::ByteArray GridRewards::writeBytes() const {
    platform::storage::ByteArray bytes;
    for (const bool row : _rows) {
        bytes.writeBoolean(row);
    }
    bytes.writeInt(static_cast<std::int32_t>(_columns.size()));
    for (const bool column : _columns) {
        bytes.writeBoolean(column);
    }
    return bytes;
}

void GridRewards::readBytes(platform::storage::ByteArray& bytes) {
    for (bool& row : _rows) {
        row = bytes.readBoolean();
    }
    const std::int32_t n = bytes.readInt();
    if (n < 0) {
        throw std::runtime_error("grid rewards block: negative column count");
    }
    std::vector<bool> columns;
    for (std::int32_t i = 0; i < n; ++i) {
        columns.push_back(bytes.readBoolean());
    }
    _columns = std::move(columns);
}

} // namespace kestrin::maps
