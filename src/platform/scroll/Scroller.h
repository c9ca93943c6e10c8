#pragma once

#include <array>
#include <functional>
#include <memory>

namespace platform::display {
class DisplayObject;
class TouchEvent;
}
namespace platform::tween {
class DelayedCall;
}

namespace platform::scroll {

enum class Axis { HORIZONTAL, VERTICAL };

// Drags content with one finger along one axis, and lets a quick flick glide on. A touch
// becomes a drag once it has moved more than the threshold from where it began; from then
// on every move shifts the content by the whole pixels the finger travelled. A release less
// than 50 ms after the last move glides on from the largest of the last three steps, each
// step 0.95 of the last with the fraction dropped, one every 0.0166 s, until a step of one
// pixel or less, or until the content says it can go no further. A new touch does not stop a
// glide; `stop` does, and the owner calls it when it is cleared up.
//
// The scroller keeps no content position of its own: the owner moves the content in its move
// function and reports the step it actually made, so it can clamp at its ends as it likes.
class Scroller {
public:
    static constexpr double RELEASE_WINDOW = 0.05;
    static constexpr double GLIDE_FACTOR = 0.95;
    static constexpr double GLIDE_INTERVAL = 0.0166;
    static constexpr int STEPS_KEPT = 3;

    // Moves the content by `step` whole pixels along the axis and returns the step it made:
    // the step itself, or what is left of it at an end.
    using MoveFunction = std::function<int(int step)>;
    // Asked after each glide step: whether the glide may go on. None: always.
    using GlideTest = std::function<bool()>;

    Scroller(Axis axis, double threshold, MoveFunction move, GlideTest mayGlide = {});
    ~Scroller();
    Scroller(const Scroller&) = delete;
    Scroller& operator=(const Scroller&) = delete;

    // Follows one touch event, its position read in the coordinates of `space`, which must
    // not move with the content; the event's time stamp dates the moves.
    void handleTouch(const display::TouchEvent& event, const display::DisplayObject& space);
    // The same by hand: a position along the axis and a time in seconds.
    void touchBegan(double position);
    void touchMoved(double position, double time);
    void touchEnded(double time);

    // On from the move that started a drag until the next touch begins: a touch that dragged
    // is no tap, even after it ended.
    bool isDragging() const { return _dragging; }
    bool isGliding() const { return _glide != nullptr; }
    // Ends a glide under way.
    void stop();

    double threshold() const { return _threshold; }
    // The last three steps made, oldest first.
    const std::array<int, STEPS_KEPT>& lastSteps() const { return _lastSteps; }

private:
    void scrollTo(double position);
    void glideStep();
    void noteStep(int step);

    Axis _axis;
    double _threshold;
    MoveFunction _move;
    GlideTest _mayGlide;
    // The last position used, fraction cut.
    int _last = 0;
    int _step = 0;
    std::array<int, STEPS_KEPT> _lastSteps{};
    double _lastMoveTime = 0;
    bool _dragging = false;
    std::shared_ptr<tween::DelayedCall> _glide;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

} // namespace platform::scroll
