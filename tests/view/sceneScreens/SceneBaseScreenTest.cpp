/*
 * Exercises the base class of the scene screens: its answers to transition events, the shared
 * button sizes, the lock, and button taps whose action runs a tenth of a second later. The fixture
 * puts one TestScreen on the stage; tests drive it with hub events and touches and step time with
 * frames or advance. Results come back along two paths: HubRecorder collects the events the screen
 * causes, and `calls` collects what the click functions receive. Several tests also clear the
 * screen up halfway, to show that pending work is dropped.
 */
#include "view/sceneScreens/SceneBaseScreen.h"

#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/SoundEffectsLib.h"
#include "support/HubRecorder.h"
#include "view/ViewFixture.h"

#include <optional>
#include <vector>

namespace {

using events::GameEvent;
using lib::LockLib;
using view::elements::sceneButton::SceneButton;
using view::sceneScreens::SceneBaseScreen;

// Opens the base's protected tools to the tests.
class TestScreen : public SceneBaseScreen {
public:
    using SceneBaseScreen::SceneBaseScreen;
    using SceneBaseScreen::addSceneCustomButton;
    using SceneBaseScreen::showButtons;
};

// The stage owns the screen and `screen` only points at it, so a test that replaces the screen
// must reassign the pointer.
class SceneBaseScreenTest : public viewtest::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        addTexture("btn-orange", 100, 40);
        addTexture("btn-orange-pressed", 100, 40);
        // The transition tests wait for SHOW_PURSE_TAB, which the start screen's phase would not
        // bring.
        model->setGamePhase(lib::GamePhase::BLANK_SCREEN);
        screen = stage->addChild(std::make_unique<TestScreen>(*model, *hub));
    }

    void send(const char* type) { hub->dispatchEvent(GameEvent(type)); }

    // A button at (100, 100) of 200 x 80 that records its calls.
    SceneButton* addButton(std::any data = {}, int type = SceneButton::BUTTON_TYPE_NORMAL) {
        // The button list is made with the first button and not in SetUp, so a test can still look
        // at a screen that has none.
        if (screen->buttons().empty()) screen->showButtons();
        // The name counts up from the list's size: b0 on a fresh screen, then b1. Buttons all land
        // on the same spot, so a test that taps two of them has to move one.
        return screen->addSceneCustomButton(
            type, "btn-orange", "btn-orange-pressed", "b" + std::to_string(screen->buttons().size()), 100, 100,
            "Go", 200, 20, "Heuristica Regular", 0xFFFFFF,
            [this](const std::any& d) { calls.push_back(d); }, std::move(data));
    }

    // The event carries no level, so the model must hold the new one before REFRESH_CONTROLS goes
    // out.
    void lock(int level) {
        model->setLockDown(level);
        send(GameEvent::REFRESH_CONTROLS);
    }

    TestScreen* screen = nullptr;
    // One entry for each run of addButton's click function; an empty std::any means it was called
    // without data.
    std::vector<std::any> calls;
};

// transitionOffComplete of the main controller shows the next screen; transitionOnComplete
// shows the balance bar on every phase but the start screen.
TEST_F(SceneBaseScreenTest, EachTransitionIsAnsweredOnceAndNeverInsideItsDispatch) {
    for (const char* type : {GameEvent::TRANSITION_OFF, GameEvent::TRANSITION_ON}) {
        SCOPED_TRACE(type);
        // This compares pointers, not text, which works because `type` was copied from these same
        // constants.
        const char* answer =
            type == GameEvent::TRANSITION_OFF ? GameEvent::SHOW_CURRENT_SCREEN : GameEvent::SHOW_PURSE_TAB;
        testsupport::HubRecorder answers(*hub, {answer});
        send(type);
        EXPECT_TRUE(answers.seen.empty()) << "answered inside the dispatch";
        frames(1);
        EXPECT_EQ(answers.seen.size(), 1u) << "the blank screen answers on the next frame";
        // Two more seconds' worth of frames at 60 a second give a second, unwanted answer time to
        // show up.
        frames(120);
        EXPECT_EQ(answers.seen.size(), 1u);
    }
}

TEST_F(SceneBaseScreenTest, ATransitionStartedInsideAFrameIsAnsweredOnALaterFrame) {
    testsupport::HubRecorder answers(*hub, {GameEvent::SHOW_PURSE_TAB});
    // A delay of 0 sends the event from within the first frame's clock pass. The zero-length
    // transition it starts must not end in that same pass, so the answer is due on the second
    // frame.
    platform::tween::Clock::main().delayedCall(0, [this] { send(GameEvent::TRANSITION_ON); });
    frames(1);
    EXPECT_TRUE(answers.seen.empty());
    frames(1);
    EXPECT_EQ(answers.seen.size(), 1u);
}

