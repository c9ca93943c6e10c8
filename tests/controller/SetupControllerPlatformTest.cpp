// The setup controller on the platform's own loader and asset manager, over a fixture copy
// of an installed app's folder: the files really load, on worker threads, and the answers
// come back on the app's thread.
#include "controller/BatchLoader.h"
#include "controller/ControllerHub.h"
#include "controller/SetupController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/LoadingProgressEvent.h"
#include "lib/AssetsLib.h"
#include "lib/Settings.h"
#include "model/Model.h"
#include "platform/loader/BatchLoader.h"
#include "platform/runtime/MainThread.h"
#include "support/HubRecorder.h"
#include "support/TempDir.h"
#include "support/TraceCapture.h"
#include "utils/Locale.h"

#include <gtest/gtest.h>

#include <filesystem>

using controller::ControllerHub;
using events::ControllerEvent;
using lib::AssetsLib;
using platform::runtime::MainThread;

namespace fs = std::filesystem;

namespace {

// Each test gets its own copy of the folder and a new hub. The recorder collects the answers that
// ask() waits for, and the progress values are kept apart from them.
class SetupControllerPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = testsupport::freshTestDir("velloran-setup-platform");
        // A copy, because a test may delete files from it and the tear-down removes the whole
        // folder.
        fs::copy(fs::path(VELLORAN_FIXTURES) / "app" / "installed", _dir, fs::copy_options::recursive);
        // File names are looked up below this folder, so it has to be set before the first
        // request.
        platform::loader::BatchLoader::setBaseDirectory(_dir);
        controller::BatchLoader::setInstance(nullptr);
        AssetsLib::setFactory(nullptr);
        AssetsLib::init();
        lib::Settings::restoreDefaults();
        utils::Locale::clear();
        _hub = std::make_unique<ControllerHub>(_model);
        // Holds the failure event as well as the completions; without it, ask() would not notice
        // that a load had failed.
        _record = std::make_unique<testsupport::HubRecorder>(
            *_hub, std::vector<std::string>{ControllerEvent::LOAD_BASE_SETTINGS_COMPLETE,
                                            ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS_COMPLETE,
                                            ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS_COMPLETE,
                                            ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS_COMPLETE,
                                            ControllerEvent::LOAD_MUSIC_COMPLETE, events::CoreEvent::LOAD_FAIL});
        _hub->addEventListener(events::LoadingProgressEvent::PROGRESS, [this](const events::Event& e) {
            _progress.push_back(static_cast<const events::LoadingProgressEvent&>(e).weightPercent());
        });
    }
    void TearDown() override {
        // Taken down in the reverse of the order in which they were built, since the recorder was
        // made on the hub.
        _record.reset();
        _hub.reset();
        AssetsLib::init();
        // Hands over what is still waiting for the app's thread before the loaders are released.
        MainThread::runPending();
        // Loaders are found by name outside the hub, so one that a test left behind would still be
        // there for the next; get() gives null for those already gone.
        for (const char* name : {"basesettings", "localeandpartner", "music"})
            if (auto loader = platform::loader::BatchLoader::get(name))
                loader->release();
        platform::loader::BatchLoader::setBaseDirectory({});
        lib::Settings::restoreDefaults();
        utils::Locale::clear();
        fs::remove_all(_dir);
    }

    // Sends the request and runs the app's thread until an answer or a failure arrives.
    void ask(const char* type, std::any data = {}) {
        // Counted before sending, so that an answer arriving during the dispatch itself is not
        // missed.
        const std::size_t before = _record->seen.size();
        _hub->dispatchEvent(ControllerEvent(type, std::move(data)));
        // A failed assertion leaves this helper but not the calling test, which is why the tests
        // check the last event themselves.
        ASSERT_TRUE(MainThread::runUntil([&] { return _record->seen.size() > before; })) << type;
    }

    model::Model _model;
    fs::path _dir;
    std::unique_ptr<ControllerHub> _hub;
    std::unique_ptr<testsupport::HubRecorder> _record;
    std::vector<double> _progress;
};

