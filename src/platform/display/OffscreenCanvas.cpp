/*
 * Draws a display tree into a surface in memory through SDL's software renderer, so that its
 * pixels can be read back or written as a PNG.
 */
#include "platform/display/OffscreenCanvas.h"

#include "platform/display/Painter.h"
#include "platform/textures/TextureSource.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace platform::display {

OffscreenCanvas::OffscreenCanvas(int width, int height) : _width(width), _height(height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) throw std::runtime_error(std::string("Cannot create canvas: ") + SDL_GetError());
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        // The destructor does not run when a constructor throws, so the surface is freed here.
        SDL_FreeSurface(_surface);
        throw std::runtime_error(std::string("Cannot create software renderer: ") + SDL_GetError());
    }
}

OffscreenCanvas::~OffscreenCanvas() {
    textures::TextureSource::releaseAll(_renderer);
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

int OffscreenCanvas::render(const DisplayObject& root, std::uint32_t backgroundRgb) {
    Painter painter(_renderer);
    painter.renderFrame(root, backgroundRgb);
    // SDL may queue drawing; presenting carries it out, so pixel and savePng see this picture.
    SDL_RenderPresent(_renderer);
    return painter.drawCalls();
}

std::uint32_t OffscreenCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) throw std::out_of_range("Pixel outside the canvas");
    // Rows lie `pitch` bytes apart, so the step is made in bytes; the mask then drops the alpha.
    const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

void OffscreenCanvas::savePng(const std::filesystem::path& path) const {
    if (IMG_SavePNG(_surface, path.c_str()) != 0)
        throw std::runtime_error("Cannot write " + path.string() + ": " + IMG_GetError());
}

} // namespace platform::display
