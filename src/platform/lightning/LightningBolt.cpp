/*
 * Builds and draws a jagged bolt as a tree of branches, each a list of points bent away from a
 * straight line. `redraw` copies the settings into the root, shapes it, then walks down the tree,
 * removing branches that have outlived their time, adding new ones and shaping each one after its
 * parent, since a branch starts on its parent's points. `render` and `getBounds` only read what
 * the last `redraw` left, so a new end point shows nothing until then. The random draws share one
 * generator, so their order is part of what a given seed produces.
 */
#include "platform/lightning/LightningBolt.h"

#include "platform/tween/Clock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::lightning {

namespace {

// How far the bolt may stray from its straight line, as a share of its length, and how far
// it may turn at each step, as a share of a step.
constexpr double STRAY = 0.06;
// Above 1, so a single step can go further sideways than forward, which gives the sharp corners.
constexpr double JITTER = 1.2;
// Branches fork off between these shares of their parent's length, turn away by between
// these angles and reach this share of their parent's length.
constexpr double FORK_FROM = 0.1, FORK_TO = 0.8;
// In radians, roughly 14 to 46 degrees; `grow` picks the side.
constexpr double TURN_FROM = 0.25, TURN_TO = 0.8;
constexpr double REACH_FROM = 0.2, REACH_TO = 0.5;
// Each generation is thinner, and has fewer steps in proportion to its reach.
constexpr double CHILD_THICKNESS = 0.6;
constexpr double MIN_THICKNESS = 0.5;
constexpr int MIN_CHILD_STEPS = 4;
// The soft glow around the core: its width as a multiple of the core's, and its strength.
constexpr double GLOW_WIDTH = 3;
constexpr float GLOW_ALPHA = 0.3f;
constexpr float BRANCH_ALPHA = 0.75f;

// Points that coincide have no direction. The x axis stands in for it, which avoids a division by
// zero and keeps NaN out of the points and vertices.
geom::Point unit(geom::Point v) {
    const double length = v.length();
    return length > 0 ? v * (1 / length) : geom::Point{1, 0};
}

} // namespace

LightningBolt::LightningBolt(std::uint32_t colour, double thickness)
    : LightningBolt(colour, thickness, std::random_device{}()) {}

// A fixed seed repeats the same draws for the same calls. The mask drops anything above the 24
// colour bits, such as an alpha byte.
LightningBolt::LightningBolt(std::uint32_t colour, double thickness, std::uint32_t seed)
    : _colour(colour & 0xFFFFFF), _thickness(thickness), _random(seed) {
    setTouchable(false);
}

// Keeps 0 <= min <= max, which `uniform` needs. A reversed pair falls to the smaller value: (2,
// 0.5) gives 0.5 for both.
void LightningBolt::setChildLife(double minSeconds, double maxSeconds) {
    _childLifeMin = std::max(0.0, std::min(minSeconds, maxSeconds));
    _childLifeMax = std::max(_childLifeMin, maxSeconds);
}

double LightningBolt::uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(_random); }

// The root takes its settings afresh each time, but a branch got its thickness, steps and room for
// children at birth, so changed settings reach only branches born later. Shaping comes before
// `grow`, which places children along the new points.
void LightningBolt::redraw() {
    _root.maxChildren = _maxChildren;
    _root.thickness = _thickness;
    _root.steps = _steps;
    shape(_root, _start, _end);
    grow(_root, tween::Clock::main().elapsed());
}

