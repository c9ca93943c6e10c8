/*
 * Builds load screens for several partners and checks their art, the bar's place and the bar's
 * frame. A screen stays empty until SHOW_PARTNER_CONTENT arrives, so show sets the partner key,
 * adds the screen and then sends that event; progress afterwards moves the bar. The key is a
 * static setting, which TearDown puts back.
 */
#include "view/screens/LoadScreen.h"

#include "events/GameEvent.h"
#include "events/LoadingProgressEvent.h"
#include "lib/Settings.h"
#include "view/ViewFixture.h"
#include "view/elements/ClassicArt.h"
#include "view/elements/LoadBarClip.h"

#include <cmath>

namespace {

using events::GameEvent;
using events::LoadingProgressEvent;
using view::elements::ClassicArt;
using view::screens::LoadScreen;

class LoadScreenTest : public viewtest::ViewFixture {
protected:
    void TearDown() override {
        lib::Settings::restoreDefaults();
        ViewFixture::TearDown();
    }

    LoadScreen* show(const std::string& partner) {
        // Set before the event, which makes the screen choose its content by this key.
        lib::Settings::PARTNER_KEY = partner;
        auto* screen = stage->addChild(std::make_unique<LoadScreen>(*model, *hub));
        hub->dispatchEvent(GameEvent(GameEvent::SHOW_PARTNER_CONTENT));
        return screen;
    }
    void progress(double fraction) { hub->dispatchEvent(LoadingProgressEvent(fraction)); }
};

TEST_F(LoadScreenTest, TheBarShowsTheLoadedShare) {
    struct Case {
        double fraction;
        int frame;
    };
    // The frame is the share in whole percent, halves rounded up, plus one, and at most 100: 0.5
    // gives 51, 0.985 gives 99 + 1 = 100. Shares below 0, above 1 or not a number show the full
    // bar.
    const Case cases[] = {{0, 1},    {0.005, 2}, {0.5, 51},  {0.98, 99}, {0.985, 100},
                          {0.99, 100}, {1, 100},   {-0.1, 100}, {1.5, 100}, {std::nan(""), 100}};
    for (const auto& c : cases) EXPECT_EQ(LoadScreen::barFrameFor(c.fraction), c.frame) << c.fraction;
}

TEST_F(LoadScreenTest, NothingShowsBeforeThePartnerContent) {
    auto* screen = stage->addChild(std::make_unique<LoadScreen>(*model, *hub));
    EXPECT_FALSE(screen->touchable());
    EXPECT_EQ(screen->numChildren(), 0);
    // Progress may arrive before there is a bar; it must neither fail nor create one.
    progress(0.5);
    EXPECT_EQ(screen->loadBar(), nullptr);
}

TEST_F(LoadScreenTest, ThePartnerDecidesTheArtAndWhereTheBarGoes) {
    struct Case {
        const char* partner;
        const char* art;
        bool disclaimer;
        double barY;
    };
    // With the disclaimer at 0.8 of the height, the bar moves up from 0.84 to 0.7.
    const Case cases[] = {{"dovemire", ClassicArt::AIRSHIP, false, 0.84 * H},
                          {"quarlin", ClassicArt::AIRSHIP, false, 0.84 * H},
                          {"ambertoft", ClassicArt::PARTNER_LOGO, true, 0.7 * H},
                          {"hollimark", ClassicArt::PARTNER_LOGO, false, 0.84 * H}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partner);
        auto* screen = show(c.partner);
        const auto* art = screen->getChildByName(c.art);
        ASSERT_NE(art, nullptr);
        EXPECT_DOUBLE_EQ(art->x(), 0.5 * W);
        EXPECT_DOUBLE_EQ(art->y(), 0.36 * H);
        // Compared as a string, since comparing two char pointers would compare addresses.
        if (std::string(c.art) == ClassicArt::AIRSHIP) {
            EXPECT_NEAR(art->width(), 0.33 * W, 1e-6);
        } else {
            EXPECT_NEAR(art->height(), 0.5 * H, 1e-6);
        }
        const auto* disclaimer = screen->getChildByName(ClassicArt::AMBERTOFT_DISCLAIMER);
        EXPECT_EQ(disclaimer != nullptr, c.disclaimer);
        if (disclaimer) {
            EXPECT_DOUBLE_EQ(disclaimer->y(), 0.8 * H);
        }
        const auto* bar = screen->getChildByName(ClassicArt::LOAD_BAR_CONTAINER);
        ASSERT_NE(bar, nullptr);
        EXPECT_DOUBLE_EQ(bar->y(), c.barY);
        EXPECT_DOUBLE_EQ(bar->x(), art->x());
        // The bar follows the art's width: under the airship it is 0.75 * 0.33, about a quarter of
        // the stage.
        EXPECT_NEAR(bar->width(), 0.75 * art->width(), 1e-6);
        EXPECT_NEAR(bar->height(), 0.02 * H, 1e-6);
        EXPECT_EQ(screen->loadBar()->currentFrame(), 1);
        // Cleared and removed on each pass, so the next partner's event finds only its own screen.
        screen->clearUp();
        screen->removeFromParent();
    }
}

TEST_F(LoadScreenTest, TheBarRunsTwiceAndStopsWithTheScreen) {
    auto* screen = show("hollimark");
    auto* bar = screen->loadBar();
    for (int run = 0; run < 2; ++run) {
        progress(0);
        EXPECT_EQ(bar->currentFrame(), 1);
        progress(0.5);
        EXPECT_EQ(bar->currentFrame(), 51);
        // Frame 51 lies 50 steps after frame 1, out of 99 steps in all.
        EXPECT_DOUBLE_EQ(bar->shownShare(), 50.0 / 99);
        progress(1);
        EXPECT_EQ(bar->currentFrame(), 100);
    }
    progress(0.2);
    screen->clearUp();
    EXPECT_EQ(screen->numChildren(), 0);
    // Cleared up: the events reach it no more.
    hub->dispatchEvent(GameEvent(GameEvent::SHOW_PARTNER_CONTENT));
    EXPECT_EQ(screen->numChildren(), 0);
}

} // namespace
