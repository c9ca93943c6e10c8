/*
 * Copies a stage from its model, finds its place in the expedition and saves its best difficulty.
 * The layout and the extra jokers are not in the block and must come from the world it is read
 * into.
 */
#include "kestrin/maps/Level.h"

#include "kestrin/maps/Expedition.h"

namespace kestrin::maps {

Level::Level(std::string name, Expedition* expedition, std::vector<std::int32_t> tableauArray,
             std::int32_t extraJokers)
    : Map(std::move(name)), _expedition(expedition), _tableauArray(std::move(tableauArray)),
      _extraJokers(extraJokers) {}

void Level::copyFrom(const Level& other) {
    if (isCopyOf(other)) {
        return;
    }
    Map::operator=(other);
    _tableauArray = other._tableauArray;
    _extraJokers = other._extraJokers;
    markCopyOf(other);
}

// Gives 0 also for a stage with no expedition or one its expedition does not hold, where
// Expedition::getIndex() gives -1.
std::int32_t Level::getIndex() const {
    if (!_expedition) {
        return 0;
    }
    const auto& levels = _expedition->levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].get() == this) {
            return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}

void Level::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeInt(completedDifficulty());
}

void Level::readBytes(platform::storage::ByteArray& bytes) { setCompletedDifficulty(bytes.readInt()); }

} // namespace kestrin::maps
