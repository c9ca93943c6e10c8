/*
 * Draws small scenes into an OffscreenCanvas and reads single pixels back, to check where a scaled
 * atlas puts its regions and when a picture keeps its decoded pixels. The lifetime tests follow
 * one cycle: a source loaded from a file holds pixels, the first render makes a texture and drops
 * them, and releaseAll takes the textures away so that the next use must decode the file again.
 * The order matters, since a source not yet drawn still holds its pixels and has no need of its
 * file.
 */
#include "platform/display/Filter.h"
#include "platform/display/Image.h"
#include "platform/display/OffscreenCanvas.h"
#include "platform/display/Sprite.h"
#include "platform/textures/TextureAtlas.h"
#include "platform/textures/TextureSource.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

using namespace platform;
using display::Image;
using display::OffscreenCanvas;
using display::Sprite;

namespace {

// Written as 0xRRGGBB without alpha, the form canvas.pixel is compared in. BLACK is also what the
// canvas shows where nothing was drawn.
constexpr std::uint32_t RED = 0xFF0000, BLUE = 0x0000FF, BLACK = 0x000000;
const std::filesystem::path COLOURS = std::string(VELLORAN_FIXTURES) + "/platform/atlas-set/colors.png";

// The fixture's picture (red at the left, blue at the right, 4 x 4 pixels each) described at
// half a pixel per layout unit: the red one lays out 8 x 8, the blue one in a 16 x 12 frame.
const char* const HALF_SCALE_ATLAS = R"(<TextureAtlas imagePath="colors.png" scale="0.5">
  <SubTexture name="red" x="0" y="0" width="4" height="4"/>
  <SubTexture name="blue" x="4" y="0" width="4" height="4" frameX="-2" frameY="-1" frameWidth="8" frameHeight="6"/>
</TextureAtlas>)";

