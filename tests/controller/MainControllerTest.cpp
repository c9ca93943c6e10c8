/*
 * Sends single calls to the main controller of a new hub and model, then compares the model's
 * state and the exact list of watched events with what is expected. The recorders are attached
 * before the call they observe, since the lists are compared whole and in order.
 */
#include "controller/ControllerHub.h"
#include "controller/MainController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "lib/LockLib.h"
#include "lib/OptionsLib.h"
#include "model/Model.h"
#include "support/HubRecorder.h"

#include <gtest/gtest.h>

using controller::ControllerHub;
using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using events::SoundEvent;
using lib::LockLib;
using lib::OptionsLib;

namespace {

// The comparisons are exact, so an extra event from this list fails a test too: a sound toggle
// that also sent a stock refresh would not match {"save data"}.
const std::vector<std::string> WATCHED = {GameEvent::REFRESH_CONTROLS, GameEvent::REFRESH_STOCK_POS,
                                          SoundEvent::START_MUSIC,     SoundEvent::FADE_OUT_MUSIC,
                                          ControllerEvent::SAVE_DATA,  CoreEvent::HIDE_ALERTS};

struct ToggleCase {
    int option;
    // A pointer to the getter lets one loop body read a different option for each row.
    bool (model::Model::*field)() const;
    std::vector<std::string> offEvents; // sent when the toggle turns the option off
    std::vector<std::string> onEvents;  // sent when it turns it back on
};

TEST(MainControllerTest, OptionsToggleFlipsTheFieldAndSavesEveryTime) {
    const ToggleCase cases[] = {
        {OptionsLib::SOUND, &model::Model::soundOnOff, {"save data"}, {"save data"}},
        {OptionsLib::MUSIC, &model::Model::musicOnOff, {"fade out music", "save data"}, {"start music", "save data"}},
        {OptionsLib::STOCK_POS, &model::Model::stockLeft, {"refresh stock pos", "save data"},
         {"refresh stock pos", "save data"}},
        {OptionsLib::CONFIRM_UNDO, &model::Model::confirmUndo, {"save data"}, {"save data"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // A new model for each row, because the first toggle is expected to give false: the option
        // has to start out on.
        model::Model model;
        ControllerHub hub(model);
        const int lock = model.lockDown();
        testsupport::HubRecorder off(hub, WATCHED);
        hub.mainController().optionsToggle(c.option);
        EXPECT_FALSE((model.*c.field)());
        EXPECT_EQ(off.seen, c.offEvents);
        // A second recorder starts empty, so its list holds the events of switching back on
        // without those of switching off.
        testsupport::HubRecorder on(hub, WATCHED);
        hub.mainController().optionsToggle(c.option);
        EXPECT_TRUE((model.*c.field)());
        EXPECT_EQ(on.seen, c.onEvents);
        EXPECT_EQ(model.lockDown(), lock) << "the lock is left as it was";
    }
}

TEST(MainControllerTest, GenericOkClosesDialogsThenUnlocks) {
    model::Model model;
    ControllerHub hub(model);
    testsupport::HubRecorder record(hub, WATCHED);
    hub.mainController().alertGenericOK();
    EXPECT_EQ(record.seen, (std::vector<std::string>{"hide alerts", "refresh controls"}));
    EXPECT_EQ(model.lockDown(), LockLib::UNLOCKED);
}

TEST(MainControllerTest, CancelUndoTurnsConfirmationBackOnSavesAndUnlocks) {
    model::Model model;
    // Switched off beforehand, so that the true read below can come only from the cancel.
    model.setConfirmUndo(false);
    ControllerHub hub(model);
    testsupport::HubRecorder record(hub, WATCHED);
    hub.mainController().alertCancelUndo();
    EXPECT_TRUE(model.confirmUndo());
    EXPECT_EQ(record.seen, (std::vector<std::string>{"hide alerts", "save data", "refresh controls"}));
    EXPECT_EQ(model.lockDown(), LockLib::UNLOCKED);
}

} // namespace
