/*
 * Checks helpers for nested lists, angles, text cropping, address encoding, text fields and pixel
 * rounding by calling them directly. The inputs sit mostly at the edges, such as nulls within a
 * list, a cropping limit inside an emoji or a value just below a half.
 */
#include "utils/ArrayUtils.h"
#include "utils/GetAngle.h"
#include "utils/StringUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using utils::ArrayUtils;
using utils::Nested;

TEST(ArrayUtilsTest, FlattensNestedListsInOrderAndKeepsNulls) {
    int a = 1, b = 2, c = 3, d = 4;
    // A null keeps its place, inside a list as well as at the top level, while the empty braces
    // add nothing, so six pointers come out.
    const std::vector<Nested<int>> input = {&a, {&b, nullptr, {&c}}, nullptr, {}, std::vector<int*>{&d}};
    EXPECT_EQ(ArrayUtils::flatten(input), (std::vector<int*>{&a, &b, nullptr, &c, nullptr, &d}));
    EXPECT_TRUE(ArrayUtils::flatten(std::vector<Nested<int>>{}).empty());
}

TEST(GetAngleTest, CutsToWholeDegreesFirst) {
    EXPECT_DOUBLE_EQ(utils::GetAngle::D2R(180), std::numbers::pi);
    // The fraction is dropped towards zero before the conversion: 90.9 counts as 90, and -45.7 as
    // -45 rather than -46.
    EXPECT_DOUBLE_EQ(utils::GetAngle::D2R(90.9), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(utils::GetAngle::D2R(-45.7), -std::numbers::pi / 4);
}

TEST(StringUtilTest, CropsLongTextsWithAnEllipsis) {
    // The limit counts UTF-16 units, not bytes: "Zoë" takes four bytes but fits a limit of 3. The
    // dots come on top of the limit, so a crop at 9 gives nine letters and three dots.
    struct Case {
        const char* text;
        std::size_t chars;
        const char* expected;
    } cases[] = {
        {"Alexandra", 9, "Alexandra"},
        {"Alexandrax", 9, "Alexandra..."},
        {"", 0, ""},
        {"Zoë", 3, "Zoë"},
        {"Zoëlle", 3, "Zoë..."},
        {"\xF0\x9F\x98\x80" "ab", 2, "\xF0\x9F\x98\x80..."},    // an emoji is two UTF-16 units
        {"a\xF0\x9F\x98\x80" "b", 2, "a..."},                    // never split in half
    };
    for (const auto& c : cases)
        EXPECT_EQ(utils::StringUtil::stringCrop(c.text, c.chars), c.expected) << c.text;
}

#include "platform/display/TextField.h"
#include "utils/DisplayUtil.h"

// A whole address keeps its reserved and unreserved characters and the number sign.
TEST(StringUtilTest, EncodesAWholeAddressAsItsReservedCharactersAllow) {
    EXPECT_EQ(utils::StringUtil::encodeURI("https://site.test/share/Mt. Olympus.jpg"),
              "https://site.test/share/Mt.%20Olympus.jpg");
    EXPECT_EQ(utils::StringUtil::encodeURI("a;/?:@&=+$,-_.!~*'()#z"), "a;/?:@&=+$,-_.!~*'()#z");
    // The percent sign is encoded as well, so an address that is already encoded would be encoded
    // twice, "%20" turning into "%2520".
    EXPECT_EQ(utils::StringUtil::encodeURI("%\"[]{}<>|^`é"), "%25%22%5B%5D%7B%7D%3C%3E%7C%5E%60%C3%A9");
}

TEST(DisplayUtilTest, NewTextFieldsAreMultilineOfTheGivenSize) {
    const auto standard = utils::DisplayUtil::getNewTextField();
    EXPECT_EQ(standard->boxWidth(), 40);
    EXPECT_EQ(standard->boxHeight(), 20);
    EXPECT_TRUE(standard->wordWrap());
    const auto info = utils::DisplayUtil::getNewTextField(480, 80);
    EXPECT_EQ(info->boxWidth(), 480);
    EXPECT_EQ(info->boxHeight(), 80);
}

// Halves go up on both sides of zero, and a value just below a half stays down, which a
// plain floor(v + 0.5) gets wrong; the whole-number form rounds alike.
TEST(DisplayUtilTest, RoundsToTheNearestWholePixelWithHalvesUpwards) {
    const struct {
        double v, expected;
    } cases[] = {{2.5, 3},   {2.4999, 2},  {1279.5, 1280}, {7, 7},
                 {-0.5, 0},  {-1.5, -1},   {-1.5001, -2},  {-0.2, 0},
                 {0.5, 1},   {std::nextafter(0.5, 0.0), 0}};
    // Adding 0.5 to the largest double below 0.5 gives exactly 1.0, hence the nextafter case.
    // Negative zero compares equal to zero, so -0.5 and -0.2 pass with either sign.
    for (const auto& c : cases) {
        EXPECT_EQ(utils::DisplayUtil::roundPixel(c.v), c.expected) << c.v;
        EXPECT_EQ(utils::DisplayUtil::roundPixelInt(c.v), static_cast<int>(c.expected)) << c.v;
    }
}
