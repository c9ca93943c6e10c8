#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/textures/Texture.h"

#include <memory>

namespace platform::display {

// A picture from a texture, at the texture's size until scaled.
class Image : public DisplayObject {
public:
    explicit Image(std::shared_ptr<textures::Texture> texture);

    const std::shared_ptr<textures::Texture>& texture() const { return _texture; }
    // Shows another texture at the size the image is drawn at now, its pivot at the same place
    // relative to the picture.
    void setTexture(std::shared_ptr<textures::Texture> texture);
    // Drawn larger or smaller than stored, it blends neighbouring pixels instead of showing
    // them as blocks. Off by default.
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool smooth) { _smoothing = smooth; }

    geom::Rectangle getBounds(const DisplayObject* space) const override;
    void render(Painter& painter) const override;

private:
    std::shared_ptr<textures::Texture> _texture;
    bool _smoothing = false;
};

} // namespace platform::display
