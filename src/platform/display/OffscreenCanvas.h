#pragma once

#include <cstdint>
#include <filesystem>

struct SDL_Surface;
struct SDL_Renderer;

namespace platform::display {

class DisplayObject;

// A software renderer drawing into memory, with no window: for tests, benchmarks and
// pictures made without a display.
class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    SDL_Renderer* renderer() const { return _renderer; }

    // Clears to the background colour and draws the tree; returns the draw calls made.
    int render(const DisplayObject& root, std::uint32_t backgroundRgb = 0x000000);
    // 0xRRGGBB of a pixel.
    std::uint32_t pixel(int x, int y) const;
    void savePng(const std::filesystem::path& path) const;

private:
    int _width;
    int _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

} // namespace platform::display
