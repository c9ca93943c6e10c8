// The debug build's admin menu and its progress resets: the events each handler sends, in
// order, the lock it leaves, what the stores hold afterwards, and that nothing of the old game
// runs after a reset. A release build offers none of it.

#include "controller/ControllerHub.h"
#include "controller/MainController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "kestrin/quests/QuestEvent.h"
#include "kestrin/quests/Tutorial.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "model/Model.h"
#include "platform/storage/LocalStore.h"
#include "platform/tween/Clock.h"
#include "support/HandlerCase.h"
#include "support/HubRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using controller::MainController;
using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using kestrin::GameState;
using lib::GamePhase;
using lib::LockLib;
using lib::Settings;
using platform::storage::LocalStore;

const std::vector<std::string> WATCHED = {
    CoreEvent::HIDE_ALERTS,         GameEvent::HIDE_ACADEMY_ALERT, GameEvent::HIDE_ACADEMY_OVERLAY,
    GameEvent::SHOW_ADMIN_MENU,     GameEvent::REFRESH_CONTROLS,   GameEvent::SHOW_CURRENT_SCREEN,
    ControllerEvent::CLEAR_DATA,    ControllerEvent::LOAD_AND_POPULATE_DATA, GameEvent::TRANSITION_OFF,
    GameEvent::REFRESH_BALANCE,     CoreEvent::PLEASE_WAIT};

constexpr int OLD_GOLD = 1050;

// A quest with progress on the map, saved, with the preferences of a player who turned the
// music off and finished the academy; the main menu is open over it (input locked).
class MainControllerAdminTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalStore::setDataDirectory(testsupport::freshTestDir("admin-handlers"));
        platform::tween::Clock::main().clear();
        Settings::DEBUG_MODE = 1;
        model = std::make_unique<model::Model>();
        hub = std::make_unique<controller::ControllerHub>(*model);
        game().init(Settings::PARTNER_KEY);
        ASSERT_TRUE(game().world().getCountry("Greece")->buyOnce());
        game().player().purse().incGold(OLD_GOLD - game().player().purse().gold());
        game().writeSaveGame();
        // The old game as the app runs it: loaded, with its pop-up forwarders.
        controller().startGameQuest();
        ASSERT_EQ(game().player().purse().gold(), OLD_GOLD);
        hub->dispatchEvent(ControllerEvent(ControllerEvent::LOAD_AND_POPULATE_DATA));
        model->setMusicOnOff(false);
        model->setHasPlayedTutorial(true);
        model->setInstallDate(std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()));
        hub->dispatchEvent(ControllerEvent(ControllerEvent::SAVE_DATA));
        LocalStore::finishWrites();
        model->setGamePhase(GamePhase::MAP_SCREEN);
        model->setLockDown(LockLib::LOCKED);
    }

    void TearDown() override {
        hub.reset();
        model.reset();
        platform::tween::Clock::main().clear();
        Settings::DEBUG_MODE = 0;
    }

    static GameState& game() { return GameState::instance(); }
    MainController& controller() { return hub->mainController(); }
    // What a fresh start would read from the save slot.
    static int storedGold() {
        game().init(Settings::PARTNER_KEY);
        return game().player().purse().gold();
    }
    static std::unique_ptr<LocalStore> preferences() { return LocalStore::open("velloran"); }

    std::unique_ptr<model::Model> model;
    std::unique_ptr<controller::ControllerHub> hub;
};

TEST_F(MainControllerAdminTest, EachHandlerSendsItsEventsInOrderAndLeavesItsLock) {
    const std::vector<std::string> erase = {CoreEvent::HIDE_ALERTS,
                                            GameEvent::HIDE_ACADEMY_ALERT,
                                            GameEvent::HIDE_ACADEMY_OVERLAY,
                                            GameEvent::REFRESH_CONTROLS,
                                            GameEvent::SHOW_CURRENT_SCREEN,
                                            ControllerEvent::CLEAR_DATA,
                                            ControllerEvent::LOAD_AND_POPULATE_DATA};
    const auto then = [&erase](std::vector<std::string> start) {
        auto all = erase;
        all.insert(all.end(), start.begin(), start.end());
        return all;
    };
    const testsupport::HandlerCase cases[] = {
        {"admin settings",
         [](MainController& c) { c.adminClicked(); },
         {CoreEvent::HIDE_ALERTS, GameEvent::SHOW_ADMIN_MENU},
         LockLib::LOCKED,
         GamePhase::MAP_SCREEN,
         false},
        {"reset to the quest",
         [](MainController& c) { c.resetProgress(MainController::RESET_QUEST); },
         then({GameEvent::REFRESH_CONTROLS, GameEvent::TRANSITION_OFF, GameEvent::REFRESH_BALANCE}),
         LockLib::UNLOCKED,
         GamePhase::MAP_SCREEN,
         true},
        {"reset to the demonstration",
         [](MainController& c) { c.resetProgress(MainController::RESET_DEMO); },
         then({CoreEvent::HIDE_ALERTS, GameEvent::REFRESH_CONTROLS, GameEvent::TRANSITION_OFF,
               GameEvent::REFRESH_BALANCE}),
         LockLib::UNLOCKED,
         GamePhase::MAP_SCREEN,
         true},
        // Locked on the blank screen until the academy's country set has loaded.
        {"reset to the academy",
         [](MainController& c) { c.resetProgress(MainController::RESET_ACADEMY); },
         then({GameEvent::REFRESH_CONTROLS, CoreEvent::HIDE_ALERTS, CoreEvent::PLEASE_WAIT}),
         LockLib::LOCKED,
         GamePhase::BLANK_SCREEN,
         false},
    };
    for (const auto& c : cases) {
        SetUp();
        testsupport::expectHandlerCase(c, *hub, *model, WATCHED);
        TearDown();
    }
}

