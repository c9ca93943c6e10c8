/*
 * Checks that preferences go from the model to the local store and back, and what the player hears
 * when the store fails. Each test sends load, save or clear events through a ControllerHub and
 * then looks at the model, at the store opened directly, or at the recorded alerts. A second model
 * and hub on the same folder stand for the next launch. A load has to come before a save, and
 * alerts appear only after the scene view is up and a further frame has run, so those tests
 * advance the clock themselves.
 */
#include "controller/ControllerHub.h"
#include "controller/MainController.h"
#include "controller/StorageController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "lib/OptionsLib.h"
#include "model/Model.h"
#include "platform/runtime/MainThread.h"
#include "platform/storage/LocalStore.h"
#include "platform/tween/Clock.h"
#include "support/HubRecorder.h"
#include "support/TempDir.h"
#include "support/TraceCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

using controller::ControllerHub;
using events::ControllerEvent;
using platform::storage::DateTime;
using platform::storage::LocalStore;

namespace {

class StorageControllerTest : public ::testing::Test {
protected:
    // The data directory is a process-wide setting, so it has to point at the fresh folder before
    // a hub loads or a test opens the store.
    void SetUp() override {
        _dir = testsupport::freshTestDir("velloran-prefs");
        LocalStore::setDataDirectory(_dir);
    }
    // The main clock is shared too: work a test left waiting for a frame would otherwise run in
    // the next test, after the hub it belongs to is gone.
    void TearDown() override {
        platform::tween::Clock::main().clear();
        LocalStore::setDataDirectory({});
        std::filesystem::remove_all(_dir);
    }

    void send(ControllerHub& hub, const char* type) { hub.dispatchEvent(ControllerEvent(type)); }
    // The scene view is built, and the frame after it runs.
    static void sceneUp(ControllerHub& hub) {
        hub.dispatchEvent(events::GameEvent(events::GameEvent::INITIALISE_SCENE_VIEW));
        nextFrame();
    }
    static void nextFrame() { platform::tween::Clock::main().advance(1.0 / 60); }

