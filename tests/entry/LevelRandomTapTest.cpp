/*
 * Sends a running level screen through up to sixty clock seconds of seeded random taps, then lets
 * it settle and checks the animation count, the lock and the trace. The stage is prepared through
 * the game singleton, after which the app starts on the same data directory and is taken to the
 * level by a tap on Play. Each turn of the loop gets a script line from nextTap, plays it through
 * LevelDriver and answers a confirmation that a hub listener noted in a shared string. Another
 * listener collects the effects already animated, and nextTap reads that set to lean towards the
 * ones still missing.
 */
#include "entry/AppRun.h"
#include "entry/LevelDriver.h"

#include "SceneFramework.h"
#include "controller/MainController.h"
#include "events/CardAnimEvent.h"
#include "events/GameEvent.h"
#include "kestrin/MoveResult.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "platform/storage/LocalStore.h"
#include "platform/tween/Clock.h"
#include "support/PlayJournal.h"
#include "support/TraceCapture.h"
#include "view/MenuTab.h"
#include "view/PurseTab.h"
#include "view/SceneView.h"
#include "view/elements/sceneButton/SceneCircleButton.h"
#include "view/sceneAlert/SceneBaseAlertPanel.h"
#include "view/sceneScreens/StartScreen.h"
#include "view/sceneScreens/level/EffectPanelSprite.h"
#include "view/sceneScreens/level/EffectsPanel.h"
#include "view/sceneScreens/level/ItemPanel.h"
#include "view/sceneScreens/level/ItemPanelSprite.h"

#include <chrono>
#include <cmath>
#include <random>
#include <set>

namespace controller {

// The dialogs' answers that lead into the play loop's own paths.
struct MainControllerPlayAccess {
    // The loop below sets the lockdown to LOCKED before calling either of these two, because it
    // answers the controller directly and not by a tap on the dialog.
    static void undo(MainController& c) { c.undo(); }
    static void takeSalvage(MainController& c) { c.takeSalvage(); }
};

} // namespace controller

namespace {

using controller::MainControllerPlayAccess;
using entrytest::AppRun;
using entrytest::LevelDriver;
using events::GameEvent;
using lib::GamePhase;
using lib::LockLib;

// The app plays on this same instance, so items and effects pushed here after the start are what
// the screen works with.
kestrin::GameState& game() { return kestrin::GameState::instance(); }

TEST(LevelRandomTapTest, AMinuteOfRandomTapsWithEveryEffectLeavesTheCountAtZeroAndInputOpen) {
    const auto dataDir = testsupport::freshTestDir("randomtaps");
    // Set before the store is opened, so that the install date lands in the directory the app is
    // given in its options.
    platform::storage::LocalStore::setDataDirectory(dataDir);
    {
        auto store = platform::storage::LocalStore::open("velloran");
        // A day with an hour to spare, so the player counts as older than a day however long the
        // setup takes. The cast is needed because the system clock may tick finer than
        // milliseconds.
        store->setDate("installDate", std::chrono::time_point_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now() - std::chrono::hours(25)));
        ASSERT_TRUE(store->flush());
        game().init("quarlin");
        // Comes before the stage begins, so that a deal drawn from the seed repeats from run to
        // run.
        game().setSeed(3);
        // The expedition's last stage, which has its largest board.
        auto* expedition = game().world().getCountry("Greece")->expeditions().front().get();
        ASSERT_TRUE(game().selectExpedition(expedition, 1));
        // Levels count from zero, so of five levels the last has index 4. The index has to be set
        // after the expedition is selected and before the level begins.
        expedition->setLevelIndex(static_cast<int>(expedition->levels().size()) - 1);
        game().player().depot().clearItemSlots();
        ASSERT_TRUE(game().clientBeginLevel());
    }
    // Declared ahead of the app, so that it also catches what is traced while the app starts; the
    // checks at the end search it.
    testsupport::TraceCapture trace;
    AppRun::Options o;
    o.dataDir = dataDir;
    AppRun app(o);
    std::unique_ptr<testsupport::PlayJournal> journal;
    // The type of the last confirmation asked for, empty while none waits. The tap loop reads it
    // after each script and then clears it.
    std::string dialog;
    // The effect codes whose animation was shown.
    std::set<std::string> shown;
    // The journal needs the hub, so it is made in this callback and stays null until the app calls
    // it.
    app.onHub = [&](controller::ControllerHub& hub) {
        journal = std::make_unique<testsupport::PlayJournal>(hub, app.model());
        for (const char* type : {GameEvent::CONFIRM_UNDO, GameEvent::CONFIRM_SALVAGE})
            hub.addEventListener(type, [&dialog](const events::Event& e) { dialog = e.type(); });
        hub.addEventListener(events::CardAnimEvent::ANIMATE_SPELL, [&shown](const events::Event& e) {
            // A move without an effect is skipped. The cast is to a reference, so an event of
            // another class throws and is not silently passed over.
            const auto& result = dynamic_cast<const events::CardAnimEvent&>(e).moveResult();
            if (result && result->move().effect()) shown.insert(result->move().effect()->getName());
        });
    };
    LevelDriver driver(app, dataDir);
    ASSERT_TRUE(app.untilPhase(GamePhase::START_SCREEN));
    // tapOn reads the button's bounds once, when the script line is built, so the start screen
    // gets a second to come to rest first.
    app.seconds(1);
    driver.play(LevelDriver::tapOn(
        *app.main->scene()->root()->screenView()->getButtonByName(view::sceneScreens::StartScreen::PLAY_BUTTON)));
    ASSERT_TRUE(app.untilPhase(GamePhase::LEVEL_SCREEN));
    app.seconds(1.5);
    auto* screen = driver.screen();
    ASSERT_NE(screen, nullptr);

