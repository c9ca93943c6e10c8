#include "lib/UIConfig.h"

#include "utils/ScreenUtil.h"

#include <cmath>

namespace lib {

namespace {

// Layout classes by screen diagonal, compared after rounding to two decimals.
constexpr double SMALL_TABLET_MIN_INCHES = 6.0;
constexpr double BIG_TABLET_ABOVE_INCHES = 8.5;
// The weight scale is never wider than this.
constexpr double MAX_WEIGHT_WIDTH_INCHES = 0.5;

// The fractions of the stage are applied in whole numbers (per ten thousand), so that a
// product like 0.15 x 800 is exactly 120 and never 120.00000000000001 rounded up to 121.
int wholePart(int size, int perTenThousand) { return size * perTenThousand / 10000; }
int roundedUp(int size, int perTenThousand) { return (size * perTenThousand + 9999) / 10000; }

constexpr int TOP_BAR = 1200;              // 0.12
constexpr int START_PANEL_PHONE = 2000;    // 0.2
constexpr int START_PANEL_TABLET = 1500;   // 0.15
constexpr int CLIPBOARD_TITLEBAR = 750;    // 0.075
constexpr int BORDER = 75;                 // 0.0075
constexpr int WEIGHT = 500;                // 0.05

} // namespace

void UIConfig::init(int stageWidth, int stageHeight, double appDPI) {
    using utils::ScreenUtil;
    STAGE_WIDTH = stageWidth;
    STAGE_HEIGHT = stageHeight;
    APP_DPI = appDPI;
    const int w = stageWidth;
    const int h = stageHeight;

    SCREEN_SIZE_INCHES = ScreenUtil::pixelsToInches(std::sqrt(double(w) * w + double(h) * h), appDPI, 2);
    if (SCREEN_SIZE_INCHES < SMALL_TABLET_MIN_INCHES)
        LAYOUT_TYPE = SIZE_PHONE;
    else if (SCREEN_SIZE_INCHES <= BIG_TABLET_ABOVE_INCHES)
        LAYOUT_TYPE = SIZE_SMALL_TABLET;
    else
        LAYOUT_TYPE = SIZE_BIG_TABLET;

    TOP_BAR_HEIGHT = wholePart(h, TOP_BAR);
    INVENTORY_START_PANEL_HEIGHT =
        roundedUp(h, LAYOUT_TYPE == SIZE_PHONE ? START_PANEL_PHONE : START_PANEL_TABLET);
    INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT = wholePart(h, CLIPBOARD_TITLEBAR);
    INVENTORY_BORDER_WIDTH = wholePart(w, BORDER);
    INVENTORY_WEIGHT_WIDTH = wholePart(w, WEIGHT);
    if (ScreenUtil::pixelsToInches(INVENTORY_WEIGHT_WIDTH, appDPI, 2) > MAX_WEIGHT_WIDTH_INCHES)
        INVENTORY_WEIGHT_WIDTH = ScreenUtil::inchesToPixels(MAX_WEIGHT_WIDTH_INCHES, appDPI);
    INVENTORY_WEIGHT_HEIGHT = h - INVENTORY_START_PANEL_HEIGHT - TOP_BAR_HEIGHT;
    IS_WIDESCREEN = LAYOUT_TYPE == SIZE_PHONE;
    const int crateSpace = INVENTORY_WEIGHT_HEIGHT - INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT;
    INVENTORY_CRATES_WIDTH = IS_WIDESCREEN ? crateSpace : crateSpace / 2;
    INVENTORY_CLIPBOARD_WIDTH =
        w - INVENTORY_WEIGHT_WIDTH - INVENTORY_CRATES_WIDTH - 2 * INVENTORY_BORDER_WIDTH;
}

} // namespace lib