TEST_F(MainControllerAdminTest, AfterEachResetTheStoresHoldTheFreshGameAndItsModeRuns) {
    struct Case {
        int mode;
        bool academy;
        int prestige; // of the quest running now
        int storedGold;
    };
    const Case cases[] = {
        {MainController::RESET_QUEST, false, 1, 50},
        {MainController::RESET_DEMO, false, MainController::DEMO_LEVEL, 50 + GameState::DEMO_GOLD},
        {MainController::RESET_ACADEMY, true, 0, 50},
    };
    for (const auto& c : cases) {
        SetUp();
        // A last save of the old game still on the writer thread as the reset comes.
        game().player().purse().incGold(5);
        game().writeSaveGame();
        controller().resetProgress(c.mode);
        EXPECT_EQ(game().isAcademy(), c.academy) << c.mode;
        if (c.academy) {
            // From its first half; its first stage begins once its country set is loaded.
            EXPECT_LT(game().academyStep(), GameState::ACADEMY_SECOND_HALF_STEP);
        } else {
            EXPECT_EQ(game().player().prestige(), c.prestige) << c.mode;
            EXPECT_EQ(game().world().getCountry("Greece")->purchased(), c.mode == MainController::RESET_DEMO) << c.mode;
        }
        // The preferences are those of a new install, in the model and on the disk.
        EXPECT_TRUE(model->musicOnOff()) << c.mode;
        EXPECT_FALSE(model->hasPlayedTutorial()) << c.mode;
        EXPECT_FALSE(model->installDate()) << c.mode;
        EXPECT_TRUE(preferences()->keys().empty()) << c.mode;
        // The next start loads the fresh game: the old one is gone, the demonstration stays.
        EXPECT_EQ(storedGold(), c.storedGold) << c.mode;
        EXPECT_EQ(game().player().prestige(), c.mode == MainController::RESET_DEMO ? MainController::DEMO_LEVEL : 1);
        TearDown();
    }
}

TEST_F(MainControllerAdminTest, NoMessageOfTheOldGameReachesTheScreenAfterAReset) {
    std::vector<std::string> shown;
    for (const char* type : {kestrin::quests::QuestEvent::ALERT_TUTORIAL, kestrin::quests::QuestEvent::ALERT_ACHIEVEMENT})
        hub->addEventListener(type, [&shown](const events::Event& e) { shown.push_back(e.type()); });
    // Raised by the old core; its pop-up would come a second later.
    ASSERT_TRUE(game().tutorial().trigger(kestrin::quests::Tutorial::INTRO));
    controller().resetProgress(MainController::RESET_QUEST);
    platform::tween::Clock::main().advance(MainController::QUEST_FORWARD_DELAY * 3);
    EXPECT_TRUE(shown.empty()) << "its key and prize belong to the erased game";

    // The fresh game's own messages still come.
    ASSERT_TRUE(game().tutorial().trigger(kestrin::quests::Tutorial::INTRO));
    platform::tween::Clock::main().advance(MainController::QUEST_FORWARD_DELAY * 2);
    EXPECT_EQ(shown, std::vector<std::string>{kestrin::quests::QuestEvent::ALERT_TUTORIAL});
}

TEST_F(MainControllerAdminTest, AReleaseBuildOffersNoneOfItAndErasesNothing) {
    Settings::DEBUG_MODE = 0;
    {
        testsupport::HubRecorder recorder(*hub, WATCHED);
        controller().adminClicked();
        for (const int mode : {MainController::RESET_QUEST, MainController::RESET_DEMO, MainController::RESET_ACADEMY})
            controller().resetProgress(mode);
        EXPECT_TRUE(recorder.seen.empty());
    }
    EXPECT_EQ(model->lockDown(), LockLib::LOCKED);
    EXPECT_FALSE(preferences()->getBoolean("musicOnOff").value_or(true));
    EXPECT_EQ(storedGold(), OLD_GOLD);

    // Nor does a debug build erase anything for a start that does not exist.
    Settings::DEBUG_MODE = 1;
    {
        testsupport::HubRecorder recorder(*hub, WATCHED);
        controller().resetProgress(3);
        EXPECT_TRUE(recorder.seen.empty());
    }
    EXPECT_EQ(storedGold(), OLD_GOLD);
}

} // namespace
