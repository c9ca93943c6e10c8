/*
 * Runs a map screen on a stage with blank textures and checks its grids, locks, slides, scores,
 * taps and corner banner. SetUp readies textures, game and model, build puts the screen on the
 * stage, and the tests then send hub events, tap or let time pass and read the buttons. Progress
 * is written straight into the shared GameState, and the screen takes it up when it is built or
 * refreshed by an event. Expedition pins and diamonds wait one stage width to the right until
 * showCountry slides them in.
 */
#include "view/sceneScreens/map/MapScreen.h"

#include "controller/MainController.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "platform/display/Image.h"
#include "platform/runtime/KeyboardEvent.h"
#include "events/SoundEvent.h"
#include "support/HubRecorder.h"
#include "view/ViewFixture.h"
#include "view/elements/sceneButton/SceneMapButton.h"
#include "view/sceneScreens/map/CornerBanner.h"
#include "view/sceneScreens/map/MapButtonData.h"

#include <cmath>
#include <random>

namespace {

using events::CoreEvent;
using events::GameEvent;
using lib::LockLib;
using view::elements::sceneButton::SceneButton;
using view::elements::sceneButton::SceneMapButton;
using view::sceneScreens::SceneBaseScreen;
using view::sceneScreens::map::CornerBanner;
using view::sceneScreens::map::MapButtonData;
using view::sceneScreens::map::MapScreen;

// The map of a new quest game on blank pictures of the art's sizes, on the map phase.
class MapScreenTest : public viewtest::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        for (const char* name : {"map-base-silver", "map-base-gold", "map-base-locked", "map-base_hard",
                                 "map-base_hard-black", "map-base_expert", "map-base_expert-black", "map-base-new"})
            addTexture(name, 448, 336);
        addTexture("map_back", 1920, 1200);
        addTexture("chevron_up", 112, 180);
        addTexture("chevron_down", 112, 180);
        for (const char* name : {"diamond-disable", "diamond-tick"}) addTexture(name, 384, 128);
        for (const char* name : {"diamond-disable-vertical", "diamond-tick-vertical"}) addTexture(name, 128, 288);
        addTexture("slots-bg", 420, 330);
        addTexture("slots-icon", 192, 192);
        addTexture("slots-icon-glassreef", 192, 192);
        // The game has to be initialised before the loop below, which takes the texture names from
        // the countries of its world.
        game().init(lib::Settings::PARTNER_KEY);
        for (const auto& country : game().world().countries()) {
            addTexture("map-base-" + country->name(), 448, 336);
            addTexture("map-base-easy-" + country->name(), 448, 336);
        }
        model->setGamePhase(lib::GamePhase::MAP_SCREEN);
        model->setLockDown(LockLib::UNLOCKED);
    }
    void TearDown() override {
        // The screen is cleared while the stage and the hub of the base fixture still exist. Some
        // tests have cleared it already, so clearUp must bear being repeated.
        if (screen) screen->clearUp();
        // Settings are static and outlive a test; without this the slots link switched on by the
        // banner test would stay on for the next one.
        lib::Settings::restoreDefaults();
        ViewFixture::TearDown();
    }

    static kestrin::GameState& game() { return kestrin::GameState::instance(); }
    // The result is dereferenced unchecked, so the name must be that of a country in the world.
    static kestrin::maps::Country& country(const char* name) { return *game().world().getCountry(name); }

    // The stage owns the screen; the pointer is kept for the helpers and for TearDown. Call it
    // after any progress or setting that the screen should find when it is built.
    MapScreen* build() {
        screen = stage->addChild(std::make_unique<MapScreen>(*model, *hub));
        return screen;
    }
    // Goes through the controller, unlike SetUp, which writes the lock into the model before any
    // screen exists.
    void lock(int level) { hub->mainController().setLockdown(level); }
    static MapButtonData& data(const SceneMapButton& pin) { return *pin.mapData(); }
    // The event names no country: the screen shows the game's current one, which in these tests is
    // Greece unless selectCountry was called.
    void showCountry() { hub->dispatchEvent(GameEvent(GameEvent::SHOW_COUNTRY)); }
    // Taps the middle of the object's bounds in stage coordinates: a box at x 100 with width 40 is
    // tapped at 120. The object must therefore be on the stage at that moment, so a slide has to
    // finish before an expedition pin can be tapped.
    void tapOn(const platform::display::DisplayObject& object) {
        const auto b = object.getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    static int bw() { return SceneBaseScreen::BUTTON_DEFAULT_WIDTH; }

    MapScreen* screen = nullptr;
};

