/*
 * Checks the display tree without drawing: child order, ownership, stage events, and the
 * arithmetic of position, pivot, scale, rotation and size. Parents own their children: addChild
 * takes a unique_ptr and gives back a raw pointer, and removeChild hands the ownership back. The
 * tests keep the raw pointers to look at objects after they have moved, which works as long as
 * some parent or unique_ptr still holds them.
 */
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/textures/Texture.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

using namespace platform;
using display::DisplayObject;
using display::Event;
using display::Quad;
using display::Sprite;
using display::Stage;

namespace {

// Lists the children from index 0, the bottom, to the top.
std::vector<std::string> names(const Sprite& s) {
    std::vector<std::string> out;
    for (int i = 0; i < s.numChildren(); ++i) out.push_back(s.getChildAt(i)->name());
    return out;
}

std::unique_ptr<Quad> named(const std::string& name, double w = 10, double h = 10) {
    auto q = std::make_unique<Quad>(w, h);
    q->setName(name);
    return q;
}

void expectNear(const geom::Point& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

} // namespace

TEST(DisplayTreeTest, ChildOrder) {
    Sprite s;
    s.addChild(named("a"));
    s.addChild(named("b"));
    auto* c = s.addChildAt(named("c"), 0);
    s.addChildAt(named("d"), 99); // clamped to the top
    EXPECT_EQ(names(s), (std::vector<std::string>{"c", "a", "b", "d"}));
    s.raiseToTop(c);
    EXPECT_EQ(names(s), (std::vector<std::string>{"a", "b", "d", "c"}));
    // The index counts after c is taken out: a, b, d with c put in at 1 gives a, c, b, d.
    s.setChildIndex(c, 1);
    EXPECT_EQ(names(s), (std::vector<std::string>{"a", "c", "b", "d"}));
    std::unique_ptr<DisplayObject> taken = s.removeChild(s.getChildByName("b"));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->parent(), nullptr);
    // Removing an object that is no longer a child returns null instead of failing. The pointer is
    // still good because taken owns the object.
    EXPECT_EQ(s.removeChild(taken.get()), nullptr);
    EXPECT_EQ(s.getChildIndex(c), 1);
    s.removeChildren();
    EXPECT_EQ(s.numChildren(), 0);
}

TEST(DisplayTreeTest, SubtreesMoveBetweenParents) {
    Sprite root;
    auto* inner = root.addChild(std::make_unique<Sprite>());
    auto* leaf = inner->addChild(named("leaf"));
    Sprite other;
    auto moved = root.removeChild(inner);
    EXPECT_NO_THROW(other.addChild(std::move(moved)));
    // The leaf itself was never touched; its root changes because its parent moved.
    EXPECT_EQ(leaf->root(), &other);
}

TEST(DisplayTreeTest, StageEventsReachTheWholeSubtree) {
    Stage stage(100, 100);
    auto branch = std::make_unique<Sprite>();
    auto* leaf = branch->addChild(named("leaf"));
    int added = 0, removed = 0;
    leaf->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++added; });
    leaf->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { ++removed; });
    Sprite offStage;
    // Gaining a parent is not enough: this one is on no stage, so the listener must stay silent.
    auto* parked = offStage.addChild(std::move(branch));
    EXPECT_EQ(added, 0);
    auto back = offStage.removeChild(parked);
    auto* onStage = stage.addChild(std::move(back));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(leaf->stage(), &stage);
    stage.removeChild(onStage);
    EXPECT_EQ(removed, 1);
}

