#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/display/Filter.h"
#include "platform/display/OffscreenCanvas.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/MainThread.h"
#include "platform/textures/PixelFile.h"
#include "platform/textures/TextureSource.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using platform::textures::PixelFile;
using platform::textures::PixelFileError;
using platform::textures::TextureSource;

namespace {

const std::filesystem::path COLOURS = std::string(VELLORAN_FIXTURES) + "/platform/atlas-set/colors.png";

// A picture of every byte value in every channel, rows of odd length.
std::vector<std::uint8_t> testPixels(int w, int h) {
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < bgra.size(); ++i) bgra[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
    return bgra;
}

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("velloran-pixels-" + std::to_string(::getpid()) + "-" + name);
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The pixel file of an opaque 8 x 8 picture of one colour (0xRRGGBB).
std::vector<std::uint8_t> solidPicture(std::uint32_t rgb) {
    std::vector<std::uint8_t> bgra;
    for (int i = 0; i < 8 * 8; ++i)
        bgra.insert(bgra.end(), {std::uint8_t(rgb), std::uint8_t(rgb >> 8), std::uint8_t(rgb >> 16), 0xFF});
    return PixelFile::encode(8, 8, bgra.data(), 8 * 4, 3);
}

} // namespace

TEST(PixelFileTest, APictureComesBackExactlyWhateverItsRowsPitchOrItsBands) {
    const int w = 37, h = 11;
    const auto pixels = testPixels(w, h);
    // The same picture from packed rows and from rows with a gap after each.
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(w * 4 + 12) * h, 0xEE);
    for (int y = 0; y < h; ++y) std::memcpy(padded.data() + y * (w * 4 + 12), pixels.data() + y * w * 4, w * 4);
    using Rows = std::pair<const std::vector<std::uint8_t>*, std::size_t>;
    for (const auto& [rows, pitch] : {Rows{&pixels, std::size_t(w) * 4}, Rows{&padded, std::size_t(w) * 4 + 12}}) {
        const auto file = PixelFile::encode(w, h, rows->data(), pitch, 3);
        ASSERT_TRUE(PixelFile::isPixelFile(file.data(), file.size()));
        const auto size = PixelFile::readSize(file.data(), file.size());
        EXPECT_EQ(size.width, w);
        EXPECT_EQ(size.height, h);
        std::vector<std::uint8_t> back(pixels.size());
        PixelFile::decode(file.data(), file.size(), back.data(), back.size());
        EXPECT_EQ(back, pixels) << "pitch " << pitch;
    }
    // A large picture goes in several bands, each decoded on its own into its rows; a file of
    // the first version (one frame) still reads.
    const int wide = 4096, tall = 150;
    const auto large = testPixels(wide, tall);
    const auto banded = PixelFile::encode(wide, tall, large.data(), std::size_t(wide) * 4, 1);
    const auto bands = PixelFile::bands(banded.data(), banded.size());
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands.back().firstRow + bands.back().rows, tall);
    std::vector<std::uint8_t> back(large.size());
    for (auto band = bands.rbegin(); band != bands.rend(); ++band)
        PixelFile::decodeBand(banded.data(), *band, wide, back.data(), back.size());
    EXPECT_EQ(back, large);
    auto firstVersion = PixelFile::encode(w, h, pixels.data(), std::size_t(w) * 4, 3);
    ASSERT_EQ(PixelFile::bands(firstVersion.data(), firstVersion.size()).size(), 1u);
    firstVersion[4] = 1;
    firstVersion.erase(firstVersion.begin() + PixelFile::HEADER_SIZE, firstVersion.begin() + PixelFile::BAND_HEADER_SIZE);
    std::vector<std::uint8_t> again(pixels.size());
    PixelFile::decode(firstVersion.data(), firstVersion.size(), again.data(), again.size());
    EXPECT_EQ(again, pixels);
    EXPECT_THROW(PixelFile::encode(0, 4, pixels.data(), 4, 3), PixelFileError);
    EXPECT_THROW(PixelFile::encode(PixelFile::MAX_SIDE + 1, 1, pixels.data(), 4, 3), PixelFileError);
}