TEST_F(MapScreenTest, PinsStandOnTheirPagesGridsAndTheDiamondsBesideTheExpeditionGrid) {
    build();
    const double countryWidth = std::round(1.95 * bw());
    const double expeditionWidth = std::round(1.7 * bw());
    ASSERT_EQ(screen->countryPins().size(), 8u);
    // Read from a pin rather than computed, and then used as the row step.
    const double countryHeight = screen->countryPins()[0]->height();
    for (int i = 0; i < 8; ++i) {
        const SceneMapButton& pin = *screen->countryPins()[static_cast<std::size_t>(i)];
        EXPECT_EQ(pin.name(), "COUNTRY_BUTTON_" + std::to_string(i));
        EXPECT_EQ(data(pin).map(), game().world().countries()[static_cast<std::size_t>(i)].get());
        EXPECT_DOUBLE_EQ(pin.background()->width(), countryWidth);
        // Four pins to a row: pin 5 is in column 1 of row 1. The margin is cut to a whole pixel
        // before the column offset is added and the sum rounded; another order could move a pin by
        // a pixel.
        EXPECT_DOUBLE_EQ(pin.x(), std::round(int(0.066 * W) + (i % 4) * 1.05 * countryWidth));
        // defaultY is the resting place, which stays put while y moves during the drop-in.
        EXPECT_EQ(pin.defaultY(), int(int(0.245 * H) + (i / 4) * 1.1 * countryHeight));
    }
    ASSERT_EQ(screen->expeditionPins().size(), 12u);
    const double expeditionHeight = screen->expeditionPins()[0]->height();
    // The top margin follows the stage's shape as well as its height: a stage of 1000 by 800 would
    // give 0.25 * 800 * 800 / 1000 = 160.
    const int ex = int(0.115 * W), ey = int(0.25 * H * H / W);
    for (int col = 0; col < 4; ++col)
        for (int diff = 1; diff <= 3; ++diff) {
            // Pins are stored column by column, three difficulties to an expedition: column 2 at
            // difficulty 2 has index 2 * 3 + 2 - 1 = 7.
            const SceneMapButton& pin = *screen->expeditionPins()[static_cast<std::size_t>(col * 3 + diff - 1)];
            EXPECT_EQ(pin.name(), "EXPEDITION_BUTTON_" + std::to_string(col) + "_" + std::to_string(diff));
            EXPECT_EQ(data(pin).diff(), diff);
            EXPECT_EQ(data(pin).map(), country("Greece").expeditions()[0].get()) << "until a country is shown";
            // The added W puts the whole grid one stage width to the right, out of sight while the
            // countries show.
            EXPECT_DOUBLE_EQ(pin.x(), std::round(W + ex + col * 1.05 * expeditionWidth));
            EXPECT_EQ(pin.defaultY(), int(ey + (diff - 1) * 1.1 * expeditionHeight));
        }
    // Four diamonds below the columns come first, then three beside the rows, so index 4 is the
    // Normal row and 5 the Hard row.
    ASSERT_EQ(screen->rewardButtons().size(), 7u);
    for (int col = 0; col < 4; ++col) {
        const SceneButton& diamond = *screen->rewardButtons()[static_cast<std::size_t>(col)];
        EXPECT_EQ(diamond.name(), "GRID_REWARD_BUTTON_HORIZONTAL_" + std::to_string(col));
        EXPECT_EQ(diamond.type(), SceneButton::BUTTON_TYPE_GRID_REWARD);
        EXPECT_DOUBLE_EQ(diamond.x(), int(screen->expeditionPins()[static_cast<std::size_t>(col * 3)]->x()));
        // Three row steps down, directly below the Expert row.
        EXPECT_DOUBLE_EQ(diamond.y(), int(ey + 3 * 1.1 * expeditionHeight));
        EXPECT_DOUBLE_EQ(diamond.background()->width(), expeditionWidth);
    }
    for (int row = 0; row < 3; ++row) {
        const SceneButton& diamond = *screen->rewardButtons()[static_cast<std::size_t>(4 + row)];
        EXPECT_EQ(diamond.name(), "GRID_REWARD_BUTTON_VERTICAL_" + std::to_string(row));
        EXPECT_DOUBLE_EQ(diamond.x(), std::round(W + ex + 4 * 1.055 * expeditionWidth));
        // Index row without a factor picks the pins of the first column, one for each difficulty.
        EXPECT_DOUBLE_EQ(diamond.y(), screen->expeditionPins()[static_cast<std::size_t>(row)]->defaultY());
        EXPECT_NEAR(diamond.background()->height(), expeditionHeight, 1);
    }
    const SceneButton* back = screen->getButtonByName(MapScreen::BACK_BUTTON);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->visible());
    EXPECT_DOUBLE_EQ(back->background()->width(), 0.05 * W);
    EXPECT_DOUBLE_EQ(back->y(), (H - back->height()) / 2);
    EXPECT_EQ(screen->banner(), nullptr) << "no banner unless the slots link is on";
}

