/*
 * Shows part of a fill picture by cutting the sprite's clip rectangle to the current frame's share
 * of the texture's width.
 */
#include "view/elements/LoadBarClip.h"

#include "platform/display/Image.h"

#include <algorithm>

namespace view::elements {

// At least two frames are kept, since shownShare divides by the count less one.
LoadBarClip::LoadBarClip(std::shared_ptr<platform::textures::Texture> fill, int numFrames)
    : _numFrames(std::max(numFrames, 2)) {
    _fill = addChild(std::make_unique<platform::display::Image>(std::move(fill)));
    gotoAndStop(1);
}

// Of 100 frames, frame 34 gives 33 / 99, a third.
double LoadBarClip::shownShare() const { return double(_currentFrame - 1) / (_numFrames - 1); }

void LoadBarClip::gotoAndStop(int frame) {
    _currentFrame = std::clamp(frame, 1, _numFrames);
    const double width = _fill->texture()->width();
    const double height = _fill->texture()->height();
    setClipRect(platform::geom::Rectangle{0, 0, width * shownShare(), height});
}

} // namespace view::elements