    std::filesystem::path _dir;
};

// Two fields are first set to the opposite of their absent value, so the load has to write
// defaults into the model and not just leave it alone.
TEST_F(StorageControllerTest, FirstLaunchGivesTheValuesOfAnAbsentStore) {
    model::Model model;
    model.setSoundOnOff(false);
    model.setHasRatedApp(true);
    ControllerHub hub(model);
    send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
    EXPECT_TRUE(model.soundOnOff() && model.musicOnOff() && model.stockLeft() && model.confirmUndo());
    EXPECT_FALSE(model.hasRatedApp() || model.hasGotSlots() || model.hasFacebookSignIn() ||
                 model.hasInvitedFriends() || model.hasPlayedTutorial());
    EXPECT_FALSE(model.installDate());
    EXPECT_FALSE(model.lastFacebookId());
}

// Every field is saved with a value other than its default, so one forgotten in saving or in
// loading would come back as the default and fail. The inner block ends the first model and hub
// before the second pair loads.
TEST_F(StorageControllerTest, EveryFieldSurvivesARestart) {
    // The odd 123 at the end shows that the date keeps its milliseconds; a store of whole seconds
    // would return a different value.
    const DateTime installed{std::chrono::milliseconds(1700000000123)};
    {
        model::Model model;
        ControllerHub hub(model);
        send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
        model.setSoundOnOff(false);
        model.setMusicOnOff(false);
        model.setStockLeft(false);
        model.setConfirmUndo(false);
        model.setInstallDate(installed);
        model.setHasRatedApp(true);
        model.setHasGotSlots(true);
        model.setHasFacebookSignIn(true);
        model.setHasInvitedFriends(true);
        model.setLastFacebookId(std::string("10203"));
        model.setHasPlayedTutorial(true);
        send(hub, ControllerEvent::SAVE_DATA);
    }
    model::Model model;
    ControllerHub hub(model);
    send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
    EXPECT_FALSE(model.soundOnOff() || model.musicOnOff() || model.stockLeft() || model.confirmUndo());
    EXPECT_TRUE(model.hasRatedApp() && model.hasGotSlots() && model.hasFacebookSignIn() &&
                model.hasInvitedFriends() && model.hasPlayedTutorial());
    EXPECT_EQ(model.installDate(), installed);
    EXPECT_EQ(model.lastFacebookId(), "10203");
}

// An id is saved first so that there is a key to remove. The second save has to delete it, not
// store an empty text, so that the next load finds no id.
TEST_F(StorageControllerTest, ANoneUserIdIsStoredAsAnAbsentKey) {
    {
        model::Model model;
        ControllerHub hub(model);
        send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
        model.setLastFacebookId(std::string("42"));
        send(hub, ControllerEvent::SAVE_DATA);
        model.setLastFacebookId(std::nullopt);
        send(hub, ControllerEvent::SAVE_DATA);
    }
    EXPECT_FALSE(LocalStore::open(controller::StorageController::STORE_NAME)->has("lastFacebookId"));
    model::Model model;
    ControllerHub hub(model);
    send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
    EXPECT_FALSE(model.lastFacebookId());
}

TEST_F(StorageControllerTest, SavesKeepKeysThatAreNotPreferences) {
    {
        auto store = LocalStore::open("velloran");
        store->setString("somethingElse", "kept");
        // Flushed before the hub loads, so the foreign key is already in the database when the
        // preferences are read and saved.
        ASSERT_TRUE(store->flush());
    }
    model::Model model;
    ControllerHub hub(model);
    send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
    send(hub, ControllerEvent::SAVE_DATA);
    EXPECT_EQ(LocalStore::open("velloran")->getString("somethingElse"), "kept");
}

// Before a load the model does not yet hold what the store has, so saving it could replace a
// player's stored choices. The save is refused and logged instead.
TEST_F(StorageControllerTest, ASaveBeforeTheFirstLoadStoresNothingAndIsLogged) {
    testsupport::TraceCapture trace;
    model::Model model;
    model.setSoundOnOff(false);
    ControllerHub hub(model);
    send(hub, ControllerEvent::SAVE_DATA);
    EXPECT_TRUE(trace.contains("error saving settings"));
    EXPECT_TRUE(LocalStore::open("velloran")->keys().empty());
}

// Clearing empties the store but leaves the model alone; only the following load brings the
// defaults. The store is still empty afterwards, so loading does not write the defaults back.
TEST_F(StorageControllerTest, ClearThenLoadGivesTheAbsentValuesAgain) {
    model::Model model;
    ControllerHub hub(model);
    send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
    model.setInstallDate(DateTime{std::chrono::milliseconds(5)});
    model.setMusicOnOff(false);
    send(hub, ControllerEvent::SAVE_DATA);
    send(hub, ControllerEvent::CLEAR_DATA);
    EXPECT_FALSE(model.musicOnOff()) << "clearing leaves the model as it was";
    send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
    EXPECT_TRUE(model.musicOnOff());
    EXPECT_FALSE(model.installDate());
    EXPECT_TRUE(LocalStore::open("velloran")->keys().empty());
}

TEST_F(StorageControllerTest, AStoreThatCannotBeOpenedLeavesTheDefaultsAndTheGameRunning) {
    // A plain file where the data directory should be makes the database unopenable.
    const auto blocked = _dir / "not-a-directory";
    { std::ofstream(blocked) << "x"; }
    LocalStore::setDataDirectory(blocked);
    testsupport::TraceCapture trace;
    model::Model model;
    // Set against its default of true, so the check below shows that a failed load still resets
    // the model.
    model.setStockLeft(false);
    ControllerHub hub(model);
    send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
    EXPECT_TRUE(trace.contains("error loading settings"));
    EXPECT_TRUE(model.stockLeft());
    send(hub, ControllerEvent::SAVE_DATA);
    EXPECT_TRUE(trace.contains("error saving settings"));
}

// 3000 letters x lack the header of an SQLite file, so the store cannot be read as a database. The
// alert is awaited in three stages: after a frame without a scene, right after the scene event,
// and after the next frame, where it must appear.
TEST_F(StorageControllerTest, ADamagedStoreFileIsSetAsideAndThePlayerIsToldWhereOnceTheSceneIsUp) {
    std::filesystem::create_directories(_dir);
    std::ofstream(_dir / LocalStore::DATABASE_FILE) << std::string(3000, 'x');
    model::Model model;
    ControllerHub hub(model);
    testsupport::HubRecorder alerts(hub, {events::CoreEvent::SHOW_STORAGE_ALERT});
    send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
    nextFrame();
    EXPECT_TRUE(alerts.seen.empty()) << "no dialog can show before the scene view exists";
    hub.dispatchEvent(events::GameEvent(events::GameEvent::INITIALISE_SCENE_VIEW));
    EXPECT_TRUE(alerts.seen.empty()) << "sent on the next frame, not inside the dispatch";
    nextFrame();
    ASSERT_EQ(alerts.messages.size(), 1u);
    const std::string& text = alerts.messages[0];
    EXPECT_NE(text.find("Your saved game could not be read"), std::string::npos) << text;
    // The end of the kept file's name is not fixed, so the folder is searched by prefix. Exactly
    // one must be found, and the alert must give its full path.
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(_dir))
        if (entry.path().filename().string().rfind("stores.db.not-a-database-", 0) == 0) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(text.find(kept[0].string()), std::string::npos) << "says where it was kept: " << text;

