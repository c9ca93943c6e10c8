#include "platform/display/Image.h"
#include "platform/display/OffscreenCanvas.h"
#include "platform/display/Sprite.h"
#include "platform/display/TransformCache.h"
#include "platform/textures/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

using namespace platform;
using display::TransformCache;

namespace {

// A side x side picture: a disc of `solid` alpha inside a ring of half alpha, clear outside,
// each pixel a different colour so that a misplaced copy shows.
std::shared_ptr<textures::Texture> discPicture(int side, int solid = 255) {
    auto source = textures::TextureSource::blank(side, side);
    SDL_Surface* s = source->surface();
    SDL_LockSurface(s);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < side; ++x) {
            const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0, r = std::hypot(dx, dy);
            const Uint32 alpha = r < side * 0.4 ? Uint32(solid) : r < side * 0.5 ? 128u : 0u;
            row[x] = alpha << 24 | Uint32(x * 7 % 256) << 16 | Uint32(y * 5 % 256) << 8 | Uint32((x + y) % 256);
        }
    }
    SDL_UnlockSurface(s);
    return textures::Texture::fromSource(source);
}

std::string png(const display::OffscreenCanvas& canvas, const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() / ("velloran-cache-" + name + ".png");
    canvas.savePng(path);
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(path);
    return bytes;
}

} // namespace

// The pieces a copy is drawn in must cover every pixel that is not clear exactly once, stay
// inside the used part, and be fully opaque where they are drawn without blending.
TEST(TransformCacheTest, MeasureCoversTheUsedPixelsWithOpaqueBlocksWherePossible) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // '.' clear, '+' half, '#' opaque
        int used[4];                    // x, y, w, h
        bool solid;                     // whether any piece is worth copying straight
    };
    const std::string opaqueRow(60, '#'), softRow = "+" + std::string(58, '#') + "+";
    std::vector<std::string> block(40, "..." + opaqueRow + "..");
    block.front() = block.back() = std::string(65, '.');
    std::vector<std::string> soft(40, softRow);
    soft[0] = soft[39] = std::string(60, '+');
    soft[20][30] = '+'; // a see-through pixel in the middle row
    std::vector<std::string> ring(30, "#" + std::string(28, '+') + "#");
    std::vector<std::string> stray(30, std::string(50, '.'));
    stray[2][48] = '+';
    for (int y = 10; y < 28; ++y) stray[y].replace(5, 40, std::string(40, '#'));
    const std::vector<Case> cases = {
        {"all clear", {"....", "....", "...."}, {0, 0, 0, 0}, false},
        {"opaque block in a margin", block, {3, 1, 60, 38}, true},
        {"soft edge, a hole in the middle", soft, {0, 0, 60, 40}, true},
        {"ring with a see-through middle", ring, {0, 0, 30, 30}, false},
        {"tiny picture", {".#.", "###", ".#."}, {0, 0, 3, 3}, false},
        {"stray pixel far from the block", stray, {5, 2, 44, 26}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransformCache::Entry entry;
        entry.width = static_cast<int>(c.rows[0].size());
        entry.height = static_cast<int>(c.rows.size());
        std::vector<std::uint32_t> pixels;
        for (const std::string& row : c.rows)
            for (char p : row) pixels.push_back((p == '#' ? 0xFFu : p == '+' ? 0x80u : 0u) << 24 | 0x123456);
        TransformCache::measure(entry, pixels.data(), entry.width * 4);
        EXPECT_EQ((std::vector{entry.usedX, entry.usedY, entry.usedW, entry.usedH}),
                  (std::vector{c.used[0], c.used[1], c.used[2], c.used[3]}));
        std::vector<int> covered(pixels.size(), 0);
        bool anySolid = false;
        for (const auto& piece : entry.pieces) {
            ASSERT_GE(piece.x, entry.usedX);
            ASSERT_GE(piece.y, entry.usedY);
            ASSERT_LE(piece.x + piece.w, entry.usedX + entry.usedW);
            ASSERT_LE(piece.y + piece.h, entry.usedY + entry.usedH);
            anySolid |= piece.solid;
            for (int y = piece.y; y < piece.y + piece.h; ++y)
                for (int x = piece.x; x < piece.x + piece.w; ++x) {
                    ++covered[y * entry.width + x];
                    if (piece.solid) {
                        EXPECT_EQ(c.rows[y][x], '#') << "blended-over pixel " << x << "," << y;
                    }
                }
        }
        for (int y = 0; y < entry.height; ++y)
            for (int x = 0; x < entry.width; ++x) {
                EXPECT_LE(covered[y * entry.width + x], 1) << x << "," << y;
                if (c.rows[y][x] != '.') {
                    EXPECT_EQ(covered[y * entry.width + x], 1) << x << "," << y;
                }
            }
        EXPECT_EQ(anySolid, c.solid);
    }
}

// Once ready copies are used, with their clear margins left out and their opaque middles
// copied straight, every pixel (alpha included) must be what drawing the pictures directly
// gave, for plain pictures (drawn from their own textures), pictures partly off the canvas,
// pictures over each other and a picture drawn at twice its size (from a copy; a whole scale,
// at which SDL's scalers with and without blending take the same pixels).
TEST(TransformCacheTest, SplitCopiesGiveTheSamePixelsAsDirectDrawing) {
    display::OffscreenCanvas canvas(200, 150);
    display::Sprite root;
    const auto big = discPicture(80), small = discPicture(40), faint = discPicture(60, 200);
    const struct {
        std::shared_ptr<textures::Texture> texture;
        double x, y;
    } placed[] = {{big, 10, 10}, {small, 50, 40}, {big, 150, 100}, {small, -15, 120}, {faint, 90, 5}, {big, 60, 60}};
    for (const auto& p : placed) root.addChild(std::make_unique<display::Image>(p.texture))->setPosition(p.x, p.y);
    auto* grown = root.addChild(std::make_unique<display::Image>(big));
    grown->setPosition(100, 40);
    grown->setScale(2);
    canvas.render(root);
    const std::string direct = png(canvas, "direct");
    canvas.render(root); // the copies are made
    canvas.render(root); // and used
    EXPECT_TRUE(png(canvas, "cached") == direct) << "pixels changed once the copies were used";
}
