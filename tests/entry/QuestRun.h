#pragma once

#include "entry/AppRun.h"

#include "SceneFramework.h"
#include "kestrin/GameState.h"
#include "kestrin/quests/Tutorial.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "platform/storage/LocalStore.h"
#include "lib/content/MessageLib.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "view/SceneView.h"
#include "view/sceneAlert/SceneBaseAlertPanel.h"
#include "view/sceneScreens/StartScreen.h"
#include "view/sceneScreens/map/MapScreen.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace entrytest {

// The quest of the real app in this process, a day after installation, on the map; driven by
// taps on the places that the screens' own layout gives.
class QuestRun : public ::testing::Test {
protected:
    static constexpr const char* PARTNER = "quarlin";

    void SetUp() override {
        platform::storage::LocalStore::setDataDirectory(dataDir);
        auto store = platform::storage::LocalStore::open("velloran");
        store->setDate("installDate", std::chrono::time_point_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now() - std::chrono::hours(25)));
        ASSERT_TRUE(store->flush());
    }

    // A saved game written before the app starts, of a player who has read the map's
    // tutorial messages, so that no pop-up comes over the map. Its deals come from a fixed
    // seed: the app's fixed clock does not reach a game made before it starts.
    template <class Prepare>
    void savedGame(Prepare prepare) {
        auto& game = kestrin::GameState::instance();
        game.init(PARTNER);
        game.setSeed(7);
        for (const auto key : {kestrin::quests::Tutorial::INTRO, kestrin::quests::Tutorial::COUNTRY_SCREEN,
                               kestrin::quests::Tutorial::INTRO_2, kestrin::quests::Tutorial::NEED_DIAMONDS})
            game.tutorial().clientComplete(key);
        prepare(game);
        game.writeSaveGame();
    }

    // Starts the app, taps Play and waits until the map has come in, unlocked; or only until
    // the phase of `arrival` when that is another (a saved stage in play resumes on screen).
    void start(const char* arrival = lib::GamePhase::MAP_SCREEN) {
        AppRun::Options o;
        o.dataDir = dataDir;
        o.assetsDir = assetsDir;
        app = std::make_unique<AppRun>(o);
        ASSERT_TRUE(app->untilPhase(lib::GamePhase::START_SCREEN));
        app->seconds(1);
        auto* play = screen().getButtonByName(view::sceneScreens::StartScreen::PLAY_BUTTON);
        ASSERT_NE(play, nullptr);
        tapOn(*play);
        ASSERT_TRUE(app->untilPhase(arrival));
        if (std::string(arrival) != lib::GamePhase::MAP_SCREEN) return;
        ASSERT_TRUE(app->until([&] {
            return app->model().lockDown() == lib::LockLib::UNLOCKED && map() && !map()->hasTransitionRunning();
        }));
        app->seconds(0.5);
    }
    // Ends the app, as a player closing it would.
    void stop() { app.reset(); }

    view::SceneView& root() const { return *app->main->scene()->root(); }
    view::sceneScreens::SceneBaseScreen& screen() const { return *root().screenView(); }
    view::sceneScreens::map::MapScreen* map() const {
        return dynamic_cast<view::sceneScreens::map::MapScreen*>(root().screenView());
    }
    void tapOn(const platform::display::DisplayObject& object) {
        const auto bounds = object.getBounds(nullptr);
        app->tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }
    // A dialog panel of the view root by its name.
    template <class Panel = view::sceneAlert::SceneBaseAlertPanel>
    Panel& panel(const char* name) const {
        return *dynamic_cast<Panel*>(root().getChildByName(name));
    }
    // A button of the panel's dialog by its English caption.
    static view::sceneAlert::SceneButton* captioned(const view::sceneAlert::SceneBaseAlertPanel& panel,
                                                   const std::string& caption) {
        for (auto* b : panel.buttons())
            if (b->topText()->text() == lib::content::MessageLib::getSceneButtonText(caption)) return b;
        return nullptr;
    }
    // Taps a dialog button and lets its action run: the box slides off and the next dialog
    // drops in, or a step of the dialog is taken.
    void press(view::sceneAlert::SceneButton* button) {
        ASSERT_NE(button, nullptr);
        tapOn(*button->background());
        app->seconds(0.8);
    }

    // Keeps a screenshot under the build's screenshots folder for review.
    void keepForReview(const std::string& name) {
        std::filesystem::create_directories(VELLORAN_SCREENSHOTS);
        app->runtime->saveScreenshot(std::filesystem::path(VELLORAN_SCREENSHOTS) / name);
    }

    std::filesystem::path dataDir = testsupport::freshTestDir("quest-run");
    // The files beside the app; a test may start it with other settings.
    std::filesystem::path assetsDir = VELLORAN_RUN_ASSETS;
    std::unique_ptr<AppRun> app;
};

} // namespace entrytest