TEST_F(MapScreenTest, ThePinRefreshSwitchesPinsByLockAndUnlocksAndTicksTheDiamonds) {
    // Completing an expedition at one difficulty opens the next, so 1 everywhere opens Hard in all
    // four columns. The third expedition then goes to 3, which opens its Expert pin and completes
    // its column.
    for (const auto& e : country("Greece").expeditions()) e->setCompletedDifficulty(1);
    country("Greece").expeditions()[2]->setCompletedDifficulty(3);
    country("Greece").setCompletedDifficulty(1);
    build();
    showCountry();
    const auto& pins = screen->expeditionPins();
    const auto on = [](const SceneButton* b) { return b->isSwitchedOn(); };
    // Every expedition open at Hard, Delphi also at Expert.
    for (int col = 0; col < 4; ++col)
        for (int diff = 1; diff <= 3; ++diff)
            EXPECT_EQ(on(pins[static_cast<std::size_t>(col * 3 + diff - 1)]), diff <= 2 || col == 2) << col << diff;
    EXPECT_TRUE(on(screen->countryPins()[0]));
    EXPECT_TRUE(on(screen->countryPins()[1])) << "Egypt opens once Greece is done at Normal";
    EXPECT_FALSE(on(screen->countryPins()[2]));
    const auto shows = [](const SceneButton* b, const char* name) { return b->textureUp() == name; };
    for (int col = 0; col < 4; ++col)
        EXPECT_TRUE(shows(screen->rewardButtons()[static_cast<std::size_t>(col)],
                          col == 2 ? "diamond-tick" : "diamond-disable"));
    // A row's diamond is ticked when all four expeditions are done at that difficulty. That holds
    // for Normal, but only one expedition has Hard.
    EXPECT_TRUE(shows(screen->rewardButtons()[4], "diamond-tick-vertical"));
    EXPECT_TRUE(shows(screen->rewardButtons()[5], "diamond-disable-vertical"));
    // Unticked diamonds still answer, and every button goes off under any lock.
    EXPECT_TRUE(on(screen->rewardButtons()[5]));
    for (const int level : {LockLib::LOCKED, LockLib::CARDS_ONLY}) {
        lock(level);
        for (const SceneButton* button : screen->buttons()) EXPECT_FALSE(on(button)) << button->name();
    }
}