TEST(PixelFileTest, AFileThatIsNotOneWholeIntactPictureIsRefusedBeforeAnythingIsTrusted) {
    const int w = 16, h = 9;
    const auto pixels = testPixels(w, h);
    const auto good = PixelFile::encode(w, h, pixels.data(), w * 4, 3);
    const auto other = PixelFile::encode(w, h + 1, testPixels(w, h + 1).data(), w * 4, 3);
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    const auto putLittle = [](std::vector<std::uint8_t>& f, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    const std::vector<Case> cases = {
        {"cut in its header", [](auto& f) { f.resize(10); }},
        {"of another version", [](auto& f) { f[4] = 3; }},
        {"with bands of no rows", [&](auto& f) { putLittle(f, PixelFile::HEADER_SIZE, 0); }},
        {"with bands taller than the picture", [&](auto& f) { putLittle(f, PixelFile::HEADER_SIZE, h + 1); }},
        {"with bands of fewer rows than its frames hold", [&](auto& f) { putLittle(f, PixelFile::HEADER_SIZE, h - 2); }},
        {"with flags set", [](auto& f) { f[6] = 1; }},
        {"of no width", [&](auto& f) { putLittle(f, 8, 0); }},
        {"of a height past the limit", [&](auto& f) { putLittle(f, 12, PixelFile::MAX_SIDE + 1); }},
        {"saying another size than its pixels", [&](auto& f) { putLittle(f, 12, h - 1); }},
        {"with another picture's pixels", [&](auto& f) {
             f.assign(other.begin(), other.end());
             putLittle(f, 12, h);
         }},
        {"cut short", [](auto& f) { f.resize(f.size() - 3); }},
        {"with bytes after its picture", [](auto& f) { f.push_back(0); }},
        {"with a byte of its pixels changed", [](auto& f) { f[PixelFile::BAND_HEADER_SIZE + (f.size() - PixelFile::BAND_HEADER_SIZE) / 2] ^= 0x55; }},
        {"with no picture after the header", [](auto& f) { f.resize(PixelFile::BAND_HEADER_SIZE); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = good;
        c.damage(file);
        std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * (h + 1) * 4);
        EXPECT_THROW(PixelFile::decode(file.data(), file.size(), out.data(), out.size()), PixelFileError);
    }
    std::vector<std::uint8_t> small(pixels.size() - 1);
    EXPECT_THROW(PixelFile::decode(good.data(), good.size(), small.data(), small.size()), PixelFileError)
        << "no room for the pixels";
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_FALSE(PixelFile::isPixelFile(png.data(), png.size()));
    EXPECT_THROW(PixelFile::readSize(png.data(), png.size()), PixelFileError);
}

// The game's art reaches the textures through the same files as any other picture: a pixel file
// gives exactly the pixels of the PNG it was made from, directly in the texture format, and an
// atlas may name one as its picture.
TEST(PixelFileTest, APixelFileIsReadAsAPictureAndAsAnAtlasPicture) {
    const auto png = TextureSource::fromFile(COLOURS);
    SDL_Surface* rgba = png->surface();
    SDL_Surface* bgra = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_BGRA32, 0);
    ASSERT_NE(bgra, nullptr);
    const auto dir = tempFile("atlas");
    std::filesystem::create_directories(dir);
    writeFile(dir / "colors.vpix",
              PixelFile::encode(bgra->w, bgra->h, static_cast<const std::uint8_t*>(bgra->pixels), bgra->pitch, 3));
    SDL_FreeSurface(bgra);

    const auto fromPixels = TextureSource::fromFile(dir / "colors.vpix");
    EXPECT_TRUE(fromPixels->holdsPixels());
    EXPECT_EQ(fromPixels->width(), png->width());
    EXPECT_EQ(fromPixels->height(), png->height());
    SDL_Surface* again = fromPixels->surface();
    ASSERT_EQ(again->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < rgba->h; ++y)
        EXPECT_EQ(std::memcmp(static_cast<const Uint8*>(again->pixels) + y * again->pitch,
                              static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4),
                  0)
            << "row " << y;

    {
        std::ofstream xml(dir / "colors.xml");
        xml << R"(<TextureAtlas imagePath="colors.vpix"><SubTexture name="red" x="0" y="0" width="4" height="4"/></TextureAtlas>)";
    }
    platform::assets::AssetManager set;
    set.enqueue(dir);
    bool done = false;
    set.loadQueue([&](double ratio) { done = ratio == 1; });
    ASSERT_TRUE(platform::runtime::MainThread::runUntil([&] { return done; }));
    ASSERT_TRUE(set.getTexture("red"));
    EXPECT_DOUBLE_EQ(set.getTexture("red")->width(), 4);
    EXPECT_FALSE(set.hasTexture("colors")) << "the atlas claims its picture";

    // A damaged pixel file is a picture that cannot be read, said as such.
    auto bytes = PixelFile::encode(4, 4, testPixels(4, 4).data(), 16, 3);
    bytes.pop_back();
    writeFile(dir / "broken.vpix", bytes);
    EXPECT_THROW(TextureSource::fromFile(dir / "broken.vpix"), platform::textures::TextureError);
    std::filesystem::remove_all(dir);
}

// Where the renderer draws from memory (the software renderer), a pixel file is decoded by a
// worker straight into its texture. One read ahead is taken over by the load that asks for it,
// not read again; one dropped before any load is not kept; a damaged one is skipped and the
// set still completes.
TEST(PixelFileTest, APixelFileIsDecodedStraightIntoItsTextureAndMayBeReadAhead) {
    const auto dir = tempFile("reserved");
    std::filesystem::create_directories(dir);
    writeFile(dir / "ahead.vpix", solidPicture(0xFF0000));
    writeFile(dir / "dropped.vpix", solidPicture(0x0000FF));
    auto broken = solidPicture(0x00FF00);
    broken.resize(broken.size() - 4);
    writeFile(dir / "broken.vpix", broken);

    platform::display::OffscreenCanvas canvas(8, 8);
    TextureSource::setRenderer(canvas.renderer());
    const auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            platform::runtime::MainThread::runPending();
            platform::runtime::WorkerPool::waitIdle();
        }
    };
    platform::assets::AssetManager::prefetch({dir});
    settle();
    platform::assets::AssetManager::dropPrefetched();
    platform::assets::AssetManager::prefetch({dir / "ahead.vpix", dir / "broken.vpix"});
    settle();
    // Both change on disk once read ahead: the one taken over keeps what was read.
    writeFile(dir / "ahead.vpix", solidPicture(0xFFFF00));
    writeFile(dir / "dropped.vpix", solidPicture(0x00FFFF));

    platform::assets::AssetManager set;
    set.enqueue(dir);
    bool done = false;
    set.loadQueue([&](double ratio) { done = ratio == 1; });
    ASSERT_TRUE(platform::runtime::MainThread::runUntil([&] { return done; }));
    platform::assets::AssetManager::dropPrefetched();
    EXPECT_FALSE(set.hasTexture("broken"));
    for (const auto& [name, rgb] : {std::pair{"ahead", 0xFF0000u}, std::pair{"dropped", 0x00FFFFu}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(set.hasTexture(name));
        const auto texture = set.getTexture(name);
        EXPECT_FALSE(texture->source().holdsPixels());
        platform::display::Image image(texture);
        canvas.render(image);
        EXPECT_EQ(canvas.pixel(3, 3), rgb);
    }
    TextureSource::setRenderer(nullptr);
    std::filesystem::remove_all(dir);
}

