#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace platform::textures {

class TextureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The pixels behind one or more textures: a decoded picture kept in memory, and the GPU
// textures made from it on first use. Keeping the pixels lets the textures be made again when
// the renderer is replaced or loses its device, and lets grey copies be made for the filter.
class TextureSource {
public:
    // Takes ownership of the surface; converts it to 32-bit RGBA.
    explicit TextureSource(SDL_Surface* surface);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    // Decodes a picture file (PNG, JPEG). Safe on any thread; raises TextureError.
    static std::shared_ptr<TextureSource> fromFile(const std::filesystem::path& path);
    static std::shared_ptr<TextureSource> fromMemory(const void* data, std::size_t size);
    // A blank 32-bit RGBA picture.
    static std::shared_ptr<TextureSource> blank(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    SDL_Surface* surface() const { return _surface; }

    // The GPU texture for this renderer, made on first use; the grey copy when `grey`.
    SDL_Texture* gpuTexture(SDL_Renderer* renderer, bool grey);
    // Drops the GPU textures, e.g. after the pixels changed.
    void invalidate();
    // Differs for every source and after every invalidate, so that copies made from the GPU
    // textures can tell whether they still match.
    std::uint64_t serial() const { return _serial; }

    // Drops every GPU texture made for a renderer that is about to go away or was reset.
    static void releaseAll(SDL_Renderer* renderer);

private:
    SDL_Surface* _surface = nullptr;
    int _width = 0;
    int _height = 0;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    SDL_Texture* _greyTexture = nullptr;
    std::uint64_t _serial = 0;
};

} // namespace platform::textures