    // Every effect code ready to use, on the ten items the panel shows.
    const std::vector<std::vector<std::string>> loadout = {
        {"Monkey Wrench_0"}, {"Rulebook_0"},   {"Barometer_1"}, {"Eyeglass_1"},    {"Horseshoe_1"},
        {"Joker_0"},         {"Orb_1"},        {"Sharpshooter_1"}, {"Spyglass_1", "RC"},
        {"First Aid_1", "PC", "TR"}};
    std::vector<kestrin::items::ItemPtr> items;
    std::set<std::string> codes;
    for (const auto& entry : loadout) {
        auto item = game().itemRegister().cloneItem(entry.front());
        ASSERT_TRUE(item) << entry.front();
        // The first name picks the item to clone and the names after it are added to that clone as
        // further effects, so First Aid_1 gains PC and TR.
        for (std::size_t i = 1; i < entry.size(); ++i) item->createEffect(entry[i], 2);
        for (const auto& effect : item->effects()) {
            effect->setStatus(kestrin::effects::Effect::AVAILABLE);
            // The item and the player's list share one effect object, so a change of status shows
            // in both.
            game().player().effectList().push_back(effect);
            codes.insert(effect->getName());
        }
        game().layout().foundItems().push_back(item);
        items.push_back(item);
    }
    // A set counts distinct names, so an effect carried by two items counts once. The same set is
    // the yardstick for the missing effects at the end.
    ASSERT_EQ(codes.size(), 14u);
    game().player().purse().setDiamonds(100000);
    // The items were added while the screen was already up, so its icons have to be told to
    // refresh.
    app.hub().dispatchEvent(GameEvent(GameEvent::REFRESH_EFFECTS_ICONS));

