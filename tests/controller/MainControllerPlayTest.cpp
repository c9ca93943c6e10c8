/*
 * Drives MainController through a ControllerHub and a Model with no screen, and checks which
 * events each move sends and in what order. The fixture starts a fresh expedition stage, and each
 * test then stages a small board, attaches a journal to hub and model, and makes the move. The
 * journal's text is compared together with the model's lock and animation count and the state of
 * the game. Attach the journal after the preparation, or the preparation's own events end up in
 * the comparison. The game state is one shared instance, so a test must not rely on what an
 * earlier one left there.
 */
#include "controller/ControllerHub.h"
#include "controller/MainController.h"
#include "events/CardAnimEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/cards/Card.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "lib/LockLib.h"
#include "model/Model.h"
#include "platform/storage/LocalStore.h"
#include "support/PlayJournal.h"
#include "support/StageBoard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace controller {

// Reaches the move paths that only the dialogs call.
struct MainControllerPlayAccess {
    static void takeSalvage(MainController& c) { c.takeSalvage(); }
    static void quitGame(MainController& c) { c.quitGame(); }
};

} // namespace controller

namespace {

using controller::MainControllerPlayAccess;
using events::CardAnimEvent;
using events::CoreEvent;
using events::GameEvent;
using events::SoundEvent;
using kestrin::cards::Card;
using kestrin::cards::CardPtr;
using lib::LockLib;

using Journal = testsupport::PlayJournal;

// The model, the hub and the item list last for one whole test, while SetUp resets only the saved
// slot and the game. Tests that loop over cases call SetUp again by hand, so model settings made
// in one case are still there in the next.
class MainControllerPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A new game each time: init would resume the stage the last deal saved.
        platform::storage::LocalStore::setDataDirectory(testsupport::freshTestDir("play"));
        // The data directory has to be set before the store is opened, and the slot has to be
        // empty before init reads it.
        platform::storage::LocalStore::open(std::string(kestrin::GameState::SAVE_SLOT_PREFIX) + "quarlin")->clear();
        game().init("quarlin");
        game().setSeed(11);
        auto* expedition = game().world().getCountry("Greece")->expeditions().front().get();
        ASSERT_TRUE(game().selectExpedition(expedition, 1));
        ASSERT_TRUE(game().clientBeginLevel());
    }

    kestrin::GameState& game() { return kestrin::GameState::instance(); }
    kestrin::Layout& layout() { return game().layout(); }
    controller::MainController& controller() { return hub.mainController(); }

    std::vector<CardPtr> board(const std::vector<const char*>& codes, const char* active) {
        return testsupport::stageBoard(codes, active);
    }

    // Pops cards off the pack without playing them, so the tableau and the active card stay as
    // staged.
    void emptyStock() {
        while (layout().pack().length() > 0) layout().pack().popCard();
    }

    // An effect of a catalogue item in play this stage.
    kestrin::effects::EffectPtr effectOf(const char* itemName, int status) {
        auto item = game().itemRegister().cloneItem(itemName);
        // An ASSERT macro returns from its function without a value, so it cannot stand in a
        // helper that returns an effect.
        EXPECT_TRUE(item) << itemName;
        items.push_back(item);
        auto effect = item->effects().front();
        // The status is set before the effect joins the player's list, so it is never in play with
        // another status.
        effect->setStatus(status);
        game().player().effectList().push_back(effect);
        return effect;
    }

    model::Model model;
    // Built from the model, so it must stay declared below it: members are constructed in this
    // order and destroyed in reverse.
    controller::ControllerHub hub{model};
    // Keeps a handle on every cloned item until the test ends, since effectOf's own handle goes
    // when it returns while the effect stays in the player's list.
    std::vector<kestrin::items::ItemPtr> items;
};

