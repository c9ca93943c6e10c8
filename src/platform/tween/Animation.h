#pragma once

#include <functional>
#include <limits>
#include <memory>

namespace platform::tween {

class Timeline;
class Clock;

// Something that plays on the frame clock: a tween, a timeline, a delayed call or a ticker.
// Its local time runs from 0 when it is started (added to the clock or reached by its
// timeline); it becomes active after its delay, which may be negative to start part-way in.
// One pass lasts `duration()`; `repeat` further passes follow, going back and forth with
// `yoyo`. Seeking renders the state of any moment, so timelines can jump anywhere.
class Animation : public std::enable_shared_from_this<Animation> {
public:
    static constexpr int REPEAT_FOREVER = -1;
    static constexpr double FOREVER = std::numeric_limits<double>::infinity();

    Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    virtual ~Animation() = default;

    // Length of one pass, without delay or repeats.
    virtual double duration() const = 0;
    // Delay, plus every pass; FOREVER when the repeats are endless.
    double totalDuration() const;

    double delay() const { return _delay; }
    Animation& setDelay(double seconds);
    int repeat() const { return _repeat; }
    Animation& setRepeat(int extraPasses);
    bool yoyo() const { return _yoyo; }
    Animation& setYoyo(bool backAndForth);

    Animation& setOnStart(std::function<void()> fn);
    Animation& setOnUpdate(std::function<void()> fn);
    Animation& setOnComplete(std::function<void()> fn);

    // An opaque key of whoever started it, so that a view can end all its animations at once.
    const void* owner() const { return _owner; }
    Animation& setOwner(const void* owner);

    double time() const { return _time; }
    // Renders the state at local time `time`; callbacks run unless suppressed.
    void seek(double time, bool suppressEvents = false);
    void advance(double seconds) { seek(_time + seconds); }
    // Share of the time after the delay, 0 to 1 (a forever-repeating one uses its first pass).
    double progress() const;
    void setProgress(double share, bool suppressEvents = false);

    bool hasStarted() const { return _started; }
    bool isComplete() const { return _completed; }
    bool isKilled() const { return _killed; }
    // Stops it where it is and takes it off its clock or timeline; its completion never runs.
    void kill();
    // Jumps to its end, running its completion, then takes it off.
    void complete();

    // False once something it animates no longer exists; the clock then drops it.
    virtual bool isTargetAlive() const { return true; }

protected:
    // Applies the state of one pass at `passTime` in [0, duration()].
    virtual void render(double passTime, bool suppressEvents) = 0;
    // Runs once, when the animation first becomes active (tweens read their start values).
    virtual void begin() {}
    virtual void end() {}
    // Drops every child; for timelines.
    virtual void killChildren() {}

private:
    friend class Timeline;
    friend class Clock;

    double _delay = 0;
    int _repeat = 0;
    bool _yoyo = false;
    double _time = 0;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    const void* _owner = nullptr;
    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
    Timeline* _parentTimeline = nullptr;
    Clock* _clock = nullptr;
};

} // namespace platform::tween
