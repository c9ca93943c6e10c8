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

TEST(TransformCacheTest, MeasureFindsTheUsedAndOpaqueParts) {
    struct Case {
        const char* name;
        std::vector<const char*> rows;  // '.' clear, '+' half, '#' opaque
        int used[4], solid[4];          // x, y, w, h
    };
    const std::vector<Case> cases = {
        {"all clear", {"....", "....", "...."}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"opaque block in a margin", {".....", ".###.", ".###.", "....."}, {1, 1, 3, 2}, {1, 1, 3, 2}},
        {"soft edge round an opaque middle", {"+++++", "+###+", "+###+", "+++++"}, {0, 0, 5, 4}, {1, 1, 3, 2}},
        {"ring with a see-through middle", {"###", "#+#", "###"}, {0, 0, 3, 3}, {0, 0, 0, 0}},
        {"stray pixel in a corner", {"+....", ".###.", ".###.", "....."}, {0, 0, 4, 3}, {1, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransformCache::Entry entry;
        entry.width = static_cast<int>(std::strlen(c.rows[0]));
        entry.height = static_cast<int>(c.rows.size());
        std::vector<std::uint32_t> pixels;
        for (const char* row : c.rows)
            for (const char* p = row; *p; ++p) pixels.push_back((*p == '#' ? 0xFFu : *p == '+' ? 0x80u : 0u) << 24);
        TransformCache::measure(entry, pixels.data(), entry.width * 4);
        EXPECT_EQ((std::vector{entry.usedX, entry.usedY, entry.usedW, entry.usedH}),
                  (std::vector{c.used[0], c.used[1], c.used[2], c.used[3]}));
        EXPECT_EQ((std::vector{entry.solidX, entry.solidY, entry.solidW, entry.solidH}),
                  (std::vector{c.solid[0], c.solid[1], c.solid[2], c.solid[3]}));
    }
}

// Once ready copies are used, with their clear margins left out and their opaque middles
// copied straight, every pixel (alpha included) must be what drawing the pictures directly
// gave, for plain pictures, pictures partly off the canvas and pictures over each other.
TEST(TransformCacheTest, SplitCopiesGiveTheSamePixelsAsDirectDrawing) {
    display::OffscreenCanvas canvas(200, 150);
    display::Sprite root;
    const auto big = discPicture(80), small = discPicture(40), faint = discPicture(60, 200);
    const struct {
        std::shared_ptr<textures::Texture> texture;
        double x, y;
    } placed[] = {{big, 10, 10}, {small, 50, 40}, {big, 150, 100}, {small, -15, 120}, {faint, 90, 5}, {big, 60, 60}};
    for (const auto& p : placed) root.addChild(std::make_unique<display::Image>(p.texture))->setPosition(p.x, p.y);
    canvas.render(root);
    const std::string direct = png(canvas, "direct");
    canvas.render(root); // the copies are made
    canvas.render(root); // and used
    EXPECT_TRUE(png(canvas, "cached") == direct) << "pixels changed once the copies were used";
}
