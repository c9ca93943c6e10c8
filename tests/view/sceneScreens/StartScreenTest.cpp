/*
 * Checks the start screen: the art each partner gets, where Play rests and leaves to, how the lock
 * reaches it, and when building it marks the tutorial as played. The fixture registers the art and
 * unlocks the model, but leaves the building to each test, because the install date and the
 * partner key must be set before the screen is made. The layout is checked in shares of the stage
 * size W by H.
 */
#include "view/sceneScreens/StartScreen.h"

#include "events/ControllerEvent.h"
#include "events/GameEvent.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "platform/display/TextField.h"
#include "support/HubRecorder.h"
#include "view/ViewFixture.h"

#include <chrono>
#include <cmath>
#include <tuple>

namespace {

using events::ControllerEvent;
using events::GameEvent;
using view::sceneScreens::StartScreen;

class StartScreenTest : public viewtest::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // The sizes fix each picture's proportions, and the layout tests measure what the screen
        // scales them to. These five go in under SPLASH, the button art below under addTexture's
        // default.
        for (auto [name, w, h] : {std::tuple{"splash-screen-bg", 1920, 1200}, {"splash-screen-airship", 720, 440},
                                  {"splash-screen-girl", 600, 1080}, {"splash_logo", 960, 440}, {"logo", 360, 120}})
            addTexture(name, w, h, lib::AssetsLib::SPLASH);
        addTexture("splash-screen-btn", 560, 176);
        addTexture("splash-screen-btn_down", 560, 176);
        model->setGamePhase(lib::GamePhase::START_SCREEN);
        model->setLockDown(lib::LockLib::UNLOCKED);
    }
    void TearDown() override {
        // The settings are static and one test changes PARTNER_KEY, which would otherwise carry
        // over into the next test.
        lib::Settings::restoreDefaults();
        ViewFixture::TearDown();
    }

    // The date goes in first because the screen compares it with the present while it is being
    // built.
    StartScreen* build(std::chrono::minutes sinceInstall) {
        model->setInstallDate(std::chrono::time_point_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now() - sinceInstall));
        return stage->addChild(std::make_unique<StartScreen>(*model, *hub));
    }
    static double bottom(const platform::display::DisplayObject& o) { return o.y() + o.height(); }
};

TEST_F(StartScreenTest, AfterADayPlayStopsOfferingTheAcademy) {
    struct Case {
        std::chrono::minutes since;
        bool alreadyPlayed;
        bool flagAfter;
        int saves;
    };
    using std::chrono::minutes;
    // 1441 minutes is a day (24 x 60 = 1440) and one minute, so the flag turns true and one save
    // is asked for. Within the first day the flag stays as it was and nothing is saved.
    const Case cases[] = {
        {minutes(1441), false, true, 1},
        // Exactly one day is not more than a day.
        {minutes(1440), false, false, 0},
        {minutes(10), true, true, 0},
        // Saved again on every build after the first day.
        {minutes(5000), true, true, 1},
    };
    for (const auto& c : cases) {
        model->setHasPlayedTutorial(c.alreadyPlayed);
        // Must listen before build, since the save is requested during it. A new recorder for each
        // case starts the count at 0.
        testsupport::HubRecorder saves(*hub, {ControllerEvent::SAVE_DATA});
        auto* screen = build(c.since);
        EXPECT_EQ(model->hasPlayedTutorial(), c.flagAfter) << c.since.count();
        EXPECT_EQ(int(saves.seen.size()), c.saves) << c.since.count();
        screen->clearUp();
        screen->removeFromParent();
    }
}

TEST_F(StartScreenTest, PlayIsTheOnlyButtonAndSitsPartlyBelowTheBottomEdge) {
    auto* screen = build(std::chrono::minutes(1));
    ASSERT_EQ(screen->buttons().size(), 1u);
    const auto* play = screen->getButtonByName(StartScreen::PLAY_BUTTON);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->topText()->text(), "Play");
    EXPECT_NEAR(play->background()->width(), 2.5 * view::sceneScreens::SceneBaseScreen::BUTTON_DEFAULT_WIDTH, 1e-6);
    EXPECT_NEAR(play->x() + play->width() / 2, W / 2.0, 0.5);
    // Lets Play come to rest before its height is read; the checks above do not depend on its
    // vertical position.
    frames(60);
    EXPECT_NEAR(play->y(), H - 0.9 * play->height(), 1) << "its lowest tenth below the stage";
    EXPECT_TRUE(play->isSwitchedOn());
}

