/*
 * Checks that a batch loader fetches named items of several kinds, reports progress and a single
 * outcome, and can be found again by its name. Items are appended first, then callbacks are set
 * and start() is called; results arrive through the main thread, which the tests must pump
 * themselves. The fixture's run() does this and gathers the reports in its fields, which the tests
 * then inspect. Most items come from the fixture directory, while the last test uses a local HTTPS
 * server to try per-item limits.
 */
#include "platform/loader/BatchLoader.h"

#include "platform/runtime/MainThread.h"

#include "HttpsServer.h"
#include "PngPicture.h"

#include <gtest/gtest.h>

#include <map>

using namespace platform;
using loader::BatchLoader;
using loader::ItemKind;
using runtime::MainThread;

namespace {

class BatchLoaderTest : public ::testing::Test {
protected:
    // The base directory is static and so shared by all loaders; it is set before each test and
    // reset after it, so that relative item addresses resolve to the fixtures.
    void SetUp() override { BatchLoader::setBaseDirectory(std::string(VELLORAN_FIXTURES) + "/platform/loader"); }
    void TearDown() override { BatchLoader::setBaseDirectory({}); }

    // Starts the loader and runs the main thread until it reports an end.
    void run(const std::shared_ptr<BatchLoader>& l) {
        l->setOnProgress([this](double p) { progress.push_back(p); });
        l->setOnComplete([this] { ++completions; });
        l->setOnError([this](const loader::LoadError& e) {
            errors.push_back(e.message);
            securityErrors += e.security;
        });
        l->start();
        // An ASSERT that fails here leaves only run(), not the test that called it, so the
        // caller's own checks still execute.
        ASSERT_TRUE(MainThread::runUntil([this] { return completions > 0 || !errors.empty(); }));
        // The condition is never true, so this pumps the main thread for the full 50 ms and gives
        // a second completion or a late error the chance to be counted.
        MainThread::runUntil([] { return false; }, std::chrono::milliseconds(50)); // nothing more may come
    }
    std::vector<double> progress;
    int completions = 0;
    std::vector<std::string> errors;
    // Adds up over all runs within a test, as the loop over failing cases never resets it.
    int securityErrors = 0;
};

} // namespace

TEST_F(BatchLoaderTest, LoadsEveryKindAndKeepsItemsByName) {
    auto l = BatchLoader::create("localeandpartner");
    l->append("settings", "settings.xml", ItemKind::XML);
    l->append("arrow01", "arrow01.txt", ItemKind::TEXT);
    l->append("pic", "pic.png", ItemKind::IMAGE);
    l->append("beep", "beep.wav", ItemKind::SOUND);
    // The same file as "beep", but the last argument makes it MUSIC, as checked below.
    l->append("track", "beep.wav", ItemKind::SOUND, true);
    run(l);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(errors.empty());
    // Five items give five reports, the last of them exactly 1.
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_EQ(progress.back(), 1.0);
    auto found = BatchLoader::get("localeandpartner");
    ASSERT_EQ(found, l);
    ASSERT_TRUE(found->getXml("settings"));
    EXPECT_STREQ(found->getXml("settings")->select_node("/settings/partnerKey").node().text().as_string(), "demo");
    EXPECT_EQ(found->getText("arrow01").value().substr(0, 4), "{\"0\"");
    EXPECT_DOUBLE_EQ(found->getImage("pic")->width(), 5);
    ASSERT_TRUE(found->getSound("beep"));
    EXPECT_EQ(found->getSound("track")->kind(), sound::Sound::Kind::MUSIC);
    // Taking removes; getting leaves.
    EXPECT_NE(found->getText("settings").value().find("<partnerKey>demo"), std::string::npos);
    // The first take hands the item over and drops it from the loader, so the second finds nothing
    // and "settings" is missing from the ids below, which keep the order of appending.
    EXPECT_TRUE(found->take("settings").has_value());
    EXPECT_FALSE(found->take("settings").has_value());
    EXPECT_TRUE(found->getText("arrow01").has_value());
    EXPECT_EQ(found->getXml("arrow01"), nullptr); // not of that kind
    EXPECT_EQ(found->itemIds(), (std::vector<std::string>{"arrow01", "pic", "beep", "track"}));
    // Releasing frees the name although the test still holds the loader itself.
    l->release();
    EXPECT_EQ(BatchLoader::get("localeandpartner"), nullptr);
}

