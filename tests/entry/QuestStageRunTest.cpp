// A quest stage won on screen by taps and its end-of-stage panel answered: the count, the
// "OK" that skips it and the "OK" that leads to the inventory for the expedition's next stage.

#include "entry/AppRun.h"

#include "SceneFramework.h"
#include "controller/MainController.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Move.h"
#include "kestrin/MoveResult.h"
#include "kestrin/Pack.h"
#include "kestrin/cards/Card.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Tableau.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/content/MessageLib.h"
#include "platform/display/TextField.h"
#include "platform/storage/LocalStore.h"
#include "view/SceneView.h"
#include "view/sceneAlert/SceneEndLevelAlertPanel.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/LevelScreen.h"

#include <algorithm>
#include <chrono>

namespace {

using entrytest::AppRun;
using kestrin::GameState;
using lib::GamePhase;
using view::sceneAlert::SceneEndLevelAlertPanel;

constexpr const char* PARTNER = "quarlin";

// The greedy player's move: the open card of lowest place that fits, else the stock.
kestrin::cards::CardPtr greedyCard() {
    auto& layout = GameState::instance().layout();
    auto legals = layout.tableau().collectLegals(layout.activeCard().get());
    std::sort(legals.begin(), legals.end(),
              [](const auto& a, const auto& b) { return a->getLocation() < b->getLocation(); });
    return legals.empty() ? nullptr : legals.front();
}

// Plays one move straight on the game, without the app. A supply crate needs its own kind of move,
// CRATE_TAKE. The result is false when no card fits and the stock is empty, or when the move is
// refused, and that ends the caller's loop.
bool greedyMove() {
    auto& layout = GameState::instance().layout();
    if (auto card = greedyCard())
        return layout
            .makeMove(kestrin::Move(card->isSupplyCrate() ? kestrin::Move::CRATE_TAKE : kestrin::Move::NORMAL, card))
            ->legal();
    return layout.pack().length() > 0 && layout.makeMove(kestrin::Move(kestrin::Move::STOCK))->legal();
}

// Deals Athens' first stage at Normal with a seed; saves it when `save`.
void dealAthens(int seed) {
    auto& game = GameState::instance();
    game.init(PARTNER);
    // The seed is set after init and before clientBeginLevel, so that it is in place when the
    // stage begins; the search and the final deal count on one seed giving one deal.
    game.setSeed(seed);
    auto* greece = game.world().getCountry("Greece");
    greece->buyOnce();
    game.selectCountry(greece);
    game.selectExpedition(game.world().getExpedition("Athens"), kestrin::maps::Map::DIFF_NORMAL);
    game.clientBeginLevel();
}

class QuestStageRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::storage::LocalStore::setDataDirectory(dataDir);
        std::filesystem::create_directories(shots);
        auto store = platform::storage::LocalStore::open("velloran");
        // 25 hours back puts the installation more than a full day in the past. The date is
        // flushed here because the app is only started later, in the test body.
        store->setDate("installDate", std::chrono::time_point_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now() - std::chrono::hours(25)));
        ASSERT_TRUE(store->flush());
    }

    // A seed whose deal the greedy player wins, found on a scratch store, then dealt and saved.
    int saveAWinnableStage() {
        const auto scratch = testsupport::freshTestDir("queststage-scratch");
        platform::storage::LocalStore::setDataDirectory(scratch);
        int found = 0;
        for (int seed = 1; seed < 400 && !found; ++seed) {
            dealAthens(seed);
            // Stops when the stage is over, when no move is left or after 200 moves; only a
            // completed stage counts as won.
            for (int moves = 0;
                 moves < 200 && GameState::instance().inPlay() == GameState::INPLAY_MIDLEVEL && greedyMove(); ++moves) {
            }
            if (GameState::instance().inPlay() == GameState::INPLAY_LEVEL_COMPLETE) found = seed;
        }
        platform::storage::LocalStore::setDataDirectory(dataDir);
        if (!found) return 0;
        dealAthens(found);
        // One point short of the next level: the win's bonus raises it.
        auto& player = GameState::instance().player();
        // With a goal of 100 and 30 points so far this adds 69 and leaves 99. It comes after the
        // deal, so the game has to be written again for the app to load it.
        player.incExperience(player.getExpGoal() - player.experience() - 1);
        GameState::instance().writeSaveGame();
        return found;
    }

    view::SceneView& root() const { return *app->main->scene()->root(); }
    view::sceneScreens::level::LevelScreen* level() const {
        return dynamic_cast<view::sceneScreens::level::LevelScreen*>(root().screenView());
    }
    // Null when the view root has no child of that name or the child is of another type.
    SceneEndLevelAlertPanel* endLevel() const {
        return dynamic_cast<SceneEndLevelAlertPanel*>(root().getChildByName(view::SceneView::END_LEVEL_ALERT_PANEL));
    }
    static platform::geom::Point centreOf(const platform::display::DisplayObject& object) {
        const auto b = object.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tapOn(const platform::display::DisplayObject& object) {
        const auto p = centreOf(object);
        app->tap(p.x, p.y);
    }
    // A tutorial or achievement message that came meanwhile is read first: it lies over the
    // other dialogs.
    void acknowledgeMessage() {
        auto* popUp = dynamic_cast<view::sceneAlert::SceneBaseAlertPanel*>(
            root().getChildByName(view::SceneView::ACHIEVEMENT_ALERT_PANEL));
        // Returns quietly when there is no pop-up or it shows no button within the wait, so
        // callers can use this whether or not a message came.
        if (!popUp || !app->until([&] { return !popUp->buttons().empty(); }, 1.5)) return;
        app->seconds(0.5);
        tapOn(*popUp->buttons().front());
        app->seconds(0.5);
    }
    // The greedy move by a tap on its card or on the stock, once input is open.
    bool tapGreedyMove() {
        if (!app->until([&] { return app->model().lockDown() == lib::LockLib::UNLOCKED; }, 5)) return false;
        const auto card = greedyCard();
        if (!card) {
            tapOn(*level()->stockPileSprite());
            return true;
        }
        for (auto* sprite : level()->cardImages())
            if (sprite->card() == card) {
                tapOn(*sprite);
                return true;
            }
        return false;
    }

    std::filesystem::path dataDir = testsupport::freshTestDir("queststage");
    std::filesystem::path shots = VELLORAN_SCREENSHOTS;
    // Empty until a test creates it; the helpers above that reach the screen or tap need it set.
    std::unique_ptr<AppRun> app;
};

