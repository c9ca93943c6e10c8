/*
 * Follows the app from its first frame to the start screen, and checks what holds when something
 * gets in the way: a stage that is not landscape, a missing file, a switch to the background or an
 * uncaught error. The fixture builds an AppRun whose journal starts listening as soon as the hub
 * is created; the tests then advance time by frames, seconds or until a phase. Apps started within
 * one test share dataDir, so what one run stores is there for the next. They share the journal as
 * well, which is why it is cleared between runs where the counts matter.
 */
#include "entry/AppRun.h"

#include "SceneFramework.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "events/LoadingProgressEvent.h"
#include "events/SoundEvent.h"
#include "lib/AssetsLib.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "platform/textures/TextureAtlas.h"
#include "platform/textures/TextureSource.h"
#include "platform/tween/Clock.h"
#include "support/TraceCapture.h"
#include "view/SceneView.h"
#include "view/View.h"
#include "view/alert/AlertPanel.h"
#include "view/elements/ClassicArt.h"
#include "view/sceneScreens/StartScreen.h"
#include "view/screens/LoadScreen.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using entrytest::AppRun;
using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using events::SoundEvent;
using lib::GamePhase;
using lib::LockLib;

// Records every event type of interest in the order dispatched.
class Journal {
public:
    // Adds one listener for each type given and may be called again later to follow further types;
    // the entries of both calls land in the same list in order of dispatch.
    void watch(controller::ControllerHub& hub, const std::vector<std::string>& types) {
        for (const auto& type : types)
            hub.addEventListener(type, [this](const events::Event& e) {
                // Progress events come in a number that depends on the loading, so only the full
                // bar is written, under a fixed text. That keeps the journal the same from run to
                // run.
                if (const auto* progress = dynamic_cast<const events::LoadingProgressEvent*>(&e)) {
                    // Each run of the bar ends with exactly 1.
                    if (progress->weightPercent() == 1) seen.emplace_back("bar full");
                    // Without this return the progress event would also be written under its own
                    // type.
                    return;
                }
                seen.push_back(e.type());
            });
    }
    // The position of the n-th entry of a type; -1 when it is not there.
    int at(const std::string& type, int nth = 0) const {
        for (int i = 0; i < int(seen.size()); ++i)
            if (seen[i] == type && nth-- == 0) return i;
        return -1;
    }
    int count(const std::string& type) const { return int(std::count(seen.begin(), seen.end(), type)); }
    std::vector<std::string> seen;
};

// The set of types to follow, not the expected order. LOAD_FAIL is among them so that a failure
// shows up as an extra entry in the exact comparison, and can be counted in the missing-file test.
const std::vector<std::string> CHAIN = {
    GameEvent::INITIALISE_MAIN_VIEW, GameEvent::REFRESH_CONTROLS, GameEvent::SHOW_CURRENT_SCREEN,
    GameEvent::TRANSITION_ON, ControllerEvent::LOAD_BASE_SETTINGS, ControllerEvent::LOAD_BASE_SETTINGS_COMPLETE,
    ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS, ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS_COMPLETE,
    GameEvent::SHOW_PARTNER_CONTENT, ControllerEvent::LOAD_AND_POPULATE_DATA, ControllerEvent::SAVE_DATA,
    ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS, events::LoadingProgressEvent::PROGRESS,
    ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS_COMPLETE, GameEvent::INITIALISE_SCENE_VIEW,
    SoundEvent::START_MUSIC, CoreEvent::LOAD_FAIL};

// The colour (0xRRGGBB) of a picture's pixel.
std::uint32_t pixelAt(platform::textures::TextureSource& picture, int x, int y) {
    // A row starts at y times the pitch, which is in bytes and may be more than width times 4.
    // Four bytes make a pixel, red first: 0x12, 0x34, 0x56 give 0x123456. The caller keeps x and y
    // inside the picture.
    const SDL_Surface* s = picture.surface();
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

class StartUpTest : public ::testing::Test {
protected:
    AppRun::Options options() {
        AppRun::Options o;
        o.dataDir = dataDir;
        return o;
    }
    // Only builds the app; no frame has run when it returns. The hub is created later, during the
    // frames, so setting onHub here is early enough to catch the chain's first event.
    std::unique_ptr<AppRun> start(AppRun::Options o) {
        auto app = std::make_unique<AppRun>(o);
        app->onHub = [this](controller::ControllerHub& hub) { journal.watch(hub, CHAIN); };
        return app;
    }

    std::filesystem::path dataDir = testsupport::freshTestDir("data");
    Journal journal;
};

TEST_F(StartUpTest, TheChainRunsInItsOrderToTheStartScreen) {
    auto app = start(options());
    ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
    // REFRESH_CONTROLS, SHOW_CURRENT_SCREEN and TRANSITION_ON appear twice, first for the loading
    // screen and then for the start screen.
    const std::vector<std::string> expected = {
        GameEvent::INITIALISE_MAIN_VIEW, GameEvent::REFRESH_CONTROLS, GameEvent::SHOW_CURRENT_SCREEN,
        GameEvent::TRANSITION_ON, ControllerEvent::LOAD_BASE_SETTINGS, ControllerEvent::LOAD_BASE_SETTINGS_COMPLETE,
        ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS, ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS_COMPLETE,
        GameEvent::SHOW_PARTNER_CONTENT, ControllerEvent::LOAD_AND_POPULATE_DATA,
        // The first run records the install date and saves it here.
        ControllerEvent::SAVE_DATA, ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS,
        // The bar runs twice: the permanent set, then the splash set.
        "bar full", "bar full",
        ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS_COMPLETE, GameEvent::INITIALISE_SCENE_VIEW,
        GameEvent::REFRESH_CONTROLS, GameEvent::SHOW_CURRENT_SCREEN, GameEvent::TRANSITION_ON,
        SoundEvent::START_MUSIC};
    EXPECT_EQ(journal.seen, expected);
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
    EXPECT_TRUE(app->model().installDate().has_value());

    auto* root = app->main->scene()->root();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<view::sceneScreens::StartScreen*>(root->screenView()), nullptr);
    EXPECT_NE(root->menuTab(), nullptr);
    // The classic view itself stays, as the first child of main; only its screen is taken away.
    EXPECT_EQ(app->main->classicView()->screenView(), nullptr) << "the loading screen has gone";
    EXPECT_EQ(app->main->getChildIndex(app->main->classicView()), 0);
}

