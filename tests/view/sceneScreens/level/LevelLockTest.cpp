/*
 * Checks which controls of the level screen take a touch at each lock level, on an ordinary stage
 * and in the academy. Each case deals a stage, builds the screen, sets the waiting target and then
 * the lock, and compares one Reacts record with its table row. The record comes from the visible,
 * touchable and switched-on states, so no taps are sent. Cases share one stage object and one
 * model, so each must drop its screen before the next is built.
 */
#include "events/GameEvent.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/players/Player.h"
#include "view/sceneScreens/level/EffectsPanel.h"
#include "view/sceneScreens/level/ItemPanel.h"
#include "view/sceneScreens/level/LevelFixture.h"
#include "view/sceneScreens/level/LevelTutorialScreen.h"

#include <string>
#include <vector>

namespace {

using lib::LockLib;
using view::sceneScreens::level::LevelScreen;
using view::sceneScreens::level::LevelTutorialScreen;

// Whether a touch can reach an object: it and every parent visible and touchable.
bool reachable(const platform::display::DisplayObject* object) {
    for (const auto* node = object; node; node = node->parent())
        if (!node->touchable() || !node->visible()) return false;
    // A null object never enters the loop and counts as out of reach.
    return object != nullptr;
}

// What of the screen takes a tap, one flag a control.
struct Reacts {
    // The case tables fill these flags by position, so a change of order here must be made in each
    // row as well.
    bool card, stock, itemPanel, effectsPanel, undo, salvage;
    bool operator==(const Reacts&) const = default;
};

// Lets a failed comparison print each flag by name; without it GoogleTest would show the record as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Reacts& r) {
    return out << "card " << r.card << " stock " << r.stock << " items " << r.itemPanel << " effects "
               << r.effectsPanel << " undo " << r.undo << " salvage " << r.salvage;
}

class LevelLockTest : public viewtest::LevelFixture {
protected:
    Reacts reacts() const {
        // A button that does not exist counts as not reacting. One that does must be switched on
        // and also reachable, since a locked parent shuts it without touching its own switch.
        const auto button = [this](const char* name) {
            auto* b = screen->getButtonByName(name);
            return b && b->isSwitchedOn() && reachable(b);
        };
        // The effects panel is judged as it would be once slid up.
        const auto* effects = screen->effectsPanel();
        // The panel's own visible flag is left out and only its touchable flag is read; its
        // parents must pass both tests.
        const bool effectsOn = effects->touchable() && reachable(effects->parent());
        // The last card image speaks for all the cards.
        return {reachable(screen->cardImages().back()), reachable(screen->stockPileSprite()),
                reachable(screen->itemPanel()), effectsOn, button(LevelScreen::BUTTON_UNDO),
                button(LevelScreen::BUTTON_SALVAGE)};
    }

    void lock(int level) { hub->mainController().setLockdown(level); }

    // A stock deal, so that the last move can be undone.
    void dealFromStock() {
        hub->mainController().stockPileClick();
        advance(1);
    }

    // The screen of one case goes before the next case's is built.
    void dropScreen() {
        // The waiting effect is a local of the case's loop body, so the model must let go of its
        // address before the case ends.
        model->setTargetWantedEffect(nullptr);
        screen->clearUp();
        stage->removeChild(screen);
        // With the pointer null, TearDown does not clear up a screen that has already left the
        // stage.
        screen = nullptr;
    }

    // Takes the cards straight from the pack, so a screen already showing has to be told to redraw
    // its stock.
    void emptyStock() {
        while (layout().pack().length() > 0) layout().pack().popCard();
    }
};

