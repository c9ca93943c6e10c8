// The painter's two batch primitives: many tinted copies of one picture (particles) and
// triangles of plain colour (strokes), each as one draw call. On the software renderer the
// upright copies are mixed in memory; anything turned goes through SDL's triangles. Both
// roads must draw the same picture.
#include "platform/display/OffscreenCanvas.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/textures/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

using namespace platform;
using display::BlendMode;
using display::OffscreenCanvas;
using display::Painter;

namespace {

constexpr double TURN = 2 * std::numbers::pi;

class Batch : public display::DisplayObject {
public:
    Batch(std::shared_ptr<textures::Texture> texture, std::vector<Painter::BatchSprite> sprites, BlendMode blend)
        : _texture(std::move(texture)), _sprites(std::move(sprites)), _blend(blend) {}
    geom::Rectangle getBounds(const DisplayObject* space) const override {
        return transformationMatrixTo(space).transformBounds({0, 0, 1, 1});
    }
    void render(Painter& painter) const override { painter.drawSprites(*_texture, _sprites, _blend); }

private:
    std::shared_ptr<textures::Texture> _texture;
    std::vector<Painter::BatchSprite> _sprites;
    BlendMode _blend;
};

class Strokes : public display::DisplayObject {
public:
    Strokes(std::vector<Painter::Vertex> vertices, std::vector<int> indices, BlendMode blend)
        : _vertices(std::move(vertices)), _indices(std::move(indices)), _blend(blend) {}
    geom::Rectangle getBounds(const DisplayObject* space) const override {
        return transformationMatrixTo(space).transformBounds({0, 0, 1, 1});
    }
    void render(Painter& painter) const override { painter.fillTriangles(_vertices, _indices, _blend); }

private:
    std::vector<Painter::Vertex> _vertices;
    std::vector<int> _indices;
    BlendMode _blend;
};

std::shared_ptr<textures::Texture> solidPicture(int side, std::uint32_t argb = 0xFFFFFFFF) {
    auto source = textures::TextureSource::blank(side, side);
    SDL_Surface* s = source->surface();
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24));
    return textures::Texture::fromSource(source);
}

// A picture whose left half is red and right half blue, opaque.
std::shared_ptr<textures::Texture> halvesPicture(int side) {
    auto source = textures::TextureSource::blank(side, side);
    SDL_Surface* s = source->surface();
    const SDL_Rect left{0, 0, side / 2, side}, right{side / 2, 0, side - side / 2, side};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    return textures::Texture::fromSource(source);
}

int channelDistance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift : {16, 8, 0}) worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

std::vector<Painter::BatchSprite> turned(std::vector<Painter::BatchSprite> sprites, double by) {
    for (auto& s : sprites) s.rotation = static_cast<float>(by);
    return sprites;
}

} // namespace