// A set whose pages wait for their first drawing holds no page's pixels once loaded; a frame
// that first draws several decodes them all and shows them as if they had been there, a page
// drawn only grey gets its grey copy and no plain texture, and a page never drawn stays as it
// was. A page damaged on disk before its first drawing is drawn clear while the frame goes on; one
// whose file is cut short is skipped by the load, as any.
// Either way a frame meets such pages: given to the tree since the last frame (the frame first
// goes through the tree without drawing, to note them), or met while drawing (the frame draws
// until it meets one, then again once they are decoded).
TEST(PixelFileTest, PagesThatWaitForTheirFirstDrawingAreDecodedWhenAFrameFirstDrawsThem) {
    for (const bool noticed : {true, false}) {
        SCOPED_TRACE(noticed ? "given to the tree before the frame" : "met while drawing");
        const auto dir = tempFile("deferred");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::pair<const char*, std::uint32_t> pages[] = {
            {"red", 0xFF0000}, {"blue", 0x0000FF}, {"grey", 0x00FF00}, {"unseen", 0xFFFFFF}, {"damaged", 0xFFFF00}};
        for (const auto& [name, rgb] : pages) writeFile(dir / (std::string(name) + ".vpix"), solidPicture(rgb));
        auto cut = solidPicture(0x00FFFF);
        cut.resize(cut.size() - 4);
        writeFile(dir / "cut.vpix", cut);

        platform::display::OffscreenCanvas canvas(40, 8);
        TextureSource::setRenderer(canvas.renderer());
        platform::assets::AssetManager set;
        set.setDeferPixels(true);
        set.enqueue(dir);
        bool done = false;
        set.loadQueue([&](double ratio) { done = ratio == 1; });
        ASSERT_TRUE(platform::runtime::MainThread::runUntil([&] { return done; }));
        EXPECT_FALSE(set.hasTexture("cut"));
        for (const auto& [name, rgb] : pages) {
            ASSERT_TRUE(set.hasTexture(name)) << name;
            EXPECT_TRUE(set.getTexture(name)->source().waitsForFirstDraw()) << name;
            EXPECT_FALSE(set.getTexture(name)->source().holdsPixels()) << name;
        }
        // Changed on disk after the load, as a file damaged under a running game would be: its
        // checksum no longer holds.
        auto damaged = solidPicture(0xFFFF00);
        damaged[damaged.size() - 6] ^= 0x5A;
        writeFile(dir / "damaged.vpix", damaged);

        platform::display::Sprite root;
        // Drawn before the waiting pages: whichever way, it is on the frame once.
        auto* backdrop = root.addChild(std::make_unique<platform::display::Quad>(40, 8, 0x405060));
        backdrop->setAlpha(0.5);
        const char* drawn[] = {"red", "damaged", "blue", "grey"};
        for (int i = 0; i < 4; ++i) {
            auto* image = root.addChild(std::make_unique<platform::display::Image>(set.getTexture(drawn[i])));
            image->setPosition(i * 10, 0);
            if (std::string(drawn[i]) == "grey") image->setFilter(std::make_shared<platform::display::DesaturateFilter>());
        }
        if (!noticed) {
            // A frame of something else comes first and takes the notice.
            platform::display::Sprite other;
            canvas.render(other, 0);
        }
        canvas.render(root, 0x102030);
        EXPECT_EQ(canvas.pixel(3, 3), 0xFF0000u);
        const std::uint32_t backdropOnClear = canvas.pixel(13, 3);
        EXPECT_NE(backdropOnClear, 0x102030u) << "a page that cannot be read is drawn clear, over the backdrop";
        EXPECT_EQ(canvas.pixel(23, 3), 0x0000FFu);
        const std::uint32_t green = canvas.pixel(33, 3);
        EXPECT_TRUE((green >> 16) == (green & 0xFF) && ((green >> 8) & 0xFF) == (green & 0xFF) && green != 0)
            << std::hex << green << " is not grey";
        for (const char* name : {"red", "blue", "damaged"})
            EXPECT_FALSE(set.getTexture(name)->source().waitsForFirstDraw()) << name;
        EXPECT_TRUE(set.getTexture("grey")->source().waitsForFirstDraw()) << "drawn grey only, it needs no plain texture";
        EXPECT_TRUE(set.getTexture("unseen")->source().waitsForFirstDraw());
        // Drawn again, nothing is decoded again: the damaged page stays clear, and the half
        // transparent backdrop is the same as on the first frame.
        writeFile(dir / "damaged.vpix", solidPicture(0xFFFF00));
        canvas.render(root, 0x102030);
        EXPECT_EQ(canvas.pixel(3, 3), 0xFF0000u);
        EXPECT_EQ(canvas.pixel(13, 3), backdropOnClear);
        TextureSource::setRenderer(nullptr);
        std::filesystem::remove_all(dir);
    }
}
