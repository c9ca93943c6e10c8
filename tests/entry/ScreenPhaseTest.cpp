/*
 * Runs the whole app through AppRun and checks which screen comes after the start screen, and
 * which hub events lead there. A test first writes the stores under dataDir if its case needs an
 * older install or a saved game, and only then builds the app. The journal is hooked in through
 * onHub, so it listens from the moment the hub exists, and is emptied just before the step under
 * test. The test then waits for a phase, lets the entrance run out for a second or more, and
 * compares the journal, the model's lock level and the GameState singleton with what that start
 * should give.
 */
#include "entry/AppRun.h"

#include "SceneFramework.h"
#include "controller/MainController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "events/QuestHubEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "lib/AssetsLib.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "platform/storage/LocalStore.h"
#include "view/SceneView.h"

#include <chrono>

namespace {

using entrytest::AppRun;
using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using lib::GamePhase;
using lib::LockLib;

// Completes the name of the save slot, after SAVE_SLOT_PREFIX. The tests that prepare a saved game
// write it under this partner, so it has to be the one the app itself starts with, or the app
// would open another slot and find no saved game.
constexpr const char* PARTNER = "quarlin";

// The hub's events in order, each lock change written with the level it set.
class Journal {
public:
    // The model is captured by reference and asked for its level while the event is being
    // dispatched, so an entry holds the level of that moment and not the one at the end of the
    // test. As the tests show, "lock 0" is locked and "lock 1" unlocked.
    void watch(controller::ControllerHub& hub, model::Model& model) {
        for (const char* type :
             {GameEvent::REFRESH_CONTROLS, GameEvent::TRANSITION_OFF, GameEvent::TRANSITION_ON,
              GameEvent::SHOW_CURRENT_SCREEN, GameEvent::SHOW_PURSE_TAB, GameEvent::HIDE_PURSE_TAB,
              GameEvent::REFRESH_BALANCE, GameEvent::SHOW_INVENTORY_ACADEMY_ALERT, GameEvent::SHOW_ACADEMY_WELCOME_ALERT,
              CoreEvent::PLEASE_WAIT, CoreEvent::HIDE_ALERTS, CoreEvent::GAME_IN_PROGRESS,
              ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS, ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS_COMPLETE,
              events::SoundEvent::START_MUSIC, kestrin::quests::QuestEvent::ALERT_TUTORIAL})
            hub.addEventListener(type, [this, &model](const events::Event& e) {
                // Three forms of entry: a lock change with its level, a controller event that
                // carries a string as "type string", such as the load event followed by
                // "academia", and anything else as its bare type.
                if (e.type() == GameEvent::REFRESH_CONTROLS)
                    seen.push_back("lock " + std::to_string(model.lockDown()));
                else if (const auto* request = dynamic_cast<const ControllerEvent*>(&e);
                         request && request->dataAs<std::string>())
                    seen.push_back(e.type() + " " + *request->dataAs<std::string>());
                else
                    seen.push_back(e.type());
            });
    }
    // Gives the entries from the first match to the end, the match included. When there is no
    // match, start equals end and the result is empty, so callers check for that before they use
    // it.
    std::vector<std::string> from(const std::string& first) const {
        const auto start = std::find(seen.begin(), seen.end(), first);
        return {start, seen.end()};
    }
    std::vector<std::string> seen;
};

class ScreenPhaseTest : public ::testing::Test {
protected:
    // Points the store at this test's directory before the test body runs, because installedAgo
    // and the saved-game set-ups open stores before any AppRun exists to do it.
    void SetUp() override { platform::storage::LocalStore::setDataDirectory(dataDir); }

    // The preferences of a player who installed the game that long ago.
    void installedAgo(std::chrono::hours age) {
        auto store = platform::storage::LocalStore::open("velloran");
        // The store takes milliseconds, while the system clock may tick finer, so the time point
        // is cast down explicitly.
        store->setDate("installDate", std::chrono::time_point_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now() - age));
        ASSERT_TRUE(store->flush());
    }

    // Runs the app to the start screen, lets Play come in, and taps it.
    void play(double settle = 1) {
        // The journal is emptied after the settling time and right before the tap, so what it
        // holds afterwards begins with the first event Play causes; the start-up chain is not in
        // it.
        AppRun::Options o;
        o.dataDir = dataDir;
        app = std::make_unique<AppRun>(o);
        app->onHub = [this](controller::ControllerHub& hub) { journal.watch(hub, app->model()); };
        ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
        app->seconds(settle);
        journal.seen.clear();
        app->tap(640, 770);
    }

    // Follows the scene to its root without a check, so it may only be called once the scene view
    // has been built, as it has after the start screen.
    view::SceneView& root() const { return *app->main->scene()->root(); }

    std::filesystem::path dataDir = testsupport::freshTestDir("phases");
    std::unique_ptr<AppRun> app;
    Journal journal;
};

