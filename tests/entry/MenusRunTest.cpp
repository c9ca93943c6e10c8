/*
 * Works the balance bar, the menu tab and their dialogs by tapping them, from the map, from a
 * stage and from the shop. Each test prepares a saved game, starts the app and then follows the
 * dialogs, checking the panels together with the game state or settings they change. Two tests
 * stop the app and start it again, to prove that a conversion and the switches were stored and not
 * merely held in memory. A dialog holds the input lock while it is open, so the tests wait for it
 * to be released before tapping the bar or the menu again.
 */
#include "entry/QuestRun.h"

#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "kestrin/players/Shop.h"
#include "lib/content/MessageLib.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "view/MenuTab.h"
#include "view/PurseTab.h"
#include "view/elements/sceneButton/SceneCircleButton.h"
#include "view/elements/sceneButton/SceneToggleButton.h"
#include "view/sceneAlert/SceneMenuAlertPanel.h"
#include "view/sceneAlert/ScenePurseAlertPanel.h"

namespace {

using view::sceneAlert::SceneButton;
using view::sceneAlert::SceneMenuAlertPanel;
using view::sceneAlert::ScenePurseAlertPanel;

// The balance bar, the menu tab and their dialogs on the map of the real app.
class MenusRunTest : public entrytest::QuestRun {
protected:
    ScenePurseAlertPanel& purse() const { return panel<ScenePurseAlertPanel>(view::SceneView::PURSE_ALERT_PANEL); }
    SceneMenuAlertPanel& menu() const { return panel<SceneMenuAlertPanel>(view::SceneView::MENU_ALERT_PANEL); }
    void waitForBar() {
        // The bar does not exist at once after the start, so its pointer is polled before anything
        // uses it.
        ASSERT_TRUE(app->until([&] { return root().purseTab() != nullptr; }));
        app->seconds(0.3);
    }
};

TEST_F(MenusRunTest, ThePurseOpensFromTheBarAndTurnsDiamondsIntoGold) {
    savedGame([](kestrin::GameState& game) { game.player().purse().setDiamonds(7); });
    start();
    waitForBar();
    auto& player = kestrin::GameState::instance().player();
    // Gold and rate are read before the conversion, so the expected sum does not depend on a fixed
    // starting balance or price.
    const int gold = player.purse().gold();
    const int rate = kestrin::GameState::instance().shop().getDiamondExchangeRate();
    EXPECT_EQ(root().purseTab()->field(view::PurseTab::DIAMONDS)->text(), "7");

    tapOn(*root().purseTab()->bar());
    app->seconds(0.5);
    ASSERT_NE(purse().alertBox(), nullptr) << "the player panel";
    EXPECT_EQ(app->model().lockDown(), lib::LockLib::LOCKED);
    keepForReview("purse.png");

    press(captioned(purse(), "Convert Diamonds to Gold"));
    ASSERT_NE(purse().getButtonByName(ScenePurseAlertPanel::PLUS_BUTTON), nullptr) << "the conversion";
    // The amount starts at 1, so three presses make 4.
    for (int i = 0; i < 3; ++i) press(purse().getButtonByName(ScenePurseAlertPanel::PLUS_BUTTON));
    EXPECT_EQ(purse().convertAmount(), 4);
    keepForReview("purse-convert.png");
    press(purse().getButtonByName(ScenePurseAlertPanel::CONVERT_BUTTON));

    // Converting also closes the panel, with no further button to press.
    EXPECT_EQ(purse().alertBox(), nullptr);
    // 7 diamonds less the 4 converted leave 3, and the gold grows by 4 times the rate.
    EXPECT_EQ(player.purse().diamonds(), 3);
    EXPECT_EQ(player.purse().gold(), gold + 4 * rate);
    // The bar's texts are compared too, because they are separate from the purse and must be
    // refreshed after it changes.
    EXPECT_EQ(root().purseTab()->field(view::PurseTab::DIAMONDS)->text(), "3");
    EXPECT_EQ(root().purseTab()->field(view::PurseTab::GOLD)->text(), std::to_string(gold + 4 * rate));
    EXPECT_EQ(app->model().lockDown(), lib::LockLib::UNLOCKED);

    // The conversion was saved: a new start finds it.
    stop();
    start();
    // Reads through instance() again, not through the player reference taken before the restart.
    EXPECT_EQ(kestrin::GameState::instance().player().purse().diamonds(), 3);
}

TEST_F(MenusRunTest, TheSettingsSwitchesAreToggledAndSurviveARestart) {
    savedGame([](kestrin::GameState&) {});
    start();
    auto* menuCircle = root().menuTab()->menuButton();
    ASSERT_TRUE(menuCircle->isSwitchedOn());
    tapOn(*menuCircle);
    app->seconds(0.6);
    ASSERT_NE(menu().alertBox(), nullptr) << "the main menu";
    press(captioned(menu(), "Settings"));
    ASSERT_NE(menu().getButtonByName(SceneMenuAlertPanel::MUSIC_TOGGLE), nullptr) << "the settings menu";
    keepForReview("settings-menu.png");
    // All four switches start on, so one press each turns them off, as the checks below expect.
    for (const char* name : {SceneMenuAlertPanel::MUSIC_TOGGLE, SceneMenuAlertPanel::SOUND_TOGGLE,
                             SceneMenuAlertPanel::STOCK_POS_TOGGLE, SceneMenuAlertPanel::CONFIRM_UNDO_TOGGLE})
        press(menu().getButtonByName(name));
    EXPECT_FALSE(app->model().musicOnOff());
    EXPECT_FALSE(app->model().soundOnOff());
    EXPECT_FALSE(app->model().stockLeft());
    EXPECT_FALSE(app->model().confirmUndo());
    keepForReview("settings-menu-off.png");
    press(captioned(menu(), "OK"));
    EXPECT_EQ(menu().alertBox(), nullptr);
    EXPECT_EQ(app->model().lockDown(), lib::LockLib::UNLOCKED);

    stop();
    start();
    // These values come from storage, as the app was started anew and nothing has been pressed
    // since.
    EXPECT_FALSE(app->model().musicOnOff());
    EXPECT_FALSE(app->model().soundOnOff());
    EXPECT_FALSE(app->model().stockLeft());
    EXPECT_FALSE(app->model().confirmUndo());
    // The button is fetched again, because the earlier pointer belongs to the run that was
    // stopped.
    tapOn(*root().menuTab()->menuButton());
    app->seconds(0.6);
    press(captioned(menu(), "Settings"));
    // The lookup returns a general button; the cast gives null both for a missing button and for
    // one that is not a toggle, and the next check catches either.
    const auto* music = dynamic_cast<view::elements::sceneButton::SceneToggleButton*>(
        menu().getButtonByName(SceneMenuAlertPanel::MUSIC_TOGGLE));
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isOn()) << "the switch shows the stored choice";
}

