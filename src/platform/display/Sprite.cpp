/*
 * Keeps an ordered list of owned children and passes drawing, hit tests, bounds and broadcast
 * events down to them. Adding and removing send events in the middle of the work, and a listener
 * may destroy or move the very child being handled. The code therefore holds raw pointers beside
 * weak life tokens and checks the token before touching an object again. Draw order is list order,
 * so hit tests walk the list backwards.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Painter.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <stdexcept>

namespace platform::display {

Sprite::~Sprite() {
    // Children go first and know they have no parent any more.
    for (auto& child : _children) child->_parent = nullptr;
    _children.clear();
}

// Both addChild templates end here. The cycle check matters because parents own children: a sprite
// placed inside its own descendant would be owned by itself. A refused child is destroyed with the
// by-value pointer when the exception leaves.
void Sprite::insertChild(std::unique_ptr<DisplayObject> child, int index) {
    if (!child) throw std::invalid_argument("Cannot add a missing display object");
    if (child.get() == this || isInside(*child)) throw std::invalid_argument("Cannot add an object inside itself");
    if (child->_parent) throw std::invalid_argument("Display object already has a parent");
    // With three children, index 9 becomes 3 (on top) and -1 becomes 0 (at the bottom).
    index = std::clamp(index, 0, numChildren());
    DisplayObject* raw = child.get();
    const std::weak_ptr<char> alive = raw->_lifeToken;
    raw->_parent = this;
    _children.insert(_children.begin() + index, std::move(child));
    // Sent only once the child is in the list with its parent set, so listeners see the finished
    // state.
    Event added(Event::ADDED);
    raw->dispatchEvent(added);
    if (!alive.expired() && stage()) {
        Event onStage(Event::ADDED_TO_STAGE);
        raw->broadcastEvent(onStage);
    }
}

std::unique_ptr<DisplayObject> Sprite::removeChild(DisplayObject* child) {
    const int index = getChildIndex(child);
    if (index < 0) return nullptr;
    return removeChildAt(index);
}

// The events go out while the child is still in the list, so listeners can still reach its parent
// and stage. Returns null for a bad index, and also when a listener destroyed the child or took it
// out of this sprite.
std::unique_ptr<DisplayObject> Sprite::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObject* raw = _children[index].get();
    const std::weak_ptr<char> alive = raw->_lifeToken;
    Event removed(Event::REMOVED);
    raw->dispatchEvent(removed);
    if (!alive.expired() && stage()) {
        Event offStage(Event::REMOVED_FROM_STAGE);
        raw->broadcastEvent(offStage);
    }
    if (alive.expired()) return nullptr;
    // A listener may have moved it meanwhile.
    const int now = getChildIndex(raw);
    if (now < 0) return nullptr;
    std::unique_ptr<DisplayObject> taken = std::move(_children[now]);
    _children.erase(_children.begin() + now);
    taken->_parent = nullptr;
    return taken;
}

// Each returned pointer is dropped at once, which destroys that child after its removal events,
// the topmost first.
void Sprite::removeChildren() {
    while (!_children.empty()) removeChildAt(numChildren() - 1);
}

// The index counts places after the child has been taken out: moving A to 1 in A, B, C gives B, A,
// C. The parent stays the same and no events are sent.
void Sprite::setChildIndex(DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) throw std::invalid_argument("Not a child of this sprite");
    std::unique_ptr<DisplayObject> moving = std::move(_children[from]);
    _children.erase(_children.begin() + from);
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, std::move(moving));
}

// The count is one past the last place; setChildIndex clamps it after taking the child out, so
// with three children 3 becomes 2.
void Sprite::raiseToTop(DisplayObject* child) { setChildIndex(child, numChildren()); }

DisplayObject* Sprite::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[index].get();
}

DisplayObject* Sprite::getChildByName(const std::string& name) const {
    for (const auto& child : _children)
        if (child->name() == name) return child.get();
    return nullptr;
}

int Sprite::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (_children[i].get() == child) return i;
    return -1;
}

bool Sprite::contains(const DisplayObject* object) const {
    return object && (object == this || object->isInside(*this));
}

// The union of the children's bounds, each already expressed in `space`; the clip rectangle does
// not shrink it. Without children it is a rectangle of no size at the sprite's origin.
geom::Rectangle Sprite::getBounds(const DisplayObject* space) const {
    const geom::Matrix toSpace = transformationMatrixTo(space);
    if (_children.empty()) {
        const geom::Point origin = toSpace.transform({0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    geom::Rectangle result;
    // The first child replaces the default rectangle, which would otherwise pull the point 0, 0
    // into the union.
    bool first = true;
    for (const auto& child : _children) {
        const geom::Rectangle b = child->getBounds(space);
        if (first) {
            result = b;
            first = false;
        } else {
            const double l = std::min(result.x, b.x), t = std::min(result.y, b.y);
            result = {l, t, std::max(result.right(), b.right()) - l, std::max(result.bottom(), b.bottom()) - t};
        }
    }
    return result;
}

// Never returns the sprite itself: a point between the children gives null, and the search goes on
// behind it.
DisplayObject* Sprite::hitTest(const geom::Point& local) {
    if (!isHitTestable()) return nullptr;
    if (_clipRect && !_clipRect->contains(local)) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = _children[i].get();
        const geom::Point inChild = child->transformationMatrix().inverted().transform(local);
        if (DisplayObject* hit = child->hitTest(inChild)) return hit;
    }
    return nullptr;
}

void Sprite::render(Painter& painter) const {
    if (_clipRect) painter.pushClip(*_clipRect);
    for (const auto& child : _children) painter.drawChild(*child);
    if (_clipRect) painter.popClip();
}

void Sprite::broadcastEvent(Event& event) {
    const std::weak_ptr<void> alive = lifeToken();
    DisplayObject::broadcastEvent(event);
    if (alive.expired()) return;
    // Listeners may change `_children` during the loop, so a copy is walked. Children added
    // meanwhile miss this event, and those destroyed or moved to another parent are skipped.
    std::vector<std::pair<DisplayObject*, std::weak_ptr<void>>> snapshot;
    for (const auto& child : _children) snapshot.emplace_back(child.get(), child->lifeToken());
    for (auto& [child, childAlive] : snapshot) {
        if (childAlive.expired() || alive.expired()) continue;
        if (child->parent() != this) continue;
        child->broadcastEvent(event);
    }
}

} // namespace platform::display
