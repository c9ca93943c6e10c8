/*
 * Steps the animations on a list and answers questions about them. An animation sits on one clock
 * or one timeline at a time, and `add` moves it over. Removal during a step only empties a slot,
 * so indexes keep their meaning until `advance` compacts the list at its end. Searches and bulk
 * kills first collect strong references, through timelines too, and act on those.
 */
#include "platform/tween/Clock.h"

#include "platform/display/DisplayObject.h"

#include <algorithm>

namespace platform::tween {

Clock& Clock::main() {
    static Clock clock;
    return clock;
}

void Clock::add(std::shared_ptr<Animation> animation) {
    if (!animation || animation->isKilled()) return;
    if (animation->_parentTimeline) animation->_parentTimeline->detach(animation.get());
    // A second `add` of a listed animation does nothing, so it is stepped once per advance.
    if (animation->_clock == this) return;
    if (animation->_clock) animation->_clock->forget(animation.get());
    animation->_clock = this;
    _animations.push_back(std::move(animation));
}

std::shared_ptr<Tween> Clock::to(display::DisplayObject& target, double duration,
                                 std::initializer_list<std::pair<Property, double>> properties, TweenVars vars) {
    auto tween = Tween::create(target, duration, properties, std::move(vars));
    add(tween);
    return tween;
}

std::shared_ptr<DelayedCall> Clock::delayedCall(double seconds, std::function<void()> fn, std::weak_ptr<void> boundTo,
                                                const void* owner) {
    auto call = std::make_shared<DelayedCall>(seconds, std::move(fn), std::move(boundTo));
    call->setOwner(owner);
    add(call);
    return call;
}

std::shared_ptr<Ticker> Clock::addTicker(std::weak_ptr<void> boundTo, std::function<void(double)> fn) {
    auto ticker = std::make_shared<Ticker>(std::move(boundTo), std::move(fn));
    add(ticker);
    return ticker;
}

void Clock::advance(double seconds) {
    _elapsed += seconds;
    // Fixing the count makes animations added by a callback wait for the next advance. The second
    // loop test covers a callback that calls `clear()` and shortens the list.
    const std::size_t count = _animations.size();
    for (std::size_t i = 0; i < count && i < _animations.size(); ++i) {
        // This copy keeps the animation alive when a callback empties its slot or makes the vector
        // reallocate.
        std::shared_ptr<Animation> animation = _animations[i];
        if (!animation || animation->isKilled()) continue;
        if (!animation->isTargetAlive()) {
            animation->kill();
            continue;
        }
        // A ticker receives the raw step and is never seeked, so its delay and repeats have no
        // effect here.
        if (auto* ticker = dynamic_cast<Ticker*>(animation.get())) {
            ticker->tick(seconds);
            continue;
        }
        animation->advance(seconds);
        // A callback may have killed the animation or moved it elsewhere; then its slot is no
        // longer this branch's business. Clearing `_clock` lets a finished animation be added
        // again.
        if (!animation->isKilled() && animation->isComplete() && animation->_clock == this) {
            animation->_clock = nullptr;
            forget(animation.get());
        }
    }
    std::erase_if(_animations, [](const std::shared_ptr<Animation>& a) { return a == nullptr; });
}

// Empties the slot but leaves the animation's `_clock` alone; callers set that themselves.
void Clock::forget(Animation* animation) {
    for (auto& a : _animations)
        if (a.get() == animation) a.reset();
}

template <class Fn>
void Clock::forEachAnimation(Fn fn) const {
    // A stack of strong references replaces recursion into nested timelines. A killed timeline is
    // skipped together with its children.
    std::vector<std::shared_ptr<Animation>> pending;
    for (const auto& a : _animations)
        if (a) pending.push_back(a);
    while (!pending.empty()) {
        std::shared_ptr<Animation> a = pending.back();
        pending.pop_back();
        if (a->isKilled()) continue;
        fn(a);
        if (auto* timeline = dynamic_cast<Timeline*>(a.get()))
            for (const auto& child : timeline->children()) pending.push_back(child);
    }
}

std::vector<std::shared_ptr<Tween>> Clock::allTweens() const {
    std::vector<std::shared_ptr<Tween>> tweens;
    forEachAnimation([&](const std::shared_ptr<Animation>& a) {
        if (auto tween = std::dynamic_pointer_cast<Tween>(a)) tweens.push_back(tween);
    });
    return tweens;
}

bool Clock::isTweening(const void* target) const {
    // Finished tweens stay listed as children of their timeline, hence the completion test.
    for (const auto& tween : allTweens())
        if (!tween->isComplete() && tween->targets(target)) return true;
    return false;
}

void Clock::killTweensOf(const void* target, bool complete) {
    for (const auto& tween : allTweens()) {
        if (!tween->targets(target)) continue;
        if (complete)
            tween->complete();
        else
            tween->kill();
    }
}

void Clock::killChildTweensOf(const display::DisplayObject& container, bool complete) {
    for (const auto& tween : allTweens()) {
        if (!tween->targetsInside(container)) continue;
        if (complete)
            tween->complete();
        else
            tween->kill();
    }
}

void Clock::killOwnedBy(const void* owner) {
    // Null is the default owner, so matching it would kill every animation that has none.
    if (!owner) return;
    std::vector<std::shared_ptr<Animation>> owned;
    forEachAnimation([&](const std::shared_ptr<Animation>& a) {
        if (a->owner() == owner) owned.push_back(a);
    });
    for (const auto& a : owned) a->kill();
}

void Clock::clear() {
    const auto all = _animations;
    for (const auto& a : all)
        if (a) a->kill();
    _animations.clear();
    _elapsed = 0;
}

std::size_t Clock::size() const {
    // Emptied slots are not counted, and a timeline counts as one whatever it holds.
    return static_cast<std::size_t>(std::count_if(_animations.begin(), _animations.end(),
                                                  [](const auto& a) { return a && !a->isKilled(); }));
}

} // namespace platform::tween
