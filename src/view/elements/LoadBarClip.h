#pragma once

#include "platform/display/Sprite.h"
#include "platform/textures/Texture.h"

#include <memory>

namespace platform::display {
class Image;
}

namespace view::elements {

// The loading bar's fill as a clip of frames: frame 1 shows an empty bar, the last frame a
// full one, and each frame between a share of the fill in proportion.
class LoadBarClip : public platform::display::Sprite {
public:
    LoadBarClip(std::shared_ptr<platform::textures::Texture> fill, int numFrames);

    int numFrames() const { return _numFrames; }
    // Counted from 1.
    int currentFrame() const { return _currentFrame; }
    // Clamped to the frames there are.
    void gotoAndStop(int frame);
    // The share of the fill that shows, 0 to 1.
    double shownShare() const;

private:
    platform::display::Image* _fill = nullptr;
    int _numFrames;
    int _currentFrame = 1;
};

} // namespace view::elements
