// The menu, dialog and academy handlers: the events each sends, in order, the lock it leaves,
// and what it books in the game core.

#include "controller/ControllerHub.h"
#include "controller/MainController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/Bundle.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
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

#include <functional>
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

// The expected lists below are compared whole, so a watched event sent too often or out of turn
// fails a test just as a missing one does. SAVE_DATA stands in none of those lists: it is watched
// to show that these handlers do not send it. The social tab's test passes a list of its own,
// because its two social events are not among these.
const std::vector<std::string> WATCHED = {
    CoreEvent::HIDE_ALERTS,    CoreEvent::HIDE_TUTORIAL_ALERTS, GameEvent::REFRESH_CONTROLS,
    GameEvent::SHOW_MAIN_MENU, CoreEvent::SHOW_CASHIER,         GameEvent::SHOW_SETTINGS_MENU,
    GameEvent::CONFIRM_QUIT,   GameEvent::SHOW_LEVEL_UP,        GameEvent::REFRESH_BALANCE,
    GameEvent::TRANSITION_OFF, GameEvent::SHOW_ACADEMY_OVERLAY, GameEvent::UPDATE_ACADEMY_STEP,
    ControllerEvent::SAVE_DATA};

// A won Athens stage at Normal, waiting to be booked, with a streak bonus of 3.
class MainControllerDialogsTest : public ::testing::Test {
protected:
    // Each step rests on the one before: Greece is bought, then selected, then its expedition, and
    // only then does the stage begin. The stage is not played through; setInPlay marks it as won.
    // Tests that loop over cases call this again for each case.
    void SetUp() override {
        platform::storage::LocalStore::setDataDirectory(testsupport::freshTestDir("dialog-handlers"));
        platform::tween::Clock::main().clear();
        model = std::make_unique<model::Model>();
        hub = std::make_unique<controller::ControllerHub>(*model);
        game().init(lib::Settings::PARTNER_KEY);
        auto* greece = game().world().getCountry("Greece");
        ASSERT_TRUE(greece->buyOnce());
        ASSERT_TRUE(game().selectCountry(greece));
        ASSERT_TRUE(game().selectExpedition(&athens(), kestrin::maps::Map::DIFF_NORMAL));
        ASSERT_TRUE(game().clientBeginLevel());
        // Three streak steps on a new game make the 3 gold that the booking test expects on top of
        // the purse.
        for (int i = 0; i < 3; ++i) game().player().doStreak();
        game().setInPlay(GameState::INPLAY_LEVEL_COMPLETE);
        // Locked, as with a dialog open, so that a handler which unlocks the input can be told
        // from one that leaves the lock alone.
        model->setLockDown(LockLib::LOCKED);
        model->setGamePhase(GamePhase::LEVEL_SCREEN);
    }

    // The hub was built on the model, so it goes first. The clock belongs to the process rather
    // than to the fixture and is emptied as well. After a loop over cases this runs a second time
    // in a row, which does no harm: reset() on an empty pointer does nothing.
    void TearDown() override {
        hub.reset();
        model.reset();
        platform::tween::Clock::main().clear();
    }

    static GameState& game() { return GameState::instance(); }
    // Looked up at each call, so that no reference is carried across an init() that starts another
    // game.
    static kestrin::maps::Expedition& athens() { return *game().world().getExpedition("Athens"); }
    MainController& controller() { return hub->mainController(); }

    std::unique_ptr<model::Model> model;
    std::unique_ptr<controller::ControllerHub> hub;
};

TEST_F(MainControllerDialogsTest, TheSocialTabOffersTheSignInUntilTheFirstSignInThenTheMenu) {
    testsupport::HubRecorder recorder(
        *hub, {GameEvent::REFRESH_CONTROLS, CoreEvent::SHOW_FACEBOOK_SIGN_IN_ALERT, GameEvent::SHOW_FACEBOOK_MENU});
    const kestrin::bundles::Bundle* offered = nullptr;
    hub->addEventListener(CoreEvent::SHOW_FACEBOOK_SIGN_IN_ALERT, [&](const events::Event& e) {
        // The event's data is itself a pointer and dataAs returns a pointer to that data, so one
        // dereference yields the offer.
        offered = *static_cast<const CoreEvent&>(e).dataAs<const kestrin::bundles::Bundle*>();
    });
    // SetUp leaves the input locked; it is opened here so that LOCKED after the click must be the
    // handler's work.
    model->setLockDown(LockLib::UNLOCKED);
    controller().facebookTabClicked();
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{GameEvent::REFRESH_CONTROLS, CoreEvent::SHOW_FACEBOOK_SIGN_IN_ALERT}));
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->id(), "special003");
    EXPECT_EQ(model->lockDown(), LockLib::LOCKED);

    recorder.seen.clear();
    // The flag is set by hand, without a sign-in. The same click then skips the offer and goes
    // straight to the menu.
    model->setHasFacebookSignIn(true);
    controller().facebookTabClicked();
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{GameEvent::REFRESH_CONTROLS, GameEvent::SHOW_FACEBOOK_MENU}));
    EXPECT_EQ(model->lockDown(), LockLib::LOCKED);
}

