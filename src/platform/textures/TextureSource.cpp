#include "platform/textures/TextureSource.h"

#include "platform/display/Filter.h"
#include "platform/display/SoftwareSpriteBatch.h"
#include "platform/display/TransformCache.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/MainThread.h"
#include "platform/textures/PixelFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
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

bool drawsFromMemory(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    // Where a texture is its pixels in memory, one that can be opened lets the painter read them
    // in place (see Painter's cache) instead of copying them to look at them.
    const int access = drawsFromMemory(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* texture = SDL_CreateTexture(renderer, TEXTURE_FORMAT, access, surface->w, surface->h);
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

// A picture file's bytes; raises TextureError.
std::vector<std::uint8_t> readPicture(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) throw TextureError("Cannot read picture " + path.string());
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[1 << 16];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    if (std::ferror(file.get())) throw TextureError("Cannot read picture " + path.string());
    return bytes;
}

// Decodes the bytes of a picture file: our pixel file straight into a surface in the texture
// format (no second copy), any other (PNG, JPEG) through SDL_image. Raises TextureError.
SDL_Surface* decodePicture(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    if (PixelFile::isPixelFile(bytes.data(), bytes.size())) {
        try {
            const PixelFile::Size size = PixelFile::readSize(bytes.data(), bytes.size());
            // Blue, green, red, alpha bytes: the texture format itself on a little-endian machine.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_BGRA32);
            if (!surface) throw TextureError(std::string("Cannot create picture: ") + SDL_GetError());
            try {
                if (surface->pitch != size.width * 4) throw PixelFileError("rows with gaps");
                PixelFile::decode(bytes.data(), bytes.size(), surface->pixels,
                                  static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(size.height));
            } catch (...) {
                SDL_FreeSurface(surface);
                throw;
            }
            return surface;
        } catch (const PixelFileError& e) {
            throw TextureError("Cannot read picture " + what + ": " + e.what());
        }
    }
    SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) throw TextureError("Cannot read picture " + what + ": " + IMG_GetError());
    return surface;
}

SDL_Renderer*& preparingRenderer() {
    static SDL_Renderer* renderer = nullptr;
    return renderer;
}

// Turns 32-bit pixels grey in place, keeping their alpha; the channels' byte offsets in a pixel
// are given, so that RGBA and the texture format turn out alike.
void makeGrey(Uint8* pixels, int width, int height, int pitch, int red, int green, int blue) {
    for (int row = 0; row < height; ++row) {
        Uint8* p = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
        for (int col = 0; col < width; ++col, p += 4) {
            const double luma = display::DesaturateFilter::RED_WEIGHT * p[red] +
                                display::DesaturateFilter::GREEN_WEIGHT * p[green] +
                                display::DesaturateFilter::BLUE_WEIGHT * p[blue];
            const auto v = static_cast<Uint8>(std::min(255.0, luma + 0.5));
            p[red] = p[green] = p[blue] = v;
        }
    }
}

SDL_Surface* greyCopy(SDL_Surface* surface) {
    SDL_Surface* grey = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!grey) return nullptr;
    SDL_LockSurface(grey);
    makeGrey(static_cast<Uint8*>(grey->pixels), grey->w, grey->h, grey->pitch, 0, 1, 2);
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

// The open pixels of a reserved texture, written by one worker while the main thread waits.
struct TextureSource::Fill {
    void* pixels = nullptr;
    std::size_t capacity = 0;
    std::mutex mutex;
    std::condition_variable ended;
    // A worker has begun the fill (or the main thread gave it up before any did).
    bool started = false;
    bool done = false;
    std::string error;
};

TextureSource::TextureSource(std::filesystem::path origin, int width, int height)
    : _origin(std::move(origin)), _width(width), _height(height), _serial(nextSerial++) {
    std::lock_guard lock(registryMutex());
    registry().insert(this);
}

bool TextureSource::openTexture(SDL_Renderer* renderer) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_STREAMING, _width, _height);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0 || pitch != _width * 4) {
        SDL_DestroyTexture(texture);
        return false;
    }
    _renderer = renderer;
    _texture = texture;
    _fill = std::make_shared<Fill>();
    _fill->pixels = pixels;
    _fill->capacity = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(_height);
    _filling = true;
    return true;
}

