#pragma once

#include <cstdint>

namespace kestrin::maps {

// The common base of the progression tree's nodes. So far it holds the difficulty codes that
// the stage engine reads; the nodes' shared fields join it with the world.
class Map {
public:
    static constexpr std::int32_t INDEX_NOT_SET = -1;
    static constexpr std::int32_t DIFF_NONE = 0;
    static constexpr std::int32_t DIFF_NORMAL = 1;
    static constexpr std::int32_t DIFF_HARD = 2;
    static constexpr std::int32_t DIFF_EXPERT = 3;
};

} // namespace kestrin::maps