    // Taps land anywhere, or on something the screen shows: a card, the stock or a button,
    // or the panels, whose effects are reached in two taps. Panel taps lean towards the
    // effects not shown yet, and a waiting effect's taps towards the open cards, so that the
    // minute goes through every effect's animation.
    std::mt19937 random(20240613);
    // Gives 0 to n - 1, so pick(4) != 0 holds three times in four. It needs n of at least 1, which
    // is why oneOf looks for an empty list first.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // The status is read anew at each call, so an effect that has been used up no longer draws
    // taps even if its animation was not seen.
    const auto unshown = [&](const kestrin::effects::EffectPtr& effect) {
        return effect && effect->isAvailable() && !shown.count(effect->getName());
    };
    const auto oneOf = [&](const std::vector<const platform::display::DisplayObject*>& targets) -> std::string {
        // With nothing to tap, a one-frame wait still moves the clock on, so the loop comes to its
        // end.
        if (targets.empty()) return "wait 1f\n";
        return LevelDriver::tapOn(*targets[static_cast<std::size_t>(pick(static_cast<int>(targets.size())))]);
    };
    // A dialog up over the screen (the effects panel's help opens the item's sheet) takes the
    // taps as a player's would: mostly on its buttons.
    const auto dialogButtons = [&]() {
        // Stays empty when no dialog is up, which nextTap takes as leave to go on to the screen
        // itself. The closing loop uses the same list.
        std::vector<const platform::display::DisplayObject*> buttons;
        auto* root = app.main->scene()->root();
        if (!root->isDialogShowing()) return buttons;
        for (int i = 0; i < root->numChildren(); ++i)
            if (const auto* panel = dynamic_cast<const view::sceneAlert::SceneBaseAlertPanel*>(root->getChildAt(i));
                panel && panel->alertBox())
                for (const auto* button : panel->buttons())
                    if (button->visible()) buttons.push_back(button);
        return buttons;
    };
    // Tries the most pressing target first: a dialog, then a card for a waiting effect, then the
    // open effects panel, then an item with an unshown effect. Each stage is passed over by chance
    // now and then, so that taps which do not fit the moment are played as well.
    const auto nextTap = [&]() -> std::string {
        std::vector<const platform::display::DisplayObject*> targets = dialogButtons();
        if (!targets.empty() && pick(4) != 0) return oneOf(targets);
        // The list still holds the dialog's buttons when the one chance in four passed them over.
        targets.clear();
        if (screen->isPickingTarget() && pick(4) != 0) {
            for (const auto* sprite : screen->cardImages())
                if (sprite->card() && sprite->card()->open()) targets.push_back(sprite);
            return oneOf(targets);
        }
        if (screen->effectsPanel()->visible() && pick(4) != 0) {
            for (const auto* icon : screen->effectsPanel()->icons())
                if (icon->visible() && unshown(icon->effect())) targets.push_back(icon);
            if (!targets.empty()) return oneOf(targets);
        }
        if (!screen->effectsPanel()->visible() && pick(2) == 0) {
            for (const auto* icon : screen->itemPanel()->icons())
                if (icon->visible() && icon->item())
                    for (const auto& effect : icon->item()->effects())
                        if (unshown(effect)) {
                            targets.push_back(icon);
                            // One entry for each icon, so an item with two unshown effects is no
                            // likelier to be picked than an item with one.
                            break;
                        }
            if (!targets.empty()) return oneOf(targets);
        }
        // Of ten equal chances, three go to any point, two to the cards, one to the stock and
        // buttons, and the remaining four to the panels.
        switch (pick(10)) {
        case 0: case 1: case 2:
            return "tap " + std::to_string(pick(o.width)) + " " + std::to_string(pick(o.height)) + "\n";
        case 3: case 4:
            for (const auto* sprite : screen->cardImages()) targets.push_back(sprite);
            return oneOf(targets);
        case 5:
            targets.push_back(screen->stockPileSprite());
            for (const auto* button : screen->buttons()) targets.push_back(button);
            return oneOf(targets);
        default:
            if (screen->effectsPanel()->visible()) {
                for (const auto* icon : screen->effectsPanel()->icons())
                    if (icon->visible()) targets.push_back(icon);
                targets.push_back(screen->effectsPanel()->helpButton());
            } else {
                for (const auto* icon : screen->itemPanel()->icons())
                    if (icon->visible()) targets.push_back(icon);
            }
            return oneOf(targets);
        }
    };

