#include "entry/AppRun.h"

#include "SceneFramework.h"
#include "controller/MainController.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "platform/storage/LocalStore.h"
#include "view/SceneView.h"
#include "view/sceneAlert/SceneBaseAlertPanel.h"
#include "view/elements/sceneButton/SceneMapButton.h"
#include "view/sceneScreens/StartScreen.h"
#include "view/sceneScreens/map/MapButtonData.h"
#include "view/sceneScreens/map/MapScreen.h"

#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "platform/runtime/KeyboardEvent.h"

#include <chrono>
#include <random>
#include <filesystem>

namespace {

using entrytest::AppRun;
using lib::GamePhase;
using lib::LockLib;
using view::sceneScreens::map::MapScreen;

constexpr const char* PARTNER = "quarlin";

// Keeps a screenshot under the build's screenshots folder for review.
void keepForReview(AppRun& app, const std::string& name) {
    std::filesystem::create_directories(VELLORAN_SCREENSHOTS);
    app.runtime->saveScreenshot(std::filesystem::path(VELLORAN_SCREENSHOTS) / name);
}

// The quest on the map of the real app, a day after installation, driven by taps on the
// places the screens' own layout gives.
class MapRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::storage::LocalStore::setDataDirectory(dataDir);
        auto store = platform::storage::LocalStore::open("velloran");
        store->setDate("installDate", std::chrono::time_point_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now() - std::chrono::hours(25)));
        ASSERT_TRUE(store->flush());
    }

    // A saved game written before the app starts.
    template <class Prepare>
    void savedGame(Prepare prepare) {
        auto& game = kestrin::GameState::instance();
        game.init(PARTNER);
        prepare(game);
        game.writeSaveGame();
    }

    void start() {
        AppRun::Options o;
        o.dataDir = dataDir;
        app = std::make_unique<AppRun>(o);
        ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
        app->seconds(1);
        auto* play = screen().getButtonByName(view::sceneScreens::StartScreen::PLAY_BUTTON);
        ASSERT_NE(play, nullptr);
        tapOn(*play);
        ASSERT_TRUE(app->untilPhase(GamePhase::MAP_SCREEN));
        ASSERT_TRUE(app->until([&] { return app->model().lockDown() == LockLib::UNLOCKED && map() && !map()->hasTransitionRunning(); }));
        app->seconds(0.5);
        // The map's welcome message comes a second after it.
        acknowledgeMessage();
    }

    // A tutorial message that comes within a moment is read: its OK gives the screen back.
    void acknowledgeMessage() {
        auto* popUp = dynamic_cast<view::sceneAlert::SceneBaseAlertPanel*>(
            root().getChildByName(view::SceneView::ACHIEVEMENT_ALERT_PANEL));
        ASSERT_NE(popUp, nullptr);
        if (!app->until([&] { return !popUp->buttons().empty(); }, 1.5)) return;
        app->seconds(0.5);
        tapOn(*popUp->buttons().front());
        app->seconds(0.5);
    }

    view::SceneView& root() const { return *app->main->scene()->root(); }
    view::sceneScreens::SceneBaseScreen& screen() const { return *root().screenView(); }
    MapScreen* map() const { return dynamic_cast<MapScreen*>(root().screenView()); }
    void tapOn(const platform::display::DisplayObject& object) {
        const auto bounds = object.getBounds(nullptr);
        app->tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }

    std::filesystem::path dataDir = testsupport::freshTestDir("map-run");
    std::unique_ptr<AppRun> app;
};

TEST_F(MapRunTest, CountriesAndTheirExpeditionsAreChosenAtEveryOpenDifficulty) {
    savedGame([](kestrin::GameState& game) {
        auto* greece = game.world().getCountry("Greece");
        greece->setPurchased(true);
        greece->expeditions()[0]->setCompletedDifficulty(2);
        greece->expeditions()[0]->setFurthestProgress(1, 3);
        greece->expeditions()[0]->setFurthestProgress(2, 3);
        greece->expeditions()[0]->setFurthestProgress(3, 1);
    });
    start();
    EXPECT_EQ(map()->mapType(), MapScreen::MAP_COUNTRIES);
    keepForReview(*app, "map-countries.png");

    tapOn(*map()->countryPins()[0]);
    ASSERT_TRUE(app->until([&] { return map()->mapType() == MapScreen::MAP_EXPEDITIONS; }));
    app->seconds(0.6);
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
    // Greece's first showing has its message.
    acknowledgeMessage();
    keepForReview(*app, "map-expeditions.png");

    std::vector<std::pair<const kestrin::maps::Expedition*, int>> asked;
    app->hub().addEventListener(events::GameEvent::CONFIRM_PLAY, [&](const events::Event& e) {
        const auto* expedition = static_cast<const events::GameEvent&>(e).dataAs<kestrin::maps::Expedition*>();
        asked.emplace_back(expedition ? *expedition : nullptr, (*expedition)->currentDifficulty());
    });
    int open = 0;
    for (auto* pin : map()->expeditionPins()) {
        if (!pin->isSwitchedOn()) continue;
        ++open;
        tapOn(*pin);
        app->seconds(0.2);
        ASSERT_EQ(static_cast<int>(asked.size()), open) << pin->name();
        EXPECT_EQ(asked.back().first, pin->mapData()->map());
        EXPECT_EQ(asked.back().second, pin->mapData()->diff());
        EXPECT_EQ(kestrin::GameState::instance().currentExpedition(), pin->mapData()->map());
        EXPECT_EQ(app->model().lockDown(), LockLib::LOCKED) << "until the postcard is answered";
        app->hub().mainController().alertConfirmPlayNo();
        app->seconds(0.2);
    }
    // Athens at all three difficulties, Olympia at Normal.
    EXPECT_EQ(open, 4);
}

