/*
 * Reads the renderer's whole output into a surface, makes it opaque and saves it as a PNG,
 * creating the folders on the way. SDL and SDL_image failures are raised with the library's own
 * message.
 */
#include "platform/headless/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace platform::headless {

void Screenshot::write(SDL_Renderer* renderer, const std::filesystem::path& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0)
        throw std::runtime_error(std::string("Cannot size the screen: ") + SDL_GetError());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("Cannot make a screenshot: ") + SDL_GetError());
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("Cannot read the screen: ") + SDL_GetError());
    }
    // Shots are pictures of the screen: fully opaque whatever the renderer left in alpha.
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, which may be larger than w * 4.
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        // RGBA32 names the byte order in memory on any machine, so alpha is the fourth byte.
        for (int x = 0; x < w; ++x) row[x * 4 + 3] = 0xFF;
    }
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    const int result = IMG_SavePNG(surface, path.c_str());
    // Freed before the result is looked at, so that a failed save does not leak it.
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("Cannot write " + path.string() + ": " + IMG_GetError());
}

} // namespace platform::headless
