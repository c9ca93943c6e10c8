/*
 * Picks the texture to show from the time played and draws it. play puts a ticker on the main
 * clock that feeds advanceTime, and pause kills it. The frame is derived from _elapsed, not
 * counted up, so uneven ticks do not make it drift.
 */
#include "platform/display/MovieClip.h"

#include "platform/display/Painter.h"
#include "platform/tween/Clock.h"

#include <cmath>
#include <stdexcept>

namespace platform::display {

MovieClip::MovieClip(std::vector<std::shared_ptr<textures::Texture>> frames, double fps)
    : _frames(std::move(frames)), _fps(fps) {
    if (_frames.empty()) throw std::invalid_argument("Movie clip without frames");
    // Written as a negation so that NaN is refused too.
    if (!(fps > 0)) throw std::invalid_argument("Movie clip needs a positive frame rate");
    for (const auto& frame : _frames)
        if (!frame) throw std::invalid_argument("Movie clip with a missing frame");
    for (const auto& frame : _frames) Painter::notePicture(*frame);
}

MovieClip::~MovieClip() {
    if (_ticker) _ticker->kill();
}

void MovieClip::setCurrentFrame(int frame) {
    _current = std::clamp(frame, 0, numFrames() - 1);
    // Sets the time to the start of the frame, or the next tick would jump back.
    _elapsed = _current / _fps;
}

void MovieClip::play() {
    _playing = true;
    if (!_ticker || _ticker->isKilled())
        _ticker = tween::Clock::main().addTicker(lifeToken(), [this](double dt) { advanceTime(dt); });
}

void MovieClip::pause() {
    _playing = false;
    if (_ticker) _ticker->kill();
    _ticker.reset();
}

void MovieClip::stop() {
    pause();
    setCurrentFrame(0);
}

void MovieClip::advanceTime(double seconds) {
    if (!_playing || seconds <= 0) return;
    const double length = numFrames() / _fps;
    _elapsed += seconds;
    if (_elapsed >= length) {
        if (_loop) {
            // Keeps the overshoot: 10 frames at 5 fps last 2 s, so 2.3 s becomes 0.3 s, frame 1.
            _elapsed = std::fmod(_elapsed, length);
        } else {
            _elapsed = length;
            _current = numFrames() - 1;
            // Paused before the event goes out and nothing is touched after it, since a listener
            // may destroy the clip.
            pause();
            Event done(Event::COMPLETE);
            dispatchEvent(done);
            return;
        }
    }
    _current = std::min(numFrames() - 1, static_cast<int>(std::floor(_elapsed * _fps + 1e-9)));
}

geom::Rectangle MovieClip::getBounds(const DisplayObject* space) const {
    return transformationMatrixTo(space).transformBounds({0, 0, _frames[0]->width(), _frames[0]->height()});
}

void MovieClip::render(Painter& painter) const {
    painter.drawTexture(*_frames[_current], {0, 0, _frames[0]->width(), _frames[0]->height()}, _smoothing);
}

} // namespace platform::display
