#include "entry/AppRun.h"

#include "SceneFramework.h"
#include "controller/MainController.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/storage/LocalStore.h"
#include "view/SceneView.h"
#include "view/sceneScreens/StartScreen.h"
#include "platform/display/TextField.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/LevelScreen.h"

#include <chrono>

namespace {

using entrytest::AppRun;
using lib::GamePhase;
using lib::LockLib;

constexpr const char* PARTNER = "quarlin";

class LevelScreenRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::storage::LocalStore::setDataDirectory(dataDir);
        auto store = platform::storage::LocalStore::open("velloran");
        store->setDate("installDate", std::chrono::time_point_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now() - std::chrono::hours(25)));
        ASSERT_TRUE(store->flush());
    }
    std::filesystem::path dataDir = testsupport::freshTestDir("levelrun");
    std::unique_ptr<AppRun> app;
};

TEST_F(LevelScreenRunTest, ASavedStageResumesOnTheLevelScreenDrawnFromTheGameCore) {
    {
        auto& game = kestrin::GameState::instance();
        game.init(PARTNER);
        game.setSeed(7);
        auto* expedition = game.world().getCountry("Greece")->expeditions().front().get();
        ASSERT_TRUE(game.selectExpedition(expedition, 1));
        ASSERT_TRUE(game.clientBeginLevel());
    }
    AppRun::Options o;
    o.dataDir = dataDir;
    app = std::make_unique<AppRun>(o);
    ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
    app->seconds(1);
    app->tap(640, 770);
    ASSERT_TRUE(app->untilPhase(GamePhase::LEVEL_SCREEN));
    app->seconds(2);
    auto* screen = dynamic_cast<view::sceneScreens::level::LevelScreen*>(app->main->scene()->root()->screenView());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
    auto& layout = kestrin::GameState::instance().layout();
    EXPECT_EQ(static_cast<int>(screen->cardImages().size()), layout.tableau().countNumCards());
    EXPECT_EQ(screen->stockCount()->text(), std::to_string(layout.pack().length()));
    EXPECT_EQ(screen->activeCardSprite()->card(), layout.activeCard());
}

} // namespace
