#include "platform/textures/Texture.h"

namespace platform::textures {

Texture::Texture(std::shared_ptr<TextureSource> source, const geom::Rectangle& region,
                 std::optional<geom::Rectangle> frame, bool rotated)
    : _source(std::move(source)), _region(region), _frame(frame), _rotated(rotated) {}

std::shared_ptr<Texture> Texture::fromSource(std::shared_ptr<TextureSource> source) {
    const geom::Rectangle all{0, 0, static_cast<double>(source->width()), static_cast<double>(source->height())};
    return std::make_shared<Texture>(std::move(source), all, std::nullopt, false);
}

std::shared_ptr<Texture> Texture::fromFile(const std::filesystem::path& path) {
    return fromSource(TextureSource::fromFile(path));
}

std::shared_ptr<Texture> Texture::subTexture(const std::shared_ptr<Texture>& parent, const geom::Rectangle& region,
                                             std::optional<geom::Rectangle> frame, bool rotated) {
    const geom::Rectangle& p = parent->region();
    const geom::Rectangle absolute{p.x + region.x, p.y + region.y, region.width, region.height};
    if (region.x < 0 || region.y < 0 || region.width < 0 || region.height < 0 ||
        absolute.right() > p.right() + 1e-9 || absolute.bottom() > p.bottom() + 1e-9)
        throw TextureError("Sub-texture region lies outside its texture");
    return std::make_shared<Texture>(parent->sourcePtr(), absolute, frame, rotated);
}

double Texture::width() const {
    if (_frame) return _frame->width;
    return _rotated ? _region.height : _region.width;
}

double Texture::height() const {
    if (_frame) return _frame->height;
    return _rotated ? _region.width : _region.height;
}

} // namespace platform::textures
