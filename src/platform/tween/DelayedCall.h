#pragma once

#include "platform/tween/Animation.h"

#include <functional>
#include <memory>

namespace platform::tween {

// Calls a function once its time has passed. Bound to an object's life token it is dropped,
// uncalled, when that object goes away.
class DelayedCall : public Animation {
public:
    DelayedCall(double seconds, std::function<void()> fn, std::weak_ptr<void> boundTo = {});

    double duration() const override { return _seconds; }
    bool isTargetAlive() const override;

protected:
    void render(double, bool) override {}

private:
    double _seconds;
    bool _bound;
    std::weak_ptr<void> _boundTo;
};

// Calls a function with the time step on every frame, for as long as its object lives.
class Ticker : public Animation {
public:
    Ticker(std::weak_ptr<void> boundTo, std::function<void(double)> fn);

    double duration() const override { return FOREVER; }
    bool isTargetAlive() const override { return !_boundTo.expired(); }
    void tick(double seconds);

protected:
    void render(double, bool) override {}

private:
    std::weak_ptr<void> _boundTo;
    std::function<void(double)> _fn;
};

} // namespace platform::tween