TEST(TextureTest, AScaledAtlasLaysOutInLayoutUnitsAndDrawsItsPixelsThere) {
    const textures::TextureAtlas atlas(textures::Texture::fromFile(COLOURS), HALF_SCALE_ATLAS);
    const auto red = atlas.getTexture("red"), blue = atlas.getTexture("blue");
    EXPECT_DOUBLE_EQ(red->width(), 8);
    EXPECT_DOUBLE_EQ(red->height(), 8);
    EXPECT_DOUBLE_EQ(blue->width(), 16);
    EXPECT_DOUBLE_EQ(blue->height(), 12);

    OffscreenCanvas canvas(40, 20);
    Sprite root;
    root.addChild(std::make_unique<Image>(red));
    root.addChild(std::make_unique<Image>(blue))->setX(10);
    canvas.render(root);
    EXPECT_EQ(canvas.pixel(7, 7), RED);
    // One pixel past the red image's right edge, and still short of the blue one's frame, which
    // starts at x = 10.
    EXPECT_EQ(canvas.pixel(8, 2), BLACK);
    // The blue pixels lie 4 units into the frame and cover 8 x 8 units.
    EXPECT_EQ(canvas.pixel(13, 2), BLACK);
    // The offsets scale like the sizes: 2 / 0.5 = 4 across and 1 / 0.5 = 2 down. With the image at
    // x = 10 the blue covers x 14 to 21 and y 2 to 9, so the probes hit its first column, its last
    // corner and the columns just outside.
    EXPECT_EQ(canvas.pixel(14, 2), BLUE);
    EXPECT_EQ(canvas.pixel(21, 9), BLUE);
    EXPECT_EQ(canvas.pixel(22, 2), BLACK);

    // The atlas has no regions, so the scale alone must make the constructor throw.
    for (const char* bad : {"0", "-1"}) {
        const std::string xml = std::string(R"(<TextureAtlas imagePath="colors.png" scale=")") + bad + R"("/>)";
        EXPECT_THROW(textures::TextureAtlas(textures::Texture::fromFile(COLOURS), xml), textures::TextureError) << bad;
    }
}

TEST(TextureTest, APictureFromAFileIsHeldOnceAndDecodedAgainWhenNeeded) {
    OffscreenCanvas canvas(20, 10);
    const textures::TextureAtlas atlas(textures::Texture::fromFile(COLOURS),
                                       R"(<TextureAtlas><SubTexture name="red" x="0" y="0" width="4" height="4"/></TextureAtlas>)");
    const auto red = atlas.getTexture("red");
    textures::TextureSource& source = red->source();
    EXPECT_TRUE(source.holdsPixels()) << "until its texture exists";
    Sprite root;
    root.addChild(std::make_unique<Image>(red));
    canvas.render(root);
    EXPECT_FALSE(source.holdsPixels()) << "the texture holds the picture now";

    // A lost device: the textures go, and the next frame makes them again from the file.
    textures::TextureSource::releaseAll(canvas.renderer());
    canvas.render(root);
    EXPECT_EQ(canvas.pixel(2, 2), RED);
    EXPECT_FALSE(source.holdsPixels());

    // A grey copy needs the pixels only while it is made.
    auto* greyed = root.addChild(std::make_unique<Sprite>());
    // The filter sits on a sprite of its own, so the plain image at x = 0 is still drawn from the
    // ordinary texture in the same frame.
    greyed->setFilter(display::DesaturateFilter::create());
    greyed->addChild(std::make_unique<Image>(red))->setX(10);
    canvas.render(root);
    // Pure red turns into 0x4C = 76 of 255, about 0.3, in all three channels.
    EXPECT_EQ(canvas.pixel(12, 2), 0x4C4C4Cu);
    EXPECT_FALSE(source.holdsPixels());

    // Read by hand, the pixels come back and stay.
    const SDL_Surface* pixels = source.surface();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(static_cast<const std::uint8_t*>(pixels->pixels)[0], 0xFF);
    canvas.render(root);
    EXPECT_TRUE(source.holdsPixels());
}

// Rendering makes a texture here too, the step after which a source from a file lets its pixels
// go.
TEST(TextureTest, APictureMadeInMemoryKeepsItsPixels) {
    OffscreenCanvas canvas(4, 4);
    auto blank = textures::TextureSource::blank(2, 2);
    Sprite root;
    root.addChild(std::make_unique<Image>(textures::Texture::fromSource(blank)));
    canvas.render(root);
    EXPECT_TRUE(blank->holdsPixels()) << "nothing to decode it from again";
}

TEST(TextureTest, AFileThatGoesAwayIsReportedWhenItsPixelsAreNeededAgain) {
    // The test deletes its picture, so it works on a copy and leaves the fixture alone. The
    // process id keeps test programs running at the same time off each other's copy.
    const auto copy = std::filesystem::temp_directory_path() / ("velloran-texture-" + std::to_string(::getpid()) + ".png");
    std::filesystem::copy_file(COLOURS, copy, std::filesystem::copy_options::overwrite_existing);
    OffscreenCanvas canvas(4, 4);
    auto picture = textures::Texture::fromFile(copy);
    Sprite root;
    root.addChild(std::make_unique<Image>(picture));
    // This render has to come first: it uses up the decoded pixels, so that after releaseAll only
    // the deleted file could supply them.
    canvas.render(root);
    std::filesystem::remove(copy);
    textures::TextureSource::releaseAll(canvas.renderer());
    EXPECT_THROW(picture->source().gpuTexture(canvas.renderer(), false), textures::TextureError);
}

// Half of 0xFF is 127.5, so the 0x80 expected for the mixed region also pins the rounding upwards.
// In the blank picture the weights add up to zero, which must give black and not a division by
// zero.
TEST(TextureTest, TheMeanColourWeighsEachPixelByItsOpacity) {
    const textures::TextureAtlas atlas(textures::Texture::fromFile(COLOURS),
                                       R"(<TextureAtlas><SubTexture name="red" x="0" y="0" width="4" height="4"/>
                                          <SubTexture name="both" x="0" y="0" width="8" height="4"/></TextureAtlas>)");
    EXPECT_EQ(atlas.getTexture("red")->meanColour(), RED);
    // Half red, half blue: the mean of the two.
    EXPECT_EQ(atlas.getTexture("both")->meanColour(), 0x800080u);
    EXPECT_EQ(textures::Texture::fromSource(textures::TextureSource::blank(2, 2))->meanColour(), BLACK) << "all clear";
}

} // namespace
