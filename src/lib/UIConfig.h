#pragma once

namespace lib {

// The stage size, the layout class and the bar and panel sizes, computed once at start-up
// from the stage size in pixels and the screen density. The screens read the fields directly.
class UIConfig {
public:
    static constexpr int SIZE_PHONE = 0;
    static constexpr int SIZE_SMALL_TABLET = 1;
    static constexpr int SIZE_BIG_TABLET = 2;

    static inline int STAGE_WIDTH = 0;
    static inline int STAGE_HEIGHT = 0;
    static inline double APP_DPI = 0;
    static inline double SCREEN_SIZE_INCHES = 0;
    static inline int LAYOUT_TYPE = SIZE_PHONE;
    static inline bool IS_WIDESCREEN = false;
    static inline int TOP_BAR_HEIGHT = 0;
    static inline int INVENTORY_START_PANEL_HEIGHT = 0;
    static inline int INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT = 0;
    static inline int INVENTORY_BORDER_WIDTH = 0;
    static inline int INVENTORY_WEIGHT_WIDTH = 0;
    static inline int INVENTORY_WEIGHT_HEIGHT = 0;
    static inline int INVENTORY_CRATES_WIDTH = 0;
    static inline int INVENTORY_CLIPBOARD_WIDTH = 0;

    static void init(int stageWidth, int stageHeight, double appDPI);
};

} // namespace lib