TEST_F(MainControllerPlayTest, RefusedMovesChangeNothingAndGiveInputBack) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> expected;
        // Runs before the snapshots and the journal, so its changes do not count as results of the
        // move. Cases that leave it out get a function that does nothing.
        std::function<void()> prepare = [] {};
    };
    // The lambdas capture this by reference, so the first case clicks the card staged in the loop
    // below and not the null pointer held here.
    CardPtr notFitting;
    const Case cases[] = {
        {"a card that does not fit", [&] { controller().tableauCardClick(notFitting); },
         {"lock 0", "sound negative", "lock 1"}},
        {"an empty stock",
         [&] {
             // The stock is emptied as part of the move, after its length was noted, which is why
             // the loop skips the length check for this case.
             emptyStock();
             controller().stockPileClick();
         },
         {"lock 0", "sound negative", "lock 1"}},
        // An effect whose crate is still shut: no sound, the icons are redrawn.
        {"an effect still packed",
         [&] { controller().effectClicked(effectOf("Joker_0", kestrin::effects::Effect::HIDDEN)); },
         {"lock 0", "refresh effects icons", "lock 1"}},
        {"an undo with nothing to take back",
         [&] {
             // With confirmation off the click goes straight to the undo, so no question to the
             // player is expected in the journal.
             model.setConfirmUndo(false);
             controller().undoClicked();
         },
         {"lock 0", "sound negative", "lock 1"}},
        // The dialog offers it only when affordable; a salvage the core refuses still buys nothing.
        {"a salvage without diamonds", [&] { MainControllerPlayAccess::takeSalvage(controller()); },
         {"sound negative", "lock 1"}, [&] { game().player().purse().setDiamonds(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The first card is the nine, which cannot be taken on the five. The queen is there so
        // that the board holds two cards to count afterwards.
        notFitting = board({"9c", "qs"}, "5h").front();
        c.prepare();
        const int stock = layout().pack().length();
        const auto purse = game().player().purse().toString();
        Journal journal(hub, model);
        c.act();
        EXPECT_EQ(journal.seen, c.expected);
        EXPECT_EQ(layout().tableau().countNumCards(), 2) << "the board stays as it was";
        if (std::string(c.name) != "an empty stock") {
            EXPECT_EQ(layout().pack().length(), stock);
        }
        EXPECT_EQ(game().player().purse().toString(), purse);
        EXPECT_EQ(model.lockDown(), LockLib::UNLOCKED);
    }
}

TEST_F(MainControllerPlayTest, ATakenCardIsAnnouncedThenTheStageGoesOn) {
    // The six goes on the five. The queen remains, so the tableau is not cleared and the stage
    // goes on instead of being won.
    const auto cards = board({"6c", "qs"}, "5h");
    Journal journal(hub, model);
    controller().tableauCardClick(cards.front());
    // Without a screen nothing is animated, so the test finishes the move at once.
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"lock 0", "sound success", "animate tableau to player",
                                                      "refresh tableau", "refresh cards and clearup effects layer",
                                                      "refresh balance", "lock 1"}));
}

TEST_F(MainControllerPlayTest, TheLastCardWinsTheStageOnceItsAnimationsHaveEnded) {
    const auto cards = board({"6c"}, "5h");
    // Raises the count to 1 before the winning move, so the controller has an animation to wait
    // for.
    controller().animStarted();
    Journal journal(hub, model);
    controller().tableauCardClick(cards.front());
    EXPECT_EQ(journal.seen.back(), "refresh tableau") << "won, an animation still running: nothing more";
    EXPECT_EQ(model.lockDown(), LockLib::LOCKED);
    journal.seen.clear();
    controller().animComplete();
    // The count drops from 1 to 0, which releases what was held back: first the two refreshes that
    // follow at once when nothing is animated, then the win itself.
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"refresh cards and clearup effects layer", "refresh balance",
                                                      "fade out music", "sound win", "lock 0",
                                                      "expedition level complete", "hide purse tab"}));
    EXPECT_EQ(model.animations(), 0);
    // An animation that ends after the win was shown does not show it again.
    journal.seen.clear();
    // The count goes 0, 1, 0 once more on a stage already won. Reaching zero must neither repeat
    // the dialog nor unlock input.
    controller().animStarted();
    controller().animComplete();
    EXPECT_EQ(std::count(journal.seen.begin(), journal.seen.end(), "expedition level complete"), 0);
    EXPECT_EQ(model.lockDown(), LockLib::LOCKED);
}

