#pragma once

#include "platform/geom/Point.h"
#include "platform/tween/Animation.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::display {
class DisplayObject;
}
namespace platform::sound {
class SoundChannel;
}

namespace platform::tween {

// The animatable properties of a display object. Rotation is in radians.
enum class Property { X, Y, SCALE_X, SCALE_Y, SCALE, ROTATION, ALPHA, WIDTH, HEIGHT, PIVOT_X, PIVOT_Y };

// The options of a tween, named like the fields they set.
struct TweenVars {
    EaseFunction ease = Ease::defaultEase();
    double delay = 0;
    int repeat = 0;
    bool yoyo = false;
    bool roundToInt = false;
    bool shortRotation = false;
    bool hideOnComplete = false;
    const void* owner = nullptr;
    std::function<void()> onStart{};
    std::function<void()> onUpdate{};
    std::function<void()> onComplete{};
};

// Moves properties from the values they have when it starts (after its delay) to end values.
// Targets that are destroyed while it runs are left alone; the clock drops a tween none of
// whose targets is left.
class Tween : public Animation {
public:
    static std::shared_ptr<Tween> create(double duration, EaseFunction ease = Ease::defaultEase());
    // A tween of some properties of one display object, with its options applied.
    static std::shared_ptr<Tween> create(display::DisplayObject& target, double duration,
                                         std::initializer_list<std::pair<Property, double>> properties,
                                         TweenVars vars = {});

    explicit Tween(double duration, EaseFunction ease = Ease::defaultEase());

    double duration() const override { return _duration; }
    Tween& setEase(EaseFunction ease);
    // Whole pixels at every step.
    Tween& setRoundToInt(bool round);
    // Rotations turn by the shorter way round.
    Tween& setShortRotation(bool shortWay);
    // Every display target becomes invisible when the tween completes.
    Tween& setHideOnComplete(bool hide);
    Tween& apply(const TweenVars& vars);

    Tween& animate(display::DisplayObject& target, Property property, double endValue);
    // Moves x and y of the target along a smooth curve through the given points to `end`.
    Tween& moveThrough(display::DisplayObject& target, std::vector<geom::Point> through, geom::Point end);
    // A value that is not a display property: `setter` receives from..to; `key` is what
    // killTweensOf finds it by, `alive` (when given) tells whether the value still exists.
    Tween& value(const void* key, double from, double to, std::function<void(double)> setter,
                 std::weak_ptr<void> alive = {});
    // The volume of a playing sound channel.
    Tween& volume(const std::shared_ptr<sound::SoundChannel>& channel, double endVolume);

    // True when it animates this object (as a display target, value key or channel).
    bool targets(const void* object) const;
    // True when it animates a display object that lies inside `container` (not the container).
    bool targetsInside(const display::DisplayObject& container) const;
    bool isTargetAlive() const override;

protected:
    void render(double passTime, bool suppressEvents) override;
    void begin() override;
    void end() override;

private:
    struct Channel {
        const void* key = nullptr;
        display::DisplayObject* object = nullptr;
        std::weak_ptr<void> alive;
        bool checkAlive = false;
        std::function<double()> get;
        std::function<void(double)> set;
        double start = 0;
        double endValue = 0;
        bool fixedStart = false;
        bool rotation = false;
    };
    struct Path {
        display::DisplayObject* object = nullptr;
        std::weak_ptr<void> alive;
        std::vector<geom::Point> points; // start, through points, end
    };
    bool channelAlive(const Channel& c) const;

    double _duration;
    EaseFunction _ease;
    bool _roundToInt = false;
    bool _shortRotation = false;
    bool _hideOnComplete = false;
    std::vector<Channel> _channels;
    std::vector<Path> _paths;
};

// A point on the curve through `points` at share t: a quadratic through a single middle point,
// a Catmull-Rom spline through more.
geom::Point pointOnPath(const std::vector<geom::Point>& points, double t);

} // namespace platform::tween
