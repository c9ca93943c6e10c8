#include "platform/textures/TextureSource.h"

#include "platform/display/Filter.h"
#include "platform/display/SoftwareSpriteBatch.h"
#include "platform/display/TransformCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_set>
#include <vector>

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

SDL_Surface* toFormat(SDL_Surface* surface, Uint32 format) {
    if (!surface) return nullptr;
    if (surface->format->format == format) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    SDL_FreeSurface(surface);
    return converted;
}

SDL_Surface* toRgba(SDL_Surface* surface) { return toFormat(surface, SDL_PIXELFORMAT_RGBA32); }

// The format textures are made in: every renderer takes it, and SDL's software blitters have
// fast paths for it. Pictures decoded from files are converted to it at once, on the thread
// that decodes them, so that making their texture on the main thread is a plain copy.
constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

// Rows converted at a time on their way to the texture, so that no second full copy of a
// large picture is ever made.
constexpr int UPLOAD_BAND_ROWS = 64;

SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (!texture) throw TextureError(std::string("Cannot create texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (surface->format->format == TEXTURE_FORMAT) {
        if (SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
            SDL_DestroyTexture(texture);
            throw TextureError(std::string("Cannot fill texture: ") + SDL_GetError());
        }
        return texture;
    }
    const int pitch = surface->w * 4;
    std::vector<Uint8> band(static_cast<std::size_t>(pitch) * std::min(surface->h, UPLOAD_BAND_ROWS));
    for (int row = 0; row < surface->h; row += UPLOAD_BAND_ROWS) {
        const int rows = std::min(UPLOAD_BAND_ROWS, surface->h - row);
        const auto* from = static_cast<const Uint8*>(surface->pixels) + row * surface->pitch;
        const SDL_Rect area{0, row, surface->w, rows};
        if (SDL_ConvertPixels(surface->w, rows, surface->format->format, from, surface->pitch, TEXTURE_FORMAT,
                              band.data(), pitch) != 0 ||
            SDL_UpdateTexture(texture, &area, band.data(), pitch) != 0) {
            SDL_DestroyTexture(texture);
            throw TextureError(std::string("Cannot convert picture: ") + SDL_GetError());
        }
    }
    return texture;
}

SDL_Renderer*& preparingRenderer() {
    static SDL_Renderer* renderer = nullptr;
    return renderer;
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

int bigEndian16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

std::optional<std::pair<int, int>> jpegSize(const unsigned char* b, std::size_t size) {
    std::size_t i = 2;
    while (i + 4 <= size) {
        if (b[i] != 0xFF) return std::nullopt;
        const unsigned char marker = b[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        // Markers without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            i += 2;
            continue;
        }
        const int length = bigEndian16(b + i + 2);
        if (length < 2) return std::nullopt;
        // Start of frame: every SOFn but the DHT (C4), JPG (C8) and DAC (CC) markers.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > size) return std::nullopt;
            return std::make_pair(bigEndian16(b + i + 7), bigEndian16(b + i + 5));
        }
        i += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::pair<int, int>> TextureSource::peekSize(const void* data, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    static constexpr unsigned char PNG[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 24 && std::equal(PNG, PNG + 8, b) && std::equal(b + 12, b + 16, "IHDR")) {
        const auto read32 = [](const unsigned char* p) {
            return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
        };
        const std::uint32_t w = read32(b + 16), h = read32(b + 20);
        if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
        return std::make_pair(static_cast<int>(w), static_cast<int>(h));
    }
    if (size >= 10 && (std::equal(b, b + 6, "GIF87a") || std::equal(b, b + 6, "GIF89a")))
        return std::make_pair(b[6] | (b[7] << 8), b[8] | (b[9] << 8));
    if (size >= 4 && b[0] == 0xFF && b[1] == 0xD8) return jpegSize(b, size);
    return std::nullopt;
}

TextureSource::TextureSource(SDL_Surface* surface) : TextureSource(surface, SDL_PIXELFORMAT_RGBA32) {}

TextureSource::TextureSource(SDL_Surface* surface, std::uint32_t pixelFormat) : _surface(toFormat(surface, pixelFormat)) {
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
    auto source = std::make_shared<TextureSource>(surface, TEXTURE_FORMAT);
    source->_origin = path;
    return source;
}

SDL_Surface* TextureSource::decodeAgain(std::uint32_t pixelFormat) const {
    SDL_Surface* surface = toFormat(IMG_Load(_origin.c_str()), pixelFormat);
    if (!surface) throw TextureError("Cannot read picture " + _origin.string() + " again: " + IMG_GetError());
    if (surface->w != _width || surface->h != _height) {
        SDL_FreeSurface(surface);
        throw TextureError("Picture " + _origin.string() + " changed its size");
    }
    return surface;
}

SDL_Surface* TextureSource::surface() const {
    if (!_surface && !_origin.empty()) {
        _surface = decodeAgain(SDL_PIXELFORMAT_RGBA32);
        _keepPixels = true;
    }
    // Whoever reads the pixels by hand reads them as RGBA.
    if (_surface && _surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = toRgba(_surface);
        if (!rgba) throw TextureError(std::string("Cannot convert picture: ") + SDL_GetError());
        _surface = rgba;
    }
    return _surface;
}

void TextureSource::releasePixels() {
    if (_origin.empty() || _keepPixels || !_surface) return;
    SDL_FreeSurface(_surface);
    _surface = nullptr;
}

void TextureSource::setRenderer(SDL_Renderer* renderer) { preparingRenderer() = renderer; }

void TextureSource::prepare() {
    if (SDL_Renderer* renderer = preparingRenderer()) gpuTexture(renderer, false);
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
        if (!_texture) {
            if (!_surface) _surface = decodeAgain(TEXTURE_FORMAT);
            _texture = upload(renderer, _surface);
            releasePixels();
        }
        return _texture;
    }
    if (!_greyTexture) {
        // Pixels that were let go are decoded again only for the copy's sake.
        SDL_Surface* decoded = _surface ? nullptr : decodeAgain(TEXTURE_FORMAT);
        SDL_Surface* copy = greyCopy(decoded ? decoded : _surface);
        if (decoded) SDL_FreeSurface(decoded);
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
    if (preparingRenderer() == renderer) preparingRenderer() = nullptr;
    std::lock_guard lock(registryMutex());
    for (TextureSource* source : registry()) {
        if (source->_renderer == renderer) {
            source->invalidate();
            source->_renderer = nullptr;
        }
    }
}

} // namespace platform::textures