TEST_F(MainControllerPlayTest, TheWinningDialogDependsOnTheStage) {
    struct Case {
        const char* name;
        bool academy;
        // Read only when academy is true; lastStage is read only when it is false.
        int academyFrom;
        bool lastStage;
        std::vector<std::string> dialogs;
    };
    const Case cases[] = {
        {"a stage of an expedition", false, 0, false, {"expedition level complete"}},
        {"the last stage of an expedition", false, 0, true, {"expedition complete"}},
        {"the academy's first half", true, kestrin::GameState::ACADEMY_FIRST_STEP, true,
         {"hide academy overlay", "hide academy alert", "show academy halfway alert"}},
        {"the academy's second half", true, kestrin::GameState::ACADEMY_SECOND_HALF_STEP, true,
         {"hide academy overlay", "hide academy alert", "academy complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.academy) {
            game().init("quarlin");
            if (c.academyFrom == kestrin::GameState::ACADEMY_FIRST_STEP) {
                game().startAcademy();
            } else {
                game().continueAcademy();
                ASSERT_TRUE(game().player().depot().addItem(game().itemRegister().cloneItem("Sharpshooter_1")));
            }
            ASSERT_TRUE(game().clientBeginLevel());
        } else if (c.lastStage) {
            auto* expedition = game().currentExpedition();
            // Level indexes start at zero, so with five levels the last is 4. Only the index
            // moves; the cards come from the staged board below.
            expedition->setLevelIndex(static_cast<int>(expedition->levels().size()) - 1);
        }
        const auto cards = board({"6c"}, "5h");
        Journal journal(hub, model);
        controller().tableauCardClick(cards.front());
        std::vector<std::string> dialogs;
        // Drops the events that are not dialogs, so that the rest can be compared exactly; rfind
        // with position 0 tests for a prefix. Only "lock 0" is dropped among the locks, so a "lock
        // 1" would stay in the list and fail the case: a win must not give input back.
        for (const auto& e : journal.seen)
            if (e != "lock 0" && e.rfind("sound", 0) != 0 && e.rfind("refresh", 0) != 0 && e != "animate tableau to player" &&
                e != "fade out music" && e != "hide purse tab" && e != "update academy step")
                dialogs.push_back(e);
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(journal.seen.back(), "hide purse tab");
    }
}

TEST_F(MainControllerPlayTest, AStuckStageGivesInputBackForTheSalvage) {
    const auto fitting = board({"6c", "9c"}, "5h").front();
    // With no stock, taking the six leaves a nine that does not fit on it and nothing to draw, so
    // the stage is stuck but not won.
    emptyStock();
    Journal journal(hub, model);
    controller().tableauCardClick(fitting);
    EXPECT_EQ(layout().checkGameOver(), kestrin::MoveResult::SURRENDER);
    EXPECT_EQ(journal.seen.back(), "lock 1");
    EXPECT_EQ(model.lockDown(), LockLib::UNLOCKED);
}

TEST_F(MainControllerPlayTest, TheCountNeverGoesBelowZeroAndAnUnmatchedEndGivesInputBack) {
    board({"6c", "9c"}, "5h");
    controller().setLockdown(LockLib::LOCKED);
    // No animation was started, so both ends are unmatched. The count has to stay at 0, and the
    // lock set above has to be released.
    controller().animComplete();
    controller().animComplete();
    EXPECT_EQ(model.animations(), 0);
    EXPECT_EQ(model.lockDown(), LockLib::UNLOCKED);
    // Shows that the extra ends left no debt: had they been counted, one start would give -1 and
    // not 1.
    controller().animStarted();
    EXPECT_EQ(model.animations(), 1);
}

TEST_F(MainControllerPlayTest, ASalvageCancelsTheEffectThatWaitsForItsTarget) {
    const auto cards = board({"6c", "9c"}, "5h");
    const auto sharpshooter = effectOf("Sharpshooter_1", kestrin::effects::Effect::AVAILABLE);
    controller().effectClicked(sharpshooter);
    ASSERT_EQ(model.targetWantedEffect(), sharpshooter.get());
    ASSERT_EQ(model.lockDown(), LockLib::TABLEAU_ONLY);
    // Opening the salvage has to drop the waiting effect and replace the tableau-only lock with a
    // full one. If the effect were kept, the next tap on a card would fire it.
    controller().salvageClicked();
    EXPECT_EQ(model.targetWantedEffect(), nullptr);
    EXPECT_EQ(model.lockDown(), LockLib::LOCKED);
    // The salvage dialog's Cancel, then an ordinary tap: a take, not a shot.
    controller().alertGenericOK();
    Journal journal(hub, model);
    // The six fits the five, so this tap is a legal take once no effect is waiting. The nine would
    // be refused and prove nothing.
    controller().tableauCardClick(cards.front());
    EXPECT_TRUE(journal.saw("animate tableau to player"));
    EXPECT_FALSE(journal.saw("animate spell"));
    // The cancelled effect was not spent and can still be used.
    EXPECT_EQ(sharpshooter->status(), kestrin::effects::Effect::AVAILABLE);
}

TEST_F(MainControllerPlayTest, ATargetedEffectWaitsForACardAndIsForgottenWhateverTheEngineSays) {
    const auto cards = board({"6c", "9c"}, "5h");
    const auto sharpshooter = effectOf("Sharpshooter_1", kestrin::effects::Effect::AVAILABLE);
    Journal journal(hub, model);
    controller().effectClicked(sharpshooter);
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"lock -2", "request effect target"}));
    journal.seen.clear();
    // The nine does not fit the five, so it can leave the board only as the effect's target, not
    // as an ordinary take.
    controller().tableauCardClick(cards.back());
    EXPECT_EQ(model.targetWantedEffect(), nullptr);
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"lock 0", "sound magic", "animate spell",
                                                      "refresh cards and clearup effects layer", "refresh balance",
                                                      "lock 1"}));
    EXPECT_EQ(layout().tableau().lookupCard(cards.back()->getLocation()), nullptr) << "the target is shot";
}

TEST_F(MainControllerPlayTest, QuittingEndsTheStageAndItsAccounting) {
    board({"6c", "9c"}, "5h");
    // Leaves one animation running and the critical flag set, so that quitting has something to
    // clear. A count carried into another stage would hold back its win.
    controller().animStarted();
    model.setCriticalAnimationInProgress(true);
    MainControllerPlayAccess::quitGame(controller());
    EXPECT_EQ(model.animations(), 0);
    EXPECT_FALSE(model.criticalAnimationInProgress());
    EXPECT_EQ(game().inPlay(), kestrin::GameState::NOT_INPLAY);
    EXPECT_EQ(model.gamePhase(), std::optional<std::string>("map screen"));
}

} // namespace
