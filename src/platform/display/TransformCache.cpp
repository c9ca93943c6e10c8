#include "platform/display/TransformCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform::display {

namespace {
std::map<SDL_Renderer*, std::unique_ptr<TransformCache>>& caches() {
    static std::map<SDL_Renderer*, std::unique_ptr<TransformCache>> all;
    return all;
}
} // namespace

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
    SDL_DestroyTexture(entry.texture);
    if (entry.solidTexture) SDL_DestroyTexture(entry.solidTexture);
    entry.texture = entry.solidTexture = nullptr;
}

void TransformCache::measure(Entry& entry, const std::uint32_t* pixels, int pitch) {
    const int stride = pitch / 4;
    auto alphaAt = [&](int x, int y) { return pixels[y * stride + x] >> 24; };
    int left = entry.width, top = entry.height, right = -1, bottom = -1;
    for (int y = 0; y < entry.height; ++y)
        for (int x = 0; x < entry.width; ++x)
            if (alphaAt(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    entry.usedX = entry.usedY = entry.usedW = entry.usedH = 0;
    entry.solidX = entry.solidY = entry.solidW = entry.solidH = 0;
    if (right < 0) return;
    entry.usedX = left;
    entry.usedY = top;
    entry.usedW = right - left + 1;
    entry.usedH = bottom - top + 1;
    // The opaque block: grown from the middle of the used part one row or column at a time
    // while the new line is opaque throughout.
    int x0 = left + entry.usedW / 2, y0 = top + entry.usedH / 2, x1 = x0, y1 = y0;  // inclusive
    if (alphaAt(x0, y0) != 0xFF) return;
    auto rowOpaque = [&](int y, int from, int to) {
        for (int x = from; x <= to; ++x)
            if (alphaAt(x, y) != 0xFF) return false;
        return true;
    };
    auto columnOpaque = [&](int x, int from, int to) {
        for (int y = from; y <= to; ++y)
            if (alphaAt(x, y) != 0xFF) return false;
        return true;
    };
    for (bool grew = true; grew;) {
        grew = false;
        if (y0 > top && rowOpaque(y0 - 1, x0, x1)) --y0, grew = true;
        if (y1 < bottom && rowOpaque(y1 + 1, x0, x1)) ++y1, grew = true;
        if (x0 > left && columnOpaque(x0 - 1, y0, y1)) --x0, grew = true;
        if (x1 < right && columnOpaque(x1 + 1, y0, y1)) ++x1, grew = true;
    }
    entry.solidX = x0;
    entry.solidY = y0;
    entry.solidW = x1 - x0 + 1;
    entry.solidH = y1 - y0 + 1;
}

void TransformCache::beginFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.lastFrame < _frame - 1) {
            destroy(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(_seen, [this](const auto& kv) { return kv.second < _frame - 1; });
}

} // namespace platform::display