TEST_F(QuestStageRunTest, AWonStageLeadsThroughItsPanelToTheNextStage) {
    const int seed = saveAWinnableStage();
    ASSERT_NE(seed, 0) << "no deal of Athens is won by the greedy player";
    auto& game = GameState::instance();
    AppRun::Options o;
    o.dataDir = dataDir;
    app = std::make_unique<AppRun>(o);
    ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
    app->seconds(1);
    app->tap(640, 770);
    ASSERT_TRUE(app->untilPhase(GamePhase::LEVEL_SCREEN));
    app->seconds(1.5);
    // The resumed stage is announced; its OK gives the board back.
    if (auto* notice =
            dynamic_cast<view::sceneAlert::SceneBaseAlertPanel*>(root().getChildByName(view::SceneView::ALERT_PANEL));
        notice && !notice->buttons().empty())
        tapOn(*notice->buttons().front());

    // The app runs in this process on the same GameState, so the loop can read the stage's state
    // directly between taps. The limit of 300 ends a game that makes no progress.
    for (int moves = 0; moves < 300 && game.inPlay() == GameState::INPLAY_MIDLEVEL; ++moves)
        ASSERT_TRUE(tapGreedyMove());
    ASSERT_EQ(game.inPlay(), GameState::INPLAY_LEVEL_COMPLETE);

    auto* panel = endLevel();
    ASSERT_TRUE(app->until([&] { return panel->alertBox() != nullptr; }, 10));
    // Bonus and gold are read before any OK is tapped, as the base for the sum checked once the
    // inventory is reached.
    const int bonus = game.player().bonus();
    const int gold = game.player().purse().gold();
    EXPECT_EQ(app->model().lockDown(), lib::LockLib::LOCKED);
    // One second lets the count get under way, so that the first tap on OK interrupts it.
    app->seconds(1);
    app->runtime->saveScreenshot(shots / "end-of-stage-counting.png");
    auto* ok = panel->getButtonByName(SceneEndLevelAlertPanel::BUTTON_OK);
    ASSERT_NE(ok, nullptr);
    tapOn(*ok);
    app->seconds(0.5);
    app->runtime->saveScreenshot(shots / "end-of-stage-counted.png");
    EXPECT_TRUE(ok->clearOnClick()) << "the first OK ends the count";
    EXPECT_EQ(ok->topText()->text(), SceneEndLevelAlertPanel::LEVEL_UP_CAPTION);
    // Read between the two taps, so the check for level + 1 shows that the rise comes after the
    // second one.
    const int level = game.player().prestige();
    tapOn(*ok);
    // The level-up dialog follows on the same panel, the stage already booked.
    ASSERT_TRUE(app->until([&] {
        // The panel object stays the same, so the new dialog is recognised by its content: a
        // single button that is not BUTTON_OK.
        return panel->buttons().size() == 1 && panel->getButtonByName(SceneEndLevelAlertPanel::BUTTON_OK) == nullptr;
    }));
    EXPECT_EQ(game.player().prestige(), level + 1);
    acknowledgeMessage();
    app->runtime->saveScreenshot(shots / "level-up.png");
    tapOn(*panel->buttons().front());
    ASSERT_TRUE(app->untilPhase(GamePhase::INVENTORY_SCREEN));
    EXPECT_EQ(game.player().purse().gold(), gold + bonus);
    EXPECT_EQ(game.world().getExpedition("Athens")->levelIndex(), 1);
    EXPECT_EQ(game.inPlay(), GameState::NOT_INPLAY);
}