    // Time is taken from the tween clock, so the minute is game time and not the time the test
    // takes to run.
    const double start = platform::tween::Clock::main().elapsed();
    while (platform::tween::Clock::main().elapsed() - start < 60 && !journal->saw("expedition complete")) {
        // Three times in four the pause is 1 to 30 frames, otherwise 1 to 120, so some taps fall
        // into a running move and others after it.
        driver.play(nextTap() + "wait " + std::to_string(1 + pick(pick(4) == 0 ? 120 : 30)) + "f\n");
        // The dialogs' buttons, taken at random: yes or cancel.
        if (dialog == GameEvent::CONFIRM_UNDO) {
            if (pick(2) == 0) {
                app.hub().mainController().alertCancelUndo();
            } else {
                app.hub().mainController().setLockdown(LockLib::LOCKED);
                MainControllerPlayAccess::undo(app.hub().mainController());
            }
        } else if (dialog == GameEvent::CONFIRM_SALVAGE) {
            if (pick(2) == 0) {
                // On the salvage dialog this call is the cancel.
                app.hub().mainController().alertGenericOK();
            } else {
                app.hub().mainController().setLockdown(LockLib::LOCKED);
                MainControllerPlayAccess::takeSalvage(app.hub().mainController());
            }
        }
        // Cleared every turn, so that one confirmation is not answered twice.
        dialog.clear();
    }
    // Whatever still runs comes to its end. A dialog that the last taps opened (an item's
    // sheet, from the effects panel's help) is answered by its buttons, and a waiting effect is
    // cancelled beside the cards.
    app.seconds(6);
    // Three answers at most, so a dialog that keeps coming back fails the check below and does not
    // hang the test. The buttons are collected afresh each time, since an answer may change what
    // is shown.
    for (int answer = 0; answer < 3 && app.main->scene()->root()->isDialogShowing(); ++answer) {
        const auto buttons = dialogButtons();
        if (buttons.empty()) break;
        driver.play(LevelDriver::tapOn(*buttons.front()) + "wait 1\n");
    }
    EXPECT_FALSE(app.main->scene()->root()->isDialogShowing()) << "every dialog the minute opened was closed";
    // A waiting effect holds the lock at TABLEAU_ONLY, which would fail the UNLOCKED check below.
    if (app.model().targetWantedEffect()) {
        // At the top, between the menu circle and the balance bar, where nothing takes the tap.
        auto* root = app.main->scene()->root();
        const auto circle = root->menuTab()->menuButton()->getBounds(nullptr);
        const auto bar = root->purseTab()->bar()->getBounds(nullptr);
        // Halfway across the gap: a circle ending at 100 and a bar starting at 300 give 200.
        const long x = std::lround((circle.right() + bar.x) / 2);
        driver.play("tap " + std::to_string(x) + " 5\nwait 0.5\n");
    }
    // Exactly zero is asked for, so a start without an end and an end without a start both show.
    EXPECT_EQ(app.model().animations(), 0);
    EXPECT_FALSE(app.model().criticalAnimationInProgress());
    if (journal->saw("expedition complete"))
        EXPECT_EQ(app.model().lockDown(), LockLib::LOCKED) << "won: the end-of-stage dialog leads on";
    else
        EXPECT_EQ(app.model().lockDown(), LockLib::UNLOCKED);
    EXPECT_FALSE(trace.contains("UNCAUGHTERROR")) << "no error reached the root";
    EXPECT_FALSE(trace.contains("animComplete: no animation was running")) << "every end matched a start";
    // Gathers the names, so that a failure tells which effects to look into.
    std::string missing;
    for (const auto& code : codes)
        if (!shown.count(code)) missing += code + " ";
    EXPECT_TRUE(missing.empty()) << "every effect's animation ran; not: " << missing;
    RecordProperty("effectsShown", static_cast<int>(shown.size()));
}

} // namespace
