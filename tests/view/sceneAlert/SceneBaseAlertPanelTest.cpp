/*
 * Checks dialog panels by what they leave on the stage, in the button pool and among the recorded
 * sounds. Two panels share one stage because the paper, the dimmer and the button pool are static
 * and pass from panel to panel. INITIALISE_SCENE_VIEW measures these pieces first; then a test
 * sets up a dialog, takes buttons or rows from it, taps, and moves time by hand to just before and
 * just after a deadline. Clearing, by HIDE_ALERTS or clearAlerts, has to return the buttons, hide
 * or hand on the dimmer and stop whatever was still waiting. The row tests at the end follow
 * count-ups and floating marks in the same way.
 */
#include "view/sceneAlert/SceneBaseAlertPanel.h"

#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "lib/SoundEffectsLib.h"
#include "lib/UIConfig.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Tween.h"
#include "view/sceneAlert/AlertBoxRow.h"
#include "view/sceneAlert/AlertBoxRowMiddleText.h"
#include "view/sceneAlert/AlertFixture.h"
#include "view/sceneScreens/level/effects/MagicText.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace {

using events::CoreEvent;
using events::GameEvent;
using view::sceneAlert::AlertBoxRow;
using view::sceneAlert::AlertBoxRowMiddleText;
using view::sceneAlert::SceneBaseAlertPanel;
using view::sceneAlert::SceneButton;

// A panel that opens the protected operations to the tests.
class TestPanel : public SceneBaseAlertPanel {
public:
    using SceneBaseAlertPanel::addFacebookSceneButton;
    using SceneBaseAlertPanel::addSceneButton;
    using SceneBaseAlertPanel::addSceneCheckBoxButton;
    using SceneBaseAlertPanel::addSceneInvisibleButton;
    using SceneBaseAlertPanel::addSceneToggleButton;
    using SceneBaseAlertPanel::createRow;
    using SceneBaseAlertPanel::createRowWithMiddleText;
    using SceneBaseAlertPanel::placeButton;
    using SceneBaseAlertPanel::SceneBaseAlertPanel;
    using SceneBaseAlertPanel::setMessageText;
    using SceneBaseAlertPanel::standardSetup;
    using SceneBaseAlertPanel::takeDimmer;

    // A dialog with one button that records its data.
    SceneButton* dialogWithButton(std::vector<std::any>& calls, std::any data = {}, bool clearOnClick = true,
                                  const std::string& name = "button") {
        // The set-up has to come first: it clears the panel's previous dialog, which returns its
        // buttons to the pool, and it gives the box height used for the button's y.
        standardSetup();
        // With a box 640 high the button sits at y = 0.75 × 640 = 480. The false picks the orange
        // kind; left out, the button would be grey. The callback holds the caller's vector by
        // reference, so that vector has to outlive any click still waiting to act.
        auto* button = addSceneButton(
            name, 0, static_cast<int>(0.75 * _alertBoxHeight), "OK", 1.5 * BUTTON_DEFAULT_WIDTH,
            BUTTON_DEFAULT_FONT_SIZE, false, [&calls](const std::any& d) { calls.push_back(d); }, std::move(data),
            clearOnClick);
        // Half of the free width goes to the left of the button, which centres it in the box.
        placeButton(button, 0.5);
        return button;
    }
};

// Puts two panels on one stage, so that a test can show what happens to the shared pieces when a
// second panel wants them or the first one lets go.
class SceneBaseAlertPanelTest : public alerttest::AlertFixture {
protected:
    // The base set-up runs first because the stage, model and hub are used here. Both panels join
    // the stage before the event is sent, so both are there to hear it.
    void SetUp() override {
        AlertFixture::SetUp();
        first = stage->addChild(std::make_unique<TestPanel>(*model, *hub));
        second = stage->addChild(std::make_unique<TestPanel>(*model, *hub));
        hub->dispatchEvent(GameEvent(GameEvent::INITIALISE_SCENE_VIEW));
    }

    // Resetting the stage destroys the panels it owns. This comes before the base teardown because
    // the panels were built with references to the fixture's model and hub.
    void TearDown() override {
        stage.reset();
        AlertFixture::TearDown();
    }

    // Both pointers only borrow: the stage owns the panels, so they dangle once it is reset or the
    // panel is removed.
    TestPanel* first = nullptr;
    TestPanel* second = nullptr;
};

