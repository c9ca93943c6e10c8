#include "platform/runtime/Runtime.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Vibration.h"
#include "platform/textures/Texture.h"
#include "platform/tween/Clock.h"
#include "support/ChildProcess.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

using namespace platform;
using display::Quad;
using display::TouchEvent;
using display::TouchPhase;
using headless::Script;
using headless::ScriptError;
using headless::ScriptPlayer;
using runtime::Runtime;
using runtime::RuntimeOptions;

namespace {

std::uint32_t pixelOf(const textures::TextureSource& source, int x, int y) {
    const SDL_Surface* s = source.surface();
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

constexpr const char* END_CHILD_ENV = "VELLORAN_RUNTIME_END_CHILD";

// Started again as the ending child, this program ends its runtime and exits while a worker
// still makes a picture, as an app closed during a load does, with a picture that has its
// texture handed back to the main thread and never taken. It never reaches the tests.
[[maybe_unused]] const bool endChildRan = [] {
    if (std::getenv(END_CHILD_ENV) == nullptr) return false;
    static std::atomic<bool> ending{false};
    RuntimeOptions options;
    options.headless = true;
    auto rt = std::make_unique<Runtime>(options);
    // The pool comes before the first picture, as in the app, whose first pictures are read on it.
    runtime::WorkerPool::run([] {
        while (!ending) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Still at work when the runtime has gone and the process ends.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto picture = textures::TextureSource::blank(8, 8);
        runtime::MainThread::post([picture] {});
        const std::string line = "picture made\n";
        [[maybe_unused]] const auto n = ::write(STDERR_FILENO, line.data(), line.size());
    });
    auto shown = textures::TextureSource::blank(8, 8);
    shown->prepare();
    runtime::MainThread::post([shown] {});
    shown.reset();
    ending = true;
    rt.reset();
    std::exit(0);
}();

class HeadlessRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        tween::Clock::main().clear();
        dir = std::filesystem::temp_directory_path() /
              ("velloran-headless-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        RuntimeOptions options;
        options.headless = true;
        options.width = 64;
        options.height = 40;
        options.dpi = 160;
        runtime = std::make_unique<Runtime>(options);
    }
    void TearDown() override {
        runtime.reset();
        tween::Clock::main().clear();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<Runtime> runtime;
};

} // namespace

TEST_F(HeadlessRuntimeTest, ScriptTapsDragsAndTakesScreenshots) {
    auto* button = runtime->stage().addChild(std::make_unique<Quad>(20, 20, 0xFF0000));
    std::vector<std::string> seen;
    button->addTouchListener([&](TouchEvent& e) {
        const char* phase = e.phase() == TouchPhase::BEGAN ? "began" : e.phase() == TouchPhase::MOVED ? "moved" : "ended";
        seen.push_back(std::string(phase) + "@" + std::to_string(Runtime::getTimer()));
        // A tap turns the button green after 0.1 s, as screens do.
        if (e.phase() == TouchPhase::ENDED)
            tween::Clock::main().delayedCall(0.1, [button] { button->setColour(0x00FF00); });
    });
    const Script script = Script::parse(
        "# a tap, a short wait, a picture\n"
        "screenshot before.png\n"
        "tap 5 5\n"
        "wait 0.2\n"
        "screenshot after.png\n"
        "drag 10 10 60 30 4f\n"
        "wait 2f\n"
        "quit 3\n");
    ScriptPlayer player(*runtime, script, dir);
    EXPECT_EQ(runtime->run(), 3);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], "began@0");
    EXPECT_EQ(seen[1], "ended@17"); // the next frame on the fixed clock
    EXPECT_EQ(seen.back().substr(0, 5), "ended");
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const std::string& s) { return s.rfind("moved", 0) == 0; }), 4);
    auto before = textures::TextureSource::fromFile(dir / "before.png");
    auto after = textures::TextureSource::fromFile(dir / "after.png");
    EXPECT_EQ(before->width(), 64);
    EXPECT_EQ(before->height(), 40);
    EXPECT_EQ(pixelOf(*before, 5, 5), 0xFF0000u);
    EXPECT_EQ(pixelOf(*after, 5, 5), 0x00FF00u);
    EXPECT_EQ(pixelOf(*after, 30, 30), 0x000000u);
}

TEST_F(HeadlessRuntimeTest, BackKeyQuitsUnlessStopped) {
    int keys = 0;
    runtime->addKeyDownListener([&](runtime::KeyboardEvent& e) {
        if (e.isBack() && ++keys == 1) e.preventDefault();
    });
    runtime->injectBackKey();
    EXPECT_FALSE(runtime->isQuitting());
    runtime->injectBackKey();
    EXPECT_TRUE(runtime->isQuitting());
    EXPECT_EQ(keys, 2);
}

