// The end-of-stage panel, the tutorial pop-up and the academy guide on a won Athens stage.

#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "events/QuestHubEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
#include "kestrin/quests/QuestEvent.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "lib/SoundEffectsLib.h"
#include "lib/UIConfig.h"
#include "lib/content/MessageLib.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/tween/Timeline.h"
#include "support/HubRecorder.h"
#include "view/sceneAlert/AlertBoxRow.h"
#include "view/sceneAlert/AlertBoxRowMiddleText.h"
#include "view/sceneAlert/AlertFixture.h"
#include "view/sceneAlert/SceneAcademyAlertPanel.h"
#include "view/sceneAlert/SceneAchievementAlertPanel.h"
#include "view/sceneAlert/SceneEndLevelAlertPanel.h"

#include <string>
#include <vector>

namespace {

using events::CoreEvent;
using events::GameEvent;
using kestrin::GameState;
using lib::content::MessageLib;
using view::sceneAlert::AlertBoxRow;
using view::sceneAlert::SceneAcademyAlertPanel;
using view::sceneAlert::SceneAchievementAlertPanel;
using view::sceneAlert::SceneBaseAlertPanel;
using view::sceneAlert::SceneEndLevelAlertPanel;

// Puts the three panels on one stage, over a real game standing at the end of a won Athens stage,
// and drives them with hub events, taps and simulated time. Results are read back from the panels,
// from the message box and dimmer they reach through their base class, and from the player and the
// model's phase. The panel pointers are borrowed: the stage owns the panels, so the pointers are
// dead once TearDown has reset it.
class StageDialogsTest : public alerttest::AlertFixture {
protected:
    void SetUp() override {
        AlertFixture::SetUp();
        // The first entry spells out the tuple type; the bare braces after it take their type from
        // that one.
        for (const auto& [name, w, h] : {std::tuple{"tutorial-panel", 1712, 360},
                                         {"tut-character", 512, 640},
                                         {"inventory_bg", 1600, 1000},
                                         {"inventory-ornament_up", 256, 64}})
            addTexture(name, w, h);
        game().init(lib::Settings::PARTNER_KEY);
        auto* greece = game().world().getCountry("Greece");
        // The game steps build on each other: the country is bought, then selected, then its
        // expedition, and only then does the level begin. Each is asserted, because a failed step
        // would leave no stage for the panels to report on; a fatal failure here also keeps the
        // test body from running.
        ASSERT_TRUE(greece->buyOnce());
        ASSERT_TRUE(game().selectCountry(greece));
        ASSERT_TRUE(game().selectExpedition(&athens(), kestrin::maps::Map::DIFF_NORMAL));
        ASSERT_TRUE(game().clientBeginLevel());
        // Marks the stage as won directly, so no test has to play it through.
        game().setInPlay(GameState::INPLAY_LEVEL_COMPLETE);
        guide = stage->addChild(std::make_unique<SceneAcademyAlertPanel>(*model, *hub));
        endLevel = stage->addChild(std::make_unique<SceneEndLevelAlertPanel>(*model, *hub));
        popUp = stage->addChild(std::make_unique<SceneAchievementAlertPanel>(*model, *hub));
        // Sent only once the three panels have been built, so that each of them can hear it.
        hub->dispatchEvent(GameEvent(GameEvent::INITIALISE_SCENE_VIEW));
        // The guide picks its placement by this phase, and the tests that expect a move to the
        // inventory or the map need to start from a different one.
        model->setGamePhase(lib::GamePhase::LEVEL_SCREEN);
        model->setLockDown(lib::LockLib::LOCKED);
    }

    // The panels go with the stage first, while the fixture's own set-up is still in place around
    // them.
    void TearDown() override {
        stage.reset();
        AlertFixture::TearDown();
    }

    static GameState& game() { return GameState::instance(); }
    static kestrin::maps::Expedition& athens() { return *game().world().getExpedition("Athens"); }
    static kestrin::players::Player& player() { return game().player(); }

    // Streaks until the stage bonus is at least `atLeast`; gives the bonus.
    static int streakTo(int atLeast) {
        while (player().bonus() < atLeast) player().doStreak();
        // This can be more than was asked for, since one streak may add several points. Tests
        // therefore work from the returned figure and not from the one they passed in.
        return player().bonus();
    }
    // Sets the experience so that `points` are still needed for the next level.
    static void needPoints(int points) {
        // With a goal of 1000 and an experience of 200, asking for 30 adds 770 and leaves the
        // player at 970. The added amount is negative when the player is already closer to the
        // goal than `points`.
        player().incExperience(player().getExpGoal() - player().experience() - points);
    }

