#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/textures/Texture.h"

#include <memory>
#include <vector>

namespace platform::tween {
class Animation;
}

namespace platform::display {

// A frame-animated strip of textures, played at a fixed rate on the frame clock, looping
// unless told otherwise. Its size is that of its first frame.
class MovieClip : public DisplayObject {
public:
    MovieClip(std::vector<std::shared_ptr<textures::Texture>> frames, double fps);
    ~MovieClip() override;

    int numFrames() const { return static_cast<int>(_frames.size()); }
    int currentFrame() const { return _current; }
    void setCurrentFrame(int frame);
    double fps() const { return _fps; }
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    bool isPlaying() const { return _playing; }
    // As for an image: scaled frames blend neighbouring pixels. Off by default.
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool smooth) { _smoothing = smooth; }

    // Starts on the frame clock (tween::Clock::main()).
    void play();
    void pause();
    // Pauses and goes back to the first frame.
    void stop();
    // Moves on by `seconds`; the clock calls it while playing. A clip that does not loop
    // stops on its last frame and sends a "complete" event.
    void advanceTime(double seconds);

    geom::Rectangle getBounds(const DisplayObject* space) const override;
    void render(Painter& painter) const override;

private:
    std::vector<std::shared_ptr<textures::Texture>> _frames;
    double _fps;
    bool _loop = true;
    bool _playing = false;
    bool _smoothing = false;
    int _current = 0;
    double _elapsed = 0;
    std::shared_ptr<tween::Animation> _ticker;
};

} // namespace platform::display