TEST_F(SceneBaseAlertPanelTest, InitialiseSceneViewMeasuresTheSharedPiecesOnce) {
    // Paper 0.8 × 1280 = 1024 wide, 640 high by its aspect; the message box 0.8 of that.
    EXPECT_DOUBLE_EQ(SceneBaseAlertPanel::paper()->width(), 1024);
    EXPECT_DOUBLE_EQ(SceneBaseAlertPanel::paper()->height(), 640);
    // 0.8 × 640 = 512. The text heights below are whole numbers cut down from shares of this box,
    // for example 0.08 × 512 = 40.96, giving 40 for the header.
    EXPECT_DOUBLE_EQ(SceneBaseAlertPanel::messageBox()->height(), 512);
    EXPECT_EQ(SceneBaseAlertPanel::BUTTON_DEFAULT_WIDTH, 179);
    EXPECT_EQ(SceneBaseAlertPanel::BUTTON_DEFAULT_FONT_SIZE, 31);
    EXPECT_EQ(SceneBaseAlertPanel::TEXT_HEADER_HEIGHT, 40);
    EXPECT_EQ(SceneBaseAlertPanel::TEXT_SUB_HEADER_HEIGHT, 30);
    EXPECT_EQ(SceneBaseAlertPanel::TEXT_HEIGHT, 23);
    // Measuring left nothing up: no box, no dimmer shown, the whole pool free.
    EXPECT_EQ(first->alertBox(), nullptr);
    EXPECT_FALSE(SceneBaseAlertPanel::dimmer()->visible());
    EXPECT_EQ(SceneBaseAlertPanel::buttonPool().size(), 17u);

    // Sending the event a second time must keep the same paper object, since a dialog may already
    // hold it as a child.
    auto* paper = SceneBaseAlertPanel::paper();
    hub->dispatchEvent(GameEvent(GameEvent::INITIALISE_SCENE_VIEW));
    EXPECT_EQ(SceneBaseAlertPanel::paper(), paper);
}

TEST_F(SceneBaseAlertPanelTest, ThePoolHoldsItsKindsInOrder) {
    std::vector<int> types;
    for (auto* button : SceneBaseAlertPanel::buttonPool()) types.push_back(button->type());
    std::vector<int> expected;
    // Naming std::pair once fixes the element type of the list, so the later entries can be bare
    // braces. Each entry adds n equal types, 6 + 1 + 3 + 4 + 2 + 1 = 17 in all, and comparing
    // whole vectors checks counts and order together.
    for (auto [type, n] : {std::pair{SceneButton::BUTTON_TYPE_ALERT_ORANGE, 6},
                           {SceneButton::BUTTON_TYPE_ALERT_FACEBOOK, 1},
                           {SceneButton::BUTTON_TYPE_ALERT_GREY, 3},
                           {SceneButton::BUTTON_TYPE_TOGGLE, 4},
                           {SceneButton::BUTTON_TYPE_CHECKBOX, 2},
                           {SceneButton::BUTTON_TYPE_ALERT_INVISIBLE_BG, 1}})
        expected.insert(expected.end(), n, type);
    EXPECT_EQ(types, expected);
}

TEST_F(SceneBaseAlertPanelTest, AStandardDialogDropsInCentredOverTheDimmer) {
    first->standardSetup();
    ASSERT_NE(first->alertBox(), nullptr);
    EXPECT_EQ(first->alertBoxWidth(), 1024);
    EXPECT_EQ(first->alertBoxHeight(), 640);
    EXPECT_EQ(SceneBaseAlertPanel::dimmer()->parent(), first);
    // Index 0 puts the dimmer beneath the box, so it darkens the scene but not the dialog.
    EXPECT_EQ(first->getChildIndex(SceneBaseAlertPanel::dimmer()), 0);
    EXPECT_TRUE(SceneBaseAlertPanel::dimmer()->visible());
    EXPECT_DOUBLE_EQ(SceneBaseAlertPanel::dimmer()->alpha(), 0.7);
    // Below the stage first, at y = H + (H − 0.9 × 112), then in place after 0.15 s + 0.25 s.
    EXPECT_DOUBLE_EQ(first->alertBox()->y(), 800 + (800 - 0.9 * 112));
    advance(0.4);
    // The box is centred across, (1280 − 1024) / 2 = 128, but not down: the middle would be y =
    // 80, and it comes to rest lower, at 112.
    EXPECT_DOUBLE_EQ(first->alertBox()->x(), 128);
    EXPECT_DOUBLE_EQ(first->alertBox()->y(), 112);
    EXPECT_NE(first->alertBox()->getChildByName(SceneBaseAlertPanel::MESSAGE_TEXT_NAME), nullptr);
    EXPECT_NE(first->alertBox()->getChildByName(SceneBaseAlertPanel::PAPER_NAME), nullptr);
}