TEST_F(MapScreenTest, ShowCountrySlidesTheCurrentCountrysGridInWithItsChevron) {
    country("Greece").setCompletedDifficulty(1);
    build();
    // Selected before the event, because the screen asks the game for the current country when the
    // event arrives.
    game().selectCountry(&country("Egypt"));
    showCountry();
    EXPECT_EQ(screen->mapType(), MapScreen::MAP_EXPEDITIONS);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(data(*screen->expeditionPins()[i]).map(), country("Egypt").expeditions()[i / 3].get());
    const SceneButton* back = screen->getButtonByName(MapScreen::BACK_BUTTON);
    EXPECT_TRUE(back->visible());
    // The chevron starts just outside the left edge and has its own, later slide, so it is checked
    // 0.1 seconds after the grid.
    EXPECT_DOUBLE_EQ(back->x(), -back->width());
    advance(0.33);
    // Compared exactly: a slide has to finish on the computed place, not merely near it.
    for (const SceneMapButton* pin : screen->expeditionPins())
        EXPECT_DOUBLE_EQ(pin->x(), screen->pagePosition(*pin, MapScreen::MAP_EXPEDITIONS));
    EXPECT_NEAR(screen->expeditionPins()[0]->x(), int(0.115 * W), 1) << "the grid stands on the stage";
    // Pin 3 is in the rightmost country column, so once its right edge is below 0 the other
    // columns are off the stage too.
    EXPECT_LT(screen->countryPins()[3]->x() + screen->countryPins()[3]->width(), 0) << "the countries left it";
    advance(0.1);
    EXPECT_DOUBLE_EQ(back->x(), 0.01 * W);
}

TEST_F(MapScreenTest, BackDuringASlideStillEndsEveryButtonOnItsPagesPlace) {
    build();
    const SceneButton* back = screen->getButtonByName(MapScreen::BACK_BUTTON);
    // Tells whether all pins and diamonds stand exactly where pagePosition puts them for a page.
    // An offset left behind by a broken-off slide would show here, however small.
    const auto onPage = [&](int page) {
        std::vector<const SceneButton*> all(screen->countryPins().begin(), screen->countryPins().end());
        all.insert(all.end(), screen->expeditionPins().begin(), screen->expeditionPins().end());
        all.insert(all.end(), screen->rewardButtons().begin(), screen->rewardButtons().end());
        for (const SceneButton* button : all)
            if (button->x() != screen->pagePosition(*button, page)) return false;
        return true;
    };
    // A fixed seed repeats the same delays on each run, so a failing round can be reproduced.
    std::mt19937 random(16);
    // Reaches past the 0.33 seconds of a slide, so a slide may be interrupted midway or already be
    // over.
    std::uniform_real_distribution<double> during(0, 0.4);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        showCountry();
        advance(during(random));
        // The chevron's click function, which the back and space keys share.
        back->defaultClickFunc()({});
        advance(during(random));
    }
    // Each round ended with back, so after the last slide the countries must be showing.
    advance(0.4);
    EXPECT_EQ(screen->mapType(), MapScreen::MAP_COUNTRIES);
    EXPECT_TRUE(onPage(MapScreen::MAP_COUNTRIES));
    EXPECT_FALSE(back->visible());
    showCountry();
    advance(0.1);
    showCountry();
    advance(0.4);
    EXPECT_TRUE(onPage(MapScreen::MAP_EXPEDITIONS)) << "a second show country within the slide";
}