std::shared_ptr<TextureSource> TextureSource::reserveFromFile(const std::filesystem::path& path) {
    SDL_Renderer* renderer = preparingRenderer();
    if (!renderer || !drawsFromMemory(renderer)) return nullptr;
    std::uint8_t head[PixelFile::HEADER_SIZE];
    std::size_t read = 0;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        read = std::fread(head, 1, sizeof head, file);
        std::fclose(file);
    }
    PixelFile::Size size;
    try {
        size = PixelFile::readSize(head, read);
    } catch (const PixelFileError&) {
        return nullptr;
    }
    std::shared_ptr<TextureSource> source(new TextureSource(path, size.width, size.height));
    if (!source->openTexture(renderer)) return nullptr;
    return source;
}

std::shared_ptr<TextureSource> TextureSource::deferFromFile(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = readPicture(path);
    PixelFile::Size size;
    try {
        size = PixelFile::check(bytes.data(), bytes.size());
    } catch (const PixelFileError& e) {
        throw TextureError("Cannot read picture " + path.string() + ": " + e.what());
    }
    std::shared_ptr<TextureSource> source(new TextureSource(path, size.width, size.height));
    source->_deferred = true;
    return source;
}

bool TextureSource::defersPixels() {
    SDL_Renderer* renderer = preparingRenderer();
    return renderer && drawsFromMemory(renderer);
}

void TextureSource::decodeForDrawing(const std::vector<std::shared_ptr<TextureSource>>& sources,
                                     SDL_Renderer* renderer) {
    std::vector<TextureSource*> all;
    for (const auto& source : sources) all.push_back(source.get());
    decodeAll(all, renderer);
}

namespace {

// The bands of the pages a frame first draws, decoded by whichever threads take them.
struct BandWork {
    struct Page {
        std::vector<std::uint8_t> bytes;
        std::vector<PixelFile::Band> bands;
        int width = 0;
        void* pixels = nullptr;
        std::size_t capacity = 0;
        std::string error;
    };
    std::vector<Page> pages;
    // Page and band of each piece of work, in order.
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t done = 0;

    // Takes pieces until none is left; a thread that comes late finds none and touches nothing.
    void run() {
        for (std::size_t i; (i = next++) < pieces.size();) {
            Page& page = pages[pieces[i].first];
            std::string error;
            try {
                PixelFile::decodeBand(page.bytes.data(), page.bands[pieces[i].second], page.width, page.pixels,
                                      page.capacity);
            } catch (const PixelFileError& e) {
                error = e.what();
            }
            std::lock_guard lock(mutex);
            if (!error.empty() && page.error.empty()) page.error = error;
            if (++done == pieces.size()) ended.notify_all();
        }
    }
};

} // namespace

void TextureSource::decodeAll(const std::vector<TextureSource*>& sources, SDL_Renderer* renderer) {
    std::vector<TextureSource*> opened;
    auto work = std::make_shared<BandWork>();
    for (TextureSource* source : sources) {
        if (!source->waitsForFirstDraw() || std::find(opened.begin(), opened.end(), source) != opened.end())
            continue;
        if (source->_renderer != renderer) source->invalidate();
        // A renderer that cannot open its textures gets the picture decoded and copied in, as any.
        if (!source->openTexture(renderer)) continue;
        opened.push_back(source);
        BandWork::Page page;
        page.width = source->_width;
        page.pixels = source->_fill->pixels;
        page.capacity = source->_fill->capacity;
        try {
            page.bytes = readPicture(source->_origin);
            page.bands = PixelFile::bands(page.bytes.data(), page.bytes.size());
            const PixelFile::Size size = PixelFile::readSize(page.bytes.data(), page.bytes.size());
            if (size.width != source->_width || size.height != source->_height) throw PixelFileError("changed its size");
        } catch (const std::exception& e) {
            page.bands.clear();
            page.error = e.what();
        }
        for (std::size_t band = 0; band < page.bands.size(); ++band) work->pieces.emplace_back(work->pages.size(), band);
        work->pages.push_back(std::move(page));
    }
    // The workers share the bands with this thread: a large page takes a fraction of its time.
    const std::size_t helpers = std::min<std::size_t>(work->pieces.size(), runtime::WorkerPool::THREADS);
    for (std::size_t i = 1; i < helpers; ++i) runtime::WorkerPool::run([work] { work->run(); });
    work->run();
    {
        std::unique_lock lock(work->mutex);
        work->ended.wait(lock, [&] { return work->done == work->pieces.size(); });
    }
    for (std::size_t i = 0; i < opened.size(); ++i) {
        TextureSource* source = opened[i];
        const std::string& error = work->pages[i].error;
        if (!error.empty())
            runtime::Log::warn("Cannot read picture " + source->_origin.string() + ": " + error + "; it is drawn clear");
        {
            std::lock_guard lock(source->_fill->mutex);
            source->_fill->started = source->_fill->done = true;
            source->_fill->error = error;
        }
        source->endFill();
    }
}

