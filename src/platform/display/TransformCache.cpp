#include "platform/display/TransformCache.h"

#include <SDL.h>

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
    for (auto& [key, entry] : _entries) SDL_DestroyTexture(entry.texture);
}

void TransformCache::beginFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.lastFrame < _frame - 1) {
            SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(_seen, [this](const auto& kv) { return kv.second < _frame - 1; });
}

} // namespace platform::display
