/*
 * Keeps children sorted by start time and turns the playhead into a local time for each of them.
 * Inserting takes a child off its former clock or timeline, so only this timeline drives it.
 * Rendering walks the children forwards or backwards depending on where the playhead was last, and
 * works on a copy because callbacks may change the list.
 */
#include "platform/tween/Timeline.h"

#include "platform/tween/Clock.h"
#include "platform/tween/DelayedCall.h"

#include <algorithm>
#include <stdexcept>

namespace platform::tween {

Timeline& Timeline::insert(std::shared_ptr<Animation> child, double time) {
    if (!child) throw std::invalid_argument("Cannot insert a missing animation");
    if (child.get() == this) throw std::invalid_argument("A timeline cannot hold itself");
    if (child->_parentTimeline) child->_parentTimeline->detach(child.get());
    if (child->_clock) child->_clock->forget(child.get());
    child->_clock = nullptr;
    child->_parentTimeline = this;
    // `upper_bound` puts a child after those with the same start, so equal starts play in
    // insertion order.
    auto at = std::upper_bound(_entries.begin(), _entries.end(), time,
                               [](double t, const Entry& e) { return t < e.start; });
    _entries.insert(at, Entry{std::move(child), time});
    return *this;
}

Timeline& Timeline::append(std::shared_ptr<Animation> child, double offset) {
    const double end = duration();
    // A timeline that never ends has no end to append to, so the offset then counts from 0.
    return insert(std::move(child), (end == FOREVER ? 0 : end) + offset);
}

Timeline& Timeline::addCallback(std::function<void()> fn, double time) {
    // A zero-length call completes as soon as the playhead reaches it, which runs `fn`.
    return insert(std::make_shared<DelayedCall>(0, std::move(fn)), time);
}

Timeline& Timeline::addLabel(const std::string& name, double time) {
    _labels[name] = time;
    return *this;
}

double Timeline::labelTime(const std::string& name) const {
    const auto it = _labels.find(name);
    if (it == _labels.end()) throw std::out_of_range("Timeline has no label \"" + name + "\"");
    return it->second;
}

void Timeline::seekLabel(const std::string& name, bool suppressEvents) {
    // Labels count from the end of the delay, while `seek` includes it: delay 2 and label 1.5 seek
    // to 3.5.
    seek(delay() + labelTime(name), suppressEvents);
}

// An empty timeline lasts 0, and one endless child makes the whole length FOREVER.
double Timeline::duration() const {
    double end = 0;
    for (const Entry& e : _entries) {
        if (e.animation->isKilled()) continue;
        end = std::max(end, e.start + e.animation->totalDuration());
    }
    return end;
}

const std::vector<std::shared_ptr<Animation>> Timeline::children() const {
    std::vector<std::shared_ptr<Animation>> result;
    for (const Entry& e : _entries) result.push_back(e.animation);
    return result;
}

void Timeline::render(double passTime, bool suppressEvents) {
    const bool backward = passTime < _playhead;
    _playhead = passTime;
    // Children may kill or insert animations while they render: work on a copy.
    std::vector<Entry> entries = _entries;
    // Going back, later children rewind first, so when two tween the same property the earliest
    // one writes last and its state stays.
    if (backward) std::reverse(entries.begin(), entries.end());
    for (const Entry& e : entries) {
        Animation& child = *e.animation;
        if (child.isKilled() || isKilled()) continue;
        const double local = passTime - e.start;
        const double target = std::min(local, child.totalDuration());
        // A child not yet due only records its time. Seeking it now could read start values before
        // earlier children have set them.
        if (!child.hasStarted() && local < child.delay()) {
            child._time = local;
            continue;
        }
        // A child resting at its end is left alone, so it does not overwrite what a later child
        // writes to the same property.
        if (child.hasStarted() && target == child.time()) continue;
        child.seek(target, suppressEvents);
    }
}

void Timeline::killChildren() {
    // Killing a child takes it out of `_entries`, so the loop needs a copy.
    const std::vector<Entry> entries = _entries;
    for (const Entry& e : entries) e.animation->kill();
}

// Erasing drops the timeline's reference before `child` is written to, so the caller must hold one
// of its own.
void Timeline::detach(Animation* child) {
    std::erase_if(_entries, [child](const Entry& e) { return e.animation.get() == child; });
    child->_parentTimeline = nullptr;
}

} // namespace platform::tween
