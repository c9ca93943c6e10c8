#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

#include <cstdint>
#include <memory>

namespace platform::display {

// The root of the display tree, as large as the window. It turns the one finger (the mouse)
// into touch events: the target is the deepest touchable object under the finger when it
// goes down (the stage itself over empty space); the event bubbles from the target to the
// stage; moves and the end go to that same target wherever the finger is lifted.
class Stage : public Sprite {
public:
    Stage(int width, int height, std::uint32_t colour = 0x000000);

    int stageWidth() const { return _width; }
    int stageHeight() const { return _height; }
    void setStageSize(int width, int height);
    std::uint32_t colour() const { return _colour; }
    void setColour(std::uint32_t rgb) { _colour = rgb; }

    // Feeds the finger in stage coordinates. A move without a finger down, or a second
    // begin while one is down, is ignored.
    void touchBegan(double x, double y, double timestamp = 0);
    void touchMoved(double x, double y, double timestamp = 0);
    void touchEnded(double x, double y, double timestamp = 0);
    bool isTouching() const { return _touching; }

    // The deepest touchable object at a stage point; the stage when nothing is there.
    DisplayObject* hitTestStage(double x, double y);

    geom::Rectangle getBounds(const DisplayObject* space) const override;
    // Sends "enterFrame" to every object in the tree.
    void enterFrame();

private:
    void deliver(TouchPhase phase, double x, double y, double timestamp);

    int _width;
    int _height;
    std::uint32_t _colour;
    bool _touching = false;
    DisplayObject* _target = nullptr;
    std::weak_ptr<void> _targetAlive;
    geom::Point _last;
};

} // namespace platform::display
