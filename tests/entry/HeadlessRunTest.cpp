#include "entry/AppRun.h"
#include "entry/HeadlessRun.h"
#include "entry/Picture.h"

#include "platform/storage/LocalStore.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace {

using entrytest::HeadlessRun;
using entrytest::Picture;
using entrytest::Rgb;
using entrytest::brightness;
using entrytest::keepForReview;

class HeadlessRunTest : public ::testing::Test {
protected:
    HeadlessRun app{testsupport::freshTestDir("headless")};
};

// What a frame of the start-up shows, told by a few places of the picture.
enum class Shows { NOTHING, LOADING, LOADING_FULL, START };

Shows classify(const Picture& frame) {
    const Rgb art = frame.at(640, 250);     // the partner art of the loading screen
    const Rgb bar = frame.at(790, 672);     // the right end of the loading bar
    const Rgb ground = frame.at(640, 672);  // the loading bar's middle, or the start screen's clouds
    if (brightness(ground) > 180) return Shows::START;
    if (art.r > 150 && art.g < 100) return bar.g > bar.r + 30 ? Shows::LOADING_FULL : Shows::LOADING;
    return Shows::NOTHING;
}

TEST_F(HeadlessRunTest, StartUpShowsTheLoadingScreenThenTheStartScreen) {
    // The clock is fixed and every frame waits for the loads before it, so each frame of the
    // start-up shows the same on every machine. The frames around the loading are all kept.
    constexpr int FIRST = 20, LAST = 40;
    std::string script = "wait " + std::to_string(FIRST) + "f\n";
    for (int f = FIRST; f <= LAST; ++f) script += "screenshot frame-" + std::to_string(f) + ".png\nwait 1f\n";
    script += "wait 0.6\nscreenshot start-screen.png\nquit\n";
    app.run(script);
    ASSERT_EQ(app.exitCode, 0) << app.log;
    EXPECT_TRUE(app.logged("show current screen: load screen"));
    EXPECT_TRUE(app.logged("show current screen: start screen"));

    std::vector<Shows> shown;
    for (int f = FIRST; f <= LAST; ++f) shown.push_back(classify(Picture(app.dir / ("frame-" + std::to_string(f) + ".png"))));
    const auto first = [&](Shows s) { return std::find(shown.begin(), shown.end(), s) - shown.begin(); };
    ASSERT_LT(first(Shows::LOADING), first(Shows::LOADING_FULL)) << "the partner art with its bar, then the bar full";
    ASSERT_LT(first(Shows::LOADING_FULL), first(Shows::START));
    EXPECT_EQ(shown.back(), Shows::START);
    // Once the start screen is there, the loading screen is gone for good.
    EXPECT_TRUE(std::all_of(shown.begin() + first(Shows::START), shown.end(), [](Shows s) { return s == Shows::START; }));
    keepForReview(app.dir / ("frame-" + std::to_string(FIRST + first(Shows::LOADING)) + ".png"), "loading-screen.png");
    keepForReview(app.dir / ("frame-" + std::to_string(FIRST + first(Shows::LOADING_FULL)) + ".png"),
                  "loading-screen-full.png");
    keepForReview(app.dir / "start-screen.png", "start-screen.png");
    const Picture start(app.dir / "start-screen.png");
    ASSERT_EQ(start.width(), 1280);
    ASSERT_EQ(start.height(), 800);
    // Play, at the bottom centre of the start screen: a green button with its white label.
    const Rgb play = start.at(500, 760);
    EXPECT_GT(play.g, play.r + 20) << "the Play button";
}

TEST_F(HeadlessRunTest, TheSameMomentLooksTheSameOnEveryRun) {
    app.run("wait 28f\nscreenshot a.png\nquit\n");
    HeadlessRun again{testsupport::freshTestDir("headless-again")};
    again.run("wait 28f\nscreenshot a.png\nquit\n");
    ASSERT_EQ(app.exitCode, 0);
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_TRUE(Picture(app.dir / "a.png").sameAs(Picture(again.dir / "a.png")));
}

TEST_F(HeadlessRunTest, AMissingSettingsFileStopsOnTheLoadFailure) {
    app.assets = entrytest::assetsWithout({"settings.xml"});
    app.run("wait 1\nscreenshot load-fail.png\ntap 640 400\nwait 1\nquit\n");
    ASSERT_EQ(app.exitCode, 0) << app.log;
    EXPECT_FALSE(app.logged("show current screen: start screen"));
    keepForReview(app.dir / "load-fail.png", "load-fail.png");
    const Picture fail(app.dir / "load-fail.png");
    // The parchment box in the middle, the dimmed stage around it.
    const Rgb box = fail.at(640, 400);
    EXPECT_GT(brightness(box), 150) << "the alert box";
    EXPECT_LT(brightness(fail.at(20, 20)), 60) << "the dimmer";
}

TEST_F(HeadlessRunTest, HelpPrintsTheOptionsAndExitsWell) {
    const auto out = app.dir / "help.txt";
    std::filesystem::create_directories(app.dir);
    const int status = std::system(("'" + std::string(VELLORAN_EXECUTABLE) + "' --help > '" + out.string() + "' 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(out);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("--data-dir DIR"), std::string::npos) << text;
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
}

TEST_F(HeadlessRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // A plain file stands where the screenshot's folder should be.
    std::filesystem::create_directories(app.dir);
    std::ofstream(app.dir / "blocked") << "x";
    app.run("wait 0.5\nscreenshot blocked/shot.png\nwait 0.5\nquit\n");
    EXPECT_NE(app.exitCode, 0) << app.log;
    EXPECT_TRUE(app.logged("screenshot")) << app.log;
}

// A store file that is no database is set aside, the game starts on a fresh one and saves to it.
TEST_F(HeadlessRunTest, ADamagedStoreFileIsSetAsideAndTheGameSavesAgain) {
    const auto data = app.dir / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "stores.db") << std::string(4096, '\x5a');
    app.run("wait 1.5\nquit\n");
    ASSERT_EQ(app.exitCode, 0) << app.log;
    EXPECT_TRUE(app.logged("velloran: the store file could not be read")) << app.log;
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        kept += entry.path().filename().string().rfind("stores.db.not-a-database-", 0) == 0;
    EXPECT_EQ(kept, 1);
    platform::storage::LocalStore::setDataDirectory(data);
    EXPECT_TRUE(platform::storage::LocalStore::open("velloran")->getDate("installDate"))
        << "the first start's install date reached the fresh store";
    platform::storage::LocalStore::setDataDirectory({});
}

TEST_F(HeadlessRunTest, PlayReachesTheNextPhase) {
    // A new player's Play opens the academy's first stage.
    app.run("wait 1.5\ntap 640 770\nwait 2\nscreenshot after-play.png\nquit\n");
    ASSERT_EQ(app.exitCode, 0) << app.log;
    EXPECT_TRUE(app.logged("show current screen: level screen academy: 1")) << app.log;
    keepForReview(app.dir / "after-play.png", "after-play.png");
}

} // namespace
