/*
 * Renders small trees onto an offscreen canvas and reads single pixels back to check transforms,
 * alpha, clipping, atlas regions, filters, movie clips and smoothing. Most checks go through
 * EXPECT_PIXEL, which allows a small difference per channel for rounding. Atlas tests share one
 * fixture, a picture and the XML that names its regions. Some tests render the same tree more than
 * once, because the software renderer may switch from direct drawing to ready copies on later
 * frames.
 */
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/OffscreenCanvas.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/textures/TextureAtlas.h"
#include "platform/tween/Clock.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <numbers>
#include <sstream>

using namespace platform;
using display::Image;
using display::OffscreenCanvas;
using display::Quad;
using display::Sprite;

namespace {

constexpr std::uint32_t RED = 0xFF0000, BLUE = 0x0000FF, GREEN = 0x00FF00, BLACK = 0x000000;
const std::string FIXTURES = std::string(VELLORAN_FIXTURES) + "/platform/";

// Reads the whole file at once. A file that cannot be opened gives an empty string, not an error.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

textures::TextureAtlas colorsAtlas() {
    auto texture = textures::Texture::fromFile(FIXTURES + "atlas-set/colors.png");
    return textures::TextureAtlas(texture, readText(FIXTURES + "atlas-set/colors.xml"));
}

// Returns the largest difference among red, green and blue; the top byte is ignored. For 0x808080
// and 0x7F8082 that is 2. The casts to int matter, since an unsigned subtraction would wrap below
// zero.
int channelDistance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift : {16, 8, 0}) worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// A macro rather than a function, so that a failure is reported at the line of the test that used
// it. The pixel is read again for the message, so the arguments should have no side effects.
#define EXPECT_PIXEL(canvas, x, y, colour) \
    EXPECT_LE(channelDistance((canvas).pixel(x, y), colour), 2) << "pixel " << x << "," << y << " is " << std::hex << (canvas).pixel(x, y)

} // namespace

TEST(RenderTest, PositionPivotScaleAndRotation) {
    OffscreenCanvas canvas(40, 40);
    Sprite root;
    auto* a = root.addChild(std::make_unique<Quad>(10, 10, RED));
    a->setPosition(2, 2);
    auto* b = root.addChild(std::make_unique<Quad>(4, 4, BLUE));
    b->setPivotX(2);
    b->setPivotY(2);
    b->setPosition(30, 5);
    b->setScale(2); // covers 26..34 x 1..9
    auto* c = root.addChild(std::make_unique<Quad>(20, 6, GREEN));
    c->setPosition(36, 14);
    c->setRotation(std::numbers::pi / 2); // its length now runs down: x 30..36, y 14..34
    canvas.render(root);
    EXPECT_PIXEL(canvas, 6, 6, RED);
    EXPECT_PIXEL(canvas, 13, 6, BLACK);
    EXPECT_PIXEL(canvas, 27, 2, BLUE);
    EXPECT_PIXEL(canvas, 33, 8, BLUE);
    EXPECT_PIXEL(canvas, 25, 5, BLACK);
    EXPECT_PIXEL(canvas, 33, 30, GREEN);
    EXPECT_PIXEL(canvas, 28, 30, BLACK);
    EXPECT_PIXEL(canvas, 33, 36, BLACK);
}

TEST(RenderTest, AlphaMultipliesDownTheTreeAndHiddenDrawsNothing) {
    OffscreenCanvas canvas(20, 10);
    Sprite root;
    auto* group = root.addChild(std::make_unique<Sprite>());
    group->setAlpha(0.5);
    group->addChild(std::make_unique<Quad>(10, 10, 0xFFFFFF));
    auto* hidden = root.addChild(std::make_unique<Quad>(10, 10, RED));
    // Placed beside the group, not under it, so that a red pixel at x 15 would give it away if it
    // were drawn.
    hidden->setX(10);
    hidden->setVisible(false);
    canvas.render(root);
    // The child itself is opaque; the group's 0.5 alone turns white over black into about 128, or
    // 0x80.
    EXPECT_PIXEL(canvas, 5, 5, 0x808080);
    EXPECT_PIXEL(canvas, 15, 5, BLACK);
}