TEST_F(StartUpTest, TheWindowShowsTheLoadingBackgroundsColourWhileTheAppWaits) {
    auto app = start(options());
    // Short enough to fall within the wait at the start, which the next check confirms: with no
    // hub there is no view yet that could have drawn the colour.
    app->seconds(0.2);
    ASSERT_EQ(app->main->hub(), nullptr) << "still in the fixed wait";
    const auto shot = dataDir / "wait.png";
    app->runtime->saveScreenshot(shot);
    const auto frame = platform::textures::TextureSource::fromFile(shot);
    const std::uint32_t shown = pixelAt(*frame, 0, 0);
    // Pixel (0, 0) is the reference for the grid below. A window that had never been painted would
    // pass as one flat colour too, so black is ruled out first.
    EXPECT_NE(shown, 0u) << "not black";
    for (int y = 0; y < frame->height(); y += 50)
        for (int x = 0; x < frame->width(); x += 50) ASSERT_EQ(pixelAt(*frame, x, y), shown) << "one flat colour";

    // A colour of the loading background: each channel within the range the picture spans.
    const auto xml = std::filesystem::path(VELLORAN_RUN_ASSETS) / view::elements::ClassicArt::atlasPath();
    // The atlas text is read here because it names its own picture, and that name is relative to
    // the directory of the XML file.
    std::ifstream in(xml);
    std::stringstream text;
    text << in.rdbuf();
    const platform::textures::TextureAtlas atlas(
        platform::textures::Texture::fromFile(xml.parent_path() /
                                              platform::textures::TextureAtlas::imagePathOf(text.str())),
        text.str());
    const auto background = atlas.getTexture(view::elements::ClassicArt::BG);
    ASSERT_NE(background, nullptr);
    // The region is in the coordinates of the whole atlas picture, which is also what source()
    // gives, so x and y run from the region's own corner and not from 0.
    const auto& r = background->region();
    // Red, green and blue in turn: 0x123456 shifted by 8 and masked with 0xFF leaves 0x34, the
    // green.
    for (int shift : {16, 8, 0}) {
        // The limits start the wrong way round, so the first pixel sets both. Every fourth pixel
        // in both directions is looked at, one in sixteen, which is enough for a range.
        int lowest = 255, highest = 0;
        for (int y = int(r.y); y < int(r.bottom()); y += 4)
            for (int x = int(r.x); x < int(r.right()); x += 4) {
                const int c = int(pixelAt(background->source(), x, y) >> shift) & 0xFF;
                lowest = std::min(lowest, c);
                highest = std::max(highest, c);
            }
        const int c = int(shown >> shift) & 0xFF;
        EXPECT_GE(c, lowest);
        EXPECT_LE(c, highest);
    }
}

TEST_F(StartUpTest, ALaterRunKeepsTheInstallDateAndSavesNothingThere) {
    model::Model::DateTime installed;
    {
        auto app = start(options());
        ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
        // Copied out, because the model it comes from goes with the app at the end of this block;
        // the second app starts only after the first has been destroyed.
        installed = *app->model().installDate();
    }
    // The first run has written its own SAVE_DATA, which would spoil the count of 0 below.
    journal.seen.clear();
    auto app = start(options());
    ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
    EXPECT_EQ(*app->model().installDate(), installed);
    EXPECT_EQ(journal.count(ControllerEvent::SAVE_DATA), 0);
}

TEST_F(StartUpTest, ThePortraitOrSquareStageWaitsForLandscape) {
    // 800 by 1280 is portrait and 800 by 800 square. The second case fixes the limit: equal sides
    // do not count as landscape.
    for (int height : {1280, 800}) {
        AppRun::Options o = options();
        o.width = 800;
        o.height = height;
        auto app = start(o);
        app->seconds(3);
        EXPECT_EQ(app->main->hub(), nullptr) << "nothing is built before landscape";
        // The same app is turned, not started again. Its hub must then exist within a tenth of a
        // second and two frames.
        app->runtime->stage().setStageSize(1280, 800);
        app->seconds(0.1 + 2 * entrytest::FRAME);
        EXPECT_NE(app->main->hub(), nullptr);
        EXPECT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
    }
}