TEST_F(SceneBaseAlertPanelTest, APaperTooTallForTheStageIsFittedToItsHeight) {
    // This destroys the panels made in SetUp, so first and second dangle for the rest of this test
    // and only the new panel may be used.
    stage.reset();
    lib::UIConfig::init(1000, 480, 160);
    stage = std::make_unique<platform::display::Stage>(1000, 480);
    auto* panel = stage->addChild(std::make_unique<TestPanel>(*model, *hub));
    // The event has to measure again for the new stage rather than keep the 1024 × 640 found in
    // SetUp.
    hub->dispatchEvent(GameEvent(GameEvent::INITIALISE_SCENE_VIEW));
    // 0.8 × 1000 = 800 wide would be 500 high: the paper is 0.9 × 480 high instead.
    EXPECT_DOUBLE_EQ(SceneBaseAlertPanel::paper()->height(), 432);
    // The width follows the height by the same aspect as before: 1024 / 640 = 1.6, and 1.6 × 432 =
    // 691.2. The box width is a whole number, so the fraction is dropped below.
    EXPECT_DOUBLE_EQ(SceneBaseAlertPanel::paper()->width(), 691.2);
    panel->standardSetup();
    EXPECT_EQ(panel->alertBoxWidth(), 691);
    EXPECT_EQ(SceneBaseAlertPanel::BUTTON_DEFAULT_WIDTH, 120);
    // 0.08 × 0.8 × 432 = 27.648, cut to 27. The cast drops the fraction and does not round it up
    // to 28.
    EXPECT_EQ(SceneBaseAlertPanel::TEXT_HEADER_HEIGHT, static_cast<int>(0.08 * 0.8 * 432));
}

TEST_F(SceneBaseAlertPanelTest, ButtonsAreTakenFromThePoolAndGoBackOnTheNextDialog) {
    std::vector<std::any> calls;
    auto* button = first->dialogWithButton(calls);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->type(), SceneButton::BUTTON_TYPE_ALERT_ORANGE);
    EXPECT_EQ(button->parent(), first->alertBox());
    // Adding 0.5 before floor rounds to the nearest whole pixel, so a centred button does not land
    // on a fraction.
    EXPECT_EQ(button->x(), std::floor(0.5 * (1024 - button->width()) + 0.5));
    EXPECT_EQ(SceneBaseAlertPanel::buttonPool().size(), 16u);
    EXPECT_EQ(first->getButtonByName("button"), button);

    // A new dialog on the same panel clears the old one by itself. The pool therefore stays at 16
    // and does not fall to 15.
    first->dialogWithButton(calls);
    // The first dialog's button went back to the end of the pool first, then the next
    // orange one was taken.
    EXPECT_EQ(SceneBaseAlertPanel::buttonPool().size(), 16u);
    EXPECT_EQ(SceneBaseAlertPanel::buttonPool().back(), button);
    EXPECT_NE(first->buttons().front(), button);
}

TEST_F(SceneBaseAlertPanelTest, EachButtonOperationTakesItsKind) {
    first->standardSetup();
    struct Case {
        SceneButton* button;
        int type;
    };
    // The first two calls differ only in the last argument: false gives an orange button, leaving
    // it out gives a grey one. All six buttons are out at the same time, so none can be the same
    // object handed out twice.
    const Case cases[] = {
        {first->addSceneButton("o", 0, 0, "o", 100, 20, false), SceneButton::BUTTON_TYPE_ALERT_ORANGE},
        {first->addSceneButton("g", 0, 0, "g", 100, 20), SceneButton::BUTTON_TYPE_ALERT_GREY},
        {first->addFacebookSceneButton("f", 0, 0, "f", 100, 20), SceneButton::BUTTON_TYPE_ALERT_FACEBOOK},
        {first->addSceneInvisibleButton("i", 0, 0, "i", 100, 20), SceneButton::BUTTON_TYPE_ALERT_INVISIBLE_BG},
        {first->addSceneToggleButton("t", 0, 0, "t", 100, 20), SceneButton::BUTTON_TYPE_TOGGLE},
        {first->addSceneCheckBoxButton("c", 0, 0, "c", 100, 20), SceneButton::BUTTON_TYPE_CHECKBOX},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(c.button->type(), c.type);
        // A button comes switched on whatever its kind, so toggles and check boxes start in the on
        // state unless told otherwise.
        EXPECT_TRUE(c.button->isSwitchedOn());
    }
}