TEST_F(MainControllerDialogsTest, EachHandlerSendsItsEventsInOrderAndLeavesItsLock) {
    // SetUp leaves LOCKED, so that is where a handler ends that does not touch the lock. The
    // separate name sets those rows apart from the ones where a locked input is the wanted result.
    const int unchanged = LockLib::LOCKED;
    // The phase is nullptr in the rows without a change of screen. The rows that send
    // TRANSITION_OFF name the phase they lead to and end with true; elsewhere that last member is
    // left out and takes its default.
    const testsupport::HandlerCase cases[] = {
        {"menu tab",
         [](MainController& c) { c.menuTabClicked(); },
         {GameEvent::REFRESH_CONTROLS, GameEvent::SHOW_MAIN_MENU},
         LockLib::LOCKED,
         nullptr},
        {"purse tab",
         [](MainController& c) { c.purseTabClicked(); },
         {GameEvent::REFRESH_CONTROLS, CoreEvent::SHOW_CASHIER},
         LockLib::LOCKED,
         nullptr},
        {"player",
         [](MainController& c) { c.cashierClicked(); },
         {CoreEvent::HIDE_ALERTS, GameEvent::REFRESH_CONTROLS, CoreEvent::SHOW_CASHIER},
         LockLib::LOCKED,
         nullptr},
        {"settings",
         [](MainController& c) { c.settingsMenuClicked(); },
         {GameEvent::SHOW_SETTINGS_MENU},
         unchanged,
         nullptr},
        {"quit or restart",
         [](MainController& c) { c.alertQuitGameClicked(); },
         {CoreEvent::HIDE_ALERTS, GameEvent::CONFIRM_QUIT},
         unchanged,
         nullptr},
        {"generic OK",
         [](MainController& c) { c.alertGenericOK(); },
         {CoreEvent::HIDE_ALERTS, GameEvent::REFRESH_CONTROLS},
         LockLib::UNLOCKED,
         nullptr},
        {"game in progress",
         [](MainController& c) { c.alertGameInProgressOK(); },
         {CoreEvent::HIDE_ALERTS, GameEvent::REFRESH_CONTROLS},
         LockLib::UNLOCKED,
         nullptr},
        {"level up",
         [](MainController& c) { c.alertOKLevelUp(); },
         {CoreEvent::HIDE_ALERTS, GameEvent::SHOW_LEVEL_UP},
         unchanged,
         nullptr},
        {"expedition finished",
         [](MainController& c) { c.alertOKExpeditionFinished(); },
         {CoreEvent::HIDE_ALERTS, GameEvent::REFRESH_BALANCE, GameEvent::REFRESH_CONTROLS, GameEvent::TRANSITION_OFF},
         LockLib::UNLOCKED,
         GamePhase::MAP_SCREEN,
         true},
        {"re-supply",
         [](MainController& c) { c.alertExpeditionReSupply(); },
         {CoreEvent::HIDE_ALERTS, GameEvent::REFRESH_BALANCE, GameEvent::REFRESH_CONTROLS, GameEvent::TRANSITION_OFF},
         LockLib::UNLOCKED,
         GamePhase::INVENTORY_SCREEN,
         true},
        {"restart",
         [](MainController& c) { c.alertConfirmRestartYes(); },
         {CoreEvent::HIDE_ALERTS, GameEvent::REFRESH_BALANCE, GameEvent::REFRESH_CONTROLS, GameEvent::TRANSITION_OFF},
         LockLib::UNLOCKED,
         GamePhase::INVENTORY_SCREEN,
         true},
        {"academy welcome",
         [](MainController& c) { c.alertAcademyWelcomeOK(); },
         {CoreEvent::HIDE_ALERTS, GameEvent::SHOW_ACADEMY_OVERLAY, GameEvent::REFRESH_CONTROLS,
          GameEvent::UPDATE_ACADEMY_STEP},
         LockLib::UNLOCKED,
         nullptr},
    };
    // Each case needs a won stage of its own, because some handlers book it and move the phase and
    // the lock. What one case left behind would change the next one's result.
    for (const auto& c : cases) {
        SetUp();
        testsupport::expectHandlerCase(c, *hub, *model, WATCHED);
        TearDown();
    }
}

