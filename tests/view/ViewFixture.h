#pragma once

#include "controller/ControllerHub.h"
#include "lib/AssetsLib.h"
#include "lib/PlatformAssetManager.h"
#include "lib/UIConfig.h"
#include "model/Model.h"
#include "platform/display/Stage.h"
#include "platform/storage/LocalStore.h"
#include "platform/textures/Texture.h"
#include "platform/textures/TextureSource.h"
#include "platform/tween/Clock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>

namespace viewtest {

constexpr double FRAME = 1.0 / 60;

// A stage, the model and the hub with its controllers, a texture set of blank pictures, and
// the frame clock stepped by hand.
class ViewFixture : public ::testing::Test {
public:
    static constexpr int W = 1280;
    static constexpr int H = 800;

    void SetUp() override {
        platform::storage::LocalStore::setDataDirectory(testsupport::freshTestDir("view"));
        platform::tween::Clock::main().clear();
        lib::UIConfig::init(W, H, 160);
        lib::AssetsLib::setFactory({});
        lib::AssetsLib::init();
        lib::AssetsLib::setupAssetManager(lib::AssetsLib::PERMANENT);
        lib::AssetsLib::setupAssetManager(lib::AssetsLib::SPLASH);
        stage = std::make_unique<platform::display::Stage>(W, H);
        model = std::make_unique<model::Model>();
        hub = std::make_unique<controller::ControllerHub>(*model);
    }

    void TearDown() override {
        stage.reset();
        hub.reset();
        model.reset();
        platform::tween::Clock::main().clear();
    }

    // A blank picture of that size under that name in a set.
    static void addTexture(const std::string& name, int width, int height,
                           const std::string& set = lib::AssetsLib::PERMANENT) {
        auto texture = platform::textures::Texture::fromSource(platform::textures::TextureSource::blank(width, height));
        lib::AssetsLib::getAssetManager(set)->addTexture(name, std::any(texture));
    }

    // Whole frames, the nearest number to the time.
    static void advance(double seconds) { frames(static_cast<int>(std::lround(seconds / FRAME))); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) platform::tween::Clock::main().advance(FRAME);
    }

    // A tap that begins and ends at a stage point.
    void tap(double x, double y) {
        stage->touchBegan(x, y);
        stage->touchEnded(x, y);
    }

    std::unique_ptr<platform::display::Stage> stage;
    std::unique_ptr<model::Model> model;
    std::unique_ptr<controller::ControllerHub> hub;
};

} // namespace viewtest
