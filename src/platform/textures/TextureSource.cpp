#include "platform/textures/TextureSource.h"

#include "platform/display/Filter.h"
#include "platform/display/SoftwareSpriteBatch.h"
#include "platform/display/TransformCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <mutex>
#include <unordered_set>

namespace platform::textures {

namespace {

std::atomic<std::uint64_t> nextSerial{1};

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::unordered_set<TextureSource*>& registry() {
    static std::unordered_set<TextureSource*> sources;
    return sources;
}

SDL_Surface* toRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    // ARGB8888 is the format every renderer takes and the one SDL's software blitters have
    // fast paths for.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC,
                                             surface->w, surface->h);
    if (!texture) throw TextureError(std::string("Cannot create texture: ") + SDL_GetError());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        SDL_DestroyTexture(texture);
        throw TextureError(std::string("Cannot convert picture: ") + SDL_GetError());
    }
    SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch);
    SDL_FreeSurface(argb);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Surface* greyCopy(SDL_Surface* surface) {
    SDL_Surface* grey = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!grey) return nullptr;
    SDL_LockSurface(grey);
    for (int row = 0; row < grey->h; ++row) {
        auto* p = static_cast<Uint8*>(grey->pixels) + row * grey->pitch;
        for (int col = 0; col < grey->w; ++col, p += 4) {
            const double luma = display::DesaturateFilter::RED_WEIGHT * p[0] +
                                display::DesaturateFilter::GREEN_WEIGHT * p[1] +
                                display::DesaturateFilter::BLUE_WEIGHT * p[2];
            const auto v = static_cast<Uint8>(std::min(255.0, luma + 0.5));
            p[0] = p[1] = p[2] = v;
        }
    }
    SDL_UnlockSurface(grey);
    return grey;
}

} // namespace

TextureSource::TextureSource(SDL_Surface* surface) : _surface(toRgba(surface)) {
    if (!_surface) throw TextureError(std::string("Cannot convert picture: ") + SDL_GetError());
    _width = _surface->w;
    _height = _surface->h;
    _serial = nextSerial++;
    std::lock_guard lock(registryMutex());
    registry().insert(this);
}

TextureSource::~TextureSource() {
    {
        std::lock_guard lock(registryMutex());
        registry().erase(this);
    }
    invalidate();
    SDL_FreeSurface(_surface);
}

std::shared_ptr<TextureSource> TextureSource::fromFile(const std::filesystem::path& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) throw TextureError("Cannot read picture " + path.string() + ": " + IMG_GetError());
    return std::make_shared<TextureSource>(surface);
}

std::shared_ptr<TextureSource> TextureSource::fromMemory(const void* data, std::size_t size) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) throw TextureError(std::string("Cannot decode picture: ") + IMG_GetError());
    return std::make_shared<TextureSource>(surface);
}

std::shared_ptr<TextureSource> TextureSource::blank(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw TextureError(std::string("Cannot create picture: ") + SDL_GetError());
    SDL_FillRect(surface, nullptr, 0);
    return std::make_shared<TextureSource>(surface);
}

SDL_Texture* TextureSource::gpuTexture(SDL_Renderer* renderer, bool grey) {
    if (renderer != _renderer) {
        invalidate();
        _renderer = renderer;
    }
    if (!grey) {
        if (!_texture) _texture = upload(renderer, _surface);
        return _texture;
    }
    if (!_greyTexture) {
        SDL_Surface* copy = greyCopy(_surface);
        if (!copy) throw TextureError(std::string("Cannot make grey copy: ") + SDL_GetError());
        try {
            _greyTexture = upload(renderer, copy);
        } catch (...) {
            SDL_FreeSurface(copy);
            throw;
        }
        SDL_FreeSurface(copy);
    }
    return _greyTexture;
}

void TextureSource::invalidate() {
    if (_texture || _greyTexture) _serial = nextSerial++;
    if (_texture) SDL_DestroyTexture(_texture);
    if (_greyTexture) SDL_DestroyTexture(_greyTexture);
    _texture = nullptr;
    _greyTexture = nullptr;
}

void TextureSource::releaseAll(SDL_Renderer* renderer) {
    display::TransformCache::release(renderer);
    display::SoftwareSpriteBatch::release(renderer);
    std::lock_guard lock(registryMutex());
    for (TextureSource* source : registry()) {
        if (source->_renderer == renderer) {
            source->invalidate();
            source->_renderer = nullptr;
        }
    }
}

} // namespace platform::textures