TEST_F(SceneBaseAlertPanelTest, ARunOutPoolLogsAnErrorAndShowsTheButtonsItCould) {
    first->standardSetup();
    std::vector<SceneButton*> taken;
    // The pool holds three grey buttons, so the fourth request finds none. It gets null and not a
    // button of another kind, although orange ones are still free.
    for (int i = 0; i < 4; ++i) taken.push_back(first->addSceneButton("grey", 0, 0, "Cancel", 100, 20));
    EXPECT_NE(taken[2], nullptr);
    EXPECT_EQ(taken[3], nullptr);
    EXPECT_TRUE(logged("ERROR SceneBaseAlertPanel: no free dialog button"));
    // The failed request adds no null entry to the panel's list, so code that walks buttons() need
    // not check for one.
    EXPECT_EQ(first->buttons().size(), 3u);
    first->clearAlerts();
    EXPECT_EQ(SceneBaseAlertPanel::buttonPool().size(), 17u);
}

TEST_F(SceneBaseAlertPanelTest, ATapSlidesTheBoxOffThenRunsTheActionOnceWithItsData) {
    std::vector<std::any> calls;
    // The 0 is stored in the std::any as an int. Reading it back needs exactly that type, as
    // any_cast to another type throws.
    auto* button = first->dialogWithButton(calls, 0);
    advance(0.4);
    tapOn(*button);
    EXPECT_FALSE(first->touchable());
    // The first tap made the panel untouchable, so this one is ignored. Without that lock a quick
    // double tap would run the action twice.
    tapOn(*button);
    // The steps close in on the moment of the action: after 0.05 s the box has not moved yet,
    // after 0.25 s the action is still waiting, and at 0.3 s it has run.
    advance(0.05);
    EXPECT_TRUE(calls.empty());
    EXPECT_DOUBLE_EQ(first->alertBox()->y(), 112);
    advance(0.2);
    EXPECT_TRUE(calls.empty());
    advance(0.05);
    ASSERT_EQ(calls.size(), 1u);
    // Data 0 is passed: only a missing value means no argument.
    ASSERT_TRUE(calls[0].has_value());
    EXPECT_EQ(std::any_cast<int>(calls[0]), 0);
    // Touch has to come back once the action has run, or the next dialog on this panel could not
    // be tapped.
    EXPECT_TRUE(first->touchable());
    // The slid-off box and the dimmer stay until the panel is cleared.
    EXPECT_GT(first->alertBox()->y(), 800);
    EXPECT_TRUE(SceneBaseAlertPanel::dimmer()->visible());
    // A further second shows that no late second call follows.
    advance(1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SceneBaseAlertPanelTest, AButtonThatKeepsItsDialogActsAfterATenthInPlace) {
    std::vector<std::any> calls;
    // The empty braces make a std::any without a value, which reaches the callback as such. The
    // false keeps the dialog up after the click.
    auto* button = first->dialogWithButton(calls, {}, false);
    advance(0.4);
    tapOn(*button);
    advance(0.05);
    EXPECT_TRUE(calls.empty());
    advance(0.05);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].has_value());
    EXPECT_DOUBLE_EQ(first->alertBox()->y(), 112);
    // It can be tapped again.
    tapOn(*button);
    advance(0.1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SceneBaseAlertPanelTest, ATapDuringTheDropInStillActs) {
    std::vector<std::any> calls;
    // The text is wrapped in std::string on purpose: a bare literal would be stored as a const
    // char pointer, and the any_cast to std::string below would throw.
    auto* button = first->dialogWithButton(calls, std::string("early"));
    // At 0.25 s the box is still on its way, since the drop-in ends at 0.4 s. The 0.35 s after the
    // tap outlast the 0.3 s that a closing click needs.
    advance(0.25);
    tapOn(*button);
    advance(0.35);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(calls[0]), "early");
}

