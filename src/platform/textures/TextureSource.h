#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace platform::textures {

class TextureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The pixels behind one or more textures: a decoded picture, and the GPU textures made from
// it. A picture decoded from a file lets go of its decoded pixels once its GPU texture exists,
// so that a picture is held once, not twice; whenever its pixels are needed again (a new
// renderer, a lost device, a grey copy for the filter) they are decoded again from the file.
// Pictures made in memory (text, photos, blanks) keep their pixels.
class TextureSource {
public:
    // Takes ownership of the surface; converts it to 32-bit RGBA.
    explicit TextureSource(SDL_Surface* surface);
    // Takes ownership of the surface; keeps it in that SDL pixel format until its pixels are
    // read by hand (see surface).
    TextureSource(SDL_Surface* surface, std::uint32_t pixelFormat);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    // Decodes a picture file (our pixel file, PNG, JPEG). Safe on any thread; raises TextureError.
    static std::shared_ptr<TextureSource> fromFile(const std::filesystem::path& path);
    // A picture from one of our pixel files that is decoded straight into its texture, with no
    // copy of its pixels on the way: the texture is made now with its pixels open for writing,
    // when the renderer that textures are made for (see setRenderer) draws from memory, as the
    // software renderer does. None otherwise, or when the file does not begin as a pixel file:
    // fromFile then reads it, and says what is wrong. Main thread only.
    static std::shared_ptr<TextureSource> reserveFromFile(const std::filesystem::path& path);
    // Decodes the file into the reserved texture; raises TextureError. Any thread; a call while
    // another is under way or after it waits for it and answers as it did.
    void fillReserved();
    // Closes the reserved texture on the main thread: from then on it draws like any other.
    // False when the fill failed; the source then holds nothing.
    bool completeReserved();
    // A picture from one of our pixel files whose pixels wait for its first drawing (see
    // decodeForDrawing): only its file is read and checked now (not its pixels), so that a set
    // of pages of which a screen draws a few holds only those. Raises TextureError. Any thread.
    static std::shared_ptr<TextureSource> deferFromFile(const std::filesystem::path& path);
    // Whether pictures may wait for their first drawing: the renderer that textures are made for
    // (see setRenderer) draws from memory, where a texture is its pixels. Main thread only.
    static bool defersPixels();
    // Whether this picture's pixels still wait for its first drawing.
    bool waitsForFirstDraw() const { return _deferred && !_texture && !_filling; }
    // Decodes the pixels of these pictures straight into their textures for the renderer, the
    // workers and this thread at once, and returns when all are in: a frame that first draws
    // several waits for the longest, not for their sum. A picture whose file cannot be read any
    // more is drawn clear, and the log says why. Main thread only.
    static void decodeForDrawing(const std::vector<std::shared_ptr<TextureSource>>& sources, SDL_Renderer* renderer);
    static std::shared_ptr<TextureSource> fromMemory(const void* data, std::size_t size);
    // The width and height that a PNG, JPEG or GIF file declares, read from its header
    // without decoding it; none for anything else. Lets a caller refuse a picture from
    // outside that would decode to more pixels than it wants to hold.
    static std::optional<std::pair<int, int>> peekSize(const void* data, std::size_t size);
    // A blank 32-bit RGBA picture.
    static std::shared_ptr<TextureSource> blank(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    // The decoded pixels, as 32-bit RGBA. Pixels that were let go are decoded again from the file
    // and kept from then on, for whoever reads them by hand. Main thread only, once a source
    // may have a GPU texture; raises TextureError when the file can no longer be read.
    SDL_Surface* surface() const;
    // Whether the decoded pixels are held in memory now.
    bool holdsPixels() const { return _surface != nullptr; }
    // The decoded pixels as they are held (32-bit, in the texture format or RGBA), none when
    // they were let go; read them only, on the thread that owns the source.
    SDL_Surface* heldPixels() const { return _surface; }
    // The file the pixels come from; empty for pictures made in memory.
    const std::filesystem::path& origin() const { return _origin; }

    // The GPU texture for this renderer, made on first use; the grey copy when `grey`.
    SDL_Texture* gpuTexture(SDL_Renderer* renderer, bool grey);
    // Makes the GPU texture now for the renderer that the runtime draws with (see
    // setRenderer), letting go of the decoded pixels; nothing without one. Main thread only.
    void prepare();
    // The renderer that `prepare` makes textures for; none stops preparing.
    static void setRenderer(SDL_Renderer* renderer);
    // Drops the GPU textures, e.g. after the pixels changed.
    void invalidate();
    // Differs for every source and after every invalidate, so that copies made from the GPU
    // textures can tell whether they still match.
    std::uint64_t serial() const { return _serial; }

    // Drops every GPU texture made for a renderer that is about to go away or was reset.
    static void releaseAll(SDL_Renderer* renderer);

private:
    struct Fill;
    TextureSource(std::filesystem::path origin, int width, int height);
    static void decodeAll(const std::vector<TextureSource*>& sources, SDL_Renderer* renderer);
    // Makes the texture with its pixels open for a fill; false when the renderer cannot.
    bool openTexture(SDL_Renderer* renderer);
    // Waits for a fill under way and closes its texture, clear when the fill failed; the answer
    // is whether it succeeded.
    bool endFill();
    // The pixels again, decoded from the file; raises TextureError.
    SDL_Surface* decodeAgain(std::uint32_t pixelFormat) const;
    void releasePixels();
    // The grey copy decoded from our pixel file straight into its texture, where the renderer
    // draws from memory; none when it cannot be made so.
    SDL_Texture* greyFromFile(SDL_Renderer* renderer) const;

    // Both change when pixels that were let go are read again.
    mutable SDL_Surface* _surface = nullptr;
    mutable bool _keepPixels = false;
    std::filesystem::path _origin;
    int _width = 0;
    int _height = 0;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    SDL_Texture* _greyTexture = nullptr;
    std::uint64_t _serial = 0;
    // The pixels of a reserved texture and their worker's state; `_filling` (main thread) while
    // the texture waits for them.
    std::shared_ptr<Fill> _fill;
    bool _filling = false;
    // Made by deferFromFile: the texture is made when the picture is first drawn.
    bool _deferred = false;
};

} // namespace platform::textures
