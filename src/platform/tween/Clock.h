#pragma once

#include "platform/tween/Animation.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::display {
class DisplayObject;
}

namespace platform::tween {

// The one clock that drives every tween, timeline, delayed call and movie clip. The runtime
// advances `Clock::main()` once a frame; tests advance it by hand. Animations added while the
// clock advances start on the next advance, so nothing completes inside the call that made it.
class Clock {
public:
    static Clock& main();

    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Starts an animation (taking it off any timeline it was on).
    void add(std::shared_ptr<Animation> animation);
    // Makes, starts and returns a tween of some properties of one object.
    std::shared_ptr<Tween> to(display::DisplayObject& target, double duration,
                              std::initializer_list<std::pair<Property, double>> properties, TweenVars vars = {});
    // Calls `fn` after `seconds`; `boundTo` (an object's life token) drops it when the object
    // goes away; kill() on the result cancels it.
    std::shared_ptr<DelayedCall> delayedCall(double seconds, std::function<void()> fn,
                                             std::weak_ptr<void> boundTo = {}, const void* owner = nullptr);
    // Calls `fn` with the time step on every advance while `boundTo` lives.
    std::shared_ptr<Ticker> addTicker(std::weak_ptr<void> boundTo, std::function<void(double)> fn);

    void advance(double seconds);
    // Seconds advanced since the clock was made or cleared.
    double elapsed() const { return _elapsed; }

    // Every tween that exists now, those inside timelines included.
    std::vector<std::shared_ptr<Tween>> allTweens() const;
    bool isTweening(const void* target) const;
    // Ends the tweens of a target, jumping each to its end (and its completion) first when
    // `complete` is true. Tweens inside timelines are ended too; the timelines go on.
    void killTweensOf(const void* target, bool complete = false);
    void completeTweensOf(const void* target) { killTweensOf(target, true); }
    // The same for the tweens whose targets lie inside `container` (not the container itself).
    void killChildTweensOf(const display::DisplayObject& container, bool complete = false);
    // Kills every animation, on the clock or in its timelines, started with this owner.
    void killOwnedBy(const void* owner);
    // Drops everything and restarts the elapsed time (for tests).
    void clear();
    std::size_t size() const;

private:
    friend class Animation;
    friend class Timeline;
    void forget(Animation* animation);
    template <class Fn>
    void forEachAnimation(Fn fn) const;

    std::vector<std::shared_ptr<Animation>> _animations;
    double _elapsed = 0;
};

} // namespace platform::tween