// Walks sideways at random while going forward evenly. With length 100 and 50 steps, a step is 2
// long, each draw moves the offset by up to 2.4 either way, and the clamp holds it within 6 of the
// line.
void LightningBolt::shape(Branch& branch, geom::Point from, geom::Point to) {
    const int steps = std::max(1, branch.steps);
    const geom::Point line = to - from;
    const double length = line.length();
    const geom::Point direction = unit(line);
    const geom::Point normal{-direction.y, direction.x};
    const double stray = length * STRAY, jitter = length / steps * JITTER;
    branch.points.clear();
    branch.points.reserve(steps + 1);
    branch.points.push_back(from);
    double offset = 0;
    for (int i = 1; i < steps; ++i) {
        offset = std::clamp(offset + uniform(-jitter, jitter), -stray, stray);
        // At the middle the fade is 1 and the offset counts in full; at step 1 of 50 it is
        // sin(0.02 pi), about 0.06.
        const double share = static_cast<double>(i) / steps;
        // The ends stay put: the offset fades out towards both.
        const double fade = std::sin(share * std::numbers::pi);
        branch.points.push_back(from + line * share + normal * (offset * fade));
    }
    branch.points.push_back(to);
}

// Interpolates by point index, which matches the share of the straight length because `shape`
// spaces its points evenly along the line. With 51 points, share 0.5 gives point 25.
geom::Point LightningBolt::along(const std::vector<geom::Point>& points, double share) {
    if (points.empty()) return {};
    if (points.size() == 1) return points.front();
    const double at = std::clamp(share, 0.0, 1.0) * static_cast<double>(points.size() - 1);
    // Share 1 would land on the last point, which has no successor. Capped at the last piece, it
    // gives t = 1 and so exactly the end.
    const std::size_t i = std::min(static_cast<std::size_t>(at), points.size() - 2);
    const double t = at - static_cast<double>(i);
    return points[i] + (points[i + 1] - points[i]) * t;
}

// Rotates the parent's straight line, not its local jag, and scales it. A line of (100, 0) with
// turn 0.5 and reach 0.3 puts the end about (26.3, 14.4) from the fork.
geom::Point LightningBolt::reachOf(const Branch& parent, const Branch& child, geom::Point from) const {
    const geom::Point line = parent.points.back() - parent.points.front();
    const double c = std::cos(child.turn), s = std::sin(child.turn);
    const geom::Point turned{line.x * c - line.y * s, line.x * s + line.y * c};
    return from + turned * child.reach;
}

// Expects `branch` to be shaped already. At most one child is born per branch and redraw, and the
// dead go first so that their places are free in the same call.
void LightningBolt::grow(Branch& branch, double now) {
    std::erase_if(branch.children, [now](const Branch& c) { return now - c.born >= c.life; });
    if (static_cast<int>(branch.children.size()) < branch.maxChildren && uniform(0, 1) < _childProbability) {
        Branch child;
        child.born = now;
        child.life = uniform(_childLifeMin, _childLifeMax);
        child.forkAt = uniform(FORK_FROM, FORK_TO);
        child.turn = uniform(TURN_FROM, TURN_TO) * (uniform(0, 1) < 0.5 ? -1 : 1);
        child.reach = uniform(REACH_FROM, REACH_TO);
        // Truncation shrinks the allowance: 3 at a decay of 0.5 gives 1, then 0, and a branch with
        // 0 never forks.
        child.maxChildren = static_cast<int>(branch.maxChildren * _childCountDecay);
        child.thickness = std::max(MIN_THICKNESS, branch.thickness * CHILD_THICKNESS);
        // A parent of 50 steps gives a child 10 to 25, which keeps its pieces about as long as the
        // parent's; the minimum keeps short branches jagged.
        child.steps = std::max(MIN_CHILD_STEPS, static_cast<int>(branch.steps * child.reach));
        // Fixed at birth even when ends are attached, so switching to detached ends later finds a
        // point to use.
        child.fixedEnd = reachOf(branch, child, along(branch.points, child.forkAt));
        branch.children.push_back(std::move(child));
    }
    // Runs after the push, so a newborn is shaped in the redraw that made it, and no reference
    // into `children` is held while the vector may reallocate. A detached branch keeps its end,
    // but its start still follows the parent.
    for (Branch& child : branch.children) {
        const geom::Point from = along(branch.points, child.forkAt);
        shape(child, from, _childEndsDetached ? child.fixedEnd : reachOf(branch, child, from));
        grow(child, now);
    }
}