TEST_F(QuestStageRunTest, TheMenusQuitAndRestartGoThroughTheirConfirmation) {
    // Any deal will do here, since no card is played: the stage only has to be in play when the
    // app starts.
    dealAthens(3);
    auto& game = GameState::instance();
    AppRun::Options o;
    o.dataDir = dataDir;
    app = std::make_unique<AppRun>(o);
    ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
    app->seconds(1);
    app->tap(640, 770);
    ASSERT_TRUE(app->untilPhase(GamePhase::LEVEL_SCREEN));
    auto* dialogs =
        dynamic_cast<view::sceneAlert::SceneBaseAlertPanel*>(root().getChildByName(view::SceneView::ALERT_PANEL));
    ASSERT_NE(dialogs, nullptr);
    // Waits for the dialog to have buttons, gives it half a second more and taps the one whose
    // caption matches exactly. Callers pass captions through MessageLib, so the comparison is with
    // the text as shown.
    const auto choose = [&](const std::string& caption) {
        ASSERT_TRUE(app->until([&] { return !dialogs->buttons().empty(); }));
        app->seconds(0.5);
        for (auto* button : dialogs->buttons())
            if (button->topText()->text() == caption) return tapOn(*button);
        FAIL() << "no button " << caption;
    };
    choose(lib::content::MessageLib::getSceneButtonText("OK")); // the resumed stage's notice
    app->seconds(0.5);

    // What the main menu's "Quit/Restart Expedition" calls.
    app->hub().mainController().alertQuitGameClicked();
    // The resumed stage's notice used this same panel, so waiting for three buttons makes sure
    // that the quit dialog is the one showing.
    ASSERT_TRUE(app->until([&] { return dialogs->buttons().size() == 3; }));
    app->seconds(1);
    app->runtime->saveScreenshot(shots / "confirm-quit.png");
    choose(lib::content::MessageLib::getSceneButtonText("Restart Expedition (Athens, Normal)"));
    ASSERT_TRUE(app->untilPhase(GamePhase::INVENTORY_SCREEN));
    EXPECT_EQ(game.inPlay(), GameState::NOT_INPLAY);
    // A restart keeps the expedition selected and puts it back at its first stage, index 0.
    EXPECT_EQ(game.currentExpedition()->levelIndex(), 0);
    acknowledgeMessage();

    // This time the quit is asked for from the inventory, with no stage in play, and has to lead
    // to the map.
    app->hub().mainController().alertQuitGameClicked();
    choose(lib::content::MessageLib::getSceneButtonText("Quit"));
    ASSERT_TRUE(app->untilPhase(GamePhase::MAP_SCREEN));
    // Looks at the lock state held for the end of the transition, not at the current one, as the
    // phase alone does not tell that the map has finished coming in.
    EXPECT_EQ(app->model().lockDownAfterTransition(), lib::LockLib::UNLOCKED);
}

} // namespace
