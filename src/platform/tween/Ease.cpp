/*
 * Builds easing curves as closures that keep their strength or elastic shape, worked out once when
 * the curve is made. Elastic curves return exactly 0 and 1 at or beyond the ends; the others apply
 * their formula to whatever time they get. Back and elastic curves may leave the 0 to 1 range on
 * the way.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace platform::tween {

namespace {

constexpr double PI = std::numbers::pi;

// The phase shift of Penner's elastic curves: an amplitude below the distance is raised to it.
struct ElasticShape {
    double amplitude;
    double period;
    double shift;
};

// An amplitude below 1 would push the arcsine out of its domain, so it becomes 1 with a
// quarter-period shift. Amplitude 2 with period 0.3 gives asin(0.5) = pi/6 and a shift of 0.025.
ElasticShape elasticShape(double amplitude, double period) {
    if (period <= 0) period = Ease::ELASTIC_PERIOD;
    if (amplitude < 1) return {1, period, period / 4};
    return {amplitude, period, period / (2 * PI) * std::asin(1 / amplitude)};
}

double elasticInAt(double t, const ElasticShape& e) {
    // The formula alone misses 0 here: with the default shape it gives about -0.0005.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double u = t - 1;
    return -(e.amplitude * std::pow(2, 10 * u) * std::sin((u - e.shift) * 2 * PI / e.period));
}

double elasticOutAt(double t, const ElasticShape& e) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return e.amplitude * std::pow(2, -10 * t) * std::sin((t - e.shift) * 2 * PI / e.period) + 1;
}

} // namespace

EaseFunction Ease::linear() { return [](double t) { return t; }; }
EaseFunction Ease::quadIn() { return [](double t) { return t * t; }; }
EaseFunction Ease::quadOut() { return [](double t) { return -t * (t - 2); }; }
EaseFunction Ease::quadInOut() {
    // Both halves give 0.5 at t = 0.5, so the curve has no jump.
    return [](double t) { return t < 0.5 ? 2 * t * t : -2 * t * t + 4 * t - 1; };
}
EaseFunction Ease::sineIn() { return [](double t) { return 1 - std::cos(t * PI / 2); }; }
EaseFunction Ease::sineOut() { return [](double t) { return std::sin(t * PI / 2); }; }
EaseFunction Ease::sineInOut() { return [](double t) { return -0.5 * (std::cos(PI * t) - 1); }; }

EaseFunction Ease::backIn(double s) {
    // Dips below 0 first: with the default strength, t = 0.5 gives about -0.088.
    return [s](double t) { return t * t * ((s + 1) * t - s); };
}
EaseFunction Ease::backOut(double s) {
    return [s](double t) {
        const double u = t - 1;
        // Mirrors `backIn`, so t = 0.5 gives about 1.088, past the end value.
        return u * u * ((s + 1) * u + s) + 1;
    };
}
EaseFunction Ease::backInOut(double strength) {
    const double s = strength * 1.525;
    return [s](double t) {
        double u = t * 2;
        if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
        u -= 2;
        return 0.5 * (u * u * ((s + 1) * u + s) + 2);
    };
}

EaseFunction Ease::elasticIn(double amplitude, double period) {
    const ElasticShape e = elasticShape(amplitude, period);
    return [e](double t) { return elasticInAt(t, e); };
}
EaseFunction Ease::elasticOut(double amplitude, double period) {
    const ElasticShape e = elasticShape(amplitude, period);
    return [e](double t) { return elasticOutAt(t, e); };
}
EaseFunction Ease::elasticInOut(double amplitude, double period) {
    const ElasticShape e = elasticShape(amplitude, period);
    return [e](double t) {
        if (t <= 0) return 0.0;
        if (t >= 1) return 1.0;
        // `u` runs from -1 to 1. At u = 0 the sine is -1/amplitude, so the second formula gives
        // 0.5, where the halves meet.
        const double u = t * 2 - 1;
        if (u < 0)
            return -0.5 * e.amplitude * std::pow(2, 10 * u) * std::sin((u - e.shift) * 2 * PI / e.period);
        return e.amplitude * std::pow(2, -10 * u) * std::sin((u - e.shift) * 2 * PI / e.period) * 0.5 + 1;
    };
}

} // namespace platform::tween
