#pragma once

namespace lib {

// The six screen phases held in `Model::gamePhase`. The text is also the screen name
// reported to web analytics.
class GamePhase {
public:
    static constexpr const char* LOAD_SCREEN = "load screen";
    static constexpr const char* START_SCREEN = "start screen";
    static constexpr const char* BLANK_SCREEN = "blank screen";
    static constexpr const char* MAP_SCREEN = "map screen";
    static constexpr const char* INVENTORY_SCREEN = "inventory screen";
    static constexpr const char* LEVEL_SCREEN = "level screen";
};

} // namespace lib