TEST(BatchDrawingTest, UprightCopiesMixedInMemoryOrCopiedOneByOneMatchTheTriangleRoad) {
    // A few copies strewn apart are put down one by one; a dense cloud is mixed in memory.
    const std::vector<Painter::BatchSprite> sparse = {
        {20, 20, 16, 16, 0, 1, 0, 0, 1},    {28, 24, 16, 16, 0, 0, 1, 0, 0.5},
        {60, 30, 24, 12, 0, 0.2, 0.4, 1, 1}, {-4, 50, 20, 20, 0, 1, 1, 1, 0.8}, // partly off the canvas
        {90, 10, 7, 7, 0, 1, 0.5, 0, 1},
    };
    // Even sizes at whole centres: edges on whole pixels, where both roads agree on them.
    std::vector<Painter::BatchSprite> dense;
    for (int i = 0; i < 60; ++i)
        dense.push_back({float(30 + (i * 7) % 40), float(20 + (i * 11) % 30), float(10 + 2 * (i % 5)),
                         float(10 + 2 * (i % 5)), 0, float(i % 3 == 0), float(i % 3 == 1), float(i % 3 == 2),
                         0.3f + 0.01f * float(i)});
    for (const auto& sprites : {sparse, dense})
        for (const BlendMode blend : {BlendMode::ADD, BlendMode::NORMAL}) {
            SCOPED_TRACE(std::string(sprites.size() > 10 ? "dense, " : "sparse, ") +
                         (blend == BlendMode::ADD ? "added" : "see-through"));
            OffscreenCanvas upright(100, 64), triangles(100, 64);
            display::Sprite a, b;
            a.addChild(std::make_unique<display::Quad>(100, 64, 0x404040));
            b.addChild(std::make_unique<display::Quad>(100, 64, 0x404040));
            a.addChild(std::make_unique<Batch>(solidPicture(8), sprites, blend));
            // A whole turn looks the same but takes SDL's triangles.
            b.addChild(std::make_unique<Batch>(solidPicture(8), turned(sprites, TURN), blend));
            EXPECT_EQ(upright.render(a), 2);
            EXPECT_EQ(triangles.render(b), 2);
            int differing = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 100; ++x)
                    if (channelDistance(upright.pixel(x, y), triangles.pixel(x, y)) > 8) ++differing;
            // SDL's triangles have their own rule for the pixels an edge runs through: edges may
            // fall a pixel apart; the insides agree.
            EXPECT_LT(differing, 300);
            EXPECT_LE(channelDistance(upright.pixel(20, 16), triangles.pixel(20, 16)), 8);
        }
}

TEST(BatchDrawingTest, OnlyThePartsOfABatchThatCopiesReachAreDrawn) {
    // Two dense clouds in far corners (dense enough to be mixed in memory) and a lone spark;
    // the mixing buffers still hold a full-canvas cloud drawn before, and none of it may show
    // beside them.
    const auto cloud = [](float cx, float cy, int count) {
        std::vector<Painter::BatchSprite> sprites;
        for (int i = 0; i < count; ++i)
            sprites.push_back({cx + float((i * 7) % 20) - 10, cy + float((i * 5) % 20) - 10, 12, 12, 0, 1, 1, 1, 0.5f});
        return sprites;
    };
    for (const BlendMode blend : {BlendMode::ADD, BlendMode::NORMAL}) {
        OffscreenCanvas canvas(200, 200);
        std::vector<Painter::BatchSprite> whole;
        for (int i = 0; i < 400; ++i) whole.push_back({float(i % 20) * 10 + 5, float(i / 20) * 10 + 5, 14, 14, 0, 1, 0, 0, 1});
        display::Sprite first;
        first.addChild(std::make_unique<Batch>(solidPicture(8), whole, blend));
        canvas.render(first);
        auto corners = cloud(20, 20, 200);
        const auto far = cloud(180, 180, 200);
        corners.insert(corners.end(), far.begin(), far.end());
        // A lone spark: its part of the batch holds more than the spark itself.
        corners.push_back({100, 30, 6, 6, 0, 1, 1, 1, 1});
        display::Sprite second;
        second.addChild(std::make_unique<Batch>(solidPicture(8), corners, blend));
        canvas.render(second);
        EXPECT_EQ(canvas.pixel(100, 100), 0u);
        EXPECT_EQ(canvas.pixel(75, 10), 0u) << "beside the spark, where its part of the batch was cleared";
        EXPECT_GT(canvas.pixel(100, 30) & 0xFF, 100u);
        EXPECT_EQ(canvas.pixel(180, 20), 0u);
        EXPECT_EQ(canvas.pixel(20, 180), 0u);
        EXPECT_GT(canvas.pixel(20, 20) & 0xFF, 100u);
        EXPECT_GT(canvas.pixel(180, 180) & 0xFF, 100u);
    }
}