TEST_F(MapRunTest, ALockedCountryIsBoughtWithTheDiamondsOfTheSavedGame) {
    savedGame([](kestrin::GameState& game) {
        auto* greece = game.world().getCountry("Greece");
        greece->setPurchased(true);
        for (const auto& e : greece->expeditions()) e->setCompletedDifficulty(1);
        greece->setCompletedDifficulty(1);
        game.player().purse().setDiamonds(25);
    });
    start();
    auto& egypt = *kestrin::GameState::instance().world().getCountry("Egypt");
    kestrin::maps::Country* offered = nullptr;
    app->hub().addEventListener(events::GameEvent::SHOW_PURCHASE_COUNTRY, [&](const events::Event& e) {
        offered = *static_cast<const events::GameEvent&>(e).dataAs<kestrin::maps::Country*>();
    });
    tapOn(*map()->countryPins()[1]);
    app->seconds(0.2);
    ASSERT_EQ(offered, &egypt);
    app->hub().mainController().alertPurchaseMapYes(offered);
    ASSERT_TRUE(app->until([&] { return map()->mapType() == MapScreen::MAP_EXPEDITIONS; }));
    app->seconds(0.6);
    EXPECT_TRUE(egypt.purchased());
    EXPECT_EQ(kestrin::GameState::instance().player().purse().diamonds(), 15);
    EXPECT_EQ(map()->expeditionPins()[0]->mapData()->map(), egypt.expeditions()[0].get());
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);

    // The grid's diamonds explain what earns them.
    std::string message;
    app->hub().addEventListener(events::CoreEvent::GENERAL_ERROR, [&](const events::Event& e) {
        message = static_cast<const events::CoreEvent&>(e).errorMessage();
    });
    tapOn(*map()->rewardButtons()[0]);
    app->seconds(0.2);
    EXPECT_EQ(message, "Complete '" + egypt.expeditions()[0]->name() + "' on all 3 difficulty levels to earn this diamond.");
}

TEST_F(MapRunTest, BackPressedDuringTheSlidesLeavesThePinsOnTheirGrid) {
    savedGame([](kestrin::GameState& game) { game.world().getCountry("Greece")->setPurchased(true); });
    start();
    const auto onPage = [&](int page) {
        for (const auto* pin : map()->countryPins())
            if (pin->x() != map()->pagePosition(*pin, page)) return false;
        for (const auto* pin : map()->expeditionPins())
            if (pin->x() != map()->pagePosition(*pin, page)) return false;
        return true;
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> frames(1, 24);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // A player taps the pin as soon as it is back on the stage, the slide perhaps still running.
        const auto* greece = map()->countryPins()[0];
        ASSERT_TRUE(app->until([&] { return greece->getBounds(nullptr).x >= 0; }));
        tapOn(*greece);
        ASSERT_TRUE(app->until([&] { return map()->mapType() == MapScreen::MAP_EXPEDITIONS; }));
        app->frames(frames(random));
        // The back key and the space bar both go back while input is free.
        if (round % 2)
            app->runtime->injectBackKey();
        else
            app->runtime->injectKey(platform::runtime::KeyboardEvent::SPACE, "Space");
        EXPECT_FALSE(app->runtime->isQuitting());
        EXPECT_EQ(map()->mapType(), MapScreen::MAP_COUNTRIES);
        app->frames(frames(random));
    }
    app->seconds(0.5);
    EXPECT_TRUE(onPage(MapScreen::MAP_COUNTRIES));
    // On the countries page the key is the platform's: it leaves the app.
    app->runtime->injectBackKey();
    EXPECT_TRUE(app->runtime->isQuitting());
}

} // namespace