TEST_F(SceneBaseAlertPanelTest, HideAlertsBetweenTapAndActionDropsTheAction) {
    // Cleared within the pause, during the slide, and during the wait of a button that keeps
    // its dialog: the action never runs, not even the one of the dialog that took the button
    // from the pool meanwhile.
    const std::pair<bool, double> cases[] = {{true, 0.02}, {true, 0.15}, {false, 0.02}, {false, 0.08}};
    // Each time lies before its action is due: 0.02 and 0.15 before the 0.3 s of a closing button,
    // 0.02 and 0.08 before the 0.1 s of one that keeps its dialog.
    for (const auto& [clearOnClick, at] : cases) {
        {
            std::vector<std::any> stale;
            std::vector<std::any> fresh;
            auto* button = first->dialogWithButton(stale, std::string("stale"), clearOnClick);
            advance(0.4);
            tapOn(*button);
            advance(at);
            hub->dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
            EXPECT_EQ(first->alertBox(), nullptr);
            // The tap had locked the panel. Clearing has to unlock it too, because the action that
            // would normally follow no longer comes.
            EXPECT_TRUE(first->touchable());
            EXPECT_FALSE(first->hasPendingClick());
            second->dialogWithButton(fresh, std::string("fresh"));
            // One second is longer than either wait, so a click that survived the clearing would
            // show up in one of the two vectors.
            advance(1);
            EXPECT_TRUE(stale.empty()) << at << " " << clearOnClick;
            EXPECT_TRUE(fresh.empty()) << at << " " << clearOnClick;
            // The callback refers to fresh, which ends with this block, so the dialog is cleared
            // while the vector still exists. It also returns the button before the next case.
            second->clearAlerts();
        }
    }
}

TEST_F(SceneBaseAlertPanelTest, HideAlertsClearsEveryPanelAndHidesTheDimmer) {
    std::vector<std::any> calls;
    first->dialogWithButton(calls);
    auto* row = first->createRow(300, 40, 10, 10, true);
    ASSERT_NE(row, nullptr);
    hub->dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    EXPECT_EQ(first->alertBox(), nullptr);
    EXPECT_TRUE(first->rows().empty());
    EXPECT_TRUE(first->buttons().empty());
    EXPECT_FALSE(SceneBaseAlertPanel::dimmer()->visible());
    // All 17 are back, so the button returned along with the box and the row.
    EXPECT_EQ(SceneBaseAlertPanel::buttonPool().size(), 17u);
    // Clearing a panel that shows nothing is harmless.
    second->clearAlerts();
    // The first panel was already cleared by the event, so this checks that clearing twice does
    // not return a button to the pool twice.
    first->clearAlerts();
}

// There is one dimmer and it has one parent at a time. A panel can take it without setting up a
// box, and on clearing it goes to a panel that still shows a dialog; only when none is left is it
// hidden.
TEST_F(SceneBaseAlertPanelTest, TheDimmerGoesBackToTheDialogThatStillShows) {
    std::vector<std::any> calls;
    first->dialogWithButton(calls);
    // A lighter pop-up over it takes the dimmer ...
    second->takeDimmer(0.3);
    EXPECT_EQ(SceneBaseAlertPanel::dimmer()->parent(), second);
    EXPECT_DOUBLE_EQ(SceneBaseAlertPanel::dimmer()->alpha(), 0.3);
    // ... and its clear-up gives it back to the dialog below at that dialog's opacity.
    second->clearAlerts();
    EXPECT_EQ(SceneBaseAlertPanel::dimmer()->parent(), first);
    EXPECT_EQ(first->getChildIndex(SceneBaseAlertPanel::dimmer()), 0);
    EXPECT_DOUBLE_EQ(SceneBaseAlertPanel::dimmer()->alpha(), 0.7);
    EXPECT_TRUE(SceneBaseAlertPanel::dimmer()->visible());
    first->clearAlerts();
    EXPECT_FALSE(SceneBaseAlertPanel::dimmer()->visible());
}

