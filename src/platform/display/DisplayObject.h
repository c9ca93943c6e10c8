#pragma once

#include "platform/display/Event.h"
#include "platform/display/Filter.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::display {

class Sprite;
class Stage;
class Painter;
class TouchEvent;

using ListenerId = std::uint64_t;

// A node of the display tree. Its parent owns it. Position, pivot, scale, rotation (radians,
// clockwise) and alpha place it within its parent; an invisible or untouchable object takes
// no touches, and neither do its children.
class DisplayObject {
public:
    DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    double x() const { return _x; }
    void setX(double v) { _x = v; }
    double y() const { return _y; }
    void setY(double v) { _y = v; }
    void setPosition(double x, double y) { _x = x; _y = y; }
    double pivotX() const { return _pivotX; }
    void setPivotX(double v) { _pivotX = v; }
    double pivotY() const { return _pivotY; }
    void setPivotY(double v) { _pivotY = v; }
    // Puts the pivot at the centre of the object's own bounds.
    void alignPivotToCenter();
    double scaleX() const { return _scaleX; }
    void setScaleX(double v) { _scaleX = v; }
    double scaleY() const { return _scaleY; }
    void setScaleY(double v) { _scaleY = v; }
    // Both scales at once; reads scaleX.
    double scale() const { return _scaleX; }
    void setScale(double v) { _scaleX = v; _scaleY = v; }
    double rotation() const { return _rotation; }
    // Kept within -pi..pi, as the angle of the same turn.
    void setRotation(double radians);
    double alpha() const { return _alpha; }
    void setAlpha(double v);
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    bool touchable() const { return _touchable; }
    void setTouchable(bool v) { _touchable = v; }
    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }

    // Size of the bounds in the parent's coordinates. The setters rescale the object.
    virtual double width() const;
    virtual void setWidth(double w);
    virtual double height() const;
    virtual void setHeight(double h);

    // Every object inside, drawn in grey. The filter may be shared.
    const std::shared_ptr<DesaturateFilter>& filter() const { return _filter; }
    void setFilter(std::shared_ptr<DesaturateFilter> f) { _filter = std::move(f); }

    Sprite* parent() const { return _parent; }
    // The root of the tree, or none.
    DisplayObject* root();
    // The stage when the object is on it, or none.
    Stage* stage();
    // Takes the object out of its parent and hands it over; none without a parent.
    std::unique_ptr<DisplayObject> removeFromParent();
    bool isInside(const DisplayObject& ancestor) const;

    geom::Matrix transformationMatrix() const;
    // The transform from this object's coordinates to those of `space` (the root when none).
    geom::Matrix transformationMatrixTo(const DisplayObject* space) const;
    geom::Point localToGlobal(const geom::Point& p) const;
    geom::Point globalToLocal(const geom::Point& p) const;
    // The bounds in `space` (the root's coordinates when none).
    virtual geom::Rectangle getBounds(const DisplayObject* space) const = 0;
    // The bounds in the parent's coordinates.
    geom::Rectangle bounds() const;

    // The deepest touchable object at `local` (this object's coordinates), or none.
    virtual DisplayObject* hitTest(const geom::Point& local);
    virtual void render(Painter& painter) const = 0;

    ListenerId addEventListener(const std::string& type, std::function<void(Event&)> listener);
    ListenerId addTouchListener(std::function<void(TouchEvent&)> listener);
    void removeEventListener(ListenerId id);
    // Every listener of a type, or every listener when `type` is empty.
    void removeEventListeners(const std::string& type = {});
    bool hasEventListener(const std::string& type) const;
    // Delivers to this object and, for bubbling events, to its parents.
    void dispatchEvent(Event& event);
    // Delivers a non-bubbling event to this object and everything inside it.
    virtual void broadcastEvent(Event& event);

    // Expires when the object is destroyed; tweens and delayed calls hold it.
    std::weak_ptr<void> lifeToken() const { return _lifeToken; }

protected:
    void invokeListeners(Event& event);
    bool isHitTestable() const { return _visible && _touchable; }

private:
    friend class Sprite;
    struct Listener {
        ListenerId id;
        std::string type;
        std::shared_ptr<std::function<void(Event&)>> fn;
    };

    double _x = 0, _y = 0, _pivotX = 0, _pivotY = 0;
    double _scaleX = 1, _scaleY = 1, _rotation = 0, _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    std::string _name;
    std::shared_ptr<DesaturateFilter> _filter;
    Sprite* _parent = nullptr;
    std::vector<Listener> _listeners;
    std::shared_ptr<char> _lifeToken;
};

} // namespace platform::display