    // Finds a row by the exact text on its left. A missing row gives nullptr, which the tests also
    // use to prove that a row is not shown.
    AlertBoxRow* row(const std::string& label) const {
        for (auto* r : endLevel->rows())
            if (r->leftText() == label) return r;
        return nullptr;
    }
    view::sceneAlert::SceneButton* ok() const { return endLevel->getButtonByName(SceneEndLevelAlertPanel::BUTTON_OK); }
    // Goes through the base class, so it serves whichever dialog is up; with no message box it
    // gives an empty string.
    std::string messageText() const {
        return SceneBaseAlertPanel::messageBox() ? SceneBaseAlertPanel::messageBox()->text() : std::string();
    }

    SceneAcademyAlertPanel* guide = nullptr;
    SceneEndLevelAlertPanel* endLevel = nullptr;
    SceneAchievementAlertPanel* popUp = nullptr;
};

TEST_F(StageDialogsTest, AStageBreakdownCountsItsBonusThenLeadsToTheInventory) {
    const int bonus = streakTo(20);
    // The 500 points to spare keep this bonus from reaching the next level, so no level-up may
    // sound and the button must keep its "OK".
    needPoints(bonus + 500);
    hub->dispatchEvent(GameEvent(GameEvent::EXPEDITION_LEVEL_COMPLETE));
    EXPECT_EQ(messageText(), MessageLib::getExpeditionLevelCompleteDialog(
                                 athens(), static_cast<int>(player().depot().getAllItems().size()), bonus));
    ASSERT_NE(row("Streak"), nullptr);
    ASSERT_NE(row("Multiplier"), nullptr);
    ASSERT_NE(row("Bonus"), nullptr);
    // This row belongs to the end of a whole expedition, not to the end of one stage.
    EXPECT_EQ(row("Expedition completed"), nullptr);
    EXPECT_EQ(row("Multiplier")->rightText(), "x" + std::to_string(athens().requirement()));
    // The bonus is the streak times the multiplier, so the division gives the streak back: a bonus
    // of 20 at a multiplier of 5 would read 4.
    EXPECT_EQ(row("Streak")->rightText(), std::to_string(bonus / athens().requirement()));
    // The row exists from the start but is transparent until the timeline fades it in.
    EXPECT_DOUBLE_EQ(row("Bonus")->alpha(), 0);
    EXPECT_EQ(ok()->topText()->text(), "OK");

    // The sequence takes 1.2 s plus 0.02 s for each point, so a bonus of 20 lasts 1.6 s. The extra
    // 0.05 s below carries the clock past the end.
    const double length = 1.2 + 0.02 * bonus;
    EXPECT_NEAR(endLevel->tickTimeline()->duration(), length, 1e-9);
    advance(length + 0.05);
    EXPECT_EQ(row("Bonus")->rightText(), std::to_string(bonus));
    EXPECT_DOUBLE_EQ(row("Bonus")->alpha(), 1);
    EXPECT_EQ(count(lib::SoundEffectsLib::LEVEL_UP), 0);
    EXPECT_GT(count(lib::SoundEffectsLib::TICK), 0);
    EXPECT_EQ(ok()->topText()->text(), "OK");
    // With the count finished, a tap may close the dialog. During the count a tap hurries it along
    // instead, as AnEarlyOKJumpsTheCountNearItsEnd shows.
    EXPECT_TRUE(ok()->clearOnClick());

    // Read before the tap, because it is the tap that books the bonus into the purse.
    const int gold = player().purse().gold();
    tapOn(*ok());
    advance(0.35);
    EXPECT_EQ(endLevel->alertBox(), nullptr) << "the handler's hide alerts cleared it";
    EXPECT_EQ(model->gamePhase(), std::optional<std::string>(lib::GamePhase::INVENTORY_SCREEN));
    EXPECT_EQ(player().purse().gold(), gold + bonus);
}

// With nothing to count, the 0.02 s per point add up to nothing and only the fixed 1.2 s remain.
// The row must still end on "0", and the button must still become ready to close the dialog.
TEST_F(StageDialogsTest, ABonusOfZeroShowsZeroWithoutATickAndEndsAtItsFade) {
    ASSERT_EQ(player().bonus(), 0);
    hub->dispatchEvent(GameEvent(GameEvent::EXPEDITION_LEVEL_COMPLETE));
    EXPECT_NEAR(endLevel->tickTimeline()->duration(), 1.2, 1e-9);
    advance(1.25);
    EXPECT_EQ(row("Bonus")->rightText(), "0");
    EXPECT_EQ(count(lib::SoundEffectsLib::TICK), 0);
    EXPECT_TRUE(ok()->clearOnClick());
}

TEST_F(StageDialogsTest, ABonusThatReachesTheLevelLeadsToTheLevelUpDialog) {
    const int bonus = streakTo(10);
    // Exactly the bonus is missing, so the level is reached by the very last point counted.
    needPoints(bonus);
    hub->dispatchEvent(GameEvent(GameEvent::EXPEDITION_LEVEL_COMPLETE));
    // Stops 0.05 s before the end, then steps 0.05 s past it. For a bonus of 10 these are 1.35 s
    // and 1.45 s around an end at 1.4 s, which pins the sound to the last point.
    advance(1.2 + 0.02 * bonus - 0.05);
    EXPECT_EQ(count(lib::SoundEffectsLib::LEVEL_UP), 0);
    advance(0.1);
    EXPECT_EQ(count(lib::SoundEffectsLib::LEVEL_UP), 1);
    EXPECT_EQ(row("Bonus")->magicTexts().size(), 1u);
    EXPECT_EQ(ok()->topText()->text(), "Level Up");

    // Kept from before the tap, since the new level is only taken when "Level Up" is pressed and
    // not when its sound is heard.
    const int level = player().prestige();
    tapOn(*ok());
    advance(0.35);
    EXPECT_EQ(player().prestige(), level + 1);
    // The level-up dialog is up on the same panel; its OK leads to the inventory.
    ASSERT_NE(endLevel->alertBox(), nullptr);
    EXPECT_EQ(messageText(), MessageLib::getLevelUpDialog(player().prestige(), game().shop().getNewItems().size(),
                                                          player().newCrateThisLevel(), 5));
    ASSERT_EQ(endLevel->buttons().size(), 1u);
    // Taken after the first tap has booked the bonus, so the second tap must leave the purse as it
    // is.
    const int gold = player().purse().gold();
    tapOn(*endLevel->buttons().front());
    advance(0.35);
    EXPECT_EQ(model->gamePhase(), std::optional<std::string>(lib::GamePhase::INVENTORY_SCREEN));
    EXPECT_EQ(player().purse().gold(), gold) << "booked once, by Level Up";
}

TEST_F(StageDialogsTest, AnExpeditionsRewardCountLevelsUpWhereTheBonusFellShort) {
    const int bonus = streakTo(10);
    const int reward = athens().goldReward();
    // The level is to be reached on the fourth point of the reward, so the reward has to run past
    // that point.
    ASSERT_GT(reward, 4);
    needPoints(bonus + 4);
    // A best of one below the present total is the narrowest case that still counts as beaten.
    athens().setHighScore(kestrin::maps::Map::DIFF_NORMAL, player().runningStreakTotal() - 1);
    hub->dispatchEvent(GameEvent(GameEvent::EXPEDITION_COMPLETE));
    EXPECT_EQ(messageText(), MessageLib::getExpeditionCompleteDialog(athens(), bonus));
    ASSERT_NE(row("Expedition completed"), nullptr);
    advance(0.35);
    EXPECT_EQ(row("Streak")->magicTexts().size(), 1u) << "one more than the best is a high score";
    // Brings the clock to 1.5 + 0.02 * bonus + 0.06 s, taking off the 0.35 s already spent. With a
    // bonus of 10 that is 1.76 s: three reward points in, one short of the level. The next 0.06 s
    // reach 1.82 s and pass the fourth point, due at 1.78 s.
    advance(1.5 + 0.02 * bonus - 0.35 + 0.02 * 3);
    EXPECT_EQ(count(lib::SoundEffectsLib::LEVEL_UP), 0);
    advance(0.02 * 3);
    EXPECT_EQ(count(lib::SoundEffectsLib::LEVEL_UP), 1);
    // The level-up text belongs to the row whose count crossed the goal, here the reward and not
    // the bonus.
    EXPECT_TRUE(row("Bonus")->magicTexts().empty());
    EXPECT_EQ(row("Expedition completed")->magicTexts().size(), 1u);
}

TEST_F(StageDialogsTest, ABestEqualToTheTotalIsNoHighScore) {
    streakTo(10);
    // The total has to be strictly greater than the best; a tie earns no text on the streak row.
    athens().setHighScore(kestrin::maps::Map::DIFF_NORMAL, player().runningStreakTotal());
    hub->dispatchEvent(GameEvent(GameEvent::EXPEDITION_COMPLETE));
    advance(1);
    EXPECT_TRUE(row("Streak")->magicTexts().empty());
}

TEST_F(StageDialogsTest, AnExpeditionsEndCanBeSharedWhereSharingIsOn) {
    using view::sceneAlert::SceneButton;
    // Gives a button's place as a share of the free width: 0 at the left edge, 0.5 centred, 1 at
    // the right edge. In a box 800 wide, a button 200 wide at x 300 gives 300 / 600, or 0.5.
    const auto place = [this](const SceneButton& b) { return b.x() / (endLevel->alertBoxWidth() - b.width()); };
    struct Case {
        const char* event;
        bool sharing;
        bool shows;
    };
    // The button needs both the switch and the end of a whole expedition; the second and third
    // cases each take one of the two away.
    for (const auto& c : {Case{GameEvent::EXPEDITION_COMPLETE, true, true},
                          Case{GameEvent::EXPEDITION_COMPLETE, false, false},
                          Case{GameEvent::EXPEDITION_LEVEL_COMPLETE, true, false}}) {
        lib::Settings::FACEBOOK_WEB_SHARE_ENABLED = c.sharing;
        hub->dispatchEvent(GameEvent(c.event));
        auto* share = endLevel->getButtonByName(SceneEndLevelAlertPanel::BUTTON_FACEBOOK_SHARE);
        EXPECT_EQ(share != nullptr, c.shows) << c.event << " " << c.sharing;
        if (share) {
            EXPECT_EQ(share->type(), SceneButton::BUTTON_TYPE_ALERT_FACEBOOK);
            EXPECT_EQ(share->topText()->text(), "Share");
            EXPECT_FALSE(share->clearOnClick()) << "the dialog stays up for it";
            EXPECT_DOUBLE_EQ(share->y(), ok()->y());
            EXPECT_DOUBLE_EQ(share->width(), ok()->width());
            EXPECT_NEAR(place(*share), 0.7, 0.01);
            EXPECT_NEAR(place(*ok()), 0.3, 0.01);
        } else {
            // Without a partner the OK button moves back to the middle.
            EXPECT_NEAR(place(*ok()), 0.5, 0.01);
        }
        // Each case opens its own dialog, so the buttons of the last one must not be found by the
        // next.
        endLevel->clearAlerts();
    }
    // The switch is static and outlives the test, and the last case leaves it on.
    lib::Settings::FACEBOOK_WEB_SHARE_ENABLED = false;
}

TEST_F(StageDialogsTest, AnEarlyOKJumpsTheCountNearItsEnd) {
    // At least 200 points make the sequence 5.2 s or longer, which leaves room between the tap and
    // the end.
    const int bonus = streakTo(200);
    // The goal lies halfway through the count, in the stretch that the jump skips.
    needPoints(bonus / 2);
    hub->dispatchEvent(GameEvent(GameEvent::EXPEDITION_LEVEL_COMPLETE));
    const double length = endLevel->tickTimeline()->duration();
    ASSERT_GT(length, 3);
    advance(0.5);
    tapOn(*ok());
    advance(0.1);
    // The tap leaves the last hundredth of the timeline to play, so the sequence still runs
    // through its own ending: of 5.2 s, about 0.05 s remain.
    EXPECT_NEAR(endLevel->tickTimeline()->time(), 0.99 * length, 0.05);
    EXPECT_GT(std::stoi(row("Bonus")->rightText()), 0.95 * bonus);
    EXPECT_DOUBLE_EQ(row("Bonus")->alpha(), 1);
    // Jumping over the point where the level is reached must still sound the level-up, and only
    // once. The button's new text waits for the end of the timeline.
    EXPECT_EQ(count(lib::SoundEffectsLib::LEVEL_UP), 1);
    EXPECT_EQ(ok()->topText()->text(), "OK");
    // Twice the hundredth that was left, plus a margin, so the end has surely passed.
    advance(0.02 * length + 0.05);
    EXPECT_EQ(ok()->topText()->text(), "Level Up");
}

TEST_F(StageDialogsTest, HideAlertsEndsTheSequenceWithEverythingOnIt) {
    streakTo(100);
    hub->dispatchEvent(GameEvent(GameEvent::EXPEDITION_LEVEL_COMPLETE));
    // Stops in the middle of the count: with a bonus of 100 the sequence would last 3.2 s.
    advance(1.5);
    hub->dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    // Five more seconds would outlast the rest of the count, so a timeline left running would add
    // ticks to this figure.
    const auto heard = sounds.size();
    advance(5);
    EXPECT_EQ(sounds.size(), heard);
    EXPECT_EQ(endLevel->alertBox(), nullptr);
}

TEST_F(StageDialogsTest, AnExpeditionWithoutAMultiplierShowsAStreakOfZero) {
    streakTo(10);
    // Set after the streak is built, so there is a bonus to divide when the multiplier is zero.
    // The row must fall back to "0".
    athens().setRequirement(0);
    hub->dispatchEvent(GameEvent(GameEvent::EXPEDITION_LEVEL_COMPLETE));
    EXPECT_EQ(row("Streak")->rightText(), "0");
    EXPECT_EQ(row("Multiplier")->rightText(), "x0");
}

// The stage index decides where OK leads: -1 to the map, 1 to the inventory. The two cases run on
// the same panel one after the other, so the second also shows that the dialog can be opened
// again.
TEST_F(StageDialogsTest, TheLevelUpDialogLeadsToTheMapAfterTheLastStage) {
    for (const auto& [index, phase] :
         {std::pair{-1, lib::GamePhase::MAP_SCREEN}, {1, lib::GamePhase::INVENTORY_SCREEN}}) {
        athens().setLevelIndex(index);
        game().setInPlay(GameState::NOT_INPLAY);
        hub->dispatchEvent(GameEvent(GameEvent::SHOW_LEVEL_UP));
        ASSERT_EQ(endLevel->buttons().size(), 1u);
        tapOn(*endLevel->buttons().front());
        advance(0.35);
        EXPECT_EQ(model->gamePhase(), std::optional<std::string>(phase));
    }
}

// --- The tutorial pop-up -----------------------------------------------------------------

TEST_F(StageDialogsTest, APopUpDropsInLightlyDimmedAndItsOKHandsTheEventBack) {
    using kestrin::quests::QuestEvent;
    // The balance event is watched only to show that it is not sent; the list below must hold the
    // hide event alone.
    testsupport::HubRecorder recorder(*hub, {CoreEvent::HIDE_TUTORIAL_ALERTS, GameEvent::REFRESH_BALANCE});
    hub->dispatchEvent(events::QuestHubEvent(QuestEvent(QuestEvent::ALERT_ACHIEVEMENT, "Ten items bought!", 0)));
    ASSERT_NE(popUp->alertBox(), nullptr);
    EXPECT_EQ(popUp->textBox()->text(), MessageLib::getAchievementDialog("Ten items bought!"));
    // A pop-up dims the stage less than a standard dialog, which uses 0.7.
    EXPECT_DOUBLE_EQ(SceneBaseAlertPanel::dimmer()->alpha(), 0.3);
    EXPECT_TRUE(popUp->alertBox()->isFlattened());
    ASSERT_EQ(popUp->buttons().size(), 1u);
    auto* button = popUp->buttons().front();
    EXPECT_EQ(button->type(), view::sceneAlert::SceneButton::BUTTON_TYPE_ALERT_INVISIBLE_BG);
    EXPECT_EQ(button->topText()->text(), MessageLib::getSceneButtonText("...OK"));
    advance(0.4);
    // The paper's top edge stands at 0.85 of the box's height from the stage's bottom.
    EXPECT_DOUBLE_EQ(popUp->alertBox()->y(),
                     std::floor(lib::UIConfig::STAGE_HEIGHT - 0.85 * popUp->alertBoxHeight() + 0.5));
    tapOn(*button);
    advance(0.35);
    EXPECT_EQ(recorder.seen, std::vector<std::string>{CoreEvent::HIDE_TUTORIAL_ALERTS});
    // The button only sends the hide event; the panel clears itself on hearing it.
    EXPECT_EQ(popUp->alertBox(), nullptr);
    EXPECT_FALSE(SceneBaseAlertPanel::dimmer()->visible());
    // Its pieces survive for the next pop-up.
    hub->dispatchEvent(events::QuestHubEvent(QuestEvent(QuestEvent::ALERT_TUTORIAL, "Again", 0)));
    EXPECT_EQ(popUp->textBox()->text(), MessageLib::getTutorialDialog("Again"));
}

TEST_F(StageDialogsTest, APopUpOverAStandardDialogGivesTheDimmerBackWhenItGoes) {
    using kestrin::quests::QuestEvent;
    hub->dispatchEvent(GameEvent(GameEvent::EXPEDITION_LEVEL_COMPLETE));
    hub->dispatchEvent(events::QuestHubEvent(QuestEvent(QuestEvent::ALERT_ACHIEVEMENT, "Well done", 0)));
    // There is one dimmer for the panels, and it moves to the one that opened last.
    EXPECT_EQ(SceneBaseAlertPanel::dimmer()->parent(), popUp);
    hub->dispatchEvent(CoreEvent(CoreEvent::HIDE_TUTORIAL_ALERTS));
    // The hide event for tutorial alerts must leave the standard dialog underneath alone.
    EXPECT_NE(endLevel->alertBox(), nullptr);
    EXPECT_EQ(SceneBaseAlertPanel::dimmer()->parent(), endLevel);
    EXPECT_TRUE(SceneBaseAlertPanel::dimmer()->visible());
    // The dimmer's strength has to come back along with its parent, or the dialog would stay at
    // the pop-up's 0.3.
    EXPECT_DOUBLE_EQ(SceneBaseAlertPanel::dimmer()->alpha(), 0.7);
}

// --- The academy guide -------------------------------------------------------------------

TEST_F(StageDialogsTest, TheGuideTakesItsPlaceByThePhaseAndSurvivesHideAlerts) {
    // Event and phase are crossed on purpose, here and again below, so that only the phase can
    // explain the placement.
    hub->dispatchEvent(GameEvent(GameEvent::SHOW_INVENTORY_ACADEMY_ALERT));
    ASSERT_NE(guide->alertBox(), nullptr);
    // The level placement, though asked for by the inventory's event: full height at the
    // right, no guide figure, in place at once.
    EXPECT_EQ(guide->alertBoxHeight(), 800);
    // The width is cut to a whole number: 0.31 * 1280 is 396.8 and becomes 396, which puts the box
    // at x 884.
    EXPECT_EQ(guide->alertBoxWidth(), static_cast<int>(0.31 * 1280));
    EXPECT_DOUBLE_EQ(guide->alertBox()->x(), std::floor(1280 - guide->alertBoxWidth() + 0.5));
    EXPECT_FALSE(guide->character()->visible());
    EXPECT_EQ(guide->textBox()->text(), "");
    // The box opens empty; its text comes with the step event, read from the game's present
    // academy step.
    hub->dispatchEvent(GameEvent(GameEvent::UPDATE_ACADEMY_STEP));
    EXPECT_EQ(guide->textBox()->text(), MessageLib::getAcademyDialog(game().academyStep()));
    // The general hide event does not touch the guide, which goes only with its own.
    hub->dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    EXPECT_NE(guide->alertBox(), nullptr);
    hub->dispatchEvent(GameEvent(GameEvent::HIDE_ACADEMY_ALERT));
    EXPECT_EQ(guide->alertBox(), nullptr);
    EXPECT_EQ(guide->textBox(), nullptr);
    // A second hide finds nothing to remove and must do no harm.
    hub->dispatchEvent(GameEvent(GameEvent::HIDE_ACADEMY_ALERT));

    model->setGamePhase(lib::GamePhase::INVENTORY_SCREEN);
    hub->dispatchEvent(GameEvent(GameEvent::SHOW_LEVEL_ACADEMY_ALERT));
    EXPECT_DOUBLE_EQ(guide->alertBox()->x(), 0);
    EXPECT_TRUE(guide->character()->visible());
    // It rises from below the stage after half a second.
    EXPECT_GT(guide->alertBox()->y(), 800);
    advance(0.8);
    // At rest its bottom edge meets the bottom of the stage.
    EXPECT_DOUBLE_EQ(guide->alertBox()->y(), std::floor(800 - guide->alertBoxHeight() + 0.5));
}

} // namespace
