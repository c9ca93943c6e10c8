/*
 * Loads an image file once into a shared texture source and reads pixels from its surface, so that
 * tests can compare two screenshots. The comparison checks sizes first and then samples a grid of
 * pixels. A separate helper copies a picture into the screenshots folder, replacing the one of the
 * same name.
 */
#pragma once

#include "platform/textures/TextureSource.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace entrytest {

struct Rgb {
    int r, g, b;
};

inline int brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }

// A screenshot of a run.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) : _source(platform::textures::TextureSource::fromFile(file)) {}
    int width() const { return _source->width(); }
    int height() const { return _source->height(); }
    Rgb at(int x, int y) const {
        const SDL_Surface* s = _source->surface();
        // Rows lie pitch bytes apart, which may be more than width * 4: with a pitch of 64, pixel
        // (2, 1) starts at byte 64 + 8 = 72.
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    bool sameAs(const Picture& other) const {
        if (width() != other.width() || height() != other.height()) return false;
        // Every seventh row and column is read, so a difference between these points does not
        // count.
        for (int y = 0; y < height(); y += 7)
            for (int x = 0; x < width(); x += 7) {
                const Rgb a = at(x, y), b = other.at(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) return false;
            }
        return true;
    }

private:
    std::shared_ptr<platform::textures::TextureSource> _source;
};

// Keeps a screenshot under the build's screenshots folder, where each screen's latest
// picture is looked at when the screen changes.
inline void keepForReview(const std::filesystem::path& file, const std::string& name) {
    std::filesystem::create_directories(VELLORAN_SCREENSHOTS);
    std::filesystem::copy_file(file, std::filesystem::path(VELLORAN_SCREENSHOTS) / name,
                               std::filesystem::copy_options::overwrite_existing);
}

} // namespace entrytest