TEST_F(StartScreenTest, ThePartnerChoosesTheArt) {
    struct Case {
        const char* partner;
        bool airship;
    };
    for (const Case& c : {Case{"dovemire", true}, Case{"quarlin", true}, Case{"vinto", false}, Case{"hollimark", false}}) {
        SCOPED_TRACE(c.partner);
        // Read while the screen is built, so it has to be set before build.
        lib::Settings::PARTNER_KEY = c.partner;
        auto* screen = build(std::chrono::minutes(1));
        const auto* logo = screen->getChildByName("logo");
        ASSERT_NE(logo, nullptr);
        EXPECT_NEAR(logo->height(), 0.1 * H, 1e-6);
        // Leaves a quarter of the logo's height free beneath it: a logo 40 high starts 50 above
        // the bottom edge.
        EXPECT_NEAR(logo->y(), H - 1.25 * logo->height(), 1e-6);
        if (c.airship) {
            EXPECT_NE(screen->getChildByName("splash-screen-airship"), nullptr);
            const auto* girl = screen->getChildByName("splash-screen-girl");
            ASSERT_NE(girl, nullptr);
            EXPECT_NEAR(girl->height(), 0.9 * H, 1e-6);
            // The last twentieth of her width runs past the right edge.
            EXPECT_NEAR(girl->x(), W - 0.95 * girl->width(), 1e-6);
            EXPECT_NEAR(logo->x(), 0.15 * logo->width(), 1e-6) << "bottom left";
        } else {
            const auto* splash = screen->getChildByName("splash_logo");
            ASSERT_NE(splash, nullptr);
            EXPECT_NEAR(splash->width(), 0.45 * W, 1e-6);
            EXPECT_NEAR(splash->y(), 0.1 * H, 1e-6);
            EXPECT_EQ(screen->getChildByName("splash-screen-girl"), nullptr);
            EXPECT_NEAR(logo->x() + logo->width(), W - 0.05 * logo->width(), 1e-6) << "bottom right";
        }
        screen->clearUp();
        // Clearing up must take the art away too, not just the button.
        EXPECT_EQ(screen->numChildren(), 0);
        screen->removeFromParent();
    }
}

TEST_F(StartScreenTest, BelowUnlockedNeitherTheScreenNorPlayTakesTouches) {
    auto* screen = build(std::chrono::minutes(1));
    // Unlike the plain base screen's test, this one also expects the screen itself to follow the
    // lock. UNLOCKED comes last to show that both return.
    for (int level : {lib::LockLib::LOCKED, lib::LockLib::CARDS_ONLY, lib::LockLib::UNLOCKED}) {
        model->setLockDown(level);
        hub->dispatchEvent(GameEvent(GameEvent::REFRESH_CONTROLS));
        EXPECT_EQ(screen->touchable(), level == lib::LockLib::UNLOCKED);
        EXPECT_EQ(screen->buttons()[0]->touchable(), level == lib::LockLib::UNLOCKED);
    }
}

TEST_F(StartScreenTest, PlayDropsOutWhenTheScreenTransitionsOff) {
    auto* screen = build(std::chrono::minutes(1));
    auto* play = screen->buttons()[0];
    frames(60);
    const double resting = play->y();
    // Where Play is when the screen reports its exit done.
    double atExit = resting;
    hub->addEventListener(GameEvent::SHOW_CURRENT_SCREEN, [&](const events::Event&) { atExit = play->y(); });
    hub->dispatchEvent(GameEvent(GameEvent::TRANSITION_OFF));
    frames(30);
    // With H = 480 and a button 100 high, Play rests at 390 and leaves for 960 - 351 = 609, well
    // below the edge at 480. The target is cut to a whole pixel.
    EXPECT_NEAR(atExit, std::trunc(2 * H - 0.9 * resting), 1) << "below the stage";
}

} // namespace
