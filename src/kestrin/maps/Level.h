#pragma once

#include "kestrin/maps/Map.h"
#include "platform/storage/ByteArray.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrin::maps {

class Expedition;

// One stage of an expedition: its board layout, its extra jokers and the best difficulty at
// which it was won.
class Level : public Map {
public:
    Level(std::string name, Expedition* expedition, std::vector<std::int32_t> tableauArray,
          std::int32_t extraJokers = 0);
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Takes over every field of the other stage but the expedition it belongs to. A stage's
    // own fields change only here and at its making, the rest through the base's setters, so
    // that a stage still a copy of the other is skipped.
    void copyFrom(const Level& other);

    Expedition* expedition() const { return _expedition; }
    // Location keys (row × 100 + column) or an auto layout [style, width, height].
    const std::vector<std::int32_t>& tableauArray() const { return _tableauArray; }
    std::int32_t extraJokers() const { return _extraJokers; }
    // The stage's index in its expedition, 0 for the first.
    std::int32_t getIndex() const;

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    void readBytes(platform::storage::ByteArray& bytes);

private:
    Expedition* _expedition;
    std::vector<std::int32_t> _tableauArray;
    std::int32_t _extraJokers;
};

} // namespace kestrin::maps
