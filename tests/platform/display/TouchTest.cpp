/*
 * Checks which object a stage picks for a touch, in what order the event climbs to the ancestors,
 * and what happens when objects are untouchable, hidden, clipped or removed. The fixture builds a
 * small tree and gives each object a listener that appends to one shared log, so the order of the
 * log is the order of delivery. Tests send touches straight to the stage and compare the log,
 * clearing it where earlier entries would get in the way.
 */
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using display::DisplayObject;
using display::Quad;
using display::Sprite;
using display::Stage;
using display::TouchEvent;
using display::TouchPhase;

namespace {

const char* phaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::BEGAN: return "began";
    case TouchPhase::MOVED: return "moved";
    case TouchPhase::ENDED: return "ended";
    }
    return "?";
}

// A stage with a panel (0,0)-(100,100) holding a button (10,10)-(30,30) that holds an icon
// (15,15)-(20,20), plus a transparent catcher under everything.
class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        catcher = stage.addChild(std::make_unique<Quad>(200, 200, 0x000000));
        // Alpha 0 makes the catcher invisible but leaves it open to hits, which the tests below
        // rely on.
        catcher->setAlpha(0);
        catcher->setName("catcher");
        panel = stage.addChild(std::make_unique<Sprite>());
        panel->setName("panel");
        auto* bg = panel->addChild(std::make_unique<Quad>(100, 100));
        bg->setName("panelBg");
        button = panel->addChild(std::make_unique<Sprite>());
        button->setName("button");
        button->setPosition(10, 10);
        auto* face = button->addChild(std::make_unique<Quad>(20, 20));
        face->setName("face");
        icon = button->addChild(std::make_unique<Quad>(5, 5));
        icon->setName("icon");
        icon->setPosition(5, 5);
        // An entry reads listener:phase:target, so a touch on the icon heard by the button gives
        // "button:began:icon". A target that no longer exists is logged as "gone".
        for (DisplayObject* o : std::vector<DisplayObject*>{&stage, catcher, panel, bg, button, face, icon}) {
            o->addTouchListener([this, o](TouchEvent& e) {
                log.push_back(std::string(o == &stage ? "stage" : o->name()) + ":" + phaseName(e.phase()) + ":" +
                              (e.touch().target ? e.touch().target->name() : std::string("gone")));
            });
        }
        stage.setName("stage");
    }
    Stage stage{200, 200};
    Quad* catcher = nullptr;
    Sprite* panel = nullptr;
    Sprite* button = nullptr;
    Quad* icon = nullptr;
    std::vector<std::string> log;
};

} // namespace

TEST_F(TouchTest, DeepestTargetAndBubbling) {
    stage.touchBegan(16, 16);
    EXPECT_EQ(log, (std::vector<std::string>{"icon:began:icon", "button:began:icon", "panel:began:icon",
                                             "stage:began:icon"}));
}

// (12,12) is (2,2) inside the button, on the face but short of the icon at (5,5). Each event
// climbs through face, button, panel and stage, so two events give eight entries and log[4] opens
// the second.
TEST_F(TouchTest, MovesAndTheEndGoToTheTargetWhereverTheFingerIs) {
    stage.touchBegan(12, 12);
    log.clear();
    stage.touchMoved(150, 150);
    stage.touchEnded(190, 190);
    EXPECT_EQ(log.front(), "face:moved:face");
    EXPECT_EQ(log[4], "face:ended:face");
    EXPECT_EQ(log.size(), 8u);
}

TEST_F(TouchTest, UntouchableParentShutsOffItsChildren) {
    button->setTouchable(false);
    stage.touchBegan(16, 16);
    EXPECT_EQ(log.front(), "panelBg:began:panelBg");
    stage.touchEnded(16, 16);
    log.clear();
    panel->setTouchable(false);
    stage.touchBegan(16, 16);
    // The transparent catcher below takes it.
    EXPECT_EQ(log.front(), "catcher:began:catcher");
    stage.touchEnded(16, 16);
    log.clear();
    catcher->setVisible(false);
    stage.touchBegan(16, 16);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:began:stage"}));
}

// The clip reaches only to (12,12), so the touch at (16,16) misses the whole panel, icon included,
// and falls through to the catcher.
TEST_F(TouchTest, ClipRectLimitsHits) {
    panel->setClipRect(geom::Rectangle{0, 0, 12, 12});
    stage.touchBegan(16, 16);
    EXPECT_EQ(log.front(), "catcher:began:catcher");
}

TEST_F(TouchTest, StoppedEventsGoNoHigherAndRemovedTargetsHandOver) {
    // The logging listener from SetUp is still on the button, so the button's own entry appears;
    // the panel and the stage get none.
    button->addTouchListener([](TouchEvent& e) { e.stopPropagation(); });
    stage.touchBegan(16, 16);
    EXPECT_EQ(log, (std::vector<std::string>{"icon:began:icon", "button:began:icon"}));
    log.clear();
    // The target goes away while the finger is down: the rest of the touch reaches the stage.
    panel->removeChild(button);
    stage.touchEnded(16, 16);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:ended:stage"}));
}

TEST_F(TouchTest, ListenerMayDestroyItsOwnObject) {
    Quad* doomed = stage.addChild(std::make_unique<Quad>(10, 10));
    doomed->setPosition(150, 150);
    doomed->addTouchListener([this, doomed](TouchEvent& e) {
        if (e.phase() == TouchPhase::ENDED) stage.removeChild(doomed);
    });
    stage.touchBegan(155, 155);
    stage.touchEnded(155, 155);
    EXPECT_EQ(stage.getChildIndex(doomed), -1);
    // The doomed quad has no logging listener. The event still climbs to the stage after the
    // removal, but its target is null by then.
    EXPECT_EQ(log.back(), "stage:ended:gone");
}

// The button sits at (10,10) on the stage, so (16,17) becomes (6,7) in its coordinates.
TEST_F(TouchTest, LocationsInAnyObjectsCoordinates) {
    geom::Point inButton;
    button->addTouchListener([&](TouchEvent& e) { inButton = e.getLocation(*button); });
    stage.touchBegan(16, 17);
    EXPECT_DOUBLE_EQ(inButton.x, 6);
    EXPECT_DOUBLE_EQ(inButton.y, 7);
}