TEST_F(SceneBaseAlertPanelTest, APanelGoneWhileHoldingTheSharedPiecesLeavesThemUsable) {
    std::vector<std::any> calls;
    first->dialogWithButton(calls);
    stage->removeChild(first);
    // The panel is gone with its removal from the stage, so the pointer is emptied to keep it from
    // being used again.
    first = nullptr;
    EXPECT_EQ(SceneBaseAlertPanel::buttonPool().size(), 17u);
    second->dialogWithButton(calls);
    // The paper was a child of the removed panel's box. It must have been detached before that box
    // went, or this dialog would be using a destroyed object.
    EXPECT_EQ(SceneBaseAlertPanel::paper()->parent(), second->alertBox());
    EXPECT_EQ(SceneBaseAlertPanel::dimmer()->parent(), second);
}

// --- Rows --------------------------------------------------------------------------------

TEST_F(SceneBaseAlertPanelTest, ARowLaysOutItsLabelValueAndIcon) {
    first->standardSetup();
    auto* row = first->createRow(600, 50, 20, 30, false, "coin2");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent(), first->alertBox());
    EXPECT_EQ(first->rows().back(), row);
    EXPECT_FALSE(row->touchable());
    EXPECT_FALSE(row->showsBackground());
    ASSERT_NE(row->icon(), nullptr);
    // Icon 0.6 × 50 = 30 high and wide, centred at (0.875 × 600 + 0.75 × 30, 25).
    EXPECT_DOUBLE_EQ(row->icon()->height(), 30);
    // 0.875 × 600 + 0.75 × 30 = 547.5, rounded to the whole pixel 548.
    EXPECT_DOUBLE_EQ(row->icon()->x(), 548);
    EXPECT_DOUBLE_EQ(row->icon()->y(), 25);
    row->updateLeftText("Bonus");
    row->updateRightText("12");
    EXPECT_EQ(row->leftText(), "Bonus");
    EXPECT_EQ(row->rightText(), "12");
    auto* middle = first->createRowWithMiddleText(600, 50, 20, 90, true);
    middle->updateMiddleText("3                6");
    EXPECT_EQ(middle->middleText(), "3                6");
    EXPECT_EQ(middle->icon(), nullptr);
}

TEST_F(SceneBaseAlertPanelTest, ACountUpTicksOnEverySecondUpdateAndLevelsUpOnce) {
    first->standardSetup();
    auto* row = first->createRow(600, 50, 20, 30, true);
    std::vector<std::string> shown;
    // The row only builds the tween; nothing moves until it is added to the clock. It counts from
    // 0 to 10 in 0.2 s with a level-up threshold of 10, so reaching the threshold exactly is
    // enough.
    platform::tween::Clock::main().add(row->tweenRightText(0, 10, 0, 0.2, 10));
    int lastTicks = 0;
    // Going one frame at a time catches each text as it is shown; larger steps would skip some.
    // Thirty frames leave room after the count for a repeated level-up to show.
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        if (row->tickCount() != lastTicks) {
            shown.push_back(row->rightText());
            lastTicks = row->tickCount();
        }
    }
    ASSERT_FALSE(shown.empty());
    for (const auto& text : shown) EXPECT_EQ(text.find('.'), std::string::npos) << text;
    EXPECT_EQ(row->rightText(), "10");
    // The whole-number division matches a sound on every second update: 5 updates give 2 ticks,
    // and an odd last update stays silent.
    EXPECT_EQ(count(lib::SoundEffectsLib::TICK), row->tickCount() / 2);
    EXPECT_EQ(count(lib::SoundEffectsLib::LEVEL_UP), 1);
    EXPECT_EQ(row->magicTexts().size(), 1u);
    EXPECT_TRUE(row->haveLevelledUp());
}

TEST_F(SceneBaseAlertPanelTest, ACountUpBelowItsThresholdNeverLevelsUp) {
    first->standardSetup();
    auto* row = first->createRow(600, 50, 20, 30, true);
    // The threshold of 11 is one above the final value, so the count ends just short of it.
    platform::tween::Clock::main().add(row->tweenRightText(0, 10, 0, 0.2, 11));
    advance(0.5);
    EXPECT_EQ(row->rightText(), "10");
    EXPECT_EQ(count(lib::SoundEffectsLib::LEVEL_UP), 0);
    EXPECT_TRUE(row->magicTexts().empty());
}

