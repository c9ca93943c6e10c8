/*
 * Checks the unit curves of Ease against reference equations written out in full. A curve maps a
 * share of the time to a share of the distance, while a reference takes time, start, change and
 * duration, so the comparison scales the curve's result by the change and adds the start. Extra
 * parameters such as overshoot, amplitude and period are bound in the table's lambdas. A second
 * test looks at the shape of the curves without the references.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using platform::tween::Ease;
using platform::tween::EaseFunction;

namespace {

// Penner's equations in their original form: time t of duration d, start b, change c.
constexpr double PI = std::numbers::pi;
double pennerQuadIn(double t, double b, double c, double d) { t /= d; return c * t * t + b; }
double pennerQuadOut(double t, double b, double c, double d) { t /= d; return -c * t * (t - 2) + b; }
// Dividing by half the duration makes t run from 0 to 2, with the halves meeting at 1. For b = 10,
// c = 50, d = 2, time 0.5 gives 16.25 and time 1.5 gives 53.75, each 6.25 from its end.
double pennerQuadInOut(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    --t;
    return -c / 2 * (t * (t - 2) - 1) + b;
}
double pennerSineIn(double t, double b, double c, double d) { return -c * std::cos(t / d * (PI / 2)) + c + b; }
double pennerSineOut(double t, double b, double c, double d) { return c * std::sin(t / d * (PI / 2)) + b; }
double pennerSineInOut(double t, double b, double c, double d) { return -c / 2 * (std::cos(PI * t / d) - 1) + b; }
// The result lies below the start while t < s / (s + 1), which is about 0.41 for s = 0.7.
double pennerBackIn(double t, double b, double c, double d, double s) { t /= d; return c * t * t * ((s + 1) * t - s) + b; }
double pennerBackOut(double t, double b, double c, double d, double s) {
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
// Both halves give c / 2 + b at t = 1, whatever s is, so scaling s deepens the swing without a
// jump in the middle.
double pennerBackInOut(double t, double b, double c, double d, double s) {
    s *= 1.525;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
// An amplitude smaller than the change is replaced by the change, with a shift of a quarter
// period. Otherwise asin(c / a) picks the shift that makes the curve start at b, and its argument
// stays within 1 because a is at least |c|. The decay is still 1/1024 at t = 1, so the early
// return is what lands exactly on b + c.
double pennerElasticOut(double t, double b, double c, double d, double a, double p) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    double s;
    if (a < std::abs(c)) { a = c; s = p / 4; } else { s = p / (2 * PI) * std::asin(c / a); }
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) + c + b;
}
// Here the swing grows towards the end. At the start its factor is 1/1024 and not zero, hence the
// separate return for t == 0.
double pennerElasticIn(double t, double b, double c, double d, double a, double p) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    double s;
    if (a < std::abs(c)) { a = c; s = p / 4; } else { s = p / (2 * PI) * std::asin(c / a); }
    t -= 1;
    return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
}
// As t runs to 2, the end test compares with 2. With the quarter period shift both halves pass
// through c / 2 + b at t = 1.
double pennerElasticInOut(double t, double b, double c, double d, double a, double p) {
    if (t == 0) return b;
    t /= d / 2;
    if (t == 2) return b + c;
    double s;
    if (a < std::abs(c)) { a = c; s = p / 4; } else { s = p / (2 * PI) * std::asin(c / a); }
    if (t < 1) {
        t -= 1;
        return -0.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
    }
    t -= 1;
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) * 0.5 + c + b;
}

// The reference is called with time, start, change and duration, in that order.
struct EaseCase {
    std::string name;
    EaseFunction ease;
    std::function<double(double, double, double, double)> reference;
};

} // namespace

// Our unit curves must give Penner's values for any start, distance and duration, with the
// periods measured in units of the duration as the normalised curves use them.
TEST(EaseTest, MatchesPennersEquations) {
    // A duration other than 1 shows up a period taken in seconds instead of shares: 0.3 of the
    // duration is 0.6 here.
    const double d = 2.0;
    const std::vector<EaseCase> cases = {
        {"linear", Ease::linear(), [](double t, double b, double c, double dd) { return c * t / dd + b; }},
        {"quadIn", Ease::quadIn(), pennerQuadIn},
        {"quadOut", Ease::quadOut(), pennerQuadOut},
        {"quadInOut", Ease::quadInOut(), pennerQuadInOut},
        {"sineIn", Ease::sineIn(), pennerSineIn},
        {"sineOut", Ease::sineOut(), pennerSineOut},
        {"sineInOut", Ease::sineInOut(), pennerSineInOut},
        {"backIn", Ease::backIn(), [](double t, double b, double c, double dd) { return pennerBackIn(t, b, c, dd, 1.70158); }},
        {"backOut 0.7", Ease::backOut(0.7), [](double t, double b, double c, double dd) { return pennerBackOut(t, b, c, dd, 0.7); }},
        {"backInOut", Ease::backInOut(), [](double t, double b, double c, double dd) { return pennerBackInOut(t, b, c, dd, 1.70158); }},
        {"elasticOut 4 0.3", Ease::elasticOut(4, 0.3),
         [](double t, double b, double c, double dd) { return pennerElasticOut(t, b, c, dd, 4 * c, 0.3 * dd); }},
        {"elasticOut default", Ease::elasticOut(),
         [](double t, double b, double c, double dd) { return pennerElasticOut(t, b, c, dd, 0, 0.3 * dd); }},
        {"elasticIn", Ease::elasticIn(),
         [](double t, double b, double c, double dd) { return pennerElasticIn(t, b, c, dd, 0, 0.3 * dd); }},
        {"elasticInOut", Ease::elasticInOut(),
         [](double t, double b, double c, double dd) { return pennerElasticInOut(t, b, c, dd, 0, 0.45 * dd); }},
    };
    const double b = 10, c = 50;
    for (const EaseCase& ec : cases) {
        for (int step = 0; step <= 40; ++step) {
            // Step 20 falls on the middle, where the in-out curves change branch, and step 40
            // gives exactly t = d, which the elastic end tests need.
            const double t = d * step / 40.0;
            const double ours = b + c * ec.ease(t / d);
            EXPECT_NEAR(ours, ec.reference(t, b, c, d), 1e-9) << ec.name << " at t=" << t;
        }
    }
}

TEST(EaseTest, BackOvershootsAndElasticSettles) {
    // Back ease-in first moves the other way; back ease-out passes the target.
    EXPECT_LT(Ease::backIn(0.7)(0.2), 0);
    // By the reference formula this is 1 + 0.04 * 0.36 = 1.0144; the ease-in above gives -0.0144.
    EXPECT_GT(Ease::backOut(0.7)(0.8), 1);
    // A larger elastic amplitude swings further past the target.
    double maxDefault = 0, maxStrong = 0;
    // The ends are left out, as only the swing between them is compared.
    for (int i = 1; i < 100; ++i) {
        maxDefault = std::max(maxDefault, Ease::elasticOut()(i / 100.0));
        maxStrong = std::max(maxStrong, Ease::elasticOut(4, 0.3)(i / 100.0));
    }
    EXPECT_GT(maxStrong, maxDefault);
    EXPECT_DOUBLE_EQ(Ease::defaultEase()(0.5), Ease::quadOut()(0.5));
}
