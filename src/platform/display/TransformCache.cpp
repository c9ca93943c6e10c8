/*
 * Keeps one cache of ready textures per renderer and works out how to draw each with little
 * blending. beginFrame() advances the frame count that lookup() stamps on entries and sightings,
 * and throws out what the frame just finished did not stamp. measure() scans a copy's alpha row by
 * row, then picks the cheapest split into blended and opaque pieces.
 */
#include "platform/display/TransformCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace platform::display {

namespace {
std::map<SDL_Renderer*, std::unique_ptr<TransformCache>>& caches() {
    static std::map<SDL_Renderer*, std::unique_ptr<TransformCache>> all;
    return all;
}
} // namespace

// The cache is made on first use; the reference is good until release() is called for the same
// renderer.
TransformCache& TransformCache::of(SDL_Renderer* renderer) {
    auto& slot = caches()[renderer];
    if (!slot) slot = std::make_unique<TransformCache>();
    return *slot;
}

bool TransformCache::isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

void TransformCache::release(SDL_Renderer* renderer) { caches().erase(renderer); }

TransformCache::~TransformCache() {
    for (auto& [key, entry] : _entries) destroy(entry);
}

void TransformCache::destroy(Entry& entry) {
    // A borrowed texture belongs to the picture it came from, so only copies made for the cache
    // are destroyed.
    if (!entry.borrowed) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
}

void TransformCache::measure(Entry& entry, const std::uint32_t* pixels, int pitch) {
    const int stride = pitch / 4;
    auto alphaAt = [&](int x, int y) { return pixels[y * stride + x] >> 24; };
    const int width = entry.width, height = entry.height;
    // These values leave a min or max unchanged, so a clear row does not widen a band. In the
    // solid arrays they do the opposite job: one row without an opaque run makes solidL exceed
    // solidR, which rules out a solid block for its whole band.
    constexpr int NONE_LEFT = 1 << 30, NONE_RIGHT = -1;
    // Per row: the extent of pixels that are not clear, and the opaque run through the middle
    // column of the used part.
    std::vector<int> usedLeft(height, NONE_LEFT), usedRight(height, NONE_RIGHT);
    int top = height, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        // The first and the last pixel that is not clear, looked for from either end.
        int x = 0;
        while (x < width && alphaAt(x, y) == 0) ++x;
        if (x == width) continue;
        usedLeft[y] = x;
        x = width - 1;
        while (alphaAt(x, y) == 0) --x;
        usedRight[y] = x;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, usedLeft[y]);
        right = std::max(right, usedRight[y]);
    }
    // Cleared first, so that a fully transparent copy leaves with an empty used area and no
    // pieces.
    entry.usedX = entry.usedY = entry.usedW = entry.usedH = 0;
    entry.pieces.clear();
    if (bottom < 0) return;
    entry.usedX = left;
    entry.usedY = top;
    entry.usedW = right - left + 1;
    entry.usedH = bottom - top + 1;
    // Every opaque run is grown from this one column, so the runs of neighbouring rows always
    // overlap at least there.
    const int middle = left + entry.usedW / 2;
    std::vector<int> solidLeft(height, NONE_LEFT), solidRight(height, NONE_RIGHT);
    for (int y = top; y <= bottom; ++y) {
        if (alphaAt(middle, y) != 0xFF) continue;
        int l = middle, r = middle;
        while (l > 0 && alphaAt(l - 1, y) == 0xFF) --l;
        while (r + 1 < width && alphaAt(r + 1, y) == 0xFF) ++r;
        solidLeft[y] = l;
        solidRight[y] = r;
    }
    // Rows are grouped into bands, each drawn as a blended piece either side of an opaque
    // block, or as one blended piece; the grouping is the cheapest by a rough cost of a draw
    // and of a blended and a copied pixel.
    constexpr double DRAW = 150, BLENDED = 1, COPIED = 0.1;
    const int rows = entry.usedH;
    std::vector<double> best(rows + 1, 0);
    std::vector<int> start(rows + 1, 0);
    std::vector<bool> withSolid(rows + 1, false);
    // best[n] is the lowest cost of drawing the first n used rows. Each pass tries every band a..b
    // as the last one; walking a upwards lets the extents take in one row at a time instead of
    // being rescanned.
    for (int b = 0; b < rows; ++b) {
        best[b + 1] = std::numeric_limits<double>::infinity();
        int extentL = NONE_LEFT, extentR = NONE_RIGHT, solidL = 0, solidR = NONE_LEFT;
        for (int a = b; a >= 0; --a) {
            const int y = top + a, h = b - a + 1;
            extentL = std::min(extentL, usedLeft[y]);
            extentR = std::max(extentR, usedRight[y]);
            solidL = std::max(solidL, solidLeft[y]);
            solidR = std::min(solidR, solidRight[y]);
            double cost = 0;
            bool solid = false;
            // A band of clear rows costs nothing and later yields no piece.
            if (extentL <= extentR) {
                const int extent = extentR - extentL + 1;
                cost = DRAW + BLENDED * h * extent;
                if (solidL <= solidR) {
                    const int inner = solidR - solidL + 1;
                    // One draw for the block and one for each side that exists. For 100 rows 100
                    // wide with an opaque middle of 80, a single piece costs 150 + 10000 = 10150,
                    // the split 450 + 2000 + 800 = 3250.
                    const double split = DRAW * (1 + (solidL > extentL) + (solidR < extentR)) +
                                         BLENDED * h * (extent - inner) + COPIED * h * inner;
                    if (split < cost) cost = split, solid = true;
                }
            }
            if (best[a] + cost < best[b + 1]) {
                best[b + 1] = best[a] + cost;
                start[b + 1] = a;
                withSolid[b + 1] = solid;
            }
        }
    }
    // Follows the chosen bands back from the last row, so pieces are listed bottom band first.
    // They never overlap, so their order does not affect the picture.
    for (int end = rows; end > 0; end = start[end]) {
        const int a = start[end], y = top + a, h = end - a;
        int extentL = NONE_LEFT, extentR = NONE_RIGHT, solidL = 0, solidR = NONE_LEFT;
        for (int row = y; row < y + h; ++row) {
            extentL = std::min(extentL, usedLeft[row]);
            extentR = std::max(extentR, usedRight[row]);
            solidL = std::max(solidL, solidLeft[row]);
            solidR = std::min(solidR, solidRight[row]);
        }
        if (extentL > extentR) continue;
        if (!withSolid[end]) {
            entry.pieces.push_back({extentL, y, extentR - extentL + 1, h, false});
            continue;
        }
        if (solidL > extentL) entry.pieces.push_back({extentL, y, solidL - extentL, h, false});
        entry.pieces.push_back({solidL, y, solidR - solidL + 1, h, true});
        if (solidR < extentR) entry.pieces.push_back({solidR + 1, y, extentR - solidR, h, false});
    }
}

void TransformCache::beginFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // At the start of frame 10 an entry last used in frame 9 stays and one from frame 8 goes.
        if (it->second.lastFrame < _frame - 1) {
            destroy(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    // lookup() ignores sightings this old, so dropping them only keeps the map small.
    std::erase_if(_seen, [this](const auto& kv) { return kv.second < _frame - 1; });
}

} // namespace platform::display
