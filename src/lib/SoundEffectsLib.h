/*
 * Holds the sound names as compile-time constants, along with an array listing them all for code
 * that must handle every sound. A new name has to be added to both, and the array's size raised
 * with it: too small a size does not compile, while too large a one leaves null pointers at the
 * end.
 */
#pragma once

#include <array>

namespace lib {

// The names carried by "play sound".
class SoundEffectsLib {
public:
    // These are C strings, so == between two of them compares addresses; compare them through
    // std::string or by content.
    static constexpr const char* SWOOSH = "swoosh";
    static constexpr const char* SUCCESS = "success";
    static constexpr const char* WIN = "win";
    static constexpr const char* NEGATIVE = "negative";
    static constexpr const char* MAGIC = "magic";
    // Names of several words contain plain spaces, and a lookup must use the text exactly.
    static constexpr const char* LEVEL_UP = "level up";
    static constexpr const char* TICK = "tick";
    static constexpr const char* MAP_BUTTON_CLICK = "map button click";
    static constexpr const char* TORNADO = "tornado";
    static constexpr const char* LIGHTNING = "lightning";
    static constexpr const char* SHOT = "shot";
    static constexpr const char* REVEAL = "reveal";
    static constexpr const char* EYEGLASS = "eyeglass";
    static constexpr const char* MISSED_MOVE = "missed move";
    static constexpr const char* EMPTY_CRATE = "empty crate";
    static constexpr const char* FULL_CRATE = "full crate";
    static constexpr const char* PURCHASE_ITEM = "purchase item";
    static constexpr const char* PACK_ITEM = "pack item";
    static constexpr const char* UNPACK_ITEM = "unpack item";
    static constexpr const char* ACHIEVEMENT = "achievement";

    // Every name, for the sound player to load them all and for checks that none is missing.
    static constexpr std::array<const char*, 20> ALL = {
        SWOOSH, SUCCESS, WIN, NEGATIVE, MAGIC, LEVEL_UP, TICK, MAP_BUTTON_CLICK, TORNADO, LIGHTNING,
        SHOT, REVEAL, EYEGLASS, MISSED_MOVE, EMPTY_CRATE, FULL_CRATE, PURCHASE_ITEM, PACK_ITEM,
        UNPACK_ITEM, ACHIEVEMENT};
};

} // namespace lib