TEST_F(SceneBaseScreenTest, AnExitDuringTheEntranceAnswersBoth) {
    testsupport::HubRecorder answers(*hub, {GameEvent::SHOW_PURSE_TAB, GameEvent::SHOW_CURRENT_SCREEN});
    send(GameEvent::TRANSITION_ON);
    send(GameEvent::TRANSITION_OFF);
    // Both zero-length transitions end on the next frame.
    frames(1);
    // Either answer may come first; sorting leaves only the question whether both came, once each.
    std::vector<std::string> sorted = answers.seen;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{GameEvent::SHOW_CURRENT_SCREEN, GameEvent::SHOW_PURSE_TAB}));
}

TEST_F(SceneBaseScreenTest, AClearedUpScreenNeverAnswers) {
    testsupport::HubRecorder answers(*hub, {GameEvent::SHOW_PURSE_TAB, GameEvent::SHOW_CURRENT_SCREEN});
    send(GameEvent::TRANSITION_ON);
    send(GameEvent::TRANSITION_OFF);
    // The second call checks that clearing up twice does no harm. The TRANSITION_OFF sent later
    // checks that the screen has stopped reacting to new transitions, besides dropping the two
    // already started.
    screen->clearUp();
    screen->clearUp();
    frames(60);
    send(GameEvent::TRANSITION_OFF);
    frames(60);
    EXPECT_TRUE(answers.seen.empty());
    EXPECT_FALSE(screen->hasTransitionRunning());
}

TEST_F(SceneBaseScreenTest, SharedSizesFollowTheStageAndTheDensity) {
    struct Case {
        int width, height;
        double dpi;
        int buttonWidth, fontSize, circleWidth;
    };
    // Width is the larger of 0.11 of the stage width, cut to whole pixels, and 0.35 inch: 800
    // gives 88 against 56 at 160 dpi, but 112 wins at 320 dpi; 1280 gives 140.8, so 140. The other
    // figures agree with 0.15 of the button width (13.2, 16.8, 21) and a tenth of the stage
    // height.
    const Case cases[] = {
        {800, 480, 160, 88, 13, 48},
        // 0.11 of the width would be under 0.35 inch.
        {800, 480, 320, 112, 16, 48},
        {1280, 800, 96, 140, 21, 80},
    };
    for (const auto& c : cases) {
        lib::UIConfig::init(c.width, c.height, c.dpi);
        // The sizes are static and are read after a screen has been built, so each configuration
        // gets a new one.
        stage->addChild(std::make_unique<TestScreen>(*model, *hub));
        EXPECT_EQ(SceneBaseScreen::BUTTON_DEFAULT_WIDTH, c.buttonWidth);
        EXPECT_EQ(SceneBaseScreen::BUTTON_DEFAULT_FONT_SIZE, c.fontSize);
        EXPECT_EQ(SceneBaseScreen::BUTTON_CIRCLE_WIDTH, c.circleWidth);
    }
}

TEST_F(SceneBaseScreenTest, ButtonsAreOnOnlyWhileUnlocked) {
    auto* a = addButton();
    auto* b = addButton();
    // UNLOCKED comes last, so the buttons must also come back on after having been off.
    for (int level : {LockLib::TABLEAU_ONLY, LockLib::CARDS_ONLY, LockLib::LOCKED, LockLib::UNLOCKED}) {
        lock(level);
        for (auto* button : {a, b}) {
            EXPECT_EQ(button->isSwitchedOn(), level == LockLib::UNLOCKED) << level;
            EXPECT_EQ(button->touchable(), level == LockLib::UNLOCKED) << level;
        }
    }
}

TEST_F(SceneBaseScreenTest, ATapActsAfterATenthOfASecondWithTheButtonsData) {
    struct Case {
        std::any data;
        bool passed;
    };
    // Zero and false are data like any other; only none means a call without argument.
    const Case cases[] = {{std::any(), false}, {std::any(0), true}, {std::any(false), true}, {std::any(7), true}};
    for (const auto& c : cases) {
        calls.clear();
        // Every button sits at the same place, so the previous case's screen has to leave the
        // stage before the tap, or it could take the touch.
        screen->clearUp();
        screen->removeFromParent();
        screen = stage->addChild(std::make_unique<TestScreen>(*model, *hub));
        auto* button = addButton(c.data);
        tap(150, 120);
        EXPECT_FALSE(button->touchable()) << "untouchable until the action runs";
        // 0.09 s and then 0.02 s more bracket the delay of 0.1 s: nothing yet at 0.09, exactly one
        // call by 0.11.
        advance(0.09);
        EXPECT_TRUE(calls.empty());
        advance(0.02);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].has_value(), c.passed);
        EXPECT_TRUE(button->touchable());
    }
}

