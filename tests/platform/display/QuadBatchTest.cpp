/*
 * Draws three rectangles through one batch and checks the pixels, the single draw call and the
 * bounds, then that a cleared batch makes no draw call at all.
 */
#include "platform/display/QuadBatch.h"

#include "platform/display/OffscreenCanvas.h"
#include "platform/display/Sprite.h"

#include <gtest/gtest.h>

using platform::display::OffscreenCanvas;
using platform::display::QuadBatch;

TEST(QuadBatchTest, DrawsEveryRectangleInItsColourAndAlphaWithOneDrawCall) {
    platform::display::Sprite root;
    auto* batch = root.addChild(std::make_unique<QuadBatch>());
    batch->setPosition(10, 20);
    batch->add({0, 0, 30, 1, 0xFF0000});
    batch->add({0, 10, 15, 4, 0x00FF00});
    batch->add({40, 10, 10, 10, 0xFFFFFF, 0.5});
    OffscreenCanvas canvas(100, 60);
    EXPECT_EQ(canvas.render(root, 0x000000), 1);
    EXPECT_EQ(canvas.pixel(10, 20), 0xFF0000u);
    EXPECT_EQ(canvas.pixel(39, 20), 0xFF0000u);
    EXPECT_EQ(canvas.pixel(40, 20), 0x000000u) << "30 pixels wide";
    EXPECT_EQ(canvas.pixel(10, 21), 0x000000u) << "one pixel high";
    // The batch's position shifts each rectangle: this one covers y 30 to 33, so row 33 is its
    // last.
    EXPECT_EQ(canvas.pixel(12, 33), 0x00FF00u);
    const std::uint32_t half = canvas.pixel(55, 35);
    EXPECT_NEAR(double((half >> 16) & 0xFF), 128, 2) << "white at half alpha over black";

    // The bounds enclose all three rectangles in the parent's space; the third sets the far corner
    // at (40 + 10, 10 + 10).
    const auto bounds = batch->bounds();
    EXPECT_DOUBLE_EQ(bounds.x, 10);
    EXPECT_DOUBLE_EQ(bounds.y, 20);
    EXPECT_DOUBLE_EQ(bounds.width, 50);
    EXPECT_DOUBLE_EQ(bounds.height, 20);

    batch->clear();
    EXPECT_EQ(canvas.render(root, 0x000000), 0);
}
