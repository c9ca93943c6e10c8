#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::display {

// A container. It owns its children and draws them in order, the last on top.
class Sprite : public DisplayObject {
public:
    Sprite() = default;
    ~Sprite() override;

    // Adds on top and returns the child, which the sprite now owns.
    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        addChildAt(std::unique_ptr<DisplayObject>(std::move(child)), numChildren());
        return raw;
    }
    template <class T>
    T* addChildAt(std::unique_ptr<T> child, int index) {
        T* raw = child.get();
        insertChild(std::unique_ptr<DisplayObject>(std::move(child)), index);
        return raw;
    }
    // Hands the child back; none when it is not a child.
    std::unique_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::unique_ptr<DisplayObject> removeChildAt(int index);
    // Removes and destroys every child.
    void removeChildren();
    // Moves a child to `index` (clamped), or to the top.
    void setChildIndex(DisplayObject* child, int index);
    void raiseToTop(DisplayObject* child);

    int numChildren() const { return static_cast<int>(_children.size()); }
    DisplayObject* getChildAt(int index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    bool contains(const DisplayObject* object) const;

    // Children are drawn, and touched, only inside this rectangle of the sprite's coordinates.
    const std::optional<geom::Rectangle>& clipRect() const { return _clipRect; }
    void setClipRect(std::optional<geom::Rectangle> rect) { _clipRect = rect; }

    // Marks the group static. Drawing stays the same; each draw call of a child is already
    // batched by the renderer, so there is nothing further to cache.
    void flatten() { _flattened = true; }
    void unflatten() { _flattened = false; }
    bool isFlattened() const { return _flattened; }

    geom::Rectangle getBounds(const DisplayObject* space) const override;
    DisplayObject* hitTest(const geom::Point& local) override;
    void render(Painter& painter) const override;
    void broadcastEvent(Event& event) override;

private:
    void insertChild(std::unique_ptr<DisplayObject> child, int index);

    std::vector<std::unique_ptr<DisplayObject>> _children;
    std::optional<geom::Rectangle> _clipRect;
    bool _flattened = false;
};

} // namespace platform::display