int LightningBolt::numBranches() const {
    int count = 0;
    std::vector<const Branch*> pending{&_root};
    while (!pending.empty()) {
        const Branch* b = pending.back();
        pending.pop_back();
        for (const Branch& c : b->children) {
            ++count;
            pending.push_back(&c);
        }
    }
    return count;
}

// The root is generation 0, so a bolt without branches gives 0.
int LightningBolt::deepestGeneration() const {
    int deepest = 0;
    std::vector<std::pair<const Branch*, int>> pending{{&_root, 0}};
    while (!pending.empty()) {
        const auto [b, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const Branch& c : b->children) pending.push_back({&c, depth + 1});
    }
    return deepest;
}

geom::Rectangle LightningBolt::getBounds(const display::DisplayObject* space) const {
    const geom::Matrix m = transformationMatrixTo(space);
    // Before the first `redraw` there are no points, so the bounds are an empty rectangle at the
    // start point.
    if (_root.points.empty()) return m.transformBounds({_start.x, _start.y, 0, 0});
    double left = _root.points.front().x, top = _root.points.front().y, right = left, bottom = top;
    std::vector<const Branch*> pending{&_root};
    while (!pending.empty()) {
        const Branch* b = pending.back();
        pending.pop_back();
        for (const geom::Point& p : b->points) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
        for (const Branch& c : b->children) pending.push_back(&c);
    }
    // Half the glow's width on each side: a thickness of 2 adds 3.
    const double margin = _thickness * GLOW_WIDTH / 2;
    return m.transformBounds({left - margin, top - margin, right - left + 2 * margin, bottom - top + 2 * margin});
}

// Appends to the shared buffers without clearing them, so that several passes can join one batch;
// `render` clears them first.
void LightningBolt::addStrokes(const Branch& branch, double widthFactor, float alpha) const {
    const float r = ((_colour >> 16) & 0xFF) / 255.0f, g = ((_colour >> 8) & 0xFF) / 255.0f, b = (_colour & 0xFF) / 255.0f;
    const double half = branch.thickness * widthFactor / 2;
    for (std::size_t i = 0; i + 1 < branch.points.size(); ++i) {
        const geom::Point p0 = branch.points[i], p1 = branch.points[i + 1];
        const geom::Point d = unit(p1 - p0);
        // Each piece reaches half its width past both ends, so that the joints stay closed.
        const geom::Point along = d * half, across{-d.y * half, d.x * half};
        const geom::Point a = p0 - along, z = p1 + along;
        // Indices count from the start of the whole buffer, so each piece shifts its own by the
        // vertices already there.
        const int base = static_cast<int>(_vertices.size());
        for (const geom::Point& corner : {a + across, a - across, z + across, z - across})
            _vertices.push_back({static_cast<float>(corner.x), static_cast<float>(corner.y), r, g, b, alpha});
        // Two triangles that share the edge between corners 1 and 2.
        for (const int k : {0, 1, 2, 2, 1, 3}) _indices.push_back(base + k);
    }
    // Fades by generation: the glow goes from 0.3 to 0.225 on the first branches.
    const float childAlpha = alpha * BRANCH_ALPHA;
    for (const Branch& child : branch.children) addStrokes(child, widthFactor, childAlpha);
}

void LightningBolt::render(display::Painter& painter) const {
    if (_root.points.size() < 2) return;
    _vertices.clear();
    _indices.clear();
    // The glow of the whole tree goes in before any core, so that no branch's glow covers a core.
    addStrokes(_root, GLOW_WIDTH, GLOW_ALPHA);
    addStrokes(_root, 1, 1);
    painter.fillTriangles(_vertices, _indices);
}

} // namespace platform::lightning