TEST_F(MapScreenTest, PinsDropInAfterHalfASecondAndTheScreenAnswersOnce) {
    build();
    int answered = 0;
    hub->addEventListener(GameEvent::SHOW_PURSE_TAB, [&](const events::Event&) { ++answered; });
    hub->dispatchEvent(GameEvent(GameEvent::TRANSITION_ON));
    const SceneMapButton& pin = *screen->countryPins()[4];
    const int rest = pin.defaultY();
    // The start lies below the stage: with H 800 and a rest of 400 it is 1600 - 360 = 1240.
    EXPECT_DOUBLE_EQ(pin.y(), 2 * H - 0.9 * rest);
    advance(0.5);
    EXPECT_GT(pin.y(), H) << "still below the stage after the delay";
    // 0.75 seconds in all: half a second of delay, then the drop itself.
    advance(0.25);
    EXPECT_DOUBLE_EQ(pin.y(), rest);
    EXPECT_DOUBLE_EQ(screen->expeditionPins()[0]->y(), screen->expeditionPins()[0]->defaultY());
    advance(0.1);
    // Counted rather than flagged, so that a second answer at the end of the transition would be
    // noticed.
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(screen->hasTransitionRunning());
}

TEST_F(MapScreenTest, TheFriendsScoresReachThePinsOnlyOnceTheServiceHasAnswered) {
    build();
    // No value means that no board is shown at all, while an empty list is a board without
    // entries. The checks below depend on that difference.
    for (const SceneMapButton* pin : screen->countryPins())
        EXPECT_FALSE(data(*pin).playerScores().has_value()) << "no board before any sign-in";
    model::Model::PlayerScores friends;
    friends.emplace("7", model::PlayerScore("7", "Ada", "", {}, 0));
    model::Model::HighScores high;
    // The key joins country, expedition and difficulty, so this score belongs to Athens at Normal,
    // the first expedition pin; the second is Athens at Hard.
    high["Greece_Athens_1"] = {model::ExpeditionScore("7", 120)};
    model->setPlayerScores(friends);
    model->setHighScores(high);
    hub->dispatchEvent(GameEvent(GameEvent::REFRESH_SCORES_BOXES));
    EXPECT_EQ(data(*screen->countryPins()[0]).playerScores()->size(), 1u);
    EXPECT_TRUE(data(*screen->expeditionPins()[0]).highScores()->empty())
        << "the expedition grid takes scores only while it shows";
    showCountry();
    // Showing the country is enough to hand over the scores; no further refresh event is sent.
    EXPECT_EQ(data(*screen->expeditionPins()[0]).highScores()->size(), 1u);
    EXPECT_TRUE(data(*screen->expeditionPins()[1]).highScores()->empty()) << "Athens at Hard: nobody yet";
    model->clearServiceVars();
    hub->dispatchEvent(GameEvent(GameEvent::REFRESH_SCORES_BOXES));
    EXPECT_FALSE(data(*screen->countryPins()[0]).playerScores().has_value());
    EXPECT_FALSE(data(*screen->expeditionPins()[0]).highScores().has_value());
}

TEST_F(MapScreenTest, TapsOnPinsAndDiamondsReachTheirHandlersAfterTheClickDelay) {
    // Purchased, so that the tap opens the country and no SHOW_PURCHASE_COUNTRY is recorded.
    country("Greece").setPurchased(true);
    build();
    testsupport::HubRecorder record(*hub, {GameEvent::SHOW_PURCHASE_COUNTRY, GameEvent::CONFIRM_PLAY,
                                            CoreEvent::GENERAL_ERROR, events::SoundEvent::PLAY_SOUND});
    lib::AssetsLib::setupAssetManager("greece");
    tapOn(*screen->countryPins()[0]);
    // The sound comes with the tap itself; the action follows after the click delay, which the
    // advance below covers.
    EXPECT_EQ(record.seen, std::vector<std::string>{events::SoundEvent::PLAY_SOUND});
    advance(0.1);
    EXPECT_EQ(screen->mapType(), MapScreen::MAP_EXPEDITIONS) << "Greece's textures were loaded";
    // Lets the slide finish, since the next tap needs the pin at its place on the stage.
    advance(0.5);
    record.seen.clear();
    tapOn(*screen->expeditionPins()[0]);
    advance(0.1);
    EXPECT_EQ(record.seen, (std::vector<std::string>{events::SoundEvent::PLAY_SOUND, GameEvent::CONFIRM_PLAY}));
    // Buttons are switched off under any other lock, so the diamond could not answer without this.
    lock(LockLib::UNLOCKED);
    record.seen.clear();
    tapOn(*screen->rewardButtons()[5]);
    advance(0.1);
    // Asserted, as the message is read from the first record next.
    ASSERT_EQ(record.seen, std::vector<std::string>{CoreEvent::GENERAL_ERROR}) << "no sound for a diamond";
    EXPECT_NE(record.messages[0].find("'Hard' difficulty (the middle row)"), std::string::npos);
}

