#pragma once

#include <array>
#include <cstdint>

namespace kestrin {

// The tuning constants of the rules. Tables indexed by difficulty run from 0 (none) to 3 (Expert).
class Params {
public:
    static constexpr double SELL_MULTIPLIER = 0.5;
    static constexpr double DIAMOND_XR_SCALE = 0.1;
    static constexpr std::int32_t CRATE_INCREASE_FREQUENCY = 3;
    static constexpr std::int32_t EXPERIENCE_GOAL_SCALE = 1;
    static constexpr std::int32_t UNDO_DIAMONDS_COST = 1;
    static constexpr double ITEM_COST_SCALE = 1.5;
    static constexpr std::int32_t LEVEL_UP_DIAMONDS = 5;
    static constexpr std::int32_t BASE_TREASURE_PERCENT = 10;
    static constexpr std::int32_t TREASURE_DIAMONDS_PERCENT = 35;
    static constexpr bool CREATE_LIGHTWEIGHT_ITEMS = true;
    static constexpr std::array<double, 4> EXPEDITION_REWARD_SCALE = {1, 1, 1, 1};
    static constexpr std::array<std::int32_t, 4> NUM_JOKERS = {0, 1, 1, 1};
    static constexpr std::array<std::int32_t, 4> ARMOUR_PERCENT = {0, 0, 20, 50};
    static constexpr std::int32_t ITEM_OBSOLETE_OFFSET = 1;
    static constexpr std::int32_t NUM_FRAGMENTS = 4;
    static constexpr std::int32_t TREASURE_FRAGMENTS_PERCENT = 5;
    // When true, cards and the board check their own invariants around every save and load.
    static constexpr bool DEBUG_VERIFY = false;

    static constexpr std::int32_t NUM_DIFFICULTIES = 4;
};

} // namespace kestrin
