/*
 * Places a node in the display tree, measures it and delivers events to it. Transforms are worked
 * out on demand by multiplying local matrices up the parent chain, so no stored result has to be
 * kept current. Sizes, pivot centring and hit tests rest on the subclass's getBounds. Both ways of
 * sending an event end in invokeListeners, and _lifeToken tells that code whether a listener has
 * destroyed a node in the meantime.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

#include <cmath>
#include <numbers>

namespace platform::display {

namespace {
// One counter serves all objects, so the id of a listener on one object does not match a listener
// on another.
ListenerId nextListenerId = 1;
}

DisplayObject::DisplayObject() : _lifeToken(std::make_shared<char>(0)) {}

DisplayObject::~DisplayObject() = default;

void DisplayObject::setRotation(double radians) {
    // Whole turns are taken off one at a time: 1.5 pi becomes -0.5 pi. Both ends of the range stay
    // as given.
    constexpr double PI = std::numbers::pi;
    while (radians < -PI) radians += 2 * PI;
    while (radians > PI) radians -= 2 * PI;
    _rotation = radians;
}

void DisplayObject::setAlpha(double v) { _alpha = std::clamp(v, 0.0, 1.0); }

void DisplayObject::alignPivotToCenter() {
    // Measured in the object's own coordinates, so neither the present pivot nor the scale enters.
    // x and y stay, so the picture shifts within its parent.
    const geom::Rectangle own = getBounds(this);
    _pivotX = own.x + own.width / 2;
    _pivotY = own.y + own.height / 2;
}

geom::Rectangle DisplayObject::bounds() const { return getBounds(_parent); }

double DisplayObject::width() const { return bounds().width; }
double DisplayObject::height() const { return bounds().height; }

void DisplayObject::setWidth(double w) {
    // A scale of 0 gives a width of 0 and no ratio to work from, so it starts again at 1. At scale
    // 2 and width 50, asking for 100 gives scale 4.
    if (_scaleX == 0) _scaleX = 1;
    const double actual = width();
    if (actual != 0) _scaleX *= w / actual;
}

void DisplayObject::setHeight(double h) {
    if (_scaleY == 0) _scaleY = 1;
    const double actual = height();
    if (actual != 0) _scaleY *= h / actual;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* node = this;
    while (node->_parent) node = node->_parent;
    return node;
}

Stage* DisplayObject::stage() { return dynamic_cast<Stage*>(root()); }

std::unique_ptr<DisplayObject> DisplayObject::removeFromParent() {
    if (!_parent) return nullptr;
    return _parent->removeChild(this);
}

bool DisplayObject::isInside(const DisplayObject& ancestor) const {
    // Starts at the parent, so an object does not count as inside itself.
    for (const DisplayObject* node = _parent; node; node = node->_parent)
        if (node == &ancestor) return true;
    return false;
}

geom::Matrix DisplayObject::transformationMatrix() const {
    const double cos = std::cos(_rotation), sin = std::sin(_rotation);
    // Scale comes first, then rotation, then the move. With x = 100, pivot 10, scale 2 and no
    // rotation, tx becomes 100 - 10 * 2 = 80, and the local point 10 lands on 100.
    geom::Matrix m{_scaleX * cos, _scaleX * sin, -_scaleY * sin, _scaleY * cos, _x, _y};
    // The pivot is the point of the object that sits at (x, y).
    m.tx -= _pivotX * m.a + _pivotY * m.c;
    m.ty -= _pivotX * m.b + _pivotY * m.d;
    return m;
}

geom::Matrix DisplayObject::transformationMatrixTo(const DisplayObject* space) const {
    if (space == this) return {};
    geom::Matrix toRoot;
    const DisplayObject* node = this;
    for (; node && node != space; node = node->_parent) toRoot = toRoot.concat(node->transformationMatrix());
    // With no `space` the loop runs out at null, which equals `space`, so the root's own matrix is
    // included.
    if (node == space) return toRoot;
    // `space` is not an ancestor: go up to the root, then down into `space`.
    geom::Matrix spaceToRoot;
    for (const DisplayObject* s = space; s; s = s->_parent) spaceToRoot = spaceToRoot.concat(s->transformationMatrix());
    return toRoot.concat(spaceToRoot.inverted());
}

geom::Point DisplayObject::localToGlobal(const geom::Point& p) const {
    return transformationMatrixTo(nullptr).transform(p);
}

geom::Point DisplayObject::globalToLocal(const geom::Point& p) const {
    return transformationMatrixTo(nullptr).inverted().transform(p);
}

DisplayObject* DisplayObject::hitTest(const geom::Point& local) {
    if (!isHitTestable()) return nullptr;
    return getBounds(this).contains(local) ? this : nullptr;
}

ListenerId DisplayObject::addEventListener(const std::string& type, std::function<void(Event&)> listener) {
    const ListenerId id = nextListenerId++;
    // The function is held through a shared pointer so that a listener removed during its own call
    // lives until the call ends.
    _listeners.push_back({id, type, std::make_shared<std::function<void(Event&)>>(std::move(listener))});
    return id;
}

ListenerId DisplayObject::addTouchListener(std::function<void(TouchEvent&)> listener) {
    return addEventListener(TouchEvent::TOUCH, [fn = std::move(listener)](Event& e) {
        // An event sent under the same type name but of another class is passed over.
        if (auto* touch = dynamic_cast<TouchEvent*>(&e)) fn(*touch);
    });
}

void DisplayObject::removeEventListener(ListenerId id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

void DisplayObject::removeEventListeners(const std::string& type) {
    if (type.empty())
        _listeners.clear();
    else
        std::erase_if(_listeners, [&type](const Listener& l) { return l.type == type; });
}

bool DisplayObject::hasEventListener(const std::string& type) const {
    for (const Listener& l : _listeners)
        if (l.type == type) return true;
    return false;
}

void DisplayObject::invokeListeners(Event& event) {
    // Listeners may remove listeners or destroy this object: call a snapshot, and stop as
    // soon as the object is gone.
    std::vector<std::shared_ptr<std::function<void(Event&)>>> snapshot;
    std::vector<ListenerId> ids;
    for (const Listener& l : _listeners) {
        if (l.type == event.type()) {
            snapshot.push_back(l.fn);
            ids.push_back(l.id);
        }
    }
    const std::weak_ptr<char> alive = _lifeToken;
    event._currentTarget = this;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        // Comes before _listeners is read, since the previous listener may have destroyed the
        // object that holds it.
        if (alive.expired()) return;
        bool stillListening = false;
        // A listener removed by an earlier one is skipped; one added meanwhile waits for the next
        // event.
        for (const Listener& l : _listeners) stillListening |= l.id == ids[i];
        if (stillListening) (*snapshot[i])(event);
    }
}

void DisplayObject::dispatchEvent(Event& event) {
    event._target = this;
    if (!event.bubbles()) {
        invokeListeners(event);
        return;
    }
    // The chain is fixed before the first listener runs.
    std::vector<std::pair<DisplayObject*, std::weak_ptr<char>>> chain;
    for (DisplayObject* node = this; node; node = node->_parent) chain.emplace_back(node, node->_lifeToken);
    for (auto& [node, alive] : chain) {
        // A destroyed parent is passed over, and those above it still get the event.
        if (alive.expired()) {
            if (node == chain.front().first) event.targetGone();
            continue;
        }
        node->invokeListeners(event);
        if (chain.front().second.expired() && event.target()) event.targetGone();
        // Stopping takes effect between nodes: the remaining listeners of the same node have
        // already run.
        if (event.isPropagationStopped()) break;
    }
}

void DisplayObject::broadcastEvent(Event& event) {
    // This base version reaches only the object itself; going on to children is left to overrides.
    event._target = this;
    invokeListeners(event);
}

} // namespace platform::display