TEST_F(MapScreenTest, TheCornerBannerFlipsOffersTheSlotsAndHidesOnTheGrid) {
    // Set before build, because the screen makes its banner only when the link is on.
    lib::Settings::SLOTS_LINK_ENABLED = true;
    build();
    CornerBanner* banner = screen->banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->visible());
    hub->dispatchEvent(GameEvent(GameEvent::TRANSITION_ON));
    lock(LockLib::UNLOCKED);
    EXPECT_TRUE(banner->visible());
    // Starts one banner width to the right of its resting place and slides to 0.
    EXPECT_DOUBLE_EQ(banner->x(), banner->width());
    advance(1.05);
    EXPECT_DOUBLE_EQ(banner->x(), 0);
    EXPECT_DOUBLE_EQ(banner->y(), 0);
    // Two seconds after it came on the stage the icon squeezes, flips and opens again.
    EXPECT_TRUE(banner->showsFront());
    // 2.3 seconds in all: the flip starts at 2, and the side changes when the icon is squeezed
    // shut, a quarter of a second later.
    advance(1.0 + 0.25);
    EXPECT_FALSE(banner->showsFront());
    advance(0.25);
    // The blank icon is square, so equal sides mean that it is fully open again.
    EXPECT_NEAR(banner->icon()->width(), banner->icon()->height(), 1e-9);
    advance(4.0 + 0.25);
    EXPECT_TRUE(banner->showsFront());

    testsupport::HubRecorder record(*hub, {CoreEvent::SHOW_GET_SLOTS_ALERT});
    tapOn(*banner->icon());
    EXPECT_EQ(record.seen, std::vector<std::string>{CoreEvent::SHOW_GET_SLOTS_ALERT}) << "at once";
    // From here a tap must not raise the alert again, so the record stays at one entry.
    model->setHasGotSlots(true);
    tapOn(*banner->icon());
    EXPECT_EQ(record.seen.size(), 1u) << "once taken, the link opens instead";
    lock(LockLib::LOCKED);
    EXPECT_FALSE(banner->touchable());
    lock(LockLib::UNLOCKED);
    showCountry();
    EXPECT_FALSE(banner->visible());
    // Its clear-up stops the flips, and the screen's clear-up runs it again safely.
    banner->clearUp();
    EXPECT_EQ(banner->numChildren(), 0);
    // Long enough for more than one flip, had the timer still been running.
    advance(10);
    screen->clearUp();
    advance(10);
    // Already cleared twice over here, so TearDown is told to leave it alone.
    screen = nullptr;
}

TEST_F(MapScreenTest, AClearedMapHearsNothingMore) {
    build();
    screen->clearUp();
    showCountry();
    hub->dispatchEvent(GameEvent(GameEvent::REFRESH_SCORES_BOXES));
    // Still the page it started with, so the event did not reach the cleared screen.
    EXPECT_EQ(screen->mapType(), MapScreen::MAP_COUNTRIES);
    EXPECT_EQ(screen->numChildren(), 0);
    screen->clearUp();
}

} // namespace
