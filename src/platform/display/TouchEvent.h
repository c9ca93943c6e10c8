#pragma once

#include "platform/display/Event.h"
#include "platform/geom/Point.h"

#include <optional>

namespace platform::display {

enum class TouchPhase { BEGAN, MOVED, ENDED };

// One finger (the mouse). Its target is fixed when it begins: moves and the end go there
// wherever the finger is.
struct Touch {
    TouchPhase phase = TouchPhase::BEGAN;
    geom::Point global;
    geom::Point previousGlobal;
    DisplayObject* target = nullptr;
    double timestamp = 0;
};

class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH = "touch";

    explicit TouchEvent(const Touch& touch) : Event(TOUCH, true), _touch(touch) {}

    const Touch& touch() const { return _touch; }
    TouchPhase phase() const { return _touch.phase; }
    // The touch when its target is `object` or lies inside it and, if given, it is in `phase`.
    const Touch* getTouch(const DisplayObject& object, std::optional<TouchPhase> phase = {}) const;
    // Where the touch is, in the coordinates of `space`.
    geom::Point getLocation(const DisplayObject& space) const;
    geom::Point getPreviousLocation(const DisplayObject& space) const;

protected:
    void targetGone() override {
        Event::targetGone();
        _touch.target = nullptr;
    }

private:
    Touch _touch;
};

} // namespace platform::display
