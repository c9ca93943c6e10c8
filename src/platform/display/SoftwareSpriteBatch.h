#pragma once

#include "platform/display/BlendMode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::textures {
class Texture;
}

namespace platform::display {

// For the software renderer only: draws a batch of upright, tinted copies of one picture by
// mixing them in memory and putting the result down with one copy. SDL's own triangle filler
// takes several times longer for the thousand soft sparks of a long trail, which would cost
// a frame of its own. A sparse batch, whose copies cover little of the area around them (a
// few sparks strewn along a path), is put down copy by copy instead: mixing it would spend
// its time on the empty area. The scaled copies of the picture are kept while in use.
class SoftwareSpriteBatch {
public:
    // One copy in screen pixels, with its tint (0..255 a channel) and its alpha (0..255).
    struct Item {
        int x, y, width, height;
        int red, green, blue, alpha;
    };

    // Pixels mixed at once.
    static constexpr int BLOCK = 16;
    // The side of a tile of the batch's area.
    static constexpr int TILE = 32;

    static SoftwareSpriteBatch& of(SDL_Renderer* renderer);
    // Drops what was made for a renderer (before it goes away).
    static void release(SDL_Renderer* renderer);
    ~SoftwareSpriteBatch();

    // Starts a frame: scaled copies unused for a while are dropped.
    void beginFrame();
    // Draws the items in order; false when nothing could be drawn this way (the caller then
    // draws the batch otherwise).
    bool draw(SDL_Renderer* renderer, const textures::Texture& texture, bool grey, std::span<const Item> items,
              BlendMode blend);

    // Scaled copies kept now (for tests).
    std::size_t scaledCopies() const { return _scaled.size(); }

private:
    // The picture at one size, its colours multiplied by its alpha, with the extent of the
    // pixels that are not clear on each row.
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const;
    };
    struct Scaled {
        int width = 0, height = 0, stride = 0;
        std::vector<std::uint8_t> red, green, blue, alpha;
        std::vector<int> first, last;
        int lastFrame = 0;
        // The same picture as a texture of the renderer, for sparse batches; made on first use.
        std::unique_ptr<SDL_Texture, TextureDeleter> texture;
    };
    using Key = std::tuple<std::uint64_t, int, int, int, int, int, int, bool>;

    Scaled& scaled(const textures::Texture& texture, bool grey, int width, int height);
    // The copy by copy road: false when a texture cannot be made.
    bool drawSparse(SDL_Renderer* renderer, const textures::Texture& texture, bool grey, std::span<const Item> items,
                    BlendMode blend);
    static SDL_Texture* textureOf(SDL_Renderer* renderer, Scaled& picture);
    static Scaled makeScaled(const textures::Texture& texture, bool grey, int width, int height);
    // Converts the touched tiles into the layer; false when the layer cannot be had.
    bool upload(SDL_Renderer* renderer, int width, int height, BlendMode blend);
    // Calls fn(x, width) for each run of touched tiles along a row of tiles, in pixels.
    template <class Fn>
    void forEachRun(int tileRow, int width, Fn fn) const;
    // Cuts the added sums to full light.
    void saturate();

    static constexpr std::size_t MAX_SCALED = 512;
    static constexpr int KEEP_FRAMES = 120;
    // 255 + 256 copies of at most 255 each still fit in 16 bits.
    static constexpr int ADDS_BEFORE_SATURATING = 256;
    // Rough costs in pixels: mixing costs this much for each pixel of the batch's area, and
    // a copy of its own this much on top of the pixels it covers.
    static constexpr int MIXING_COST = 4;
    static constexpr int COPY_CALL_COST = 300;

    std::map<Key, Scaled> _scaled;
    int _frame = 0;
    // The mixed batch: premultiplied channels, one plane each, over the batch's extent.
    std::vector<std::uint16_t> _red, _green, _blue, _alpha;
    int _stride = 0;
    // Only the tiles of the batch's area that a copy reaches are cleared, converted and put
    // down: a trail along a slanted path leaves much of its area empty.
    std::vector<std::uint8_t> _touched;
    int _tilesW = 0, _tilesH = 0;
    SDL_Texture* _layer = nullptr;
    int _layerWidth = 0, _layerHeight = 0;
};

} // namespace platform::display
