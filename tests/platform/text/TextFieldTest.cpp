/*
 * Checks text fields through the pixels they leave on an offscreen canvas and through the sizes
 * they report. The drawing tests hand their fields to a root Sprite, render it, then compare the
 * canvas with textBounds(), which is relative to the field and not to the canvas. The sizing test
 * never renders, so a size read right after a setter must already be up to date. The font test
 * needs the Liberation and DejaVu faces to be installed.
 */
#include "platform/display/TextField.h"

#include "platform/display/OffscreenCanvas.h"
#include "platform/display/Sprite.h"
#include "platform/text/FontRegistry.h"

#include <gtest/gtest.h>

using namespace platform;
using display::OffscreenCanvas;
using display::Sprite;
using display::TextField;
using text::HAlign;
using text::TextFormat;
using text::VAlign;

namespace {

TextFormat white(double size, HAlign h = HAlign::LEFT, VAlign v = VAlign::TOP) {
    TextFormat f;
    f.font = "HM Hybrid Bold";
    f.size = size;
    f.colour = 0xFFFFFF;
    f.hAlign = h;
    f.vAlign = v;
    return f;
}

// The brightest pixel inside a rectangle of the canvas.
int brightest(const OffscreenCanvas& c, int x0, int y0, int x1, int y1) {
    // Only the lowest byte, blue, is read, which is enough for white text. The right and bottom
    // edges are exclusive, and an empty rectangle gives 0.
    int best = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) best = std::max(best, int(c.pixel(x, y) & 0xFF));
    return best;
}

} // namespace

TEST(TextFieldTest, FontNamesMapToInstalledFaces) {
    auto& fonts = text::FontRegistry::instance();
    EXPECT_NE(fonts.face("Heuristica Regular", false).file.string().find("LiberationSerif-Regular"), std::string::npos);
    EXPECT_NE(fonts.face("Heuristica Italic", false).file.string().find("LiberationSerif-Italic"), std::string::npos);
    EXPECT_NE(fonts.face("Kepler Std", false).file.string().find("DejaVuSerif"), std::string::npos);
    EXPECT_NE(fonts.face("Kepler Std Semibold", false).file.string().find("DejaVuSerif-Bold"), std::string::npos);
    EXPECT_NE(fonts.face("HM Hybrid Bold", false).file.string().find("DejaVuSans-Bold"), std::string::npos);
    // The bold flag wins over the name: "Regular" asked for in bold gives the bold face.
    EXPECT_NE(fonts.face("Heuristica Regular", true).file.string().find("LiberationSerif-Bold"), std::string::npos);
}

TEST(TextFieldTest, DrawsWhereItsAlignmentSaysAndOnlyThere) {
    OffscreenCanvas canvas(120, 60);
    Sprite root;
    // The root takes ownership, so the returned pointers are good only while it keeps the
    // children.
    auto* left = root.addChild(std::make_unique<TextField>(120, 30, "II", white(20)));
    auto* right = root.addChild(std::make_unique<TextField>(120, 30, "II", white(20, HAlign::RIGHT, VAlign::BOTTOM)));
    // Moves the second field to the lower half of the canvas. Its bounds do not move with it,
    // which is why the bottom is expected near 30 below and not near 60.
    right->setY(30);
    canvas.render(root);
    const geom::Rectangle l = left->textBounds(), r = right->textBounds();
    EXPECT_DOUBLE_EQ(l.x, 0);
    EXPECT_NEAR(r.right(), 120, 0.5);
    EXPECT_NEAR(r.bottom(), 30, 0.5);
    EXPECT_GT(brightest(canvas, 0, 0, int(l.right()), 30), 200);
    // The two pixels skipped beside the text keep a softened glyph edge out of the area that must
    // stay dark.
    EXPECT_LT(brightest(canvas, int(l.right()) + 2, 0, 120, 30), 10);
    EXPECT_GT(brightest(canvas, int(r.x), 30, 120, 60), 200);
    EXPECT_LT(brightest(canvas, 0, 30, int(r.x) - 2, 60), 10);
}

