/*
 * Describes a drawable picture as a region of a shared pixel source and works out its layout size
 * and mean colour. A sub-texture copies no pixels and keeps no link to its parent: its region is
 * turned into source coordinates when it is made, and it shares ownership of the source, so it may
 * outlive the parent.
 */
#include "platform/textures/Texture.h"

#include <SDL.h>

#include <cmath>

namespace platform::textures {

Texture::Texture(std::shared_ptr<TextureSource> source, const geom::Rectangle& region,
                 std::optional<geom::Rectangle> frame, bool rotated, double scale)
    : _source(std::move(source)), _region(region), _frame(frame), _rotated(rotated), _scale(scale) {
    // Written as a negation so that NaN is refused too; width and height divide by this.
    if (!(scale > 0)) throw TextureError("A texture's scale must be positive");
}

std::shared_ptr<Texture> Texture::fromSource(std::shared_ptr<TextureSource> source) {
    // Measured before the source is moved away on the next line.
    const geom::Rectangle all{0, 0, static_cast<double>(source->width()), static_cast<double>(source->height())};
    return std::make_shared<Texture>(std::move(source), all, std::nullopt, false);
}

std::shared_ptr<Texture> Texture::fromFile(const std::filesystem::path& path) {
    return fromSource(TextureSource::fromFile(path));
}

std::shared_ptr<Texture> Texture::subTexture(const std::shared_ptr<Texture>& parent, const geom::Rectangle& region,
                                             std::optional<geom::Rectangle> frame, bool rotated, double scale) {
    const geom::Rectangle& p = parent->region();
    // A region at x 20 of a parent at x 100 lies at 120 in the source. The parent's frame, turn
    // and scale play no part.
    const geom::Rectangle absolute{p.x + region.x, p.y + region.y, region.width, region.height};
    if (region.x < 0 || region.y < 0 || region.width < 0 || region.height < 0 ||
        absolute.right() > p.right() + 1e-9 || absolute.bottom() > p.bottom() + 1e-9)
        throw TextureError("Sub-texture region lies outside its texture");
    return std::make_shared<Texture>(parent->sourcePtr(), absolute, frame, rotated, scale);
}

double Texture::width() const {
    if (_frame) return _frame->width;
    // A turned region swaps its sides: stored 40 x 120 at scale 2, it is 60 wide and 20 high. A
    // frame is returned undivided above, being in layout units already.
    return (_rotated ? _region.height : _region.width) / _scale;
}

double Texture::height() const {
    if (_frame) return _frame->height;
    return (_rotated ? _region.width : _region.height) / _scale;
}

std::uint32_t Texture::meanColour() const {
    // Pixels still held are read in the format they are held in: a converted copy of a large
    // picture would stay until its texture is made, for the sake of one colour.
    SDL_Surface* surface = _source->heldPixels();
    // The loop below reads whole 32-bit pixels, so any other depth is exchanged for the RGBA
    // surface.
    if (!surface || surface->format->BytesPerPixel != 4) surface = _source->surface();
    if (!surface) return 0;
    const int x0 = static_cast<int>(std::lround(_region.x)), y0 = static_cast<int>(std::lround(_region.y));
    const int x1 = std::min(surface->w, static_cast<int>(std::lround(_region.right())));
    const int y1 = std::min(surface->h, static_cast<int>(std::lround(_region.bottom())));
    double red = 0, green = 0, blue = 0, weight = 0;
    SDL_LockSurface(surface);
    for (int y = std::max(0, y0); y < y1; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = std::max(0, x0); x < x1; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
            // Weighing by alpha keeps clear pixels from darkening the mean: red 200 at alpha 255
            // and red 100 at alpha 51 give 56100 / 306, about 183.
            red += double(r) * a;
            green += double(g) * a;
            blue += double(b) * a;
            weight += a;
        }
    }
    SDL_UnlockSurface(surface);
    // An empty region or wholly clear pixels would otherwise divide by zero.
    if (weight <= 0) return 0;
    const auto channel = [&](double sum) { return static_cast<std::uint32_t>(std::lround(sum / weight)) & 0xFF; };
    return (channel(red) << 16) | (channel(green) << 8) | channel(blue);
}

} // namespace platform::textures
