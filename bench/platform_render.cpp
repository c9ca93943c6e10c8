// The cost of drawing a stage-sized scene with the software renderer, as on a machine
// without a GPU: 200 pictures from one atlas (some turned, some faded) and 20 text fields,
// at 1280 x 800. The goal is a median frame of a quarter of a 60 fps frame (4.2 ms) or less.
#include "platform/display/Image.h"
#include "platform/display/OffscreenCanvas.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/textures/Texture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <numbers>

using namespace platform;

namespace {

constexpr int STAGE_WIDTH = 1280;
constexpr int STAGE_HEIGHT = 800;
constexpr int IMAGES = 200;
constexpr int TEXT_FIELDS = 20;
constexpr int ATLAS_SIDE = 512;
constexpr int PICTURE_SIDE = 96;

// An atlas of 25 opaque-centred, soft-edged pictures in different colours.
std::shared_ptr<textures::Texture> makeAtlas() {
    auto source = textures::TextureSource::blank(ATLAS_SIDE, ATLAS_SIDE);
    SDL_Surface* s = source->surface();
    SDL_LockSurface(s);
    for (int y = 0; y < ATLAS_SIDE; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < ATLAS_SIDE; ++x) {
            const int cell = (y / PICTURE_SIDE) * 5 + x / PICTURE_SIDE;
            const int cx = x % PICTURE_SIDE - PICTURE_SIDE / 2, cy = y % PICTURE_SIDE - PICTURE_SIDE / 2;
            const bool inside = cx * cx + cy * cy < (PICTURE_SIDE / 2) * (PICTURE_SIDE / 2);
            row[x * 4 + 0] = Uint8(40 * cell);
            row[x * 4 + 1] = Uint8(255 - 9 * cell);
            row[x * 4 + 2] = Uint8(128 + 5 * cell);
            row[x * 4 + 3] = inside ? 255 : 0;
        }
    }
    SDL_UnlockSurface(s);
    return textures::Texture::fromSource(source);
}

void BM_RenderStageScene(benchmark::State& state) {
    display::OffscreenCanvas canvas(STAGE_WIDTH, STAGE_HEIGHT);
    auto atlas = makeAtlas();
    display::Sprite root;
    for (int i = 0; i < IMAGES; ++i) {
        const int cell = i % 25;
        auto picture = textures::Texture::subTexture(
            atlas, {double(cell % 5 * PICTURE_SIDE), double(cell / 5 * PICTURE_SIDE), PICTURE_SIDE, PICTURE_SIDE});
        auto* image = root.addChild(std::make_unique<display::Image>(picture));
        image->setPosition((i * 97) % (STAGE_WIDTH - PICTURE_SIDE), (i * 61) % (STAGE_HEIGHT - PICTURE_SIDE));
        if (i % 10 == 0) image->setRotation(std::numbers::pi / 12 * (i % 7));
        if (i % 4 == 0) image->setAlpha(0.6);
        if (i % 3 == 0) image->setScale(1.25);
    }
    text::TextFormat format;
    format.font = "Heuristica Regular";
    format.size = 22;
    format.colour = 0xFFFFFF;
    for (int i = 0; i < TEXT_FIELDS; ++i) {
        auto* field = root.addChild(std::make_unique<display::TextField>(300, 40, "Stage " + std::to_string(i + 1) + " gold 1250gp", format));
        field->setPosition((i % 4) * 320, 40 + (i / 4) * 150);
    }
    canvas.render(root); // text is rasterised once, on the first frame
    for (auto _ : state) benchmark::DoNotOptimize(canvas.render(root));
    state.counters["images"] = IMAGES;
    state.counters["textFields"] = TEXT_FIELDS;
}

} // namespace

BENCHMARK(BM_RenderStageScene)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