TEST_F(LevelLockTest, EveryLockLevelOpensItsControls) {
    struct Case {
        const char* name;
        int lock;
        bool stockEmpty;
        bool targetWanted;
        Reacts expected;
    };
    const Case cases[] = {
        {"unlocked", LockLib::UNLOCKED, false, false, {true, true, true, true, true, false}},
        {"cards only", LockLib::CARDS_ONLY, false, false, {true, true, false, false, false, false}},
        {"tableau only", LockLib::TABLEAU_ONLY, false, true, {true, false, false, false, false, false}},
        {"locked", LockLib::LOCKED, false, false, {false, false, false, false, false, false}},
        // With the stock empty the kit shows under every lock that lets anything through.
        {"unlocked, stock empty", LockLib::UNLOCKED, true, false, {true, false, true, true, true, true}},
        {"cards only, stock empty", LockLib::CARDS_ONLY, true, false, {true, false, false, false, false, true}},
        {"tableau only, stock empty, no target", LockLib::TABLEAU_ONLY, true, false,
         {true, false, false, false, false, true}},
        // An effect waiting for its target keeps the kit away.
        {"tableau only, stock empty, target wanted", LockLib::TABLEAU_ONLY, true, true,
         {true, false, false, false, false, false}},
        {"locked, stock empty", LockLib::LOCKED, true, false, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beginStage();
        showLevelScreen();
        dealFromStock();
        // Makes sure there is a move to take back, so that an undo flag of false in the table is
        // down to the lock and not to an empty history.
        ASSERT_TRUE(layout().canUndo());
        if (c.stockEmpty) {
            emptyStock();
            screen->redrawStockpile();
        }
        kestrin::effects::Effect waiting(nullptr, "TK");
        model->setTargetWantedEffect(c.targetWanted ? &waiting : nullptr);
        // The lock comes last, with the stock and the waiting target already in place, because the
        // salvage button depends on all three.
        lock(c.lock);
        EXPECT_EQ(reacts(), c.expected);
        dropScreen();
    }
}

TEST_F(LevelLockTest, TheLockedScreenLeavesItsPartsAsTheyWere) {
    beginStage();
    showLevelScreen();
    // Starts from a lock that shuts the stock pile. LOCKED then turns off the screen as a whole,
    // and the next lighter lock has to open the stock pile again.
    lock(LockLib::TABLEAU_ONLY);
    lock(LockLib::LOCKED);
    EXPECT_FALSE(screen->touchable());
    EXPECT_FALSE(screen->stockPileSprite()->touchable()) << "unchanged from the tableau-only lock";
    lock(LockLib::CARDS_ONLY);
    EXPECT_TRUE(screen->stockPileSprite()->touchable());
}

TEST_F(LevelLockTest, TheUndoButtonNeedsAMoveToTakeBack) {
    beginStage();
    showLevelScreen();
    lock(LockLib::UNLOCKED);
    EXPECT_FALSE(screen->getButtonByName(LevelScreen::BUTTON_UNDO)->isSwitchedOn()) << "nothing to take back yet";
    dealFromStock();
    // No lock is set after the deal, so the button has to come on through the deal itself.
    EXPECT_TRUE(screen->getButtonByName(LevelScreen::BUTTON_UNDO)->isSwitchedOn());
}

class AcademyLockTest : public LevelLockTest {
protected:
    // Starts a new academy game and counts it up to the step. The loop never winds back, so
    // clearing the saved game first matters: the cases go from 6 to 7 to 114, and each has to
    // count from the same start.
    void beginAcademy(int step) {
        platform::storage::LocalStore::open(std::string(kestrin::GameState::SAVE_SLOT_PREFIX) + PARTNER)->clear();
        game().init(PARTNER);
        game().startAcademy();
        ASSERT_TRUE(game().clientBeginLevel());
        while (game().academyStep() < step) game().incAcademy();
    }
};

TEST_F(AcademyLockTest, OnlyWhatTheStepAsksForTakesTouches) {
    struct Case {
        int step;
        int lock;
        bool targetWanted;
        Reacts expected;
    };
    // Undo and salvage stay off in every row. At step 6 the stock is open even under TABLEAU_ONLY,
    // which shuts it on an ordinary stage; at step 7 it is shut even when unlocked.
    const Case cases[] = {
        // The stock opens at its steps, even under the card-only locks.
        {6, LockLib::UNLOCKED, false, {true, true, false, false, false, false}},
        {6, LockLib::CARDS_ONLY, false, {true, true, false, false, false, false}},
        {6, LockLib::TABLEAU_ONLY, false, {true, true, false, false, false, false}},
        {7, LockLib::UNLOCKED, false, {true, false, false, false, false, false}},
        // The item panels open at their step while no effect waits for a target.
        {114, LockLib::UNLOCKED, false, {true, false, true, true, false, false}},
        {114, LockLib::TABLEAU_ONLY, true, {true, false, false, false, false, false}},
        {114, LockLib::LOCKED, false, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " lock " + std::to_string(c.lock));
        beginAcademy(c.step);
        // The step is reached before the screen is built, so the screen finds it already in place.
        showLevelScreen<LevelTutorialScreen>();
        kestrin::effects::Effect waiting(nullptr, "TK");
        model->setTargetWantedEffect(c.targetWanted ? &waiting : nullptr);
        lock(c.lock);
        EXPECT_EQ(reacts(), c.expected);
        dropScreen();
    }
}

} // namespace
