/*
 * Checks the layout measures that UIConfig::init derives from a stage's width, height and dpi, and
 * the unit conversions of ScreenUtil. The results land in static fields, so each UIConfig test
 * calls init first and then reads them, and no fixture has to reset anything. The diagonal in
 * inches, rounded to two decimals, decides the layout class, and the dpi also limits the width of
 * the weight scale.
 */
#include "lib/UIConfig.h"
#include "utils/ScreenUtil.h"

#include <gtest/gtest.h>

using lib::UIConfig;

namespace {

// A stage with the results expected for it. For 1280 x 800 the diagonal is 1509.4 pixels, which at
// 213 dpi gives 7.09 inches.
struct Vector {
    int width, height;
    double dpi;
    double inches;
    int layout;
    int topBar, startPanel, titleBar, border, weightWidth, weightHeight, crates, itemList;
};

// GoogleTest finds this by argument-dependent lookup and names a failed vector by its stage;
// without it the struct would be printed as raw bytes.
void PrintTo(const Vector& v, std::ostream* os) { *os << v.width << "x" << v.height << "@" << v.dpi; }

class UIConfigVectors : public ::testing::TestWithParam<Vector> {};

TEST_P(UIConfigVectors, ComputeEveryField) {
    const Vector& v = GetParam();
    UIConfig::init(v.width, v.height, v.dpi);
    EXPECT_EQ(UIConfig::STAGE_WIDTH, v.width);
    EXPECT_EQ(UIConfig::STAGE_HEIGHT, v.height);
    EXPECT_DOUBLE_EQ(UIConfig::SCREEN_SIZE_INCHES, v.inches);
    EXPECT_EQ(UIConfig::LAYOUT_TYPE, v.layout);
    EXPECT_EQ(UIConfig::IS_WIDESCREEN, v.layout == UIConfig::SIZE_PHONE);
    EXPECT_EQ(UIConfig::TOP_BAR_HEIGHT, v.topBar);
    EXPECT_EQ(UIConfig::INVENTORY_START_PANEL_HEIGHT, v.startPanel);
    EXPECT_EQ(UIConfig::INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT, v.titleBar);
    EXPECT_EQ(UIConfig::INVENTORY_BORDER_WIDTH, v.border);
    EXPECT_EQ(UIConfig::INVENTORY_WEIGHT_WIDTH, v.weightWidth);
    EXPECT_EQ(UIConfig::INVENTORY_WEIGHT_HEIGHT, v.weightHeight);
    EXPECT_EQ(UIConfig::INVENTORY_CRATES_WIDTH, v.crates);
    EXPECT_EQ(UIConfig::INVENTORY_CLIPBOARD_WIDTH, v.itemList);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedVectors, UIConfigVectors,
    ::testing::Values(Vector{1280, 800, 213, 7.09, UIConfig::SIZE_SMALL_TABLET, 96, 120, 60, 9, 64, 584, 262, 936},
                      Vector{1920, 1080, 480, 4.59, UIConfig::SIZE_PHONE, 129, 216, 81, 14, 96, 735, 654, 1142},
                      // The 102-pixel scale is 0.77 in, above half an inch, so it becomes 66.
                      Vector{2048, 1536, 132, 19.39, UIConfig::SIZE_BIG_TABLET, 184, 231, 115, 15, 66, 1121, 503,
                             1449}));

TEST(UIConfigTest, LayoutClassBoundariesUseTheRoundedDiagonal) {
    // Diagonals of 3-4-5 stages: 5 x dpi-independent pixels, chosen to hit each boundary.
    struct Case {
        int width, height;
        double dpi;
        int layout;
    } cases[] = {
        {4797, 3598, 1000, UIConfig::SIZE_SMALL_TABLET}, // 5.9965 in rounds to 6.00
        {4790, 3592, 1000, UIConfig::SIZE_PHONE},        // 5.987 in
        {6800, 5100, 1000, UIConfig::SIZE_SMALL_TABLET}, // exactly 8.5 in
        {6808, 5106, 1000, UIConfig::SIZE_BIG_TABLET},   // 8.51 in
    };
    // The boundaries lie at 6.00 and 8.50 inches and both belong to the small tablet: 5.99 is
    // still a phone, and 8.51 is already a big tablet.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        UIConfig::init(c.width, c.height, c.dpi);
        EXPECT_EQ(UIConfig::LAYOUT_TYPE, c.layout) << UIConfig::SCREEN_SIZE_INCHES;
    }
}

TEST(UIConfigTest, AWeightScaleOfExactlyHalfAnInchIsKept) {
    // 0.05 x 1320 = 66 pixels = 0.5 in at 132 dpi.
    UIConfig::init(1320, 800, 132);
    EXPECT_EQ(UIConfig::INVENTORY_WEIGHT_WIDTH, 66);
    UIConfig::init(1340, 800, 132); // 67 pixels = 0.51 in
    // This is over half an inch, so the width falls back to 0.5 x 132 = 66.
    EXPECT_EQ(UIConfig::INVENTORY_WEIGHT_WIDTH, 66);
}

TEST(ScreenUtilTest, RoundsHalvesUpwards) {
    EXPECT_EQ(utils::ScreenUtil::inchesToPixels(0.35, 160), 56);
    EXPECT_EQ(utils::ScreenUtil::inchesToPixels(0.5, 133), 67); // 66.5
    EXPECT_DOUBLE_EQ(utils::ScreenUtil::pixelsToInches(1, 8), 0.13); // 0.125
    EXPECT_DOUBLE_EQ(utils::ScreenUtil::pixelsToInches(1, 8, 1), 0.1);
}

} // namespace