TEST_F(BatchLoaderTest, AnItemThatFailsFailsTheBatchOnce) {
    struct Case {
        const char* address;
        ItemKind kind;
        const char* errorContains;
    };
    const Case cases[] = {
        {"missing.xml", ItemKind::XML, "File not found: missing.xml"},
        {"bad.xml", ItemKind::XML, "not XML"},
        {"settings.xml", ItemKind::IMAGE, "settings.xml"},
        {"ftp://example.org/settings.xml", ItemKind::XML, "Address refused"},
    };
    for (const Case& c : cases) {
        // run() stops waiting as soon as there is a completion or an error, so leftovers from the
        // previous case would end its wait at once.
        progress.clear();
        errors.clear();
        completions = 0;
        auto l = BatchLoader::create("basesettings");
        l->append("good", "arrow01.txt", ItemKind::TEXT);
        l->append("broken", c.address, c.kind);
        // Two broken items, yet a single error is expected: the first failure ends the batch and
        // the second goes unreported.
        l->append("broken2", c.address, c.kind);
        run(l);
        EXPECT_EQ(completions, 0) << c.address;
        ASSERT_EQ(errors.size(), 1u) << c.address;
        EXPECT_NE(errors[0].find(c.errorContains), std::string::npos) << errors[0];
        // A failed batch gives up its name, even while l still points to it.
        EXPECT_EQ(BatchLoader::get("basesettings"), nullptr);
    }
    // Of the four cases only the refused ftp address is flagged as a security error; a missing
    // file, bad XML and a bad picture are not.
    EXPECT_EQ(securityErrors, 1);
}

TEST_F(BatchLoaderTest, EmptyLoaderCompletesOnTheNextTurn) {
    auto l = BatchLoader::create("scoresthumbnails");
    l->setOnComplete([this] { ++completions; });
    l->start();
    // start() must not call back from within itself, even with nothing to load; completion waits
    // for the main thread to run its pending work.
    EXPECT_EQ(completions, 0);
    MainThread::runPending();
    EXPECT_EQ(completions, 1);
}

TEST_F(BatchLoaderTest, ANewLoaderOfTheSameNameReplacesTheOld) {
    auto first = BatchLoader::create("music");
    first->append("track", "beep.wav", ItemKind::SOUND, true);
    first->setOnComplete([this] { ++completions; });
    first->start();
    // Creating the second loader releases the first while it is loading. The test keeps its own
    // pointer to the first, so the silence checked below does not depend on that object being
    // destroyed.
    auto second = BatchLoader::create("music");
    EXPECT_EQ(BatchLoader::get("music"), second);
    MainThread::runUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(completions, 0); // the released loader reports nothing
}

// Pictures that a server names: a batch whose items may fail one by one, each held to the web,
// a size, a time and a picture size.
TEST_F(BatchLoaderTest, ItemsFromOutsideAreBoundedAndFailOneByOne) {
    // The server's handler captures both pictures by reference, so they are declared before the
    // server and outlive it.
    const std::string face = testservices::PngPicture::face(48, 0x336699);
    const std::string huge = testservices::PngPicture::face(300, 0x336699);
    testservices::HttpsServer server(
        [&](const testservices::Request& r) -> testservices::Response {
            if (r.path == "/face.png") return {200, "image/png", face, {}, 0};
            if (r.path == "/huge.png") return {200, "image/png", huge, {}, 0};
            // The trailing 3 delays the reply beyond the time limit of 1 set below, which makes
            // this item time out.
            if (r.path == "/slow.png") return {200, "image/png", face, {}, 3};
            if (r.path == "/big.png") return {200, "image/png", std::string(200 * 1024, 'x'), {}, 0};
            return {404, "text/plain", "no", {}, 0};
        },
        nullptr);
    // In order: bytes, time, picture side in pixels, and web addresses only. The 200 KB reply
    // breaks the first with its 204800 bytes against 102400.
    const loader::ItemLimits limits{100 * 1024, 1, 256, true};
    auto l = BatchLoader::create("scoresthumbnails");
    l->append("ok", server.url("/face.png"), ItemKind::IMAGE, false, limits);
    l->append("missing", server.url("/none.png"), ItemKind::IMAGE, false, limits);
    l->append("too-many-bytes", server.url("/big.png"), ItemKind::IMAGE, false, limits);
    // A byte limit of 0 does not turn the picture away, so it is the 300 pixel side against 256
    // that fails.
    l->append("too-wide", server.url("/huge.png"), ItemKind::IMAGE, false, {0, 1, 256, true});
    l->append("too-slow", server.url("/slow.png"), ItemKind::IMAGE, false, limits);
    // The first test loads this same file without limits; here the web-only flag refuses it.
    l->append("a-file", "pic.png", ItemKind::IMAGE, false, limits);
    std::map<std::string, std::string> failed;
    l->setOnItemError([&](const std::string& id, const loader::LoadError& e) { failed[id] = e.message; });
    run(l);
    // Five of six items fail, yet the batch completes and no batch error is raised: the failures
    // go to the item handler instead.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(l->itemIds(), (std::vector<std::string>{"ok"}));
    EXPECT_EQ(l->getImage("ok")->width(), 48);
    // Checked before the lookups below, since operator[] on a map inserts an empty entry for an id
    // that is absent.
    ASSERT_EQ(failed.size(), 5u);
    EXPECT_NE(failed["missing"].find("404"), std::string::npos) << failed["missing"];
    EXPECT_NE(failed["too-many-bytes"].find("too large"), std::string::npos) << failed["too-many-bytes"];
    EXPECT_NE(failed["too-wide"].find("300 x 300 is too large"), std::string::npos) << failed["too-wide"];
    EXPECT_NE(failed["too-slow"].find("Timed out"), std::string::npos) << failed["too-slow"];
    EXPECT_NE(failed["a-file"].find("Address refused"), std::string::npos) << failed["a-file"];
}
