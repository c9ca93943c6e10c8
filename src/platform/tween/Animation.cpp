#include "platform/tween/Animation.h"

#include "platform/tween/Clock.h"
#include "platform/tween/Timeline.h"

#include <algorithm>
#include <cmath>

namespace platform::tween {

namespace {
constexpr double TIME_EPSILON = 1e-9;
}

double Animation::totalDuration() const {
    if (_repeat == REPEAT_FOREVER) return FOREVER;
    return _delay + duration() * (_repeat + 1);
}

Animation& Animation::setDelay(double seconds) {
    _delay = seconds;
    return *this;
}
Animation& Animation::setRepeat(int extraPasses) {
    _repeat = extraPasses < 0 ? REPEAT_FOREVER : extraPasses;
    return *this;
}
Animation& Animation::setYoyo(bool backAndForth) {
    _yoyo = backAndForth;
    return *this;
}
Animation& Animation::setOnStart(std::function<void()> fn) {
    _onStart = std::move(fn);
    return *this;
}
Animation& Animation::setOnUpdate(std::function<void()> fn) {
    _onUpdate = std::move(fn);
    return *this;
}
Animation& Animation::setOnComplete(std::function<void()> fn) {
    _onComplete = std::move(fn);
    return *this;
}
Animation& Animation::setOwner(const void* owner) {
    _owner = owner;
    return *this;
}

void Animation::seek(double time, bool suppressEvents) {
    if (_killed) return;
    // Callbacks may drop the last outside reference; stay alive until this call ends.
    const std::shared_ptr<Animation> self = shared_from_this();
    _time = time;
    const double local = time - _delay;
    const double pass = duration();
    if (local < 0) {
        // Before its start: once it has started it shows its start state again, so that a
        // timeline jumping back restores what was there.
        if (_started) {
            render(0, suppressEvents);
            _completed = false;
        }
        return;
    }
    if (!_started) {
        _started = true;
        begin();
        if (!suppressEvents && _onStart) _onStart();
        if (_killed) return;
    }
    const bool endless = _repeat == REPEAT_FOREVER;
    const double activeLength = endless ? FOREVER : pass * (_repeat + 1);
    // Frame steps of 1/60 s add up to a hair under round times; that hair must not cost a frame.
    const bool done = !endless && local >= activeLength - TIME_EPSILON;
    double passTime;
    long passIndex;
    if (pass <= 0) {
        passTime = 0;
        passIndex = endless ? 0 : _repeat;
    } else if (done) {
        passTime = pass;
        passIndex = _repeat;
    } else {
        passIndex = static_cast<long>(std::floor(local / pass));
        passTime = local - static_cast<double>(passIndex) * pass;
    }
    if (_yoyo && (passIndex % 2) == 1) passTime = pass - passTime;
    render(std::clamp(passTime, 0.0, std::max(pass, 0.0)), suppressEvents);
    if (_killed) return;
    if (!suppressEvents && _onUpdate) _onUpdate();
    if (_killed) return;
    if (done && !_completed) {
        _completed = true;
        end();
        if (!suppressEvents && _onComplete) _onComplete();
    } else if (!done) {
        _completed = false;
    }
}

double Animation::progress() const {
    const double total = totalDuration() - _delay;
    if (total == FOREVER) {
        const double pass = duration();
        return pass <= 0 ? 1 : std::clamp((_time - _delay) / pass, 0.0, 1.0);
    }
    if (total <= 0) return _completed ? 1 : 0;
    return std::clamp((_time - _delay) / total, 0.0, 1.0);
}

void Animation::setProgress(double share, bool suppressEvents) {
    double total = totalDuration() - _delay;
    if (total == FOREVER) total = duration();
    seek(_delay + std::clamp(share, 0.0, 1.0) * std::max(total, 0.0), suppressEvents);
}

void Animation::kill() {
    if (_killed) return;
    const std::shared_ptr<Animation> self = shared_from_this();
    _killed = true;
    killChildren();
    if (_clock) _clock->forget(this);
    _clock = nullptr;
    // A timeline keeps its killed children listed; it skips them and goes on with the rest.
}

void Animation::complete() {
    if (_killed) return;
    const std::shared_ptr<Animation> self = shared_from_this();
    if (_repeat != REPEAT_FOREVER) seek(totalDuration());
    kill();
}

} // namespace platform::tween