TEST(BatchDrawingTest, AddedLightSumsAndSeeThroughCoversByAlpha) {
    OffscreenCanvas canvas(40, 20);
    display::Sprite root;
    root.addChild(std::make_unique<display::Quad>(40, 20, 0x202020));
    // Two half-strength reds on top of each other, added: a full red over the grey.
    root.addChild(std::make_unique<Batch>(
        solidPicture(4), std::vector<Painter::BatchSprite>{{10, 10, 8, 8, 0, 1, 0, 0, 0.5}, {10, 10, 8, 8, 0, 1, 0, 0, 0.5}},
        BlendMode::ADD));
    // Half-transparent white laid over the grey.
    root.addChild(std::make_unique<Batch>(solidPicture(4), std::vector<Painter::BatchSprite>{{30, 10, 8, 8, 0, 1, 1, 1, 0.5}},
                                          BlendMode::NORMAL));
    canvas.render(root);
    EXPECT_LE(channelDistance(canvas.pixel(10, 10), 0xFF2020), 3);
    EXPECT_LE(channelDistance(canvas.pixel(30, 10), 0x909090), 3);
    EXPECT_EQ(canvas.pixel(20, 10), 0x202020u);
}

TEST(BatchDrawingTest, CopiesShowThePictureScaledAndFollowTheTreeAndItsClip) {
    OffscreenCanvas canvas(80, 40);
    display::Sprite root;
    auto* group = root.addChild(std::make_unique<display::Sprite>());
    group->setPosition(10, 0);
    group->setScale(2);
    group->setClipRect(geom::Rectangle{0, 0, 25, 20});
    // 10 × 10 in the group, 20 × 20 on the canvas, centred at (10 + 2 × 10, 2 × 10).
    group->addChild(std::make_unique<Batch>(halvesPicture(16), std::vector<Painter::BatchSprite>{{10, 10, 10, 10, 0, 1, 1, 1, 1}},
                                            BlendMode::NORMAL));
    // Clipped away: it lies past the group's clip.
    group->addChild(std::make_unique<Batch>(halvesPicture(16), std::vector<Painter::BatchSprite>{{30, 10, 6, 6, 0, 1, 1, 1, 1}},
                                            BlendMode::NORMAL));
    canvas.render(root);
    EXPECT_EQ(canvas.pixel(22, 20), 0xFF0000u);
    EXPECT_EQ(canvas.pixel(37, 20), 0x0000FFu);
    EXPECT_EQ(canvas.pixel(41, 20), 0u);
    EXPECT_EQ(canvas.pixel(70, 20), 0u);
}

TEST(BatchDrawingTest, TrimmedPicturesKeepTheirFrame) {
    // The stored pixels are the right half of a 16-wide frame.
    auto stored = solidPicture(8, 0xFF00FF00);
    auto trimmed = textures::Texture::subTexture(stored, {0, 0, 8, 8}, geom::Rectangle{-8, 0, 16, 8});
    for (const double rotation : {0.0, TURN}) {
        OffscreenCanvas canvas(40, 20);
        display::Sprite root;
        root.addChild(std::make_unique<Batch>(trimmed, std::vector<Painter::BatchSprite>{{20, 10, 32, 16, float(rotation), 1, 1, 1, 1}},
                                              BlendMode::NORMAL));
        canvas.render(root);
        EXPECT_EQ(canvas.pixel(10, 10), 0u) << "the clear left half";
        EXPECT_LE(channelDistance(canvas.pixel(28, 10), 0x00FF00), 2);
    }
}

TEST(BatchDrawingTest, TrianglesOfPlainColourAreOneCall) {
    OffscreenCanvas canvas(40, 40);
    display::Sprite root;
    root.addChild(std::make_unique<Strokes>(
        std::vector<Painter::Vertex>{{0, 0, 1, 0, 0, 1}, {20, 0, 1, 0, 0, 1}, {0, 20, 1, 0, 0, 1},
                                     {20, 20, 0, 0, 1, 1}, {40, 20, 0, 0, 1, 1}, {20, 40, 0, 0, 1, 1}},
        std::vector<int>{0, 1, 2, 3, 4, 5}, BlendMode::NORMAL));
    EXPECT_EQ(canvas.render(root), 1);
    EXPECT_EQ(canvas.pixel(4, 4), 0xFF0000u);
    EXPECT_EQ(canvas.pixel(24, 24), 0x0000FFu);
    EXPECT_EQ(canvas.pixel(36, 36), 0u);
}
