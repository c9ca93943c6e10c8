#include "platform/display/Image.h"

#include "platform/display/Painter.h"

#include <stdexcept>

namespace platform::display {

Image::Image(std::shared_ptr<textures::Texture> texture) : _texture(std::move(texture)) {
    if (!_texture) throw std::invalid_argument("Image without a texture");
    Painter::notePicture(*_texture);
}

void Image::setTexture(std::shared_ptr<textures::Texture> texture) {
    if (!texture) throw std::invalid_argument("Image without a texture");
    const double oldWidth = _texture->width();
    const double oldHeight = _texture->height();
    const double newWidth = texture->width();
    const double newHeight = texture->height();
    _texture = std::move(texture);
    Painter::notePicture(*_texture);
    // The picture keeps the size it is drawn at, and its pivot the same place relative to it,
    // whatever the native size of the new texture (a crate slot's item, a friend's photo).
    if (oldWidth > 0 && newWidth > 0) {
        setScaleX(scaleX() * oldWidth / newWidth);
        setPivotX(pivotX() * newWidth / oldWidth);
    }
    if (oldHeight > 0 && newHeight > 0) {
        setScaleY(scaleY() * oldHeight / newHeight);
        setPivotY(pivotY() * newHeight / oldHeight);
    }
}

geom::Rectangle Image::getBounds(const DisplayObject* space) const {
    return transformationMatrixTo(space).transformBounds({0, 0, _texture->width(), _texture->height()});
}

void Image::render(Painter& painter) const {
    painter.drawTexture(*_texture, {0, 0, _texture->width(), _texture->height()}, _smoothing);
}

} // namespace platform::display
