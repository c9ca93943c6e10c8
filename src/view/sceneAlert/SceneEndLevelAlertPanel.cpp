/*
 * Builds the dialog that closes a won stage or expedition, and the level-up dialog that can follow
 * it. A hub event reads the player's and expedition's figures, lays out the score rows and
 * schedules their fades and counts on one shared timeline, which is then given to the main clock.
 * While that timeline runs, OK only jumps it close to its end. When it completes, OK is rewired to
 * the controller call that leads on, chosen by whether the points reach the next level and which
 * event opened the dialog. Clearing the dialog or destroying the panel kills the timeline, because
 * its steps point into the panel and its rows.
 */
#include "view/sceneAlert/SceneEndLevelAlertPanel.h"

#include "controller/FacebookController.h"
#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/Params.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
#include "lib/Settings.h"
#include "lib/content/MessageLib.h"
#include "platform/display/TextField.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "utils/DisplayUtil.h"
#include "view/sceneAlert/AlertBoxRow.h"
#include "view/sceneAlert/AlertBoxRowMiddleText.h"

#include <cmath>

namespace view::sceneAlert {

using events::GameEvent;
using lib::content::MessageLib;
using platform::display::TextField;
using platform::tween::Clock;
using platform::tween::Property;
using platform::tween::Timeline;
using platform::tween::Tween;
using utils::DisplayUtil;

namespace {

// Row and header sizes are shares of the alert box, so the layout scales with it. A box 1000 wide
// gives rows 660 wide that start at x 170.
constexpr double ROW_WIDTH_OF_BOX = 0.66;
constexpr double ROW_HEIGHT_OF_BOX = 0.08;
constexpr double HEADER_Y_OF_BOX = 0.2;
constexpr double HEADER_FONT_OF_ROW = 0.4;
constexpr double TOTALS_HEADER_X_SHARE = 0.45;
// The right-aligned stage header ends at 92.5 % of the row width, a little short of the row's
// right edge.
constexpr double STAGE_HEADER_WIDTH_OF_ROW = 0.925;
// Row tops as shares of the box height. They are 0.08 apart, which equals ROW_HEIGHT_OF_BOX, so
// the rows touch without overlapping; change both together. The last row ends at 0.68, above the
// buttons at 0.75.
constexpr double STREAK_Y = 0.28;
constexpr double MULTIPLIER_Y = 0.36;
constexpr double BONUS_Y = 0.44;
constexpr double REWARD_Y = 0.52;
constexpr double MAP_DIAMONDS_Y = 0.6;
// Start times in seconds on the timeline. Those of the reward and diamond rows are only bases: the
// time the earlier counts take is added to them, so each row waits for the count before it.
constexpr double STREAK_AT = 0.3;
constexpr double MULTIPLIER_AT = 0.6;
constexpr double BONUS_AT = 0.9;
constexpr double BONUS_COUNT_AT = 1.2;
constexpr double REWARD_AT = 1.2;
constexpr double REWARD_COUNT_AT = 1.5;
constexpr double MAP_DIAMONDS_AT = 1.5;
constexpr double BUTTON_Y = 0.75;
constexpr double OK_WIDTH = 1.5;
constexpr double LEVEL_UP_OK_WIDTH = 1.25;
constexpr double SHARE_PLACE = 0.7;
constexpr double OK_BESIDE_SHARE_PLACE = 0.3;
constexpr const char* SHARE_CAPTION = "Share";
constexpr const char* TOTALS_HEADER = "For This Expedition<br/>Total So Far      Completed Best";
constexpr const char* STAGE_HEADER = "This Stage";
constexpr const char* SIXTEEN_SPACES = "                ";

kestrin::GameState& game() {
    return kestrin::GameState::instance();
}

} // namespace

SceneEndLevelAlertPanel::SceneEndLevelAlertPanel(model::Model& model, controller::ControllerHub& cHub)
    : SceneBaseAlertPanel(model, cHub) {
    setName("SceneEndLevelAlertPanel");
    // The handlers capture this, so each is registered with the panel's weak life token; the
    // destructor removes no listener itself.
    const std::weak_ptr<const void> owner = lifeToken();
    _cHub.addEventListener(
        GameEvent::SHOW_LEVEL_UP, [this](const events::Event&) { playerLevelUpAlert(); }, owner);
    // Both endings share one handler, and the event's type later tells a finished stage from a
    // finished expedition.
    for (const char* type : {GameEvent::EXPEDITION_LEVEL_COMPLETE, GameEvent::EXPEDITION_COMPLETE})
        _cHub.addEventListener(
            type, [this](const events::Event& e) { expeditionLevelCompleteAlert(e.type()); }, owner);
}

// The main clock was handed the timeline too, so dropping the panel's own pointer need not stop
// it. Killing it keeps the completion step from calling into a destroyed panel.
SceneEndLevelAlertPanel::~SceneEndLevelAlertPanel() {
    if (_tickTimeline) _tickTimeline->kill();
}

void SceneEndLevelAlertPanel::addHeaders(double rowWidth, double rowHeight) {
    platform::text::TextFormat format;
    format.font = AlertBoxRow::TEXT_FONT;
    format.size = HEADER_FONT_OF_ROW * rowHeight;
    format.colour = AlertBoxRow::TEXT_COLOUR;
    format.vAlign = platform::text::VAlign::BOTTOM;
    const int y = DisplayUtil::roundPixelInt(HEADER_Y_OF_BOX * _alertBoxHeight);
    // The headers stand in the gap between their top and the first row.
    const double height = DisplayUtil::roundPixelInt(STREAK_Y * _alertBoxHeight) - y;

    format.hAlign = platform::text::HAlign::CENTER;
    auto totals = std::make_unique<TextField>(rowWidth, height, TOTALS_HEADER, format);
    totals->setIsHtml(true);
    totals->setTouchable(false);
    totals->setPosition(DisplayUtil::roundPixelInt(TOTALS_HEADER_X_SHARE * (_alertBoxWidth - rowWidth)), y);
    _alertBox->addChild(std::move(totals));

    format.hAlign = platform::text::HAlign::RIGHT;
    auto stage = std::make_unique<TextField>(STAGE_HEADER_WIDTH_OF_ROW * rowWidth, height, STAGE_HEADER, format);
    stage->setIsHtml(true);
    stage->setTouchable(false);
    stage->setPosition(DisplayUtil::roundPixelInt(0.5 * (_alertBoxWidth - rowWidth)), y);
    _alertBox->addChild(std::move(stage));
}

// Hides the row at once and schedules its fade to full alpha at the given second. The timeline
// must already exist, so this is called only after expeditionLevelCompleteAlert has created it.
void SceneEndLevelAlertPanel::fadeIn(platform::display::DisplayObject* row, double at) {
    if (!row) return;
    row->setAlpha(0);
    _tickTimeline->insert(Tween::create(*row, ROW_FADE_SECONDS, {{Property::ALPHA, 1}}), at);
}

void SceneEndLevelAlertPanel::expeditionLevelCompleteAlert(const std::string& eventType) {
    auto& core = game();
    const auto* expedition = core.currentExpedition();
    // Without a current expedition there is nothing to report, and returning before standardSetup
    // leaves whatever is on screen untouched.
    if (!expedition) return;
    const bool wholeExpedition = eventType == GameEvent::EXPEDITION_COMPLETE;
    auto& player = core.player();

    standardSetup();
    setMessageText(wholeExpedition
                       ? MessageLib::getExpeditionCompleteDialog(*expedition, player.bonus())
                       : MessageLib::getExpeditionLevelCompleteDialog(
                             *expedition, static_cast<int>(player.depot().getAllItems().size()), player.bonus()));

    // Everything is read before the stage is paid out: the core pays when the player leaves.
    const int bonus = player.bonus();
    const int goldReward = wholeExpedition ? expedition->goldReward() : 0;
    // With a goal of 500 and 420 experience, 80 points are needed. A bonus of 60 and a reward of
    // 30 make 90, so the player levels up; reaching exactly 80 counts as well.
    const int pointsNeeded = player.getExpGoal() - player.experience();
    const bool levelledUp = bonus + goldReward >= pointsNeeded;
    // The rows show streak times multiplier as the bonus, so the streak is found by dividing back:
    // a bonus of 60 at a requirement of 4 gives 15. The division is in whole numbers and drops a
    // remainder.
    const int requirement = expedition->requirement();
    // An expedition without a streak multiplier has no streak to show, not a division by 0.
    const int streak = requirement > 0 ? bonus / requirement : 0;
    const int total = player.runningStreakTotal();
    const int best = expedition->getHighScore(expedition->currentDifficulty());

    // A sequence still running from an earlier dialog must not go on beside the new one or rewire
    // its OK.
    if (_tickTimeline) _tickTimeline->kill();
    _tickTimeline = Timeline::create();
    _tickTimeline->setOwner(this);
    // The completion step runs long after the event has been handled, so it keeps its own copy of
    // the type instead of the caller's reference.
    const std::string type = eventType;
    _tickTimeline->setOnComplete([this, levelledUp, type] { ticksComplete(levelledUp, type); });

    const double rowWidth = ROW_WIDTH_OF_BOX * _alertBoxWidth;
    const double rowHeight = ROW_HEIGHT_OF_BOX * _alertBoxHeight;
    const int rowX = DisplayUtil::roundPixelInt(0.5 * (_alertBoxWidth - rowWidth));
    addHeaders(rowWidth, rowHeight);

    auto* streakRow = createRowWithMiddleText(rowWidth, rowHeight, rowX,
                                              DisplayUtil::roundPixelInt(STREAK_Y * _alertBoxHeight), true);
    streakRow->updateLeftText("Streak");
    // The wide gap puts the two numbers under the two columns of the totals header: the running
    // total first, then the best score for the current difficulty.
    streakRow->updateMiddleText(std::to_string(total) + SIXTEEN_SPACES + std::to_string(best));
    streakRow->updateRightText(std::to_string(streak));
    fadeIn(streakRow, STREAK_AT);
    // Only a finished expedition can set a record, and a tie is not one: 42 against a best of 42
    // gets no mark. The callback keeps a raw row pointer, which is why clearAlerts kills the
    // timeline before the rows go.
    if (wholeExpedition && total > best)
        _tickTimeline->addCallback([streakRow] { streakRow->newHighScore(); }, STREAK_AT);

    auto* multiplierRow =
        createRow(rowWidth, rowHeight, rowX, DisplayUtil::roundPixelInt(MULTIPLIER_Y * _alertBoxHeight), false);
    multiplierRow->updateLeftText("Multiplier");
    multiplierRow->updateRightText("x" + std::to_string(requirement));
    fadeIn(multiplierRow, MULTIPLIER_AT);

    auto* bonusRow =
        createRow(rowWidth, rowHeight, rowX, DisplayUtil::roundPixelInt(BONUS_Y * _alertBoxHeight), true, "coin2");
    bonusRow->updateLeftText("Bonus");
    fadeIn(bonusRow, BONUS_AT);
    // The count lasts in proportion to the bonus, so 100 points take 2 seconds, from 1.2 to 3.2.
    // The points still needed are passed as the threshold for the level-up mark.
    _tickTimeline->insert(bonusRow->tweenRightText(0, bonus, 0, SECONDS_PER_POINT * bonus, pointsNeeded),
                          BONUS_COUNT_AT);

    if (wholeExpedition) {
        auto* rewardRow = createRow(rowWidth, rowHeight, rowX, DisplayUtil::roundPixelInt(REWARD_Y * _alertBoxHeight),
                                    false, "coin2");
        rewardRow->updateLeftText("Expedition completed");
        // The row begins to fade in just as the bonus count ends. With a bonus of 100 that is at
        // 3.2 seconds, and its own count starts at 3.5.
        fadeIn(rewardRow, REWARD_AT + SECONDS_PER_POINT * bonus);
        // The reward continues where the bonus stopped. If 80 points were needed and the bonus
        // gave 60, the mark is due when the reward reaches 20. If the bonus gave 80 or more, the
        // rest is zero or negative and the unreachable threshold keeps the mark from appearing
        // twice.
        const int rest = pointsNeeded - bonus;
        _tickTimeline->insert(rewardRow->tweenRightText(0, goldReward, 0, SECONDS_PER_POINT * goldReward,
                                                        rest > 0 ? rest : UNREACHABLE_THRESHOLD),
                              REWARD_COUNT_AT + SECONDS_PER_POINT * bonus);

        const int column = core.previewCompletedColumn();
        const int row = core.previewCompletedRow();
        // The two previews are only tested against zero. The row shows 2 when both a column and a
        // row were completed and 1 when just one was; it is display only, as this method pays
        // nothing out.
        if (column > 0 || row > 0) {
            std::string label;
            if (column > 0 && row > 0)
                label = "Map column and row completed";
            else if (column > 0)
                label = "Map column completed (" + expedition->name() + ")";
            else
                label = "Map row completed (" + MessageLib::getDifficultyDesc(expedition->currentDifficulty()) +
                        " difficulty)";
            auto* diamondsRow =
                createRow(rowWidth, rowHeight, rowX, DisplayUtil::roundPixelInt(MAP_DIAMONDS_Y * _alertBoxHeight), true,
                          "diamond");
            diamondsRow->updateLeftText(label);
            diamondsRow->updateRightText(column > 0 && row > 0 ? "2" : "1");
            // Starts when the reward count ends: a bonus of 100 and a reward of 50 put it at 4.5
            // seconds.
            fadeIn(diamondsRow, MAP_DIAMONDS_AT + SECONDS_PER_POINT * (bonus + goldReward));
        }
    }

    const double width = OK_WIDTH * BUTTON_DEFAULT_WIDTH;
    // OK starts out as the skip button and keeps the dialog up when clicked; ticksComplete finds
    // it by this name and gives it its final action.
    auto* ok = addSceneButton(
        BUTTON_OK, 0, static_cast<int>(BUTTON_Y * _alertBoxHeight), OK_CAPTION, width, BUTTON_DEFAULT_FONT_SIZE, false,
        [this](const std::any&) { skipTicks(); }, {}, false);
    // An expedition's end can be shared where sharing is on; the dialog stays up for it.
    if (wholeExpedition && lib::Settings::FACEBOOK_WEB_SHARE_ENABLED) {
        controller::ControllerHub* hub = &_cHub;
        auto* share = addFacebookSceneButton(
            BUTTON_FACEBOOK_SHARE, 0, static_cast<int>(BUTTON_Y * _alertBoxHeight), SHARE_CAPTION, width,
            BUTTON_DEFAULT_FONT_SIZE,
            [hub](const std::any& data) {
                // The cast matches the exact stored type, so the data passed below must remain a
                // pointer to a const Expedition. With another type the click would silently do
                // nothing.
                if (const auto* shared = std::any_cast<const kestrin::maps::Expedition*>(&data))
                    hub->facebookController().shareExpeditionClicked(*shared);
            },
            static_cast<const kestrin::maps::Expedition*>(expedition), false);
        placeButton(share, SHARE_PLACE);
        placeButton(ok, OK_BESIDE_SHARE_PLACE);
    } else {
        placeButton(ok, 0.5);
    }
    // The clock gets the timeline last, once every row, callback and button is in place, since
    // completion looks up the OK button.
    Clock::main().add(_tickTimeline);
}

// Stopping at 99 % leaves the end to play normally, so the final values appear and the completion
// step still runs. For a sequence of 4.5 seconds about 0.045 seconds remain. After completion, a
// kill or clearAlerts this does nothing.
void SceneEndLevelAlertPanel::skipTicks() {
    if (_tickTimeline && !_tickTimeline->isComplete() && !_tickTimeline->isKilled())
        _tickTimeline->setProgress(SKIP_SHARE);
}

void SceneEndLevelAlertPanel::ticksComplete(bool levelledUp, const std::string& eventType) {
    SceneButton* ok = getButtonByName(BUTTON_OK);
    if (!ok) return;
    // Levelling up is tested first and wins even at an expedition's end. Nothing is lost by that,
    // since playerLevelUpAlert makes the choice between finishing and resupplying itself.
    if (levelledUp) {
        ok->setDefaultClickFunc(controllerCall(&controller::MainController::alertOKLevelUp));
        ok->showText(LEVEL_UP_CAPTION);
    } else if (eventType == GameEvent::EXPEDITION_COMPLETE) {
        ok->setDefaultClickFunc(controllerCall(&controller::MainController::alertOKExpeditionFinished));
    } else {
        ok->setDefaultClickFunc(controllerCall(&controller::MainController::alertExpeditionReSupply));
    }
    // Only now may a click on OK close the dialog; earlier the click was meant for the count.
    ok->setClearOnClick(true);
}

// Shows the level-up dialog. It has no count to skip, so its OK gets its final action straight
// away.
void SceneEndLevelAlertPanel::playerLevelUpAlert() {
    auto& core = game();
    auto& player = core.player();
    standardSetup();
    setMessageText(MessageLib::getLevelUpDialog(player.prestige(), core.shop().getNewItems().size(),
                                                player.newCrateThisLevel(), kestrin::Params::LEVEL_UP_DIAMONDS));
    const auto* expedition = core.currentExpedition();
    // With no current stage left, the completed stage was the expedition's last.
    const bool finished = !expedition || expedition->levelIndex() < 0;
    auto* ok = addSceneButton("", 0, static_cast<int>(BUTTON_Y * _alertBoxHeight), MessageLib::getSceneButtonText("OK"),
                              LEVEL_UP_OK_WIDTH * BUTTON_DEFAULT_WIDTH, BUTTON_DEFAULT_FONT_SIZE, false,
                              controllerCall(finished ? &controller::MainController::alertOKExpeditionFinished
                                                      : &controller::MainController::alertExpeditionReSupply));
    placeButton(ok, 0.5);
}

void SceneEndLevelAlertPanel::clearAlerts() {
    // The sequence goes with everything on it: no fade, count, tick or mark runs afterwards,
    // and its completion step does not run.
    if (_tickTimeline) _tickTimeline->kill();
    // With the pointer empty, skipTicks and the destructor find nothing to act on, and the next
    // dialog creates a fresh sequence. The base class clears the dialog only after this, so no
    // step can touch a removed row.
    _tickTimeline.reset();
    SceneBaseAlertPanel::clearAlerts();
}

} // namespace view::sceneAlert
