#include "platform/display/Image.h"
#include "platform/display/OffscreenCanvas.h"
#include "platform/display/Sprite.h"
#include "platform/display/TransformCache.h"
#include "platform/textures/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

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

// The cache's copy of a picture drawn scaled, neither turned nor mirrored, is scaled straight
// into the copy's own pixels; it must hold what the renderer's copy into a render target held,
// margins included, at the odd scales the art is drawn at (the 1x art at 43/64 pixels a unit
// on a stage of 2/3), faded or not, sharp or smooth.
TEST(TransformCacheTest, ScaledCopiesHoldWhatTheRendererCopiesIntoATarget) {
    display::OffscreenCanvas canvas(200, 150);
    SDL_Renderer* renderer = canvas.renderer();
    const int side = 90;
    const auto picture = discPicture(side, 230);
    const struct {
        double scaleX, scaleY, alpha;
        bool smooth;
    } cases[] = {{0.992, 0.992, 1, false}, {0.67, 0.5, 1, false}, {1.37, 1.37, 0.55, false},
                 {0.75, 1.5, 1, true},     {2.0 / 3, 2.0 / 3, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scaleX << " x " << c.scaleY << " alpha " << c.alpha << (c.smooth ? " smooth" : ""));
        display::Sprite root;
        auto* image = root.addChild(std::make_unique<display::Image>(picture));
        image->setPosition(7.25, 3.5);
        image->setScaleX(c.scaleX);
        image->setScaleY(c.scaleY);
        image->setAlpha(c.alpha);
        image->setSmoothing(c.smooth);
        for (int frame = 0; frame < 3; ++frame) canvas.render(root);
        const int dstW = int(std::lround(side * c.scaleX)), dstH = int(std::lround(side * c.scaleY));
        const int alpha = int(std::lround(c.alpha * 255));
        const TransformCache::Key key{picture->source().serial(), false, 0, 0, side, side, dstW, dstH, 0,
                                      SDL_FLIP_NONE, alpha, false, c.smooth};
        const auto* entry = TransformCache::of(renderer).lookup(key, [] { return TransformCache::Entry{}; });
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->texture, nullptr);
        const int w = entry->width, h = entry->height;
        std::vector<Uint32> copy(std::size_t(w) * h), reference(copy.size());
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        // A copy made in place is open to reading; one drawn into a target is read back from it.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(entry->texture, nullptr, &pixels, &pitch) == 0) {
            for (int y = 0; y < h; ++y)
                std::memcpy(&copy[std::size_t(y) * w], static_cast<Uint8*>(pixels) + y * pitch, std::size_t(w) * 4);
            SDL_UnlockTexture(entry->texture);
        } else {
            SDL_SetRenderTarget(renderer, entry->texture);
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, copy.data(), w * 4);
        }
        // The renderer's own copy: the picture drawn into a clear target without blending.
        SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        SDL_Texture* gpu = picture->source().gpuTexture(renderer, false);
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(gpu, Uint8(alpha));
        SDL_SetTextureScaleMode(gpu, c.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        const SDL_Rect whole{0, 0, side, side};
        const SDL_FRect inside{(w - dstW) / 2.0f, (h - dstH) / 2.0f, float(dstW), float(dstH)};
        SDL_RenderCopyExF(renderer, gpu, &whole, &inside, 0, nullptr, SDL_FLIP_NONE);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, reference.data(), w * 4);
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(gpu, 255);
        SDL_SetTextureScaleMode(gpu, SDL_ScaleModeNearest);
        SDL_SetRenderTarget(renderer, previous);
        SDL_DestroyTexture(target);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < copy.size(); ++i) differing += copy[i] != reference[i];
        EXPECT_EQ(differing, 0u) << "of " << copy.size() << " pixels";
    }
}