TEST_F(MenusRunTest, OnAStageAndInTheShopTheMainMenuRestartsAndQuitsTheExpedition) {
    // Saves a game with a stage of Athens already begun, which is why the start below waits for
    // the level screen and not for the map.
    savedGame([](kestrin::GameState& game) {
        auto* greece = game.world().getCountry("Greece");
        greece->buyOnce();
        game.selectCountry(greece);
        game.selectExpedition(game.world().getExpedition("Athens"), kestrin::maps::Map::DIFF_NORMAL);
        game.clientBeginLevel();
        game.player().purse().setDiamonds(7);
    });
    start(lib::GamePhase::LEVEL_SCREEN);
    auto& messages = panel(view::SceneView::ALERT_PANEL);
    // The resumed stage's notice.
    ASSERT_TRUE(app->until([&] { return captioned(messages, "OK") != nullptr; }));
    app->seconds(0.5);
    press(captioned(messages, "OK"));
    waitForBar();
    // Closing the notice does not free the input at once, and the menu tap needs it free.
    ASSERT_TRUE(app->until([&] { return app->model().lockDown() == lib::LockLib::UNLOCKED; }));
    EXPECT_EQ(root().purseTab()->field(view::PurseTab::DIAMONDS)->text(), "7") << "the bar over the stage";

    tapOn(*root().menuTab()->menuButton());
    app->seconds(0.6);
    ASSERT_NE(menu().alertBox(), nullptr) << "the main menu over the stage";
    EXPECT_EQ(captioned(menu(), "Get Diamonds and Special Offers"), nullptr) << "the partner has no offers";
    keepForReview("level-menu.png");
    press(captioned(menu(), "Quit/Restart Expedition"));
    // On a stage the question has three buttons. Their number tells it apart from the notice shown
    // earlier on this same panel.
    ASSERT_TRUE(app->until([&] { return messages.buttons().size() == 3; }));
    app->seconds(0.5);
    press(captioned(messages, "Restart Expedition (Athens, Normal)"));
    ASSERT_TRUE(app->untilPhase(lib::GamePhase::INVENTORY_SCREEN));
    auto& game = kestrin::GameState::instance();
    // Restarting gives up the running stage and puts the expedition back to its first level, index
    // 0.
    EXPECT_EQ(game.inPlay(), kestrin::GameState::NOT_INPLAY);
    EXPECT_EQ(game.currentExpedition()->levelIndex(), 0);

    // In the shop before the expedition's first stage the menu still offers to leave it.
    ASSERT_TRUE(app->until([&] {
        // All three must hold together: the bar is there, the input is free and the shop has
        // stopped sliding in.
        return root().purseTab() != nullptr && app->model().lockDown() == lib::LockLib::UNLOCKED &&
               !screen().hasTransitionRunning();
    }));
    app->seconds(0.5);
    // The guide's word on the Rule Book packed for the restart is read first.
    auto& popUps = panel(view::SceneView::ACHIEVEMENT_ALERT_PANEL);
    // This pop-up may or may not come. The wait gives up after 1.5 seconds and the test goes on
    // without it.
    if (app->until([&] { return !popUps.buttons().empty(); }, 1.5)) {
        app->seconds(0.5);
        press(popUps.buttons().front());
    }
    // Whichever way the wait ended, no pop-up may be left over the menu button tapped next.
    ASSERT_TRUE(popUps.buttons().empty());
    tapOn(*root().menuTab()->menuButton());
    app->seconds(0.6);
    ASSERT_NE(menu().alertBox(), nullptr) << "the main menu in the shop";
    keepForReview("inventory-menu.png");
    press(captioned(menu(), "Quit/Restart Expedition"));
    // Waits for the "Quit" caption, since this panel has already shown other messages in this
    // test.
    ASSERT_TRUE(app->until([&] { return captioned(messages, "Quit") != nullptr; }));
    app->seconds(0.5);
    press(captioned(messages, "Quit"));
    ASSERT_TRUE(app->untilPhase(lib::GamePhase::MAP_SCREEN));
    // Leaving the expedition must bring the balance bar back over the map as well.
    ASSERT_TRUE(app->until([&] { return root().purseTab() != nullptr; }));
}

} // namespace