TEST_F(HeadlessRuntimeTest, ActivationErrorsAndPostedWork) {
    std::vector<std::string> events;
    runtime->addDeactivateListener([&] { events.push_back("deactivate"); });
    runtime->addActivateListener([&] { events.push_back("activate"); });
    runtime->setUncaughtErrorHandler([&](const std::string& message) { events.push_back("error: " + message); });
    tween::Clock::main().delayedCall(0.0, [] { throw std::runtime_error("boom"); });
    runtime::MainThread::post([&] { events.push_back("posted"); });
    const Script script = Script::parse("deactivate\ndeactivate\nactivate\nwait 2f\n");
    ScriptPlayer player(*runtime, script);
    EXPECT_EQ(runtime->run(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate", "posted", "error: boom"}));
    EXPECT_TRUE(player.isFinished());
}

// The runtime's end waits for the workers' tasks, queued ones too, and lets go of what they
// handed back while the renderer and the tables of pictures stand: nothing of theirs runs while
// the process ends and destroys them.
TEST(RuntimeEndTest, WorkStillOnTheWorkersEndsBeforeWhatItUsesGoes) {
    // Only a bound that tells a hang from a loaded machine.
    const testsupport::ChildRun run = testsupport::runSelf(std::string(END_CHILD_ENV) + "=1", std::chrono::seconds(120));
    ASSERT_TRUE(testsupport::endedCleanly(run));
    EXPECT_NE(run.stderrText.find("picture made"), std::string::npos) << run.stderrText;
}

TEST_F(HeadlessRuntimeTest, DeviceInformationAndUrls) {
    EXPECT_EQ(runtime->deviceInfo().version.substr(0, 4), "LNX ");
    EXPECT_DOUBLE_EQ(runtime->dpi(), 160);
    EXPECT_EQ(runtime->stageWidth(), 64);
    EXPECT_TRUE(runtime->openURL("https://example.org/rate"));
    EXPECT_FALSE(runtime->openURL("file:///etc/passwd"));
    EXPECT_EQ(runtime->openedUrls(), std::vector<std::string>{"https://example.org/rate"});
}

// The level screen asks before it vibrates; a headless run, or no runtime at all, has
// nothing to vibrate and a request does nothing.
TEST_F(HeadlessRuntimeTest, HeadlessRunsHaveNoVibration) {
    EXPECT_FALSE(platform::runtime::Vibration::isSupported());
    EXPECT_FALSE(platform::runtime::Vibration::vibrate(200));
    runtime.reset();
    EXPECT_FALSE(platform::runtime::Vibration::isSupported());
    EXPECT_FALSE(platform::runtime::Vibration::vibrate(200));
}

TEST(ScriptTest, BadLinesAreNamed) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap 1\n", "line 1"},
        {"wait 1\nfly 2 3\n", "line 2: unknown command"},
        {"wait -1\n", "negative"},
        {"wait 1.5f\n", "whole number"},
        {"drag 1 2 3 x\n", "\"x\" is not a number"},
        {"wait 1e300\n", "too long"},
        {"wait 99999999999f\n", "too long"},
        {"quit 3.5\n", "exit code"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            Script::parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
    const Script ok = Script::parse("  # nothing\n\nwait 0.5 # half a second\nwait 3f\n");
    ASSERT_EQ(ok.commands().size(), 2u);
    EXPECT_EQ(ok.commands()[0].frames, 30);
    EXPECT_EQ(ok.commands()[1].frames, 3);
}

TEST_F(HeadlessRuntimeTest, SurvivesALostRenderingDevice) {
    auto red = textures::Texture::fromSource(textures::TextureSource::blank(8, 8));
    SDL_FillRect(red->source().surface(), nullptr, SDL_MapRGBA(red->source().surface()->format, 255, 0, 0, 255));
    runtime->stage().addChild(std::make_unique<display::Image>(red));
    runtime->runFrame(1.0 / 60);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    runtime->runFrame(1.0 / 60); // a new renderer; the texture is made again from its pixels
    runtime->saveScreenshot(dir / "after-reset.png");
    auto shot = textures::TextureSource::fromFile(dir / "after-reset.png");
    EXPECT_EQ(pixelOf(*shot, 4, 4), 0xFF0000u);
    EXPECT_EQ(pixelOf(*shot, 20, 20), 0x000000u);
}

TEST_F(HeadlessRuntimeTest, BackgroundFrameRateAndStoppedDrawing) {
    runtime->setFrameRate(runtime::Runtime::BACKGROUND_FRAME_RATE);
    EXPECT_DOUBLE_EQ(runtime->frameRate(), 0.1);
    EXPECT_THROW(runtime->setFrameRate(0), std::invalid_argument);
    runtime->setRenderingEnabled(false);
    int ticks = 0;
    tween::Clock::main().delayedCall(0.5, [&] { ++ticks; });
    for (int i = 0; i < 30; ++i) runtime->runFrame(1.0 / 60);
    EXPECT_EQ(ticks, 1); // the clock runs on while nothing is drawn
}
