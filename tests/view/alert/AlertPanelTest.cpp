/*
 * Checks the alert that a load failure raises: its message, the dimmer under its box, and how both
 * are sized and removed. Failures are sent through the hub as core events, and the panel builds
 * its children in answer. Sizes depend on the interface settings, so those are set before the
 * event is sent.
 */
#include "view/alert/AlertPanel.h"

#include "events/CoreEvent.h"
#include "lib/Settings.h"
#include "platform/display/Image.h"
#include "view/ViewFixture.h"

namespace {

using events::CoreEvent;
using view::alert::AlertPanel;

class AlertPanelTest : public viewtest::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // A phone: the box has its full height.
        lib::UIConfig::init(W, H, 320);
        panel = stage->addChild(std::make_unique<AlertPanel>(*model, *hub));
    }
    void fail(const std::string& message) { hub->dispatchEvent(CoreEvent(CoreEvent::LOAD_FAIL, message)); }

    // Owned by the stage; valid until TearDown resets it.
    AlertPanel* panel = nullptr;
};

TEST_F(AlertPanelTest, ALoadFailureShowsItsMessageOverTheDimmerWithoutAButton) {
    fail("Download error (settings.xml: no such file).");
    EXPECT_EQ(panel->messageHtml(), "<p align='center'>Download error (settings.xml: no such file).");
    ASSERT_NE(panel->alertBox(), nullptr);
    ASSERT_NE(panel->mouseBlocker(), nullptr);
    EXPECT_EQ(panel->getChildIndex(panel->mouseBlocker()), 0) << "the dimmer lies below the box";
    // On the 800 high stage this is 652.
    EXPECT_NEAR(panel->alertBox()->height(), 0.815 * H, 1e-6);
    EXPECT_NEAR(panel->alertBox()->x() + panel->alertBox()->width() / 2, W / 2.0, 1e-6);
    EXPECT_NEAR(panel->mouseBlocker()->width(), 2 * W, 1e-6);
    EXPECT_DOUBLE_EQ(panel->mouseBlocker()->alpha(), 0.6);
    // The dimmer takes every touch, and nothing in the alert acts on it.
    EXPECT_EQ(stage->hitTestStage(5, 5), panel->mouseBlocker());
}

TEST_F(AlertPanelTest, ASecondFailureReplacesTheFirstAndHideAlertsClearsIt) {
    fail("Download error (a).");
    fail("Download error (b).");
    // Just one dimmer and one box: the first pair is gone, not covered.
    EXPECT_EQ(panel->numChildren(), 2);
    EXPECT_EQ(panel->messageHtml(), "<p align='center'>Download error (b).");
    hub->dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    EXPECT_EQ(panel->numChildren(), 0);
    EXPECT_EQ(panel->messageHtml(), "");
    // With the dimmer removed, the same point reaches the stage itself again.
    EXPECT_EQ(stage->hitTestStage(5, 5), stage.get());
}

TEST_F(AlertPanelTest, TheBigTabletLayoutHasASmallerBox) {
    lib::UIConfig::init(2560, 1600, 160);
    ASSERT_EQ(lib::UIConfig::LAYOUT_TYPE, lib::UIConfig::SIZE_BIG_TABLET);
    fail("Download error (x).");
    // 0.815 × 0.66 × 1600 = 860.64.
    EXPECT_NEAR(panel->alertBox()->height(), 0.815 * 0.66 * 1600, 1e-6);
}

} // namespace
