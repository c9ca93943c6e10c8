/*
 * Checks which texture folder is taken for a stage size, and the paths built from that choice. The
 * choice is shared static state that depends on the stage's pixels and on the folders found under
 * the loader's base directory, so the fixture points that directory at a temporary tree before a
 * test chooses, and puts both back afterwards.
 */
#include "lib/AssetsLib.h"

#include "platform/loader/BatchLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using lib::AssetsLib;

class AssetsLibResolutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        _before = platform::loader::BatchLoader::baseDirectory();
        platform::loader::BatchLoader::setBaseDirectory(_app);
    }
    void TearDown() override {
        // This runs while the base directory is still the test tree; 1280 x 800 brings the shared
        // choice back to the plain folder.
        AssetsLib::chooseResolution(1280, 800);
        platform::loader::BatchLoader::setBaseDirectory(_before);
    }
    std::filesystem::path _app = testsupport::freshTestDir("app");
    std::filesystem::path _before;
};

TEST_F(AssetsLibResolutionTest, TheArtIsChosenByTheStagesDrawnPixels) {
    std::filesystem::create_directories(_app / "textures");
    std::filesystem::create_directories(_app / "textures@2x");
    struct Case {
        int width, height;
        double pixelRatio;
        const char* folder;
    };
    // The ratio multiplies the stage size, so 1280 x 800 at ratio 2 counts as 2560 x 1600. One
    // pixel over 1280 x 800 in either direction is enough for the larger art.
    for (const Case& c : {Case{1280, 800, 1, "textures/"}, Case{1024, 768, 1, "textures/"},
                          Case{1281, 800, 1, "textures@2x/"}, Case{1280, 801, 1, "textures@2x/"},
                          Case{1280, 800, 2, "textures@2x/"}, Case{2560, 1600, 1, "textures@2x/"},
                          // Larger than any: the largest there is.
                          Case{3840, 2160, 1, "textures@2x/"}}) {
        AssetsLib::chooseResolution(c.width, c.height, c.pixelRatio);
        EXPECT_EQ(AssetsLib::texturesFolder(), c.folder) << c.width << " x " << c.height << " at " << c.pixelRatio;
    }
    AssetsLib::chooseResolution(2560, 1600);
    EXPECT_EQ(AssetsLib::getTexturePath("perm"), "textures@2x/perm");
    EXPECT_EQ(AssetsLib::getTexturePath("countries", std::string("china_2.xml")), "textures@2x/countries/china_2.xml");
}

TEST_F(AssetsLibResolutionTest, AnAppWithoutTheLargerArtUsesItsOwn) {
    std::filesystem::create_directories(_app / "textures");
    AssetsLib::chooseResolution(2560, 1600);
    EXPECT_EQ(AssetsLib::texturesFolder(), AssetsLib::TEXTURES_FOLDER);
}

} // namespace
