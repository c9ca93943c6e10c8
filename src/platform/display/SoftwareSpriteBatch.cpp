/*
 * Draws many scaled, tinted copies of one picture, either one by one through SDL when they lie
 * thinly, or by mixing them in memory and handing SDL the result. Both ways take their pixels from
 * a cache of scaled pictures whose colour is already weighted by alpha. A mix works on the box
 * around the visible copies: it marks the tiles they touch, clears those, sums or blends into
 * 16-bit planes, uploads to one layer and copies that out. Clearing, upload and copying must all
 * see the same marks. Planes, marks and layer are reused by later draws.
 */
#include "platform/display/SoftwareSpriteBatch.h"

#include "platform/display/Filter.h"
#include "platform/textures/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform::display {

namespace {

// Rows of the scaled copies and of the mixed planes are padded by a block and more.
int paddedWidth(int width) {
    // Rounds up to whole blocks and adds one more: two blocks and a pixel give four blocks. A loop
    // that starts inside the width and goes on in whole blocks therefore stays inside its padded
    // row.
    constexpr int block = SoftwareSpriteBatch::BLOCK;
    return (width + block - 1) / block * block + block;
}

// Kept per renderer because an SDL texture can be drawn only by the renderer that made it.
std::map<SDL_Renderer*, std::unique_ptr<SoftwareSpriteBatch>>& batches() {
    static std::map<SDL_Renderer*, std::unique_ptr<SoftwareSpriteBatch>> all;
    return all;
}

// The size of what the renderer draws into now: its target picture or its output.
bool outputSize(SDL_Renderer* renderer, int& width, int& height) {
    // A target comes first, since the output's size would set the wrong limits while drawing into
    // a texture. False means SDL could not tell the size, and draw then gives up.
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
        return SDL_QueryTexture(target, nullptr, nullptr, &width, &height) == 0;
    return SDL_GetRendererOutputSize(renderer, &width, &height) == 0;
}

// a × b / 255, rounded, for channels from 0 to 255.
inline int mul255(int a, int b) {
    // Divides by 255 with shifts: 255 × 128 gives t = 32768, then (32768 + 128) >> 8 = 128.
    // Multiplying by 255 returns the other value unchanged, so opaque pixels lose nothing.
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

} // namespace

void SoftwareSpriteBatch::TextureDeleter::operator()(SDL_Texture* texture) const {
    if (texture) SDL_DestroyTexture(texture);
}

// The batch is made at the first request and lives behind a pointer in the map, so the reference
// holds until release is called for the same renderer.
SoftwareSpriteBatch& SoftwareSpriteBatch::of(SDL_Renderer* renderer) {
    auto& slot = batches()[renderer];
    if (!slot) slot = std::make_unique<SoftwareSpriteBatch>();
    return *slot;
}

// Must run while the renderer still exists: SDL frees a renderer's textures along with it, and the
// batch destroys its own here. A renderer without a batch is ignored.
void SoftwareSpriteBatch::release(SDL_Renderer* renderer) { batches().erase(renderer); }

SoftwareSpriteBatch::~SoftwareSpriteBatch() {
    if (_layer) SDL_DestroyTexture(_layer);
}

void SoftwareSpriteBatch::beginFrame() {
    ++_frame;
    // With KEEP_FRAMES = N the sweep runs on every Nth frame and drops copies last used before the
    // previous sweep, so a copy goes between N + 1 and 2N frames after its last use.
    if (_frame % KEEP_FRAMES != 0) return;
    std::erase_if(_scaled, [this](const auto& entry) { return entry.second.lastFrame < _frame - KEEP_FRAMES; });
}

// Each pixel of the copy is the average of a grid of samples from the stored picture. Colours are
// weighted by alpha before averaging, so the hidden colour of transparent pixels cannot bleed into
// the edges.
SoftwareSpriteBatch::Scaled SoftwareSpriteBatch::makeScaled(const textures::Texture& texture, bool grey, int width,
                                                            int height) {
    Scaled made;
    made.width = width;
    made.height = height;
    made.stride = paddedWidth(width);
    const std::size_t size = static_cast<std::size_t>(made.stride) * height;
    made.red.assign(size, 0);
    made.green.assign(size, 0);
    made.blue.assign(size, 0);
    made.alpha.assign(size, 0);
    // A row without visible pixels keeps first = width and last = -1, which gives draw an empty
    // span to skip.
    made.first.assign(height, width);
    made.last.assign(height, -1);

    SDL_Surface* surface = texture.source().surface();
    const geom::Rectangle& region = texture.region();
    const bool turned = texture.rotated();
    // The stored pixels as drawn (upright), and where they lie inside the picture's frame.
    const int storedW = static_cast<int>(std::lround(turned ? region.height : region.width));
    const int storedH = static_cast<int>(std::lround(turned ? region.width : region.height));
    const int regionX = static_cast<int>(std::lround(region.x)), regionY = static_cast<int>(std::lround(region.y));
    const int regionH = static_cast<int>(std::lround(region.height));
    // The frame's origin is negated to find where the stored pixels start: a frame x of -5 puts
    // them 5 units in, behind a transparent margin.
    const double offsetX = texture.frame() ? -texture.frame()->x : 0;
    const double offsetY = texture.frame() ? -texture.frame()->y : 0;
    const double pictureW = texture.width(), pictureH = texture.height();
    // The picture's size and frame are in layout units, its stored pixels `scale` to a unit.
    const double scale = texture.scale();
    // Enough samples per pixel to see every stored pixel when the picture shrinks.
    const int samplesX = std::max(1, static_cast<int>(std::ceil(pictureW * scale / width)));
    // 100 stored rows drawn on 30 take ceil(3.33) = 4 samples each. A picture drawn larger takes
    // one, which repeats the nearest stored pixel.
    const int samplesY = std::max(1, static_cast<int>(std::ceil(pictureH * scale / height)));
    const int samples = samplesX * samplesY;

    SDL_LockSurface(surface);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    // Finds a stored pixel from its upright position. Null, outside the region or the surface,
    // counts as a transparent sample.
    auto texel = [&](int qx, int qy) -> const std::uint8_t* {
        if (qx < 0 || qy < 0 || qx >= storedW || qy >= storedH) return nullptr;
        // A picture stored turned has its upright top-left at the stored bottom-left.
        const int sx = turned ? regionX + qy : regionX + qx;
        const int sy = turned ? regionY + regionH - 1 - qx : regionY + qy;
        if (sx < 0 || sy < 0 || sx >= surface->w || sy >= surface->h) return nullptr;
        return pixels + sy * surface->pitch + sx * 4; // RGBA32: red, green, blue, alpha bytes
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < samplesY; ++j) {
                // From the sample's place in the copy to picture units, then past the margin, then
                // to stored pixels. For 20 units at scale 2 drawn 10 high, row 3 has 4 samples,
                // the first at 3.125 × 20 / 10 × 2 = 12.5, so in stored row 12.
                const double py = ((y + (j + 0.5) / samplesY) * pictureH / height - offsetY) * scale;
                for (int i = 0; i < samplesX; ++i) {
                    const double px = ((x + (i + 0.5) / samplesX) * pictureW / width - offsetX) * scale;
                    // Rounding down matters in the margin: a plain cast would turn -0.5 into 0 and
                    // repeat the first stored pixel outside the picture.
                    const std::uint8_t* p = texel(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
                    if (!p || p[3] == 0) continue;
                    int pr = p[0], pg = p[1], pb = p[2];
                    // Greying works on the straight colour, so it has to come before the weighting
                    // by alpha.
                    if (grey) {
                        pr = pg = pb = static_cast<int>(std::min(
                            255.0, DesaturateFilter::RED_WEIGHT * pr + DesaturateFilter::GREEN_WEIGHT * pg +
                                       DesaturateFilter::BLUE_WEIGHT * pb + 0.5));
                    }
                    r += mul255(pr, p[3]);
                    g += mul255(pg, p[3]);
                    b += mul255(pb, p[3]);
                    a += p[3];
                }
            }
            // Skipped samples still count in the divisor: one opaque sample of four gives an alpha
            // of (255 + 2) / 4 = 64, a soft edge.
            const std::size_t at = static_cast<std::size_t>(y) * made.stride + x;
            made.red[at] = static_cast<std::uint8_t>((r + samples / 2) / samples);
            made.green[at] = static_cast<std::uint8_t>((g + samples / 2) / samples);
            made.blue[at] = static_cast<std::uint8_t>((b + samples / 2) / samples);
            made.alpha[at] = static_cast<std::uint8_t>((a + samples / 2) / samples);
            if (made.alpha[at] != 0) {
                made.first[y] = std::min(made.first[y], x);
                made.last[y] = x;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return made;
}

// Finds or makes the copy for a part of a picture, a size and greyness. Tint, alpha and blend mode
// are not in the key because they are applied while drawing, so copies of one size share an entry
// whatever their colour.
SoftwareSpriteBatch::Scaled& SoftwareSpriteBatch::scaled(const textures::Texture& texture, bool grey, int width,
                                                         int height) {
    const geom::Rectangle& region = texture.region();
    const Key key{texture.source().serial(),
                  static_cast<int>(std::lround(region.x)),
                  static_cast<int>(std::lround(region.y)),
                  static_cast<int>(std::lround(region.width)),
                  static_cast<int>(std::lround(region.height)),
                  width,
                  height,
                  grey};
    auto it = _scaled.find(key);
    if (it == _scaled.end()) {
        // Entries already used in this frame stay, so the cache can grow past MAX_SCALED while a
        // single frame needs more sizes than that.
        if (_scaled.size() >= MAX_SCALED)
            std::erase_if(_scaled, [this](const auto& entry) { return entry.second.lastFrame < _frame; });
        it = _scaled.emplace(key, makeScaled(texture, grey, width, height)).first;
    }
    // Marked on every lookup, since both clean-ups judge an entry by this frame number alone.
    it->second.lastFrame = _frame;
    return it->second;
}

// Goes over the whole planes, including parts left from earlier draws. Alpha is left out because
// additive drawing does not sum it.
void SoftwareSpriteBatch::saturate() {
    for (auto* plane : {&_red, &_green, &_blue})
        for (std::uint16_t& v : *plane) v = std::min<std::uint16_t>(v, 255);
}

// Calls fn(from, width) for each stretch of neighbouring touched tiles, in pixels from the left of
// the box. Marks 0 1 1 0 1 give one call for tiles 1 and 2 and one for tile 4. The last stretch is
// cut at the width, as the box may end inside a tile.
template <class Fn>
void SoftwareSpriteBatch::forEachRun(int tileRow, int width, Fn fn) const {
    const std::uint8_t* touched = &_touched[static_cast<std::size_t>(tileRow) * _tilesW];
    for (int t = 0; t < _tilesW;) {
        if (!touched[t]) {
            ++t;
            continue;
        }
        const int first = t;
        while (t < _tilesW && touched[t]) ++t;
        const int from = first * TILE;
        fn(from, std::min(width, t * TILE) - from);
    }
}

// Writes just the touched runs of the planes into the layer. The rest of it holds undefined
// pixels, so the caller must copy out the same runs and nothing else. False when the layer cannot
// be made or locked.
bool SoftwareSpriteBatch::upload(SDL_Renderer* renderer, int width, int height, BlendMode blend) {
    if (!_layer || width > _layerWidth || height > _layerHeight) {
        if (_layer) SDL_DestroyTexture(_layer);
        // Each side keeps its largest size so far: 300 × 100 followed by 100 × 300 makes a layer
        // of 300 × 300, which then serves both.
        _layerWidth = std::max(width, _layerWidth);
        _layerHeight = std::max(height, _layerHeight);
        _layer = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, _layerWidth,
                                   _layerHeight);
        if (!_layer) {
            // Back to zero, so that the next attempt is sized by its own draw and not by the size
            // that just failed.
            _layerWidth = _layerHeight = 0;
            return false;
        }
    }
    const SDL_Rect area{0, 0, width, height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(_layer, &area, &pixels, &pitch) != 0) return false;
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes and may exceed the row's pixels, so the offset is added before the
        // cast.
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        const std::size_t row = static_cast<std::size_t>(y) * _stride;
        forEachRun(y / TILE, width, [&](int from, int runWidth) {
            const int to = from + runWidth;
            if (blend == BlendMode::ADD) {
                // Opaque, so that the added colour is the sum itself; black adds nothing.
                for (int x = from; x < to; ++x) {
                    const std::size_t i = row + x;
                    out[x] = 0xFF000000u | (std::uint32_t(std::min<int>(_red[i], 255)) << 16) |
                             (std::uint32_t(std::min<int>(_green[i], 255)) << 8) | std::min<int>(_blue[i], 255);
                }
                return;
            }
            // Straight alpha again, for SDL's ordinary blending.
            for (int x = from; x < to; ++x) {
                const std::size_t i = row + x;
                const int a = _alpha[i];
                if (a == 0) {
                    out[x] = 0;
                    continue;
                }
                // Undoes the weighting: colour 64 at alpha 128 becomes (64 × 255 + 64) / 128 =
                // 128. The cut at 255 takes up rounding that leaves a channel slightly above its
                // alpha.
                const auto straight = [a](int c) { return std::uint32_t(std::min(255, (c * 255 + a / 2) / a)); };
                out[x] = (std::uint32_t(a) << 24) | (straight(_red[i]) << 16) | (straight(_green[i]) << 8) |
                         straight(_blue[i]);
            }
        });
    }
    SDL_UnlockTexture(_layer);
    SDL_SetTextureBlendMode(_layer, blend == BlendMode::ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    return true;
}

// Makes the copy's own texture at its first separate drawing and keeps it with the cached pixels,
// so pictures that are only mixed hold none. Null when SDL fails; a later call tries again.
SDL_Texture* SoftwareSpriteBatch::textureOf(SDL_Renderer* renderer, Scaled& picture) {
    if (picture.texture) return picture.texture.get();
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture.width,
                                          picture.height);
    if (!made) return nullptr;
    // Straight alpha again: SDL weights the colour by it.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * picture.stride + x;
            const int a = picture.alpha[at];
            const auto straight = [a](int c) { return std::uint32_t(a ? std::min(255, (c * 255 + a / 2) / a) : 0); };
            // The texture's rows are packed without padding, so they step by the width where the
            // cached planes step by the stride.
            pixels[static_cast<std::size_t>(y) * picture.width + x] =
                (std::uint32_t(a) << 24) | (straight(picture.red[at]) << 16) | (straight(picture.green[at]) << 8) |
                straight(picture.blue[at]);
        }
    if (SDL_UpdateTexture(made, nullptr, pixels.data(), picture.width * 4) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // Handed over only after the pixels are in, so a texture that failed to fill is not found by
    // the next call.
    picture.texture.reset(made);
    return made;
}

// Draws the items one by one in their given order, leaving tint, alpha and clipping to SDL.
bool SoftwareSpriteBatch::drawSparse(SDL_Renderer* renderer, const textures::Texture& texture, bool grey,
                                     std::span<const Item> items, BlendMode blend) {
    for (const Item& item : items) {
        if (item.width <= 0 || item.height <= 0 || item.alpha <= 0) continue;
        SDL_Texture* copy = textureOf(renderer, scaled(texture, grey, item.width, item.height));
        if (!copy) return false;
        SDL_SetTextureBlendMode(copy, blend == BlendMode::ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        // Set for each item, because items of one size share a texture and would otherwise take
        // the tint of the one before.
        SDL_SetTextureColorMod(copy, static_cast<Uint8>(item.red), static_cast<Uint8>(item.green),
                               static_cast<Uint8>(item.blue));
        SDL_SetTextureAlphaMod(copy, static_cast<Uint8>(item.alpha));
        const SDL_Rect to{item.x, item.y, item.width, item.height};
        SDL_RenderCopy(renderer, copy, nullptr, &to);
    }
    return true;
}

// True also when nothing was visible to draw.
bool SoftwareSpriteBatch::draw(SDL_Renderer* renderer, const textures::Texture& texture, bool grey,
                               std::span<const Item> items, BlendMode blend) {
    int outW = 0, outH = 0;
    if (!outputSize(renderer, outW, outH)) return false;
    SDL_Rect limit{0, 0, outW, outH};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        if (!SDL_IntersectRect(&limit, &clip, &limit)) return true;
    }
    // The box starts inside out, from the far edges inward, so without a drawable item it stays
    // empty and the check below returns.
    int left = limit.x + limit.w, top = limit.y + limit.h, right = limit.x, bottom = limit.y;
    for (const Item& item : items) {
        if (item.width <= 0 || item.height <= 0 || item.alpha <= 0) continue;
        left = std::min(left, item.x);
        top = std::min(top, item.y);
        right = std::max(right, item.x + item.width);
        bottom = std::max(bottom, item.y + item.height);
    }
    left = std::max(left, limit.x);
    top = std::max(top, limit.y);
    right = std::min(right, limit.x + limit.w);
    bottom = std::min(bottom, limit.y + limit.h);
    if (right <= left || bottom <= top) return true;
    const int width = right - left, height = bottom - top;
    // The area the copies cover, against the area a mix would work on.
    std::int64_t covered = 0;
    // Whole sizes are counted, overlaps included, so a dense cloud is mixed even when it covers
    // little ground. COPY_CALL_COST is added per item, which makes many tiny copies count for more
    // than their pixels.
    for (const Item& item : items)
        if (item.width > 0 && item.height > 0 && item.alpha > 0)
            covered += std::int64_t{item.width} * item.height + COPY_CALL_COST;
    if (covered < std::int64_t{width} * height * MIXING_COST && drawSparse(renderer, texture, grey, items, blend))
        return true;
    _stride = paddedWidth(width);
    const std::size_t size = static_cast<std::size_t>(_stride) * height;
    // The planes are cleared only where copies reach; the rest is never read for the picture.
    for (auto* plane : {&_red, &_green, &_blue, &_alpha})
        if (plane->size() < size && (plane != &_alpha || blend == BlendMode::NORMAL)) plane->resize(size);
    _tilesW = (width + TILE - 1) / TILE;
    _tilesH = (height + TILE - 1) / TILE;
    _touched.assign(static_cast<std::size_t>(_tilesW) * _tilesH, 0);
    for (const Item& item : items) {
        if (item.width <= 0 || item.height <= 0 || item.alpha <= 0) continue;
        const int x0 = std::max(item.x, left), x1 = std::min(item.x + item.width, right);
        const int y0 = std::max(item.y, top), y1 = std::min(item.y + item.height, bottom);
        if (x1 <= x0 || y1 <= y0) continue;
        // x1 and y1 lie just past the copy. Without the - 1 a copy ending on a tile edge would
        // mark the next tile too, and at the right edge of the box that mark would land in the
        // following row.
        for (int ty = (y0 - top) / TILE; ty <= (y1 - 1 - top) / TILE; ++ty)
            for (int tx = (x0 - left) / TILE; tx <= (x1 - 1 - left) / TILE; ++tx)
                _touched[static_cast<std::size_t>(ty) * _tilesW + tx] = 1;
    }
    // The planes still hold an earlier draw's values, perhaps laid out by another stride, and both
    // blend modes build on what is there.
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * _stride;
        forEachRun(y / TILE, width, [&](int from, int runWidth) {
            for (auto* plane : {&_red, &_green, &_blue})
                std::fill_n(plane->begin() + static_cast<std::ptrdiff_t>(row + from), runWidth, 0);
            if (blend == BlendMode::NORMAL)
                std::fill_n(_alpha.begin() + static_cast<std::ptrdiff_t>(row + from), runWidth, 0);
        });
    }

