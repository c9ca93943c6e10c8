/*
 * Moves numbers and positions from start to end values along an ease. Each animated value is a
 * channel with a setter, and each curved move is a path of points; both carry a life token that is
 * tested before their raw object pointer is used. Building the tween only records targets and end
 * values. `begin` then reads the start values, `render` computes each state from those alone, so
 * any moment can be shown in any order, and `end` hides display targets if asked.
 */
#include "platform/tween/Tween.h"

#include "platform/display/DisplayObject.h"
#include "platform/sound/SoundChannel.h"

#include <cmath>
#include <numbers>

namespace platform::tween {

namespace {

double readProperty(const display::DisplayObject& o, Property p) {
    switch (p) {
    case Property::X: return o.x();
    case Property::Y: return o.y();
    case Property::SCALE_X: return o.scaleX();
    case Property::SCALE_Y: return o.scaleY();
    // SCALE has a single start value, taken from the x axis; a different y scale is not
    // considered.
    case Property::SCALE: return o.scaleX();
    case Property::ROTATION: return o.rotation();
    case Property::ALPHA: return o.alpha();
    case Property::WIDTH: return o.width();
    case Property::HEIGHT: return o.height();
    case Property::PIVOT_X: return o.pivotX();
    case Property::PIVOT_Y: return o.pivotY();
    }
    return 0;
}

void writeProperty(display::DisplayObject& o, Property p, double v) {
    switch (p) {
    case Property::X: o.setX(v); break;
    case Property::Y: o.setY(v); break;
    case Property::SCALE_X: o.setScaleX(v); break;
    case Property::SCALE_Y: o.setScaleY(v); break;
    case Property::SCALE: o.setScale(v); break;
    case Property::ROTATION: o.setRotation(v); break;
    case Property::ALPHA: o.setAlpha(v); break;
    case Property::WIDTH: o.setWidth(v); break;
    case Property::HEIGHT: o.setHeight(v); break;
    case Property::PIVOT_X: o.setPivotX(v); break;
    case Property::PIVOT_Y: o.setPivotY(v); break;
    }
}

} // namespace

std::shared_ptr<Tween> Tween::create(double duration, EaseFunction ease) {
    return std::make_shared<Tween>(duration, std::move(ease));
}

std::shared_ptr<Tween> Tween::create(display::DisplayObject& target, double duration,
                                     std::initializer_list<std::pair<Property, double>> properties, TweenVars vars) {
    auto tween = create(duration, vars.ease);
    for (const auto& [property, end] : properties) tween->animate(target, property, end);
    tween->apply(vars);
    return tween;
}

Tween::Tween(double duration, EaseFunction ease)
    : _duration(duration < 0 ? 0 : duration), _ease(ease ? std::move(ease) : Ease::defaultEase()) {}

Tween& Tween::setEase(EaseFunction ease) {
    _ease = ease ? std::move(ease) : Ease::defaultEase();
    return *this;
}
Tween& Tween::setRoundToInt(bool round) {
    _roundToInt = round;
    return *this;
}
Tween& Tween::setShortRotation(bool shortWay) {
    _shortRotation = shortWay;
    return *this;
}
Tween& Tween::setHideOnComplete(bool hide) {
    _hideOnComplete = hide;
    return *this;
}

// Plain options are all overwritten, so default vars reset an earlier delay or owner. Callbacks
// are replaced only when given, and earlier ones otherwise stay.
Tween& Tween::apply(const TweenVars& vars) {
    setEase(vars.ease);
    setDelay(vars.delay);
    setRepeat(vars.repeat);
    setYoyo(vars.yoyo);
    setRoundToInt(vars.roundToInt);
    setShortRotation(vars.shortRotation);
    setHideOnComplete(vars.hideOnComplete);
    setOwner(vars.owner);
    if (vars.onStart) setOnStart(vars.onStart);
    if (vars.onUpdate) setOnUpdate(vars.onUpdate);
    if (vars.onComplete) setOnComplete(vars.onComplete);
    return *this;
}

Tween& Tween::animate(display::DisplayObject& target, Property property, double endValue) {
    Channel c;
    c.key = &target;
    c.object = &target;
    // The token guards the raw pointers held in `object` and in both lambdas; test `channelAlive`
    // before calling `get` or `set`.
    c.alive = target.lifeToken();
    c.checkAlive = true;
    // The lambdas capture this pointer rather than the channel, because the channel is moved into
    // the vector below.
    display::DisplayObject* object = &target;
    c.get = [object, property] { return readProperty(*object, property); };
    c.set = [object, property](double v) { writeProperty(*object, property, v); };
    c.endValue = endValue;
    // Marks the one kind of channel that `setShortRotation` affects.
    c.rotation = property == Property::ROTATION;
    _channels.push_back(std::move(c));
    return *this;
}

Tween& Tween::moveThrough(display::DisplayObject& target, std::vector<geom::Point> through, geom::Point end) {
    Path path;
    path.object = &target;
    path.alive = target.lifeToken();
    path.points = std::move(through);
    // One through point therefore gives three points: start, through, end. No through points gives
    // a straight line.
    path.points.insert(path.points.begin(), geom::Point{}); // the start, read when the tween starts
    path.points.push_back(end);
    _paths.push_back(std::move(path));
    return *this;
}

Tween& Tween::value(const void* key, double from, double to, std::function<void(double)> setter,
                    std::weak_ptr<void> alive) {
    Channel c;
    c.key = key;
    // Tested before the token is moved away. Without a token the channel counts as alive for as
    // long as the tween exists.
    c.checkAlive = !alive.expired();
    c.alive = std::move(alive);
    c.set = std::move(setter);
    c.start = from;
    // Keeps `begin` from calling `get`, which is empty for this kind of channel.
    c.fixedStart = true;
    c.endValue = to;
    _channels.push_back(std::move(c));
    return *this;
}

Tween& Tween::volume(const std::shared_ptr<sound::SoundChannel>& channel, double endVolume) {
    Channel c;
    c.key = channel.get();
    c.alive = channel;
    c.checkAlive = true;
    // Weak references keep the tween from prolonging the sound channel's life; once it is gone,
    // the setter does nothing.
    std::weak_ptr<sound::SoundChannel> weak = channel;
    c.get = [weak] {
        auto ch = weak.lock();
        return ch ? ch->volume() : 0.0;
    };
    c.set = [weak](double v) {
        if (auto ch = weak.lock()) ch->setVolume(v);
    };
    c.endValue = endVolume;
    _channels.push_back(std::move(c));
    return *this;
}

bool Tween::channelAlive(const Channel& c) const { return !c.checkAlive || !c.alive.expired(); }

// The address of a destroyed target may be reused by a new object, so a match counts only while
// the token lives.
bool Tween::targets(const void* object) const {
    for (const Channel& c : _channels)
        if (c.key == object && channelAlive(c)) return true;
    for (const Path& p : _paths)
        if (p.object == object && !p.alive.expired()) return true;
    return false;
}

// Value and volume channels have no display object and never match. The token is tested before the
// object is asked.
bool Tween::targetsInside(const display::DisplayObject& container) const {
    for (const Channel& c : _channels)
        if (c.object && channelAlive(c) && c.object->isInside(container)) return true;
    for (const Path& p : _paths)
        if (!p.alive.expired() && p.object->isInside(container)) return true;
    return false;
}

bool Tween::isTargetAlive() const {
    // A tween with no targets counts as alive, so it can run for its callbacks alone. Otherwise
    // one surviving target is enough.
    if (_channels.empty() && _paths.empty()) return true;
    for (const Channel& c : _channels)
        if (channelAlive(c)) return true;
    for (const Path& p : _paths)
        if (!p.alive.expired()) return true;
    return false;
}

void Tween::begin() {
    for (Channel& c : _channels) {
        if (!channelAlive(c)) continue;
        // The start must be known before the rotation step below, which measures the turn from it.
        if (!c.fixedStart) c.start = c.get();
        if (c.rotation && _shortRotation) {
            constexpr double PI = std::numbers::pi;
            // Reduces the turn to at most half a circle: from 0.1 to 6.2 the difference 6.1
            // becomes about -0.183, so the tween ends near -0.083 instead of 6.2.
            double delta = std::remainder(c.endValue - c.start, 2 * PI);
            // An exact half turn can come out with either sign; this makes it always positive.
            if (delta <= -PI) delta += 2 * PI;
            c.endValue = c.start + delta;
        }
    }
    // Fills the placeholder that `moveThrough` put at the front.
    for (Path& p : _paths)
        if (!p.alive.expired()) p.points.front() = {p.object->x(), p.object->y()};
}

void Tween::render(double passTime, bool) {
    // Avoids dividing by a zero duration, which counts as finished.
    const double t = _duration <= 0 ? 1.0 : passTime / _duration;
    // The ends bypass the ease, so a curve that is slightly off at 0 or 1 still lands on the exact
    // share. Halfway from 100 to 200, `quadOut` turns 0.5 into 0.75 and the value is 175.
    const double eased = t >= 1 ? 1.0 : (t <= 0 ? 0.0 : _ease(t));
    for (const Channel& c : _channels) {
        if (!channelAlive(c)) continue;
        double v = c.start + (c.endValue - c.start) * eased;
        // Applies to every channel, whatever its property: an alpha going from 0 to 1 would jump
        // at the half.
        if (_roundToInt) v = std::round(v);
        c.set(v);
    }
    for (const Path& p : _paths) {
        if (p.alive.expired()) continue;
        geom::Point at = pointOnPath(p.points, eased);
        if (_roundToInt) at = {std::round(at.x), std::round(at.y)};
        p.object->setPosition(at.x, at.y);
    }
}

void Tween::end() {
    if (!_hideOnComplete) return;
    // Only channels with a display object can be hidden; value and volume channels are passed
    // over.
    for (const Channel& c : _channels)
        if (c.object && channelAlive(c)) c.object->setVisible(false);
    for (const Path& p : _paths)
        if (!p.alive.expired()) p.object->setVisible(false);
}

// With two or three points `t` is not clamped, so an ease that overshoots carries the object past
// the end. With more points it stops at the ends.
geom::Point pointOnPath(const std::vector<geom::Point>& pts, double t) {
    if (pts.empty()) return {};
    if (pts.size() == 1) return pts.front();
    if (pts.size() == 2) return pts[0] + (pts[1] - pts[0]) * t;
    if (pts.size() == 3) {
        // The quadratic whose middle lies on the through point at t = 0.5.
        const geom::Point control = pts[1] * 2 - (pts[0] + pts[2]) * 0.5;
        // On one axis, points 0, 10 and 4 give control 18, and t = 0.5 yields 18 * 0.5 + 4 * 0.25
        // = 10, the through point.
        const double u = 1 - t;
        return pts[0] * (u * u) + control * (2 * u * t) + pts[2] * (t * t);
    }
    const double segments = static_cast<double>(pts.size() - 1);
    // Each segment gets an equal share of `t`, whatever its length. Four points make three
    // segments, so t = 0.5 gives 1.5: segment 1, halfway along.
    const double scaled = std::clamp(t, 0.0, 1.0) * segments;
    // At t = 1 the index would be one segment too far; the limit selects the last one, with s = 1.
    std::size_t i = std::min(static_cast<std::size_t>(scaled), pts.size() - 2);
    const double s = scaled - static_cast<double>(i);
    const geom::Point& p1 = pts[i];
    const geom::Point& p2 = pts[i + 1];
    // The first and last segments lack an outer neighbour, so one is mirrored: from 0 to 10, `p0`
    // becomes -10.
    const geom::Point p0 = i == 0 ? p1 * 2 - p2 : pts[i - 1];
    const geom::Point p3 = i + 2 < pts.size() ? pts[i + 2] : p2 * 2 - p1;
    const double s2 = s * s, s3 = s2 * s;
    // At s = 0 this reduces to `p1` and at s = 1 to `p2`, so the curve passes through every given
    // point and segments join without a gap.
    return (p1 * 2 + (p2 - p0) * s + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * s2 + (p1 * 3 - p0 - p2 * 3 + p3) * s3) * 0.5;
}

} // namespace platform::tween
