/*
 * Plays the map with taps and keys as a player would: choosing countries and expeditions, buying a
 * country, going back in the middle of a slide, and opening a country with a space in its name.
 * Every test writes a saved game first, then starts the app and acts on the pins that come up from
 * it. The checks look at the map's page and pins as well as the hub's events, the input lock and
 * the game state behind them. Tapping an open expedition takes the lock, and "No" on the postcard
 * gives it back.
 */
#include "entry/QuestRun.h"

#include "controller/MainController.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/maps/Country.h"
#include "lib/AssetsLib.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "platform/runtime/KeyboardEvent.h"
#include "view/elements/sceneButton/SceneMapButton.h"
#include "view/sceneScreens/map/MapButtonData.h"

#include <random>

namespace {

using lib::LockLib;
using view::sceneScreens::map::MapScreen;

class MapRunTest : public entrytest::QuestRun {
protected:
    view::sceneAlert::SceneBaseAlertPanel& postcard() const { return panel(view::SceneView::POSTCARD_ALERT_PANEL); }
};

TEST_F(MapRunTest, CountriesAndTheirExpeditionsAreChosenAtEveryOpenDifficulty) {
    savedGame([](kestrin::GameState& game) {
        auto* greece = game.world().getCountry("Greece");
        greece->setPurchased(true);
        // Completing two difficulties leaves the third open as well, which makes three of the four
        // open pins counted at the end.
        greece->expeditions()[0]->setCompletedDifficulty(2);
        greece->expeditions()[0]->setFurthestProgress(1, 3);
        greece->expeditions()[0]->setFurthestProgress(2, 3);
        greece->expeditions()[0]->setFurthestProgress(3, 1);
    });
    start();
    EXPECT_EQ(map()->mapType(), MapScreen::MAP_COUNTRIES);
    keepForReview("map-countries.png");

    tapOn(*map()->countryPins()[0]);
    ASSERT_TRUE(app->until([&] { return map()->mapType() == MapScreen::MAP_EXPEDITIONS; }));
    // The map type changes before the slide has ended, so the lock is checked only after this
    // wait.
    app->seconds(0.6);
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
    keepForReview("map-expeditions.png");

    // The difficulty is noted while the event is being delivered, because several pins share one
    // expedition object and a later tap changes its current difficulty.
    std::vector<std::pair<const kestrin::maps::Expedition*, int>> asked;
    app->hub().addEventListener(events::GameEvent::CONFIRM_PLAY, [&](const events::Event& e) {
        const auto* expedition = static_cast<const events::GameEvent&>(e).dataAs<kestrin::maps::Expedition*>();
        asked.emplace_back(expedition ? *expedition : nullptr, (*expedition)->currentDifficulty());
    });
    int open = 0;
    for (auto* pin : map()->expeditionPins()) {
        // Pins that are switched off are passed over, so open equals the number of taps made so
        // far.
        if (!pin->isSwitchedOn()) continue;
        ++open;
        tapOn(*pin);
        app->seconds(0.2);
        // One tap must add exactly one request: after the third open pin the list holds 3. It is
        // fatal because the next lines read the last entry.
        ASSERT_EQ(static_cast<int>(asked.size()), open) << pin->name();
        EXPECT_EQ(asked.back().first, pin->mapData()->map());
        EXPECT_EQ(asked.back().second, pin->mapData()->diff());
        // The tap alone already selects the expedition, before the postcard has an answer.
        EXPECT_EQ(kestrin::GameState::instance().currentExpedition(), pin->mapData()->map());
        EXPECT_EQ(app->model().lockDown(), LockLib::LOCKED) << "until the postcard is answered";
        app->seconds(0.6);
        if (open == 1) keepForReview("map-postcard.png");
        // The postcard has to be dismissed before the next round, since the lock it holds would
        // keep the following pin from being tapped.
        press(captioned(postcard(), "No"));
        EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
    }
    // Athens at all three difficulties, Olympia at Normal.
    EXPECT_EQ(open, 4);
    // "Yes" sets off: the inventory for the expedition chosen last.
    tapOn(*map()->expeditionPins()[3]);
    app->seconds(0.8);
    press(captioned(postcard(), "Yes"));
    EXPECT_TRUE(app->untilPhase(lib::GamePhase::INVENTORY_SCREEN));
}

TEST_F(MapRunTest, ALockedCountryIsBoughtWithTheDiamondsOfTheSavedGame) {
    savedGame([](kestrin::GameState& game) {
        auto* greece = game.world().getCountry("Greece");
        greece->setPurchased(true);
        // Greece is marked complete at difficulty 1 both expedition by expedition and as a
        // country, and Egypt stays unpurchased, so tapping its pin brings up the offer.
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
    app->seconds(0.8);
    // Compares addresses, so the offer must carry the very country object of the running game.
    ASSERT_EQ(offered, &egypt);
    press(captioned(panel(view::SceneView::ALERT_PANEL), "Purchase Egypt"));
    ASSERT_TRUE(app->until([&] { return map()->mapType() == MapScreen::MAP_EXPEDITIONS; }));
    app->seconds(0.6);
    EXPECT_TRUE(egypt.purchased());
    // Egypt costs 10 diamonds: 25 before, 15 after.
    EXPECT_EQ(kestrin::GameState::instance().player().purse().diamonds(), 15);
    // The page reached after the purchase must already show Egypt's expeditions, not those of
    // Greece.
    EXPECT_EQ(map()->expeditionPins()[0]->mapData()->map(), egypt.expeditions()[0].get());
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);

    // The grid's diamonds explain what earns them.
    std::string message;
    app->hub().addEventListener(events::CoreEvent::GENERAL_ERROR, [&](const events::Event& e) {
        message = static_cast<const events::CoreEvent&>(e).errorMessage();
    });
    tapOn(*map()->rewardButtons()[0]);
    app->seconds(0.2);
    EXPECT_EQ(message,
              "Complete '" + egypt.expeditions()[0]->name() + "' on all 3 difficulty levels to earn this diamond.");
}

TEST_F(MapRunTest, BackPressedDuringTheSlidesLeavesThePinsOnTheirGrid) {
    savedGame([](kestrin::GameState& game) { game.world().getCountry("Greece")->setPurchased(true); });
    start();
    // Compares positions exactly, so a pin that an interrupted slide left even a fraction off its
    // place fails. Both sets of pins are checked, because the countries and the expeditions each
    // have their own place for a given page.
    const auto onPage = [&](int page) {
        for (const auto* pin : map()->countryPins())
            if (pin->x() != map()->pagePosition(*pin, page)) return false;
        for (const auto* pin : map()->expeditionPins())
            if (pin->x() != map()->pagePosition(*pin, page)) return false;
        return true;
    };
    // The fixed seed repeats the same waits on every run with the same standard library, so a
    // failing round can be replayed.
    std::mt19937 random(7);
    // Waits of 1 to 24 frames let the key arrive at different points of the slide.
    std::uniform_int_distribution<int> frames(1, 24);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // A player taps the pin as soon as it is back on the stage, the slide perhaps still running.
        const auto* greece = map()->countryPins()[0];
        // Waits until the pin's left edge is back at or right of the stage's own, since a tap on a
        // pin still outside would miss.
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
        // Checked with no frame in between: the page changes at once, while the pins may still be
        // moving.
        EXPECT_EQ(map()->mapType(), MapScreen::MAP_COUNTRIES);
        app->frames(frames(random));
    }
    // Time for the last slide to finish before the positions are compared.
    app->seconds(0.5);
    EXPECT_TRUE(onPage(MapScreen::MAP_COUNTRIES));
    // On the countries page the key is the platform's: it leaves the app.
    app->runtime->injectBackKey();
    EXPECT_TRUE(app->runtime->isQuitting());
}

TEST_F(MapRunTest, ACountryWhoseNameHasASpaceShowsItsPinAndLoadsItsTextures) {
    savedGame([](kestrin::GameState& game) {
        // Completing Italy and purchasing New World are what this test relies on to have the pin
        // switched on.
        game.world().getCountry("Italy")->setCompletedDifficulty(1);
        game.world().getCountry("New World")->setPurchased(true);
    });
    start();
    auto* pin = map()->countryPins()[5];
    ASSERT_EQ(pin->mapData()->map()->name(), "New World");
    ASSERT_TRUE(pin->isSwitchedOn());
    tapOn(*pin);
    ASSERT_TRUE(app->until([&] { return map()->mapType() == MapScreen::MAP_EXPEDITIONS; }));
    // The textures are kept under the country's name in lower case with its space left in, so the
    // lookup key is "new world".
    EXPECT_NE(lib::AssetsLib::getAssetManager("new world"), nullptr);
    EXPECT_EQ(map()->expeditionPins()[0]->mapData()->map()->name(), "Inca");
}

} // namespace

