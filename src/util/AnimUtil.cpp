/*
 * Moves groups of display objects in or out with one tween for each object. Both transitions
 * flatten their targets, derive a resting and an off position from where an object stands now, and
 * insert the tweens at time 0 of one timeline, so only the delays set objects apart. An entrance
 * puts the object at its off position at once, before its delay runs, so callers must have it at
 * its resting place beforehand. The finished timeline is added to the main clock and then
 * returned.
 */
#include "util/AnimUtil.h"

#include "lib/UIConfig.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "util/VisualRandom.h"

#include <cmath>

namespace util {

using platform::display::DisplayObject;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Property;
using platform::tween::Timeline;
using platform::tween::Tween;

namespace {

// How far below the stage a dropped object waits: objects high on the screen fall further,
// so every one ends below the bottom edge.
constexpr double DROP_HEIGHT_SHARE = 0.9;

// Visual jitter only; the game core's seeded generator must not be drawn from here, or the
// deals would change with the screens shown.
double staggerAmount() { return VisualRandom::uniform(0.0, AnimUtil::STAGGER); }

std::vector<DisplayObject*> objectsOf(const AnimUtil::Targets& specialList) {
    std::vector<DisplayObject*> objects;
    for (DisplayObject* object : utils::ArrayUtils::flatten(specialList))
        if (object)
            objects.push_back(object);
    return objects;
}

std::shared_ptr<Timeline> started(std::shared_ptr<Timeline> timeline) {
    Clock::main().add(timeline);
    return timeline;
}

} // namespace

std::shared_ptr<Timeline> AnimUtil::transitionLower(double delay, int type, bool areStaggered, bool areBouncing,
                                                    const Targets& specialList) {
    // A bouncing entrance overshoots at its end and a bouncing exit pulls back at its start;
    // without bouncing both directions share one ease.
    const auto ease = areBouncing ? (type == TWEEN_ON ? Ease::backOut(OVERSHOOT) : Ease::backIn(OVERSHOOT))
                                  : Ease::sineOut();
    const double stageHeight = lib::UIConfig::STAGE_HEIGHT;
    auto timeline = Timeline::create();
    for (DisplayObject* object : objectsOf(specialList)) {
        const double y = object->y();
        // On a stage 1000 high, y = 100 gives 2000 - 90 = 1910 and y = 900 gives 2000 - 810 =
        // 1190.
        const double below = 2 * stageHeight - DROP_HEIGHT_SHARE * y;
        double target;
        if (type == TWEEN_ON) {
            target = std::trunc(y);
            object->setY(below);
        } else {
            target = std::trunc(below);
        }
        auto tween = std::make_shared<Tween>(DURATION, ease);
        tween->animate(*object, Property::Y, target).setRoundToInt(true);
        // The stagger is drawn anew for each object, so objects of one call start at slightly
        // different times.
        tween->setDelay(areStaggered ? delay + staggerAmount() : delay);
        timeline->insert(tween, 0);
    }
    return started(timeline);
}

std::shared_ptr<Timeline> AnimUtil::transitionSides(double delay, int type, const Targets& specialList) {
    const double stageWidth = lib::UIConfig::STAGE_WIDTH;
    auto timeline = Timeline::create();
    for (DisplayObject* object : objectsOf(specialList)) {
        const double x = object->x();
        // The object's x decides the side, not its centre; exactly half the stage width counts as
        // right. On a stage 800 wide, x = 100 with width 50 gives -50, so an entrance runs from 50
        // to 100.
        const double away = x < stageWidth / 2 ? -object->width() : object->width();
        double target;
        if (type == TWEEN_ON) {
            target = std::trunc(x);
            object->setX(x + away);
        } else {
            target = std::trunc(x + away);
        }
        auto tween = std::make_shared<Tween>(DURATION, Ease::sineOut());
        tween->animate(*object, Property::X, target).setRoundToInt(true);
        tween->setDelay(delay);
        timeline->insert(tween, 0);
    }
    return started(timeline);
}

} // namespace util
