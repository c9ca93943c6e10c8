#include "controller/ControllerHub.h"
#include "controller/MainController.h"
#include "controller/StorageController.h"
#include "events/ControllerEvent.h"
#include "lib/OptionsLib.h"
#include "model/Model.h"
#include "platform/storage/LocalStore.h"
#include "support/TempDir.h"
#include "support/TraceCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using controller::ControllerHub;
using events::ControllerEvent;
using platform::storage::DateTime;
using platform::storage::LocalStore;

namespace {

class StorageControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = testsupport::freshTestDir("velloran-prefs");
        LocalStore::setDataDirectory(_dir);
    }
    void TearDown() override {
        LocalStore::setDataDirectory({});
        std::filesystem::remove_all(_dir);
    }

    void send(ControllerHub& hub, const char* type) { hub.dispatchEvent(ControllerEvent(type)); }

    std::filesystem::path _dir;
};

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

TEST_F(StorageControllerTest, EveryFieldSurvivesARestart) {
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
        ASSERT_TRUE(store->flush());
    }
    model::Model model;
    ControllerHub hub(model);
    send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
    send(hub, ControllerEvent::SAVE_DATA);
    EXPECT_EQ(LocalStore::open("velloran")->getString("somethingElse"), "kept");
}

TEST_F(StorageControllerTest, ASaveBeforeTheFirstLoadStoresNothingAndIsLogged) {
    testsupport::TraceCapture trace;
    model::Model model;
    model.setSoundOnOff(false);
    ControllerHub hub(model);
    send(hub, ControllerEvent::SAVE_DATA);
    EXPECT_TRUE(trace.contains("error saving settings"));
    EXPECT_TRUE(LocalStore::open("velloran")->keys().empty());
}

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
    model.setStockLeft(false);
    ControllerHub hub(model);
    send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
    EXPECT_TRUE(trace.contains("error loading settings"));
    EXPECT_TRUE(model.stockLeft());
    send(hub, ControllerEvent::SAVE_DATA);
    EXPECT_TRUE(trace.contains("error saving settings"));
}

// "Don't Ask Me Again" turns confirmation off and saves; Cancel in the same dialog turns it
// back on, and that must reach the store too, or the next launch stops asking.
TEST_F(StorageControllerTest, CancellingTheUndoDialogStoresConfirmUndoBackOn) {
    {
        model::Model model;
        ControllerHub hub(model);
        send(hub, ControllerEvent::LOAD_AND_POPULATE_DATA);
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