    // The fresh store works, and the next launch has nothing to tell.
    model.setMusicOnOff(false);
    send(hub, ControllerEvent::SAVE_DATA);
    model::Model next;
    ControllerHub again(next);
    testsupport::HubRecorder later(again, {events::CoreEvent::SHOW_STORAGE_ALERT});
    send(again, ControllerEvent::LOAD_AND_POPULATE_DATA);
    sceneUp(again);
    EXPECT_FALSE(next.musicOnOff());
    EXPECT_TRUE(later.seen.empty());
}

// Saves of the preferences and of the game go through the same report: the player hears of
// the first failure of the session, every failure goes to standard error, and the next save
// tries again.
TEST_F(StorageControllerTest, AFailedSaveIsToldOnceASessionAndTheNextSaveTriesAgain) {
    model::Model model;
    ControllerHub hub(model);
    testsupport::HubRecorder alerts(hub, {events::CoreEvent::SHOW_STORAGE_ALERT});
    send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
    sceneUp(hub);
    // Both kinds of save succeed once before the lock. This creates the database file and shows
    // that any later alert comes from the lock alone.
    send(hub, ControllerEvent::SAVE_DATA);
    kestrin::GameState::instance().init("storagetest");
    kestrin::GameState::instance().writeSaveGame();
    LocalStore::finishWrites();
    ASSERT_TRUE(alerts.seen.empty());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((_dir / LocalStore::DATABASE_FILE).c_str(), &other), SQLITE_OK);
    // A second connection holds an exclusive transaction, so the store's own writes fail with
    // SQLite's "database is locked", the word the alert is searched for.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    model.setSoundOnOff(false);
    testing::internal::CaptureStderr();
    send(hub, ControllerEvent::SAVE_DATA);
    // The saved game is committed, and fails, on the store's writer thread; its report reaches
    // the app's thread as posted work.
    kestrin::GameState::instance().writeSaveGame();
    // Waits for the writer thread before the capture ends; otherwise its line might reach standard
    // error too late to be in stderrText.
    LocalStore::finishWrites();
    const std::string stderrText = testing::internal::GetCapturedStderr();
    // Two hops are needed: runPending delivers the report posted by the writer thread, and the
    // next frame sends the alert. Skipping either could hide a second alert that should not be
    // there.
    platform::runtime::MainThread::runPending();
    nextFrame();
    ASSERT_EQ(alerts.messages.size(), 1u) << "once a session";
    EXPECT_NE(alerts.messages[0].find("Your progress could not be saved"), std::string::npos) << alerts.messages[0];
    EXPECT_NE(alerts.messages[0].find("locked"), std::string::npos) << alerts.messages[0];
    EXPECT_NE(stderrText.find("could not save velloran:"), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find("could not save velloran_storagetest:"), std::string::npos) << stderrText;
    // The lock has to go before the next save, which is expected to succeed. It stores the sound
    // setting changed before the failed one, so the change was not lost.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    send(hub, ControllerEvent::SAVE_DATA);
    nextFrame();
    EXPECT_EQ(alerts.messages.size(), 1u);
    EXPECT_EQ(LocalStore::open(controller::StorageController::STORE_NAME)->getBoolean("soundOnOff"), false)
        << "the next save went through";
}

// "Don't Ask Me Again" turns confirmation off and saves; Cancel in the same dialog turns it
// back on, and that must reach the store too, or the next launch stops asking.
TEST_F(StorageControllerTest, CancellingTheUndoDialogStoresConfirmUndoBackOn) {
    {
        model::Model model;
        ControllerHub hub(model);
        send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
        // No SAVE_DATA is sent in this test. The store is read right after each step, so the
        // toggle and the cancel must each save by themselves.
        hub.mainController().optionsToggle(lib::OptionsLib::CONFIRM_UNDO);
        ASSERT_FALSE(model.confirmUndo());
        ASSERT_EQ(LocalStore::open("velloran")->getBoolean("confirmUndo"), false);
        hub.mainController().alertCancelUndo();
        EXPECT_TRUE(model.confirmUndo());
    }
    EXPECT_EQ(LocalStore::open("velloran")->getBoolean("confirmUndo"), true);
    model::Model model;
    ControllerHub hub(model);
    send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
    EXPECT_TRUE(model.confirmUndo());
}

} // namespace