TEST(DisplayTreeTest, TransformsBoundsAndSizeSetters) {
    Sprite root;
    auto* group = root.addChild(std::make_unique<Sprite>());
    group->setPosition(100, 50);
    group->setScale(2);
    auto* q = group->addChild(std::make_unique<Quad>(20, 10));
    q->setPivotX(10);
    q->setPivotY(5);
    q->setPosition(10, 10);
    // The pivot sits at the object's position.
    expectNear(q->localToGlobal({10, 5}), 120, 70);
    // Worked through: (0, 0) less the pivot is (-10, -5), plus the position (0, 5), doubled by the
    // group (0, 10), plus the group's position (100, 60).
    expectNear(q->localToGlobal({0, 0}), 100, 60);
    expectNear(q->globalToLocal({120, 70}), 10, 5);
    q->setRotation(std::numbers::pi / 2);
    expectNear(q->localToGlobal({20, 5}), 120, 90); // +x now points down
    // These bounds are in the group's space, so its scale of 2 does not count. The 20 x 10 quad
    // turns about (10, 10) and covers x 5 to 15 and y 0 to 20.
    const geom::Rectangle b = q->bounds();
    EXPECT_NEAR(b.x, 5, 1e-9);
    EXPECT_NEAR(b.y, 0, 1e-9);
    EXPECT_NEAR(b.width, 10, 1e-9);
    EXPECT_NEAR(b.height, 20, 1e-9);
    q->setRotation(0);
    q->setWidth(40);
    EXPECT_DOUBLE_EQ(q->scaleX(), 2);
    q->setHeight(5);
    EXPECT_DOUBLE_EQ(q->scaleY(), 0.5);
    // Measured from outside the group, its scale does count: 40 x 5 becomes 80 x 10.
    const geom::Rectangle g = group->getBounds(nullptr);
    EXPECT_NEAR(g.width, 80, 1e-9);
    EXPECT_NEAR(g.height, 10, 1e-9);
    // A scale of 0 can still be sized again.
    q->setScaleX(0);
    // The current width is 0 here, so the new scale cannot come from a ratio to it; it has to come
    // from the native width, 10 / 20 = 0.5.
    q->setWidth(10);
    EXPECT_DOUBLE_EQ(q->width(), 10);
}

// A picture swapped for one of another native size (an item in a crate slot, a friend's photo)
// is drawn at the size it had, around the same relative pivot.
TEST(DisplayTreeTest, ASwappedTextureKeepsTheDrawnSizeAndThePivotsPlace) {
    const auto picture = [](int w, int h) { return textures::Texture::fromSource(textures::TextureSource::blank(w, h)); };
    Sprite root;
    auto* image = root.addChild(std::make_unique<display::Image>(picture(40, 20)));
    image->setScale(1.5);
    image->alignPivotToCenter();
    image->setPosition(100, 100);
    // Every swap is compared with this first measurement, not with the one before it, so small
    // drifts cannot add up unseen.
    const geom::Rectangle before = image->getBounds(&root);
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{80, 10}, {8, 8}, {40, 20}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        image->setTexture(picture(w, h));
        const geom::Rectangle after = image->getBounds(&root);
        EXPECT_NEAR(after.x, before.x, 1e-9);
        EXPECT_NEAR(after.y, before.y, 1e-9);
        EXPECT_NEAR(after.width, before.width, 1e-9);
        EXPECT_NEAR(after.height, before.height, 1e-9);
        // The pivot is in the picture's own pixels and so moves with the native size. For 80 x 10
        // it becomes (40, 5), while the scales become 0.75 and 3 to keep the drawn 60 x 30.
        EXPECT_NEAR(image->pivotX(), w / 2.0, 1e-9);
        EXPECT_NEAR(image->pivotY(), h / 2.0, 1e-9);
    }
    EXPECT_NEAR(image->scaleX(), 1.5, 1e-9) << "back at its own size, back at its own scale";
}

TEST(DisplayTreeTest, RotationStaysWithinHalfATurn) {
    Quad q(1, 1);
    // 3π/2 less a full turn is -π/2, the same direction within the range.
    q.setRotation(3 * std::numbers::pi / 2);
    EXPECT_NEAR(q.rotation(), -std::numbers::pi / 2, 1e-12);
}
