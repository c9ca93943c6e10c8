#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"
#include "platform/geom/Point.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace platform::lightning {

// A jagged bolt of light from a start point to an end point, in the object's coordinates,
// with side branches that fork off it, live a while and die. Each `redraw` gives the bolt a
// new shape and ages its branches by the frame clock (tween::Clock::main()); its owner calls
// it every frame for a flickering bolt. A branch forks off at a random point of its parent
// and reaches sideways; branches may fork again, each generation allowed fewer branches.
// The whole bolt, branches included, is drawn as one batch. Touches pass through it.
class LightningBolt : public display::DisplayObject {
public:
    explicit LightningBolt(std::uint32_t colour = 0xFFFFFF, double thickness = 2);
    LightningBolt(std::uint32_t colour, double thickness, std::uint32_t seed);

    std::uint32_t colour() const { return _colour; }
    void setColour(std::uint32_t rgb) { _colour = rgb & 0xFFFFFF; }
    // Width of the main bolt's core in pixels; branches are thinner.
    double thickness() const { return _thickness; }
    void setThickness(double pixels) { _thickness = pixels; }
    // Straight pieces the main bolt is made of (at least 1).
    int steps() const { return _steps; }
    void setSteps(int steps) { _steps = std::max(1, steps); }
    geom::Point startPoint() const { return _start; }
    void setStartPoint(geom::Point p) { _start = p; }
    geom::Point endPoint() const { return _end; }
    void setEndPoint(geom::Point p) { _end = p; }

    // The chance, at each redraw, that a bolt with room for another branch grows one.
    double childProbability() const { return _childProbability; }
    void setChildProbability(double p) { _childProbability = std::clamp(p, 0.0, 1.0); }
    // How many branches the main bolt may have at a time.
    int maxChildren() const { return _maxChildren; }
    void setMaxChildren(int count) { _maxChildren = std::max(0, count); }
    // Each generation of branches may hold this share of its parent's branch count, cut
    // toward zero (0.5: four, then two, then one, then none).
    double childCountDecay() const { return _childCountDecay; }
    void setChildCountDecay(double share) { _childCountDecay = std::clamp(share, 0.0, 1.0); }
    // A branch lives a time drawn uniformly between these, in seconds.
    double childLifeMin() const { return _childLifeMin; }
    double childLifeMax() const { return _childLifeMax; }
    void setChildLife(double minSeconds, double maxSeconds);
    // Attached ends (false) follow their parent as it moves; detached ends stay where they
    // were first put.
    bool childEndsDetached() const { return _childEndsDetached; }
    void setChildEndsDetached(bool detached) { _childEndsDetached = detached; }

    // A new shape for the bolt and its branches, with branches born and died by the clock.
    void redraw();

    // What the last redraw made (for tests): the main bolt's points, start to end, and the
    // live branches of every generation.
    const std::vector<geom::Point>& points() const { return _root.points; }
    int numChildren() const { return static_cast<int>(_root.children.size()); }
    const std::vector<geom::Point>& childPoints(int index) const { return _root.children.at(index).points; }
    int numBranches() const;
    int deepestGeneration() const;

    geom::Rectangle getBounds(const display::DisplayObject* space) const override;
    display::DisplayObject* hitTest(const geom::Point&) override { return nullptr; }
    void render(display::Painter& painter) const override;

private:
    struct Branch {
        double born = 0, life = 0;
        // Where it forks off its parent, as a share of the parent's length, and where it
        // reaches: turned from the parent's direction, as a share of the parent's length.
        double forkAt = 0, turn = 0, reach = 0;
        geom::Point fixedEnd;
        int maxChildren = 0;
        double thickness = 0;
        int steps = 1;
        std::vector<geom::Point> points;
        std::vector<Branch> children;
    };

    double uniform(double from, double to);
    // Lets the branches of a shaped branch die and be born, and shapes the live ones.
    void grow(Branch& branch, double now);
    void shape(Branch& branch, geom::Point from, geom::Point to);
    geom::Point reachOf(const Branch& parent, const Branch& child, geom::Point from) const;
    static geom::Point along(const std::vector<geom::Point>& points, double share);
    void addStrokes(const Branch& branch, double widthFactor, float alpha) const;

    std::uint32_t _colour;
    double _thickness;
    int _steps = 50;
    geom::Point _start, _end;
    double _childProbability = 0;
    int _maxChildren = 0;
    double _childCountDecay = 0.5;
    double _childLifeMin = 0.1, _childLifeMax = 2;
    bool _childEndsDetached = false;
    std::mt19937 _random;
    Branch _root;
    mutable std::vector<display::Painter::Vertex> _vertices;
    mutable std::vector<int> _indices;
};

} // namespace platform::lightning
