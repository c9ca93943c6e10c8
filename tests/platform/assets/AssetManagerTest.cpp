/*
 * Takes the asset manager through its life: paths are enqueued, loadQueue starts the work and
 * reports progress, and textures are then looked up by name. Reports arrive on turns of the main
 * thread, so the tests run those turns until isLoading turns false before they ask for a texture.
 * Other cases cover bad input, an empty queue, purging, and destruction in the middle of a load.
 */
#include "platform/assets/AssetManager.h"

#include "platform/display/OffscreenCanvas.h"
#include "platform/runtime/MainThread.h"
#include "platform/textures/TextureSource.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using assets::AssetManager;
using runtime::MainThread;

namespace {

const std::string FIXTURES = std::string(VELLORAN_FIXTURES) + "/platform/";

// Loads and returns every progress report; fails the test if the load never ends.
std::vector<double> loadAll(AssetManager& manager) {
    std::vector<double> progress;
    manager.loadQueue([&](double p) { progress.push_back(p); });
    // loadQueue only starts the work; the manager must still be loading when the call returns.
    EXPECT_TRUE(manager.isLoading());
    EXPECT_TRUE(MainThread::runUntil([&] { return !manager.isLoading(); }));
    return progress;
}

// The last report must equal 1.0 exactly and every earlier one must stay below it, so 1.0 arrives
// once and can serve as the signal that loading is over. Equal neighbours are allowed before that.
void expectRisingToExactlyOne(const std::vector<double>& progress) {
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    for (std::size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_LT(progress[i], 1.0);
}

} // namespace

TEST(AssetManagerTest, FolderOfAtlasesAndPictures) {
    AssetManager manager;
    manager.enqueue(FIXTURES + "atlas-set");
    const auto progress = loadAll(manager);
    expectRisingToExactlyOne(progress);
    ASSERT_TRUE(manager.getTexture("red"));
    // 8 is the width of the untrimmed frame, not of the stored pixels.
    EXPECT_DOUBLE_EQ(manager.getTexture("blue")->width(), 8);
    // A picture that no atlas claims stands alone under its file name; one that an atlas
    // claims does not.
    EXPECT_TRUE(manager.getTexture("badge"));
    EXPECT_FALSE(manager.getTexture("colors"));
    // The lookup goes by prefix, and order counts: the comparison fails if coin01 comes first.
    EXPECT_EQ(manager.getTextureNames("coin"), (std::vector<std::string>{"coin00", "coin01"}));
    EXPECT_EQ(manager.getTextures("coin").size(), 2u);
    EXPECT_EQ(manager.getTexture("nothing"), nullptr);
}

TEST(AssetManagerTest, EachPictureBecomesItsTextureAsItArrivesAndLetsGoOfItsPixels) {
    display::OffscreenCanvas canvas(4, 4);
    textures::TextureSource::setRenderer(canvas.renderer());
    AssetManager manager;
    manager.enqueue(FIXTURES + "atlas-set");
    loadAll(manager);
    // The renderer setting is static and comes from a canvas local to this test, so it is cleared
    // before later tests create textures.
    textures::TextureSource::setRenderer(nullptr);
    for (const char* name : {"red", "blue", "badge"}) {
        ASSERT_TRUE(manager.getTexture(name)) << name;
        EXPECT_FALSE(manager.getTexture(name)->source().holdsPixels()) << name;
    }
}

TEST(AssetManagerTest, MissingAndBrokenFilesAreSkippedAndTheSetStillCompletes) {
    AssetManager manager;
    manager.enqueue(FIXTURES + "no-such-folder");
    manager.enqueue(FIXTURES + "broken-set");
    // Only the XML is queued, not its picture, and yet "red" must be found afterwards.
    manager.enqueue(FIXTURES + "atlas-set/colors.xml");
    // A texture format of another platform stands for the picture of the same name.
    manager.enqueue(FIXTURES + "atlas-set/badge.atf");
    const auto progress = loadAll(manager);
    expectRisingToExactlyOne(progress);
    EXPECT_TRUE(manager.getTexture("good"));
    EXPECT_TRUE(manager.getTexture("red"));
    EXPECT_TRUE(manager.getTexture("badge"));
    EXPECT_FALSE(manager.getTexture("ghost"));
    // This is equality, not containment: the missing folder is the sole entry, although "ghost"
    // from the queue has no texture either.
    EXPECT_EQ(manager.skipped(), std::vector<std::string>{FIXTURES + "no-such-folder"});
}

TEST(AssetManagerTest, EmptyQueueReportsOneOnTheNextTurn) {
    AssetManager manager;
    std::vector<double> progress;
    manager.loadQueue([&](double p) { progress.push_back(p); });
    // Even with nothing to load, the callback must not run inside loadQueue itself.
    EXPECT_TRUE(progress.empty());
    MainThread::runPending();
    EXPECT_EQ(progress, std::vector<double>{1.0});
}

TEST(AssetManagerTest, RuntimeTexturesAndRelease) {
    AssetManager manager;
    manager.enqueue(FIXTURES + "atlas-set");
    loadAll(manager);
    auto photo = textures::Texture::fromFile(FIXTURES + "loader/pic.png");
    manager.addTexture("1234567", photo);
    // This compares pointers: the very object that was added must come back.
    EXPECT_EQ(manager.getTexture("1234567"), photo);
    auto kept = manager.getTexture("red");
    manager.purge();
    EXPECT_EQ(manager.getTexture("red"), nullptr);
    EXPECT_EQ(manager.getTexture("1234567"), nullptr);
    EXPECT_DOUBLE_EQ(kept->width(), 4); // a picture still shown keeps its texture
}

TEST(AssetManagerTest, DestroyedWhileLoadingDeliversNothing) {
    bool reported = false;
    {
        AssetManager manager;
        manager.enqueue(FIXTURES + "atlas-set");
        manager.loadQueue([&](double) { reported = true; });
    }
    // The condition is never true, so this runs for the full 200 ms, time enough for a late report
    // to show. The flag lives outside the inner block and so outlives the manager.
    MainThread::runUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(reported);
}