TEST_F(SetupControllerPlatformTest, StartUpLoadsEverySetAndTheViewsFindTheirFiles) {
    ask(ControllerEvent::LOAD_BASE_SETTINGS);
    ask(ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS);
    ASSERT_EQ(_record->seen.back(), "loading locale and partner settings complete");
    // The loader can still be fetched by name after its completion event, with the partner's files
    // in it.
    const auto pointer = platform::loader::BatchLoader::get("localeandpartner");
    ASSERT_TRUE(pointer);
    EXPECT_TRUE(pointer->getText("arrow01"));
    EXPECT_TRUE(pointer->getXml("particle"));
    EXPECT_FALSE(pointer->getItem("locale"));

    ask(ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS);
    ASSERT_EQ(_record->seen.back(), "loading external permanent assets complete");
    // Compared exactly with 1.0, so a bar that stopped just short of full would not be counted.
    EXPECT_EQ(std::count(_progress.begin(), _progress.end(), 1.0), 2) << "the bar fills twice";
    EXPECT_EQ(_progress.back(), 1.0);
    ASSERT_NE(AssetsLib::getAssetManager(), nullptr);
    EXPECT_TRUE(AssetsLib::getAssetManager()->getTexture("Card__ah"));
    EXPECT_TRUE(AssetsLib::getAssetManager()->getTexture("PartnerLogo"));
    EXPECT_TRUE(AssetsLib::getAssetManager(AssetsLib::SPLASH)->getTexture("Airship"));

    // The country is asked for as "Greece", but its asset manager is found under the lower-case
    // name.
    ask(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS, std::string("Greece"));
    ASSERT_NE(AssetsLib::getAssetManager("greece"), nullptr);
    EXPECT_TRUE(AssetsLib::getAssetManager("greece")->getTexture("greece-bg3"));
    EXPECT_TRUE(AssetsLib::getAssetManager("greece")->getTexture("greece-partner"));
    ask(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS, std::string("Egypt"));
    // Loading the next country drops the one before, so a single country's set is held at a time.
    EXPECT_EQ(AssetsLib::getAssetManager("greece"), nullptr);
    EXPECT_TRUE(AssetsLib::getAssetManager("egypt")->getTexture("egypt-bg0"));
    EXPECT_TRUE(AssetsLib::getAssetManager()->getTexture("Card__ah")) << "the permanent set stays";
}

TEST_F(SetupControllerPlatformTest, AMissingServerFileStopsStartUpNamingIt) {
    // Removed before the first request, so that no step can have read the file already.
    fs::remove(_dir / "server.xml");
    ask(ControllerEvent::LOAD_BASE_SETTINGS);
    ask(ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS);
    ASSERT_EQ(_record->seen.back(), "load fail");
    // Checks the start of the message and the file's name, but not the error code in the brackets.
    EXPECT_EQ(_record->messages.back().rfind("Download error (", 0), 0u);
    EXPECT_NE(_record->messages.back().find("server.xml"), std::string::npos) << _record->messages.back();
}

TEST_F(SetupControllerPlatformTest, AMissingMusicTrackIsLoggedAndNothingElseHappens) {
    // Has to exist before the load starts, or the line could be written uncaught.
    testsupport::TraceCapture trace;
    _hub->setupController().loadMusic("nowhere.ogg");
    // Waits for the log line, because ask() would wait for an event that does not come here.
    ASSERT_TRUE(MainThread::runUntil([&] { return trace.contains("music track nowhere.ogg"); }));
    EXPECT_TRUE(_record->seen.empty()) << "no load fail, no answer";
    // The failed loader is no longer registered, so the name is free again.
    EXPECT_FALSE(platform::loader::BatchLoader::get("music"));
}

} // namespace