TEST_F(MainControllerDialogsTest, AWonStageIsBookedOnceHoweverItsDialogsAreAnswered) {
    struct Case {
        const char* name;
        std::function<void(MainController&)> answer;
    };
    // Each row is one way through the dialogs after a win. The Level Up rows answer two dialogs
    // for the same stage, so a booking in both handlers would show as 6 gold and level index 2
    // instead of 3 and 1.
    const Case cases[] = {
        {"OK to the inventory", [](MainController& c) { c.alertExpeditionReSupply(); }},
        {"OK to the map", [](MainController& c) { c.alertOKExpeditionFinished(); }},
        {"Level Up, then its OK",
         [](MainController& c) {
             c.alertOKLevelUp();
             c.alertExpeditionReSupply();
         }},
        {"Level Up, then its OK to the map",
         [](MainController& c) {
             c.alertOKLevelUp();
             c.alertOKExpeditionFinished();
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        // Read after SetUp, so what Greece cost is already out of the sum and the difference is
        // the stage's pay alone.
        const int gold = game().player().purse().gold();
        c.answer(controller());
        EXPECT_EQ(game().player().purse().gold(), gold + 3) << c.name;
        EXPECT_EQ(athens().levelIndex(), 1) << c.name;
        EXPECT_EQ(game().inPlay(), GameState::NOT_INPLAY) << c.name;
        TearDown();
    }
}

TEST_F(MainControllerDialogsTest, RestartEndsTheStageAsFailedAndReopensTheFirstStage) {
    // A later stage than the first, so that index 0 afterwards can only come from the restart.
    athens().setLevelIndex(2);
    // Replaces the won state from SetUp with a stage still under way. The streak of 3 stays, so a
    // restart booked as a win would show up as 3 more gold.
    game().setInPlay(GameState::INPLAY_MIDLEVEL);
    const int gold = game().player().purse().gold();
    controller().alertConfirmRestartYes();
    EXPECT_EQ(game().inPlay(), GameState::NOT_INPLAY);
    EXPECT_EQ(game().currentExpedition(), &athens());
    EXPECT_EQ(athens().levelIndex(), 0);
    EXPECT_EQ(athens().currentDifficulty(), kestrin::maps::Map::DIFF_NORMAL);
    EXPECT_EQ(game().player().purse().gold(), gold) << "a failed stage pays nothing";
}

TEST_F(MainControllerDialogsTest, AnAcknowledgedMessageSavesItsPrizeAtOnce) {
    game().setInPlay(GameState::NOT_INPLAY);
    game().clientLevelCompleted();
    // This save is written before the message is raised, so the prize found after the later init()
    // cannot come from it.
    game().writeSaveGame();
    ASSERT_TRUE(game().tutorial().trigger(kestrin::quests::Tutorial::INTRO));
    // Read after the trigger: the prize is expected from the acknowledgement, not from the raising
    // of the message.
    const int diamonds = game().player().purse().diamonds();
    {
        testsupport::HubRecorder recorder(*hub, WATCHED);
        controller().alertTutorialOK(kestrin::quests::QuestEvent(kestrin::quests::QuestEvent::ALERT_TUTORIAL, "Welcome",
                                                                 kestrin::quests::Tutorial::INTRO));
        // No SAVE_DATA is expected although the game is read back from the store below: the prize
        // is saved without that event.
        EXPECT_EQ(recorder.seen,
                  (std::vector<std::string>{CoreEvent::HIDE_TUTORIAL_ALERTS, GameEvent::REFRESH_BALANCE}));
    }
    EXPECT_EQ(game().player().purse().diamonds(), diamonds + kestrin::quests::Tutorial::INTRO_REWARD_DIAMONDS);
    // What a fresh start reads back: the prize and the acknowledgement are in the save.
    game().init(lib::Settings::PARTNER_KEY);
    EXPECT_EQ(game().player().purse().diamonds(), diamonds + kestrin::quests::Tutorial::INTRO_REWARD_DIAMONDS);
    EXPECT_TRUE(game().tutorial().isShown(kestrin::quests::Tutorial::INTRO));
}

TEST_F(MainControllerDialogsTest, AMessageWithoutKeyOnlyClosesThePopUp) {
    testsupport::HubRecorder recorder(*hub, WATCHED);
    // The last argument is the message's key, here 0. With no key there is no prize to book, so no
    // balance refresh follows, and the lock stays as SetUp left it.
    controller().alertTutorialOK(
        kestrin::quests::QuestEvent(kestrin::quests::QuestEvent::ALERT_ACHIEVEMENT, "Well done", 0));
    EXPECT_EQ(recorder.seen, std::vector<std::string>{CoreEvent::HIDE_TUTORIAL_ALERTS});
    EXPECT_EQ(model->lockDown(), LockLib::LOCKED);
}

} // namespace