// Nothing is written to the preferences here, and that is what makes the player new: the install
// date is the one this run records itself.
TEST_F(ScreenPhaseTest, ANewPlayersPlayOpensTheAcademyLocked) {
    play();
    ASSERT_TRUE(app->untilPhase(GamePhase::LEVEL_SCREEN));
    app->seconds(1);
    EXPECT_TRUE(kestrin::GameState::instance().isAcademy());
    EXPECT_EQ(app->model().lockDown(), LockLib::LOCKED) << "until the welcome dialog's OK";
    // Compared as a whole, so an extra, missing or swapped event fails the test as surely as a
    // wrong one.
    const std::vector<std::string> expected = {
        // Locked on the way in: a second tap on Play finds the button off.
        "lock 0", CoreEvent::HIDE_ALERTS, CoreEvent::PLEASE_WAIT,
        std::string(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS) + " academia",
        std::string(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS_COMPLETE) + " academia", CoreEvent::HIDE_ALERTS,
        // The start screen goes out locked...
        "lock 0", GameEvent::TRANSITION_OFF, GameEvent::SHOW_INVENTORY_ACADEMY_ALERT,
        GameEvent::SHOW_ACADEMY_WELCOME_ALERT, GameEvent::REFRESH_BALANCE,
        // ...the purse tab stays away from it, and the academy's level screen comes in.
        GameEvent::SHOW_CURRENT_SCREEN, GameEvent::TRANSITION_ON, "lock 0", events::SoundEvent::START_MUSIC,
        GameEvent::SHOW_PURSE_TAB};
    EXPECT_EQ(journal.seen, expected);
    // The splash set must be gone and the academy's own set loaded, which ties the asset managers
    // to the screen change and not just to the events.
    EXPECT_EQ(lib::AssetsLib::getAssetManager(lib::AssetsLib::SPLASH), nullptr);
    EXPECT_NE(lib::AssetsLib::getAssetManager("academia"), nullptr);
}

TEST_F(ScreenPhaseTest, AfterADayPlayOpensTheMapUnlockedWithItsIntro) {
    // One hour more than a full day, so the time the app takes to start cannot matter for which
    // side of the limit the player falls on.
    installedAgo(std::chrono::hours(25));
    play();
    ASSERT_TRUE(app->untilPhase(GamePhase::MAP_SCREEN));
    // The map drops its pins in for 0.75 s; the intro follows a second after.
    app->seconds(3);
    EXPECT_FALSE(kestrin::GameState::instance().isAcademy());
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
    // Unlike the academy's list, this one has no PLEASE_WAIT and no country assets to load, and
    // the second lock entry is 1, so the map can be used once it is in.
    const std::vector<std::string> expected = {
        "lock 0", GameEvent::TRANSITION_OFF, GameEvent::REFRESH_BALANCE, GameEvent::SHOW_CURRENT_SCREEN,
        GameEvent::TRANSITION_ON, "lock 1", events::SoundEvent::START_MUSIC, GameEvent::SHOW_PURSE_TAB,
        // The intro reaches the hub a second after the map came in.
        kestrin::quests::QuestEvent::ALERT_TUTORIAL};
    EXPECT_EQ(journal.seen, expected);
    EXPECT_NE(root().purseTab(), nullptr);
}

TEST_F(ScreenPhaseTest, AScreenLeftDuringItsEntranceDoesNotAnswerForTheNextOne) {
    installedAgo(std::chrono::hours(25));
    // Set up by hand and not through play(), because this case must leave the start screen without
    // a tap.
    AppRun::Options o;
    o.dataDir = dataDir;
    app = std::make_unique<AppRun>(o);
    app->onHub = [this](controller::ControllerHub& hub) { journal.watch(hub, app->model()); };
    ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
    app->seconds(1);
    journal.seen.clear();
    // As the academy's end does: the blank screen without transition, and in the same call
    // the quest, which switches away from it with a transition.
    app->model().setGamePhase(GamePhase::BLANK_SCREEN);
    // No frame runs between these calls, so the blank screen is still at the beginning of its
    // entrance when startGameQuest switches away from it.
    app->hub().mainController().setLockdown(LockLib::LOCKED);
    app->hub().dispatchEvent(GameEvent(GameEvent::SHOW_CURRENT_SCREEN, false));
    app->hub().dispatchEvent(GameEvent(GameEvent::TRANSITION_ON));
    app->hub().mainController().startGameQuest();
    ASSERT_TRUE(app->untilPhase(GamePhase::MAP_SCREEN));
    app->seconds(3);
    // Cutting at the first TRANSITION_OFF drops the blank screen's own TRANSITION_ON, sent by hand
    // above, so the search below finds the map's.
    const auto tail = journal.from(GameEvent::TRANSITION_OFF);
    ASSERT_FALSE(tail.empty());
    // The blank screen's late entrance report is not the map's: one balance bar, after the
    // map has come in, and one map hint (the intro), not the intro and then the next hint.
    EXPECT_EQ(std::count(tail.begin(), tail.end(), GameEvent::SHOW_PURSE_TAB), 1);
    const auto mapIn = std::find(tail.begin(), tail.end(), GameEvent::TRANSITION_ON);
    // Were the purse tab entry absent, find would return the end and this comparison would still
    // hold; the count of 1 above rules that out.
    EXPECT_LT(mapIn, std::find(tail.begin(), tail.end(), GameEvent::SHOW_PURSE_TAB));
    EXPECT_EQ(std::count(tail.begin(), tail.end(), kestrin::quests::QuestEvent::ALERT_TUTORIAL), 1);
}