void TextureSource::fillReserved() {
    // Only the fill is touched here; it is set before any worker sees the source and never
    // changes after, so a fill given up by the main thread is still there to say so.
    const std::shared_ptr<Fill> fill = _fill;
    if (!fill) return;
    {
        // A second caller (the load that took over a picture read ahead) waits for the first.
        std::unique_lock lock(fill->mutex);
        if (fill->started) {
            fill->ended.wait(lock, [&] { return fill->done; });
            if (!fill->error.empty()) throw TextureError(fill->error);
            return;
        }
        fill->started = true;
    }
    std::string error;
    try {
        const std::vector<std::uint8_t> bytes = readPicture(_origin);
        PixelFile::decode(bytes.data(), bytes.size(), fill->pixels, fill->capacity);
    } catch (const TextureError& e) {
        error = e.what();
    } catch (const PixelFileError& e) {
        error = "Cannot read picture " + _origin.string() + ": " + e.what();
    }
    {
        std::lock_guard lock(fill->mutex);
        fill->done = true;
        fill->error = error;
    }
    fill->ended.notify_all();
    if (!error.empty()) throw TextureError(error);
}

bool TextureSource::endFill() {
    if (!_filling) return true;
    bool ok = false;
    {
        std::unique_lock lock(_fill->mutex);
        if (!_fill->started) {
            // No worker has begun it: none may now, so there is nothing to wait for.
            _fill->started = _fill->done = true;
            _fill->error = "Picture " + _origin.string() + " was let go before it was read";
        }
        _fill->ended.wait(lock, [this] { return _fill->done; });
        ok = _fill->error.empty();
    }
    _filling = false;
    // What a failed fill left is not shown: a texture kept after it is clear.
    if (!ok) std::memset(_fill->pixels, 0, _fill->capacity);
    if (_texture) SDL_UnlockTexture(_texture);
    return ok;
}

bool TextureSource::completeReserved() {
    if (endFill()) return _texture != nullptr;
    invalidate();
    return false;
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
    SDL_Surface* surface = decodePicture(readPicture(path), path.string());
    auto source = std::make_shared<TextureSource>(surface, TEXTURE_FORMAT);
    source->_origin = path;
    return source;
}

SDL_Surface* TextureSource::decodeAgain(std::uint32_t pixelFormat) const {
    SDL_Surface* surface = toFormat(decodePicture(readPicture(_origin), _origin.string()), pixelFormat);
    if (!surface) throw TextureError("Cannot convert picture " + _origin.string() + ": " + SDL_GetError());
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
    if (_deferred) return;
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
    if (_filling && !completeReserved()) throw TextureError("Cannot read picture " + _origin.string());
    if (renderer != _renderer) {
        invalidate();
        _renderer = renderer;
    }
    if (!grey) {
        if (waitsForFirstDraw()) decodeAll({this}, renderer);
        if (!_texture) {
            if (!_surface) _surface = decodeAgain(TEXTURE_FORMAT);
            _texture = upload(renderer, _surface);
            releasePixels();
        }
        return _texture;
    }
    if (!_greyTexture && !_surface && drawsFromMemory(renderer)) _greyTexture = greyFromFile(renderer);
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

SDL_Texture* TextureSource::greyFromFile(SDL_Renderer* renderer) const {
    if (_origin.extension() != PixelFile::EXTENSION) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_STREAMING, _width, _height);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    void* pixels = nullptr;
    int pitch = 0;
    bool made = false;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        try {
            const std::vector<std::uint8_t> bytes = readPicture(_origin);
            PixelFile::decode(bytes.data(), bytes.size(), pixels, static_cast<std::size_t>(pitch) * _height);
            // Blue, green, red, alpha bytes.
            makeGrey(static_cast<Uint8*>(pixels), _width, _height, pitch, 2, 1, 0);
            made = true;
        } catch (const std::exception&) {
            // The copy is then made as for any picture, which says what is wrong.
        }
        SDL_UnlockTexture(texture);
    }
    if (made) return texture;
    SDL_DestroyTexture(texture);
    return nullptr;
}

void TextureSource::invalidate() {
    // A texture is never taken from under a worker that still writes its pixels.
    endFill();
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