TEST_F(SceneBaseScreenTest, TwoQuickTapsOnOneButtonActOnce) {
    addButton();
    tap(150, 120);
    // The second tap falls within the first one's wait, while the button is untouchable, so it
    // cannot queue another action.
    advance(0.05);
    tap(150, 120);
    advance(0.5);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SceneBaseScreenTest, ALockDuringTheDelayDropsTheAction) {
    // The first action locks input, as click functions do; the second button was tapped
    // meanwhile and must not act.
    auto* first = addButton();
    // Replaces the recording function of the first button only. The second still records through
    // addButton's, so a wrongly run action would make `calls` two long.
    first->setDefaultClickFunc([this](const std::any&) {
        calls.emplace_back(1);
        lock(LockLib::LOCKED);
    });
    auto* second = addButton();
    second->setPosition(100, 300);
    tap(150, 120);
    // The first action is due at 0.10 s and locks; the second, tapped at 0.05 s, is due at 0.15 s
    // and finds the lock in place.
    advance(0.05);
    tap(150, 320);
    advance(0.5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(second->touchable()) << "a locked button stays off after its dropped action";
}

TEST_F(SceneBaseScreenTest, ATouchWhoseButtonIsSwitchedOffMeanwhileIsCancelled) {
    auto* button = addButton();
    stage->touchBegan(150, 120);
    lock(LockLib::LOCKED);
    // Unlocking again while the finger is still down must not revive the cancelled touch.
    lock(LockLib::UNLOCKED);
    lock(LockLib::LOCKED);
    stage->touchEnded(150, 120);
    advance(0.5);
    EXPECT_TRUE(calls.empty());
    lock(LockLib::UNLOCKED);
    EXPECT_TRUE(button->touchable());
    // The screen itself stops taking touches below UNLOCKED in some screens.
    stage->touchBegan(150, 120);
    // Here the button itself stays switched on; turning off its parent must be enough to cancel
    // the touch.
    screen->setTouchable(false);
    stage->touchEnded(150, 120);
    advance(0.5);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SceneBaseScreenTest, OnlyMapButtonsSoundAtTheEndOfTheTouch) {
    testsupport::HubRecorder sounds(*hub, {events::SoundEvent::PLAY_SOUND});
    addButton({}, SceneButton::BUTTON_TYPE_NORMAL);
    auto* pin = addButton({}, SceneButton::BUTTON_TYPE_MAP);
    pin->setPosition(100, 300);
    tap(150, 120);
    advance(0.2);
    EXPECT_TRUE(sounds.seen.empty());
    stage->touchBegan(150, 320);
    EXPECT_TRUE(sounds.seen.empty());
    stage->touchEnded(150, 320);
    EXPECT_EQ(sounds.seen.size(), 1u);
    // The single call is the normal button's, whose delay ran out in the 0.2 s above. The pin has
    // sounded but its action is still in its delay.
    EXPECT_TRUE(calls.size() == 1u) << "the pin's action waits";
}

TEST_F(SceneBaseScreenTest, AButtonWithoutClickFunctionComesBackAfterTheDelay) {
    auto* button = addButton();
    // An empty function must not keep the button from being made touchable again when the delay
    // ends.
    button->setDefaultClickFunc({});
    tap(150, 120);
    advance(0.11);
    EXPECT_TRUE(button->touchable());
}

TEST_F(SceneBaseScreenTest, LookupsOnAnAbsentButtonListFindNothing) {
    // No button has been added yet, so both lookups run before showButtons and must give null and
    // an empty list.
    EXPECT_EQ(screen->getButtonByName("b0"), nullptr);
    EXPECT_TRUE(screen->getButtonType(SceneButton::BUTTON_TYPE_NORMAL).empty());
    auto* b = addButton({}, SceneButton::BUTTON_TYPE_MAP);
    addButton();
    EXPECT_EQ(screen->getButtonByName("b0"), b);
    EXPECT_EQ(screen->getButtonType(SceneButton::BUTTON_TYPE_MAP), std::vector<SceneButton*>{b});
}

TEST_F(SceneBaseScreenTest, ClearingUpDropsAPendingAction) {
    addButton();
    tap(150, 120);
    // Clears up before the 0.1 s are over; the later advance would run the action if it were still
    // queued.
    screen->clearUp();
    advance(0.5);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(screen->buttons().empty());
}

} // namespace