    int sinceSaturated = 0;
    for (const Item& item : items) {
        if (item.width <= 0 || item.height <= 0 || item.alpha <= 0) continue;
        // Sums are cut to full light before they could pass 16 bits: at most 255 a copy.
        if (blend == BlendMode::ADD && ++sinceSaturated > ADDS_BEFORE_SATURATING) {
            // After the cut a value can hold 255 and then take ADDS_BEFORE_SATURATING more copies,
            // this one being the first. 257 × 255 = 65535 just fills 16 bits, so the constant may
            // be at most 256.
            saturate();
            sinceSaturated = 1;
        }
        const int x0 = std::max(item.x, left), x1 = std::min(item.x + item.width, right);
        const int y0 = std::max(item.y, top), y1 = std::min(item.y + item.height, bottom);
        if (x1 <= x0 || y1 <= y0) continue;
        const Scaled& picture = scaled(texture, grey, item.width, item.height);
        // Weights out of 256: the tint's channel times the copy's alpha.
        const int weightA = (item.alpha * 256 + 127) / 255;
        // 65025 is 255 × 255, and 32512 is half of it for rounding. Full tint and alpha give 256,
        // which leaves a channel whole after the shift by 8; full tint at alpha 128 gives 129.
        const int weightR = (item.red * item.alpha * 256 + 32512) / 65025;
        const int weightG = (item.green * item.alpha * 256 + 32512) / 65025;
        const int weightB = (item.blue * item.alpha * 256 + 32512) / 65025;
        for (int y = y0; y < y1; ++y) {
            const int py = y - item.y;
            // The row's visible span, narrowed to the box and counted from the copy's own left
            // edge: a copy at x = -10 in a box that starts at 0 begins at its pixel 10.
            const int from = std::max(picture.first[py], x0 - item.x);
            const int to = std::min(picture.last[py] + 1, x1 - item.x);
            if (to <= from) continue;
            const std::size_t in = static_cast<std::size_t>(py) * picture.stride;
            const std::size_t out = static_cast<std::size_t>(y - top) * _stride + (item.x - left);
            if (blend == BlendMode::ADD) {
                // Whole blocks of pixels, in 16 bits (a channel times a weight of at most 256
                // fits), so that the compiler works on a block at once. A block may reach past
                // the span into the clear padding of both rows, where it adds nothing or is
                // never shown.
                auto add = [from, to](std::uint16_t* acc, const std::uint8_t* src, int weight) {
                    const auto w = static_cast<std::uint16_t>(weight);
                    for (int x = from; x < to; x += BLOCK)
                        for (int k = x; k < x + BLOCK; ++k) {
                            const auto product = static_cast<std::uint16_t>(src[k] * w);
                            acc[k] = static_cast<std::uint16_t>(acc[k] + (product >> 8));
                        }
                };
                add(&_red[out], &picture.red[in], weightR);
                add(&_green[out], &picture.green[in], weightG);
                add(&_blue[out], &picture.blue[in], weightB);
            } else {
                for (int x = from; x < to; ++x) {
                    const int sa = (picture.alpha[in + x] * weightA) >> 8;
                    if (sa == 0) continue;
                    // The new copy goes over what is there, which keeps the remaining share. With
                    // sa = 128 over a full pixel, alpha becomes 128 + mul255(255, 127) = 255, so
                    // opaque stays opaque. The copy's colours already carry their alpha and are
                    // added as they are.
                    const int keep = 255 - sa;
                    const std::size_t o = out + x;
                    _red[o] = static_cast<std::uint16_t>(((picture.red[in + x] * weightR) >> 8) + mul255(_red[o], keep));
                    _green[o] =
                        static_cast<std::uint16_t>(((picture.green[in + x] * weightG) >> 8) + mul255(_green[o], keep));
                    _blue[o] =
                        static_cast<std::uint16_t>(((picture.blue[in + x] * weightB) >> 8) + mul255(_blue[o], keep));
                    _alpha[o] = static_cast<std::uint16_t>(sa + mul255(_alpha[o], keep));
                }
            }
        }
    }
    if (!upload(renderer, width, height, blend)) return false;
    bool drawn = true;
    // Copying by runs leaves the screen under untouched tiles alone and keeps the layer's
    // undefined pixels out of sight.
    for (int ty = 0; ty < _tilesH; ++ty) {
        const int y = ty * TILE, rows = std::min(height, y + TILE) - y;
        forEachRun(ty, width, [&](int x, int runWidth) {
            const SDL_Rect from{x, y, runWidth, rows}, to{left + x, top + y, runWidth, rows};
            // The copy stands before the && so that one failed run does not keep the later ones
            // from being drawn.
            drawn = SDL_RenderCopy(renderer, _layer, &from, &to) == 0 && drawn;
        });
    }
    return drawn;
}

} // namespace platform::display
