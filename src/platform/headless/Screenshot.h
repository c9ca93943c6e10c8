#pragma once

#include <filesystem>

struct SDL_Renderer;

namespace platform::headless {

// Writes what a renderer has drawn so far (before it is presented) as a PNG.
class Screenshot {
public:
    // Raises std::runtime_error when the pixels cannot be read or the file written.
    static void write(SDL_Renderer* renderer, const std::filesystem::path& path);
};

} // namespace platform::headless