TEST_F(ScreenPhaseTest, ASavedStageInProgressResumesOnTheLevelScreen) {
    installedAgo(std::chrono::hours(25));
    {
        auto& game = kestrin::GameState::instance();
        game.init(PARTNER);
        game.setSeed(7);
        // The country owns its expeditions and this is only a borrowed pointer, used up before the
        // app starts.
        auto* expedition = game.world().getCountry("Greece")->expeditions().front().get();
        ASSERT_TRUE(game.selectExpedition(expedition, 1));
        // Beginning the level is what makes this a stage in progress; the between-stages test
        // below selects an expedition too but leaves this call out.
        ASSERT_TRUE(game.clientBeginLevel());
    }
    play();
    ASSERT_TRUE(app->untilPhase(GamePhase::LEVEL_SCREEN));
    app->seconds(1);
    EXPECT_EQ(kestrin::GameState::instance().inPlay(), kestrin::GameState::INPLAY_MIDLEVEL);
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
    const std::vector<std::string> start = {"lock 0", CoreEvent::PLEASE_WAIT,
                                            std::string(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS) + " greece"};
    // Keeps begin() + 3 in the next check inside the vector. Only the first three entries are
    // fixed here; of the later ones just GAME_IN_PROGRESS is looked for.
    ASSERT_GE(journal.seen.size(), start.size());
    EXPECT_EQ(std::vector<std::string>(journal.seen.begin(), journal.seen.begin() + 3), start);
    EXPECT_NE(std::find(journal.seen.begin(), journal.seen.end(), CoreEvent::GAME_IN_PROGRESS), journal.seen.end());
}

// A saved game the core cannot read is kept aside and a new game starts: the player is told,
// once, where it was kept.
TEST_F(ScreenPhaseTest, AnUnreadableSavedGameIsToldOnceWhenPlayStarts) {
    installedAgo(std::chrono::hours(25));
    {
        auto slot = platform::storage::LocalStore::open(kestrin::GameState::SAVE_SLOT_PREFIX + std::string(PARTNER));
        // The version is the current one and the in-play value an ordinary one, so the bytes alone
        // are the reason the load is refused.
        slot->setInt(kestrin::GameState::KEY_SAVE_GAME_VERSION, kestrin::GameState::SAVE_VERSION);
        slot->setInt(kestrin::GameState::KEY_IN_PLAY, 0);
        slot->setBytes(kestrin::GameState::KEY_SAVE_GAME_BYTES, platform::storage::ByteArray(std::vector<std::uint8_t>{0, 0, 0, 1, 7}));
        ASSERT_TRUE(slot->flush());
    }
    std::vector<std::string> alerts;
    play();
    // Added after the tap, when the hub is sure to exist. The alert therefore has to arrive in the
    // frames that follow, on the way to the map.
    app->hub().addEventListener(CoreEvent::SHOW_STORAGE_ALERT, [&alerts](const events::Event& e) {
        alerts.push_back(static_cast<const CoreEvent&>(e).errorMessage());
    });
    ASSERT_TRUE(app->untilPhase(GamePhase::MAP_SCREEN));
    app->seconds(1);
    // An ASSERT, since alerts[0] is read next; the exact size also proves the player is told once.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Your saved game could not be read"), std::string::npos) << alerts[0];
    EXPECT_NE(alerts[0].find("stores.db"), std::string::npos) << alerts[0];
    // The refused bytes move to a numbered key, and the first block kept aside gets the number 1.
    EXPECT_TRUE(platform::storage::LocalStore::open(kestrin::GameState::SAVE_SLOT_PREFIX + std::string(PARTNER))
                    ->has(std::string(kestrin::GameState::KEY_UNREADABLE_BYTES) + "1"));
}

TEST_F(ScreenPhaseTest, ARunBetweenTwoStagesResumesOnTheInventory) {
    installedAgo(std::chrono::hours(25));
    {
        auto& game = kestrin::GameState::instance();
        game.init(PARTNER);
        auto* expedition = game.world().getCountry("Greece")->expeditions().front().get();
        ASSERT_TRUE(game.selectExpedition(expedition, 1));
        // The level index moves on without a level being begun, and the explicit save then stores
        // a run that stands between two stages.
        expedition->setLevelIndex(1);
        game.writeSaveGame();
    }
    play();
    ASSERT_TRUE(app->untilPhase(GamePhase::INVENTORY_SCREEN));
    app->seconds(1);
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
    EXPECT_NE(std::find(journal.seen.begin(), journal.seen.end(), CoreEvent::GAME_IN_PROGRESS), journal.seen.end());
    EXPECT_NE(lib::AssetsLib::getAssetManager("greece"), nullptr);
}

} // namespace