TEST_F(StartUpTest, TheBackgroundIsHandledOnlyOnceTheStartScreenIsThere) {
    auto app = start(options());
    ASSERT_TRUE(app->untilPhase(GamePhase::LOAD_SCREEN));
    app->runtime->injectActivation(false);
    EXPECT_DOUBLE_EQ(app->main->frameRate(), 60) << "the chain is still loading";
    EXPECT_EQ(journal.count(SoundEvent::KILL_MUSIC), 0);
    // Active again before the wait, so the rest of the chain runs as in a normal start.
    app->runtime->injectActivation(true);
    ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
    // KILL_MUSIC is not part of CHAIN and is added here; START_MUSIC has been followed since the
    // start. Clearing afterwards drops the START_MUSIC of the start screen.
    journal.watch(app->hub(), {SoundEvent::KILL_MUSIC});
    journal.seen.clear();

    app->runtime->injectActivation(false);
    // One frame in ten seconds: the app is all but halted, and rendering and the scene are stopped
    // as well.
    EXPECT_DOUBLE_EQ(app->main->frameRate(), 0.1);
    EXPECT_FALSE(app->runtime->isRenderingEnabled());
    EXPECT_FALSE(app->main->scene()->isStarted());
    app->runtime->injectActivation(true);
    EXPECT_DOUBLE_EQ(app->main->frameRate(), 60);
    EXPECT_TRUE(app->runtime->isRenderingEnabled());
    // Leaving and coming back give exactly one stop and one start of the music, in that order.
    EXPECT_EQ(journal.seen, (std::vector<std::string>{SoundEvent::KILL_MUSIC, SoundEvent::START_MUSIC}));
}

TEST_F(StartUpTest, UncaughtErrorsAreLoggedAndTheAppGoesOn) {
    testsupport::TraceCapture trace;
    auto app = start(options());
    ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
    // Thrown from a delayed call, so the error comes up inside a frame of the app and not in the
    // test body, where it would end the test.
    platform::tween::Clock::main().delayedCall(0, [] { throw std::runtime_error("boom"); });
    app->frames(2);
    EXPECT_TRUE(trace.contains("UNCAUGHTERROR: boom"));
    // Two more frames after the error show that the loop still turns; the phase must be unchanged.
    app->frames(2);
    EXPECT_EQ(app->model().gamePhase(), std::optional<std::string>(GamePhase::START_SCREEN));
}

TEST_F(StartUpTest, AMissingStartUpFileStopsOnTheLoadFailure) {
    // The settings, locale and server files; every one of them ends the start-up the same way.
    for (const char* file : {"settings.xml", "locale_en.xml", "server.xml"}) {
        // Names the file in any failure message, since the checks are the same lines for all
        // three.
        SCOPED_TRACE(file);
        journal.seen.clear();
        AppRun::Options o = options();
        o.assetsDir = entrytest::assetsWithout({file});
        auto app = start(o);
        // A fixed time and not untilPhase, because the start screen is never reached here.
        app->seconds(3);
        ASSERT_EQ(journal.count(CoreEvent::LOAD_FAIL), 1);
        EXPECT_EQ(app->model().gamePhase(), std::optional<std::string>(GamePhase::LOAD_SCREEN));
        EXPECT_EQ(app->model().lockDown(), LockLib::LOCKED);
        // The chain breaks off before the permanent assets, and the level stays locked on the
        // loading screen.
        EXPECT_EQ(journal.count(ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS), 0);
        auto* alert = app->main->classicView()->alertPanel();
        // rfind with position 0 can only match at the very start, so this tests the beginning of
        // the message; what stands in the brackets is left open.
        EXPECT_EQ(alert->messageHtml().rfind("<p align='center'>Download error (", 0), 0u) << alert->messageHtml();
        EXPECT_NE(alert->mouseBlocker(), nullptr);
    }
}

TEST_F(StartUpTest, LeavingTheStartScreenReleasesTheSplashSet) {
    auto app = start(options());
    ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
    // Shows that the set was loaded, so that the nullptr at the end means it was released.
    EXPECT_NE(lib::AssetsLib::getAssetManager(lib::AssetsLib::SPLASH), nullptr);
    app->frames(60);
    // Play, at the button's place at the bottom centre.
    app->tap(640, 770);
    // Waits for any other phase, since which screen follows does not matter here. The release gets
    // a wait of its own, as it may come some frames after the phase has changed.
    ASSERT_TRUE(app->until([&] { return app->model().gamePhase() != std::optional<std::string>(GamePhase::START_SCREEN); }));
    ASSERT_TRUE(app->until([&] { return lib::AssetsLib::getAssetManager(lib::AssetsLib::SPLASH) == nullptr; }));
}

} // namespace