TEST_F(SceneBaseAlertPanelTest, AZeroLengthCountUpShowsItsValueOnceWithoutATick) {
    first->standardSetup();
    auto* row = first->createRow(600, 50, 20, 30, true);
    // With no length there is a single update, which sets the text but is not the second one that
    // would sound, as 1 / 2 is 0.
    platform::tween::Clock::main().add(row->tweenRightText(0, 0, 0, 0, 5));
    advance(0.1);
    EXPECT_EQ(row->rightText(), "0");
    EXPECT_EQ(row->tickCount(), 1);
    EXPECT_EQ(count(lib::SoundEffectsLib::TICK), 0);
}

TEST_F(SceneBaseAlertPanelTest, HideAlertsDuringACountUpEndsItWithoutAnotherTick) {
    first->standardSetup();
    auto* row = first->createRow(600, 50, 20, 30, true);
    platform::tween::Clock::main().add(row->tweenRightText(0, 100, 0, 2, 1000));
    advance(0.5);
    row->newHighScore();
    // The sounds are counted after the high-score call, so anything it plays is already included.
    // The threshold of 1000 is beyond the final 100, which leaves a tick as the sound a surviving
    // count-up would add.
    const auto ticks = sounds.size();
    hub->dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    // The count-up had 1.5 s left of its 2 s, so this runs past its planned end.
    advance(2);
    EXPECT_EQ(sounds.size(), ticks);
}

TEST_F(SceneBaseAlertPanelTest, AFloatingMarkRisesFromTheRowsRightEndInItsTrailAndStays) {
    first->standardSetup();
    auto* row = first->createRow(600, 50, 20, 30, true);
    row->newHighScore();
    ASSERT_EQ(row->magicTexts().size(), 1u);
    auto* mark = row->magicTexts().front();
    ASSERT_NE(mark->textBox(), nullptr);
    // The mark's text also carries its colour as markup, so the caption is searched for and not
    // compared as a whole.
    EXPECT_NE(mark->textBox()->text().find(AlertBoxRow::HIGH_SCORE_TEXT), std::string::npos);
    EXPECT_NE(mark->textBox()->text().find("#4a1111"), std::string::npos);
    EXPECT_DOUBLE_EQ(mark->textBox()->width(), 120);
    EXPECT_DOUBLE_EQ(mark->textBox()->x(), 585);
    EXPECT_DOUBLE_EQ(mark->textBox()->y(), 50 - 75);
    advance(1);
    // In the first second the mark climbs 25, from −25 to −50; negative values lie above the row's
    // top edge. It later settles at −36, a little lower but still above where it started.
    EXPECT_DOUBLE_EQ(mark->textBox()->y(), 25 - 75);
    EXPECT_GT(mark->trail()->numParticles(), 0);
    advance(5);
    EXPECT_DOUBLE_EQ(mark->textBox()->x(), 585);
    EXPECT_DOUBLE_EQ(mark->textBox()->y(), -36);
    EXPECT_EQ(row->magicTexts().size(), 1u);

    // Cleared with the row: nothing of it is left.
    row->clearUp();
    EXPECT_TRUE(row->magicTexts().empty());
    EXPECT_EQ(row->numChildren(), 0);
}

TEST_F(SceneBaseAlertPanelTest, ARowClearedUpDuringItsMarksFlightsLeavesNothingRunning) {
    first->standardSetup();
    auto* row = first->createRow(600, 50, 20, 30, true);
    // The threshold of 5 lies halfway through the count, so the level-up mark appears while
    // counting and joins the high-score mark made next.
    platform::tween::Clock::main().add(row->tweenRightText(0, 10, 0, 0.2, 5));
    row->newHighScore();
    advance(0.5);
    ASSERT_EQ(row->magicTexts().size(), 2u) << "the level-up and the high-score marks, both in flight";
    row->clearUp();
    // A second clear-up has to do nothing, as a row can be cleared by hand and again with its
    // panel.
    row->clearUp();
    EXPECT_TRUE(row->magicTexts().empty());
    EXPECT_EQ(row->numChildren(), 0);
    advance(6);
    // The clock is shared by everything, so 0 also requires the box's own drop-in to be over,
    // which it is after 0.4 s.
    EXPECT_EQ(platform::tween::Clock::main().size(), 0u) << "no tween, follower or trail of the marks is left";
}

} // namespace
