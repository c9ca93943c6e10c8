#include "platform/display/Image.h"

#include "platform/display/Painter.h"

#include <stdexcept>

namespace platform::display {

Image::Image(std::shared_ptr<textures::Texture> texture) : _texture(std::move(texture)) {
    if (!_texture) throw std::invalid_argument("Image without a texture");
}

void Image::setTexture(std::shared_ptr<textures::Texture> texture) {
    if (!texture) throw std::invalid_argument("Image without a texture");
    _texture = std::move(texture);
}

geom::Rectangle Image::getBounds(const DisplayObject* space) const {
    return transformationMatrixTo(space).transformBounds({0, 0, _texture->width(), _texture->height()});
}

void Image::render(Painter& painter) const {
    painter.drawTexture(*_texture, {0, 0, _texture->width(), _texture->height()});
}

} // namespace platform::display