TEST(RenderTest, ClipRectanglesNest) {
    OffscreenCanvas canvas(40, 40);
    Sprite root;
    auto* outer = root.addChild(std::make_unique<Sprite>());
    outer->setPosition(10, 10);
    outer->setClipRect(geom::Rectangle{0, 0, 20, 20});
    auto* inner = outer->addChild(std::make_unique<Sprite>());
    // On the canvas this clip covers 15 to 45 and the outer one 10 to 30, so only 15 to 30 is left
    // in both directions. The inner clip may narrow the outer one but not widen it.
    inner->setClipRect(geom::Rectangle{5, 5, 30, 30});
    auto* q = inner->addChild(std::make_unique<Quad>(40, 40, RED));
    // The quad now covers the whole canvas, so any black pixel is the work of a clip.
    q->setPosition(-10, -10);
    canvas.render(root);
    EXPECT_PIXEL(canvas, 12, 12, BLACK); // outside the inner clip
    EXPECT_PIXEL(canvas, 16, 16, RED);
    EXPECT_PIXEL(canvas, 29, 29, RED);
    EXPECT_PIXEL(canvas, 31, 31, BLACK); // outside the outer clip
}

TEST(RenderTest, AtlasRegionsWithFramesAndStrips) {
    OffscreenCanvas canvas(20, 10);
    const textures::TextureAtlas atlas = colorsAtlas();
    Sprite root;
    root.addChild(std::make_unique<Image>(atlas.getTexture("red")));
    auto* blue = root.addChild(std::make_unique<Image>(atlas.getTexture("blue")));
    blue->setX(8);
    EXPECT_DOUBLE_EQ(blue->width(), 8); // the untrimmed frame
    EXPECT_DOUBLE_EQ(blue->height(), 6);
    canvas.render(root);
    EXPECT_PIXEL(canvas, 2, 2, RED);
    EXPECT_PIXEL(canvas, 9, 2, BLACK); // the trimmed margin of the frame
    EXPECT_PIXEL(canvas, 11, 2, BLUE);
    EXPECT_PIXEL(canvas, 13, 4, BLUE);
    // Column 14 still lies within the frame, which runs from 8 to 15; it is black because the
    // margin there was trimmed too.
    EXPECT_PIXEL(canvas, 14, 2, BLACK);
    const auto names = atlas.getNames("coin");
    EXPECT_EQ(names, (std::vector<std::string>{"coin00", "coin01"}));
}

TEST(RenderTest, DesaturateFilterGreysEverythingBelow) {
    OffscreenCanvas canvas(20, 10);
    const textures::TextureAtlas atlas = colorsAtlas();
    Sprite root;
    auto* greyed = root.addChild(std::make_unique<Sprite>());
    auto filter = display::DesaturateFilter::create();
    // The filter is set on the parent alone and must reach both a plain quad and a picture beneath
    // it.
    greyed->setFilter(filter);
    greyed->addChild(std::make_unique<Quad>(4, 4, RED));
    auto* picture = greyed->addChild(std::make_unique<Image>(atlas.getTexture("red")));
    picture->setX(5);
    auto* normal = root.addChild(std::make_unique<Image>(atlas.getTexture("red")));
    normal->setX(10);
    canvas.render(root);
    EXPECT_PIXEL(canvas, 2, 2, 0x4C4C4C);
    EXPECT_PIXEL(canvas, 7, 2, 0x4C4C4C);
    // This picture uses the same atlas region as the greyed one, so it shows that the filter
    // leaves the shared texture alone and ends with its own subtree.
    EXPECT_PIXEL(canvas, 12, 2, RED);
}

TEST(RenderTest, MovieClipStepsThroughItsFramesOnTheClock) {
    // The main clock is shared by the whole process; entries left by another test would spoil the
    // size check at the end.
    tween::Clock::main().clear();
    const textures::TextureAtlas atlas = colorsAtlas();
    // Two frames: the red half and a region straddling red and blue.
    auto strip = std::vector<std::shared_ptr<textures::Texture>>{atlas.getTexture("red"), atlas.getTexture("blue")};
    Sprite root;
    // At 10 frames a second each frame lasts 0.1 s, the step used below.
    auto* clip = root.addChild(std::make_unique<display::MovieClip>(strip, 10));
    clip->play();
    EXPECT_EQ(clip->currentFrame(), 0);
    tween::Clock::main().advance(0.1);
    EXPECT_EQ(clip->currentFrame(), 1);
    tween::Clock::main().advance(0.1);
    EXPECT_EQ(clip->currentFrame(), 0); // loops
    int completes = 0;
    clip->setLoop(false);
    clip->addEventListener(display::Event::COMPLETE, [&](display::Event&) { ++completes; });
    // From frame 0, 0.35 s is well past the 0.2 s both frames need. Without looping the clip must
    // stop on its last frame and report completion once, with the surplus time ignored.
    tween::Clock::main().advance(0.35);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(clip->isPlaying());
    root.removeChildren(); // the clock drops the clip's ticker with it
    // The clip was destroyed with its parent's children, so this advance must neither reach it nor
    // keep an entry for it.
    tween::Clock::main().advance(0.1);
    EXPECT_EQ(tween::Clock::main().size(), 0u);
}

