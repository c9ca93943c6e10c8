/*
 * Runs a function once as the completion of an otherwise empty animation, or repeatedly on clock
 * steps.
 */
#include "platform/tween/DelayedCall.h"

namespace platform::tween {

// An empty token compares equivalent to a default weak_ptr and means unbound; an expired one does
// not, so its call is dropped. `_bound` is initialised before the token is moved.
DelayedCall::DelayedCall(double seconds, std::function<void()> fn, std::weak_ptr<void> boundTo)
    : _seconds(seconds < 0 ? 0 : seconds), _bound(!boundTo.owner_before(std::weak_ptr<void>{}) &&
                                                  !std::weak_ptr<void>{}.owner_before(boundTo)
                                              ? false
                                              : true),
      _boundTo(std::move(boundTo)) {
    setOnComplete(std::move(fn));
}

bool DelayedCall::isTargetAlive() const { return !_bound || !_boundTo.expired(); }

Ticker::Ticker(std::weak_ptr<void> boundTo, std::function<void(double)> fn)
    : _boundTo(std::move(boundTo)), _fn(std::move(fn)) {}

void Ticker::tick(double seconds) {
    if (!isKilled() && !_boundTo.expired()) _fn(seconds);
}

} // namespace platform::tween