TEST(TextFieldTest, HtmlCentresAndColours) {
    OffscreenCanvas canvas(100, 30);
    Sprite root;
    auto* field = root.addChild(std::make_unique<TextField>(100, 30, "", white(16)));
    field->setIsHtml(true);
    field->setText("<p align='center'><font color='#ff0000'>MMM</font></p>");
    canvas.render(root);
    const geom::Rectangle b = field->textBounds();
    // The field's own format is left aligned, so a middle near 50 in a box 100 wide can only come
    // from the p tag.
    EXPECT_NEAR(b.x + b.width / 2, 50, 1.0);
    bool sawRed = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            const std::uint32_t p = canvas.pixel(x, y);
            // Pixels are read as 0xRRGGBB with nothing above red, since the first shift has no
            // mask. Requiring low green rules out the white of the field's own format, which also
            // has high red.
            sawRed |= (p >> 16) > 200 && ((p >> 8) & 0xFF) < 40;
        }
    EXPECT_TRUE(sawRed);
}

TEST(TextFieldTest, RasterisesOnlyWhenSomethingChanges) {
    OffscreenCanvas canvas(100, 30);
    Sprite root;
    auto* field = root.addChild(std::make_unique<TextField>(100, 30, "Score", white(16)));
    canvas.render(root);
    canvas.render(root);
    // Setting the text it already has must not count as a change.
    field->setText("Score");
    field->setX(5); // moving does not change the picture
    canvas.render(root);
    EXPECT_EQ(field->rasterCount(), 1);
    field->setText("Score 2");
    canvas.render(root);
    EXPECT_EQ(field->rasterCount(), 2);
    // Works on a copy, so the field learns of the new colour only through setFormat. A change of
    // colour alone must cost a new raster, as the count of 3 shows.
    TextFormat f = field->format();
    f.colour = 0x00FF00;
    field->setFormat(f);
    canvas.render(root);
    EXPECT_EQ(field->rasterCount(), 3);
}

TEST(TextFieldTest, AutoSizeWrapAndMeasure) {
    TextField grow(10, 10, "A fairly long line of text", white(16));
    // With both directions free, the 10 by 10 box passed in no longer limits the text, which stays
    // on one line.
    grow.setAutoSize(TextField::AutoSize::BOTH_DIRECTIONS);
    EXPECT_GT(grow.width(), 150);
    // Serves as the yardstick for the fields below, which use the same font and size.
    const double oneLine = grow.height();
    EXPECT_GT(oneLine, 10);

    TextField wrapped(80, 10, "A fairly long line of text", white(16));
    wrapped.setAutoSize(TextField::AutoSize::VERTICAL);
    EXPECT_DOUBLE_EQ(wrapped.width(), 80);
    // More than two and a half single lines means at least three lines after wrapping, without
    // requiring the height to be an exact multiple.
    EXPECT_GT(wrapped.height(), 2.5 * oneLine);
    EXPECT_LE(wrapped.textBounds().width, 80);

    // A word longer than the box is cut to fit.
    TextField narrow(30, 10, "Unbreakableword", white(16));
    narrow.setAutoSize(TextField::AutoSize::VERTICAL);
    EXPECT_LE(narrow.textBounds().width, 30);
    // The rest of the word must go on to further lines, so the field grows taller than one line.
    EXPECT_GT(narrow.height(), oneLine);

    // The width setter resizes the box and does not stretch the text.
    TextField box(50, 20, "x", white(16));
    box.setWidth(200);
    EXPECT_DOUBLE_EQ(box.width(), 200);
    EXPECT_DOUBLE_EQ(box.scaleX(), 1);

    // Leading adds space below every line but the last.
    TextFormat spaced = white(16);
    spaced.leading = 10;
    TextField two(200, 10, "one\ntwo", white(16));
    TextField twoSpaced(200, 10, "one\ntwo", spaced);
    two.setAutoSize(TextField::AutoSize::VERTICAL);
    twoSpaced.setAutoSize(TextField::AutoSize::VERTICAL);
    // Two lines have one gap between them, so a leading of 10 adds 10 in all; adding it below the
    // last line too would give 20.
    EXPECT_DOUBLE_EQ(twoSpaced.height() - two.height(), 10);
}
