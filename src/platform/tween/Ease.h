#pragma once

#include <functional>

namespace platform::tween {

// An easing curve: progress for a time fraction, both 0 at the start and 1 at the end.
using EaseFunction = std::function<double(double)>;

// Robert Penner's easing equations, normalised to a unit of time and distance.
class Ease {
public:
    static constexpr double BACK_STRENGTH = 1.70158;
    static constexpr double ELASTIC_AMPLITUDE = 1.0;
    static constexpr double ELASTIC_PERIOD = 0.3;
    static constexpr double ELASTIC_IN_OUT_PERIOD = 0.45;

    static EaseFunction linear();
    static EaseFunction quadIn();
    static EaseFunction quadOut();
    static EaseFunction quadInOut();
    static EaseFunction sineIn();
    static EaseFunction sineOut();
    static EaseFunction sineInOut();
    static EaseFunction backIn(double strength = BACK_STRENGTH);
    static EaseFunction backOut(double strength = BACK_STRENGTH);
    static EaseFunction backInOut(double strength = BACK_STRENGTH);
    static EaseFunction elasticIn(double amplitude = ELASTIC_AMPLITUDE, double period = ELASTIC_PERIOD);
    static EaseFunction elasticOut(double amplitude = ELASTIC_AMPLITUDE, double period = ELASTIC_PERIOD);
    static EaseFunction elasticInOut(double amplitude = ELASTIC_AMPLITUDE,
                                     double period = ELASTIC_IN_OUT_PERIOD);
    // What a tween uses when it names no ease.
    static EaseFunction defaultEase() { return quadOut(); }
};

} // namespace platform::tween