// The software renderer keeps ready copies of pictures drawn turned, scaled or faded the same
// way frame after frame; what it shows must not change when it starts using them.
TEST(RenderTest, ReadyCopiesLookTheSameAsDirectDrawing) {
    OffscreenCanvas canvas(64, 64);
    const textures::TextureAtlas atlas = colorsAtlas();
    Sprite root;
    auto* turned = root.addChild(std::make_unique<Image>(atlas.getTexture("red")));
    turned->setPosition(16, 16);
    turned->setPivotX(2);
    turned->setPivotY(2);
    turned->setScale(5);
    turned->setRotation(0.5);
    auto* faded = root.addChild(std::make_unique<Image>(atlas.getTexture("blue")));
    faded->setPosition(30, 30);
    faded->setScale(3);
    faded->setAlpha(0.5);
    auto* mirrored = root.addChild(std::make_unique<Image>(atlas.getTexture("red")));
    mirrored->setPosition(60, 40);
    // A negative scale mirrors the picture about its position: 4 pixels wide at -4, it reaches
    // left from x 60 to 44, which is why the check at x 53 falls inside it.
    mirrored->setScaleX(-4);
    mirrored->setScaleY(4);
    canvas.render(root);
    // Stored row by row, so pixel (x, y) is found again at y * 64 + x.
    std::vector<std::uint32_t> direct;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) direct.push_back(canvas.pixel(x, y));
    canvas.render(root); // the copies are made
    canvas.render(root); // and used
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (channelDistance(canvas.pixel(x, y), direct[y * 64 + x]) > 8) ++differing;
    // Up to 40 of the 4096 pixels may differ by more than 8, which leaves room for edges that fall
    // slightly differently.
    EXPECT_LE(differing, 64 * 64 / 100) << "pixels that changed once copies were used";
    // The count alone would also pass if neither pass drew anything; these two points show that
    // the pictures are there.
    EXPECT_PIXEL(canvas, 16, 16, RED);
    EXPECT_PIXEL(canvas, 53, 50, RED);
}

TEST(RenderTest, SmoothedPicturesBlendWhereTheyAreScaledAndPlainOnesShowBlocks) {
    // Black beside white, drawn twenty times its size, plain and smoothed, straight and turned.
    auto source = textures::TextureSource::blank(2, 1);
    // There is only one row, so the pixels can be written by index without regard to the surface's
    // pitch. This is done before the texture is made from the source.
    auto* px = static_cast<std::uint32_t*>(source->surface()->pixels);
    px[0] = 0xFF000000;
    px[1] = 0xFFFFFFFF;
    auto picture = textures::Texture::fromSource(source);
    // Half a turn swaps black and white but covers the same area, so the same rows and limits
    // serve for both.
    for (const double turn : {0.0, std::numbers::pi}) {
        SCOPED_TRACE(turn);
        OffscreenCanvas canvas(60, 40);
        Sprite root;
        for (const bool smooth : {false, true}) {
            auto* image = root.addChild(std::make_unique<Image>(picture));
            image->setSmoothing(smooth);
            // The picture becomes 40 x 20. Centred at x 30 it spans 10 to 50, with the plain one
            // in rows 0 to 19 and the smoothed one in rows 20 to 39.
            image->setScale(20);
            image->alignPivotToCenter();
            image->setPosition(30, smooth ? 30 : 10);
            image->setRotation(turn);
        }
        // Twice, so that the software renderer's ready copies are drawn too.
        canvas.render(root);
        canvas.render(root);
        int plainGreys = 0, smoothGreys = 0;
        // Starts and ends two pixels inside the picture, so its outer edges, which may blend with
        // the background, are not counted.
        for (int x = 12; x < 48; ++x) {
            // One channel is enough, since black, white and their blends are equal in all three.
            const int plain = canvas.pixel(x, 10) & 0xFF, smooth = canvas.pixel(x, 30) & 0xFF;
            // Each comparison adds 0 or 1. Values up to 40 pass for black and from 215 for white,
            // so only clear greys count.
            plainGreys += plain > 40 && plain < 215;
            smoothGreys += smooth > 40 && smooth < 215;
        }
        EXPECT_LE(plainGreys, 1) << "a hard edge";
        // The blend runs between the centres of the two source pixels, 20 canvas pixels apart, in
        // steps of about 13. Some 13 of them fall between 40 and 215, so 10 leaves a margin.
        EXPECT_GE(smoothGreys, 10) << "a blend across the middle";
    }
}
