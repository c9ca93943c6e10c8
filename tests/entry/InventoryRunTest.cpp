#include "entry/AppRun.h"
#include "entry/LevelDriver.h"

#include "SceneFramework.h"
#include "controller/MainController.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/Bundle.h"
#include "kestrin/items/Item.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "kestrin/players/Shop.h"
#include "kestrin/quests/Tutorial.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "platform/display/TextField.h"
#include "platform/scroll/Scroller.h"
#include "platform/storage/LocalStore.h"
#include "view/SceneView.h"
#include "view/elements/offers/MenuSprite.h"
#include "view/elements/sceneButton/SceneInventoryButton.h"
#include "view/sceneAlert/SceneItemAlertPanel.h"
#include "view/sceneMenu/PurchaseMenu.h"
#include "view/sceneScreens/StartScreen.h"
#include "view/sceneScreens/map/MapButtonData.h"
#include "view/sceneScreens/map/MapScreen.h"
#include "view/elements/sceneButton/SceneMapButton.h"
#include "platform/runtime/KeyboardEvent.h"
#include "view/sceneScreens/inventory/ClipBoard.h"
#include "view/sceneScreens/inventory/CrateStack.h"
#include "view/sceneScreens/inventory/InventoryScreen.h"
#include "view/sceneScreens/inventory/SimpleCrateSprite.h"
#include "view/sceneScreens/inventory/WeightFrame.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using entrytest::AppRun;
using entrytest::LevelDriver;
using lib::GamePhase;
using lib::LockLib;
using view::sceneScreens::inventory::ClipBoard;
using view::sceneScreens::inventory::InventoryScreen;
using view::sceneScreens::inventory::ItemWideSprite;

constexpr const char* PARTNER = "quarlin";

kestrin::GameState& game() { return kestrin::GameState::instance(); }

void keepForReview(AppRun& app, const std::string& name) {
    std::filesystem::create_directories(VELLORAN_SCREENSHOTS);
    app.runtime->saveScreenshot(std::filesystem::path(VELLORAN_SCREENSHOTS) / name);
}

// The shop and packing screen of the real app, reached from a saved game between two stages
// of Greece's first expedition, played by taps and drags on the places the screen's own
// layout gives.
class InventoryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::storage::LocalStore::setDataDirectory(dataDir);
        auto store = platform::storage::LocalStore::open("velloran");
        store->setDate("installDate", std::chrono::time_point_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now() - std::chrono::hours(50)));
        ASSERT_TRUE(store->flush());
        ClipBoard::SORT_MODE = ClipBoard::SORT_REQ;
        ClipBoard::SORT_DESCENDING = true;
    }

    // A player at a level with a long shop list, between the first and second stage, who has
    // read the tutorial messages of the map and the shop.
    void savedGame(const std::function<void(kestrin::GameState&)>& prepare = {}) {
        auto& core = game();
        core.init(PARTNER);
        using kestrin::quests::Tutorial;
        for (const auto key : {Tutorial::INTRO, Tutorial::COUNTRY_SCREEN, Tutorial::INTRO_2, Tutorial::NEED_DIAMONDS,
                               Tutorial::INVENTORY_SCREEN, Tutorial::INVENTORY_SCREEN_2})
            core.tutorial().clientComplete(key);
        auto& player = core.player();
        player.setPrestige(12);
        player.depot().incMaxWeight(12 - player.depot().maxWeight());
        player.purse().setGold(20000);
        player.purse().setDiamonds(60);
        auto* greece = core.world().getCountry("Greece");
        greece->setPurchased(true);
        ASSERT_TRUE(core.selectCountry(greece));
        ASSERT_TRUE(core.selectExpedition(greece->expeditions()[0].get(), 1));
        greece->expeditions()[0]->setLevelIndex(1);
        if (prepare) prepare(core);
        core.writeSaveGame();
    }

    void start(const std::filesystem::path& assets = VELLORAN_RUN_ASSETS, const char* arrival = GamePhase::INVENTORY_SCREEN) {
        AppRun::Options o;
        o.dataDir = dataDir;
        o.assetsDir = assets;
        app = std::make_unique<AppRun>(o);
        ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
        app->seconds(1);
        auto* play = root().screenView()->getButtonByName(view::sceneScreens::StartScreen::PLAY_BUTTON);
        ASSERT_NE(play, nullptr);
        driver().play(LevelDriver::tapOn(*play));
        ASSERT_TRUE(app->untilPhase(arrival));
        if (arrival != GamePhase::INVENTORY_SCREEN) return;
        // The game-in-progress notice is answered by its OK (by what the OK calls, where the
        // notice is not drawn).
        ASSERT_TRUE(app->until([&] { return inventory() && !inventory()->hasTransitionRunning(); }));
        app->seconds(0.5);
        driver().answerMessages();
        if (app->model().lockDown() != LockLib::UNLOCKED) app->hub().mainController().alertGenericOK();
        app->seconds(0.5);
        ASSERT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
        readMessages();
    }

    // The tutorial messages that come a moment after a screen or a page shows are read.
    void readMessages() {
        app->seconds(1.2);
        driver().answerMessages();
    }

    // From the map into the shop before the first stage of Greece's first expedition at
    // Normal, as its pins lead there.
    void throughTheMapToTheFirstStage() {
        using view::sceneScreens::map::MapScreen;
        ASSERT_TRUE(app->until([&] { return map() && !map()->hasTransitionRunning() && app->model().lockDown() == LockLib::UNLOCKED; }));
        app->seconds(0.5);
        readMessages();
        driver().play(LevelDriver::tapOn(*map()->countryPins()[0]));
        ASSERT_TRUE(app->until([&] { return map()->mapType() == MapScreen::MAP_EXPEDITIONS; }));
        app->seconds(0.6);
        readMessages();
        driver().play(LevelDriver::tapOn(*map()->expeditionPins()[0]) + "wait 0.3\n");
        ASSERT_EQ(game().currentExpedition(), game().world().getCountry("Greece")->expeditions()[0].get());
        // The postcard's "Yes".
        app->hub().mainController().alertConfirmPlayYes();
        ASSERT_TRUE(app->untilPhase(GamePhase::INVENTORY_SCREEN));
        ASSERT_TRUE(app->until([&] { return inventory() && !inventory()->hasTransitionRunning() && app->model().lockDown() == LockLib::UNLOCKED; }));
        app->seconds(0.3);
        readMessages();
    }
    view::sceneScreens::map::MapScreen* map() const {
        return dynamic_cast<view::sceneScreens::map::MapScreen*>(root().screenView());
    }

    view::SceneView& root() const { return *app->main->scene()->root(); }
    InventoryScreen* inventory() const { return dynamic_cast<InventoryScreen*>(root().screenView()); }
    ClipBoard& list() const { return *inventory()->itemList(); }
    // Taps the centre of an object and lets the tap's action run; a message that came over
    // the screen before or after it (an achievement of a purchase) is read and closed.
    void tapOn(const platform::display::DisplayObject& object, double settle) {
        driver().answerMessages();
        driver().play(LevelDriver::tapOn(object) + "wait " + std::to_string(settle) + "\n");
        driver().answerMessages();
    }
    LevelDriver& driver() {
        if (!_driver) _driver = std::make_unique<LevelDriver>(*app, dataDir / "shots");
        return *_driver;
    }
    // The rows in view, top to bottom.
    std::vector<ItemWideSprite*> rowsInView() const {
        std::vector<ItemWideSprite*> rows;
        for (const auto& entry : list().entries())
            if (entry.sprite() && entry.sprite()->y() >= list().rowHeight() / 2) rows.push_back(entry.sprite());
        return rows;
    }
    static std::string drag(const platform::display::DisplayObject& from, double dy, double seconds) {
        const auto b = from.getBounds(nullptr);
        const long x = std::lround(b.x + b.width / 2), y = std::lround(b.y + b.height / 2);
        return "drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) + " " +
               std::to_string(std::lround(y + dy)) + " " + std::to_string(seconds) + "\n";
    }
    view::sceneAlert::SceneItemAlertPanel& itemPanel() const {
        return *dynamic_cast<view::sceneAlert::SceneItemAlertPanel*>(root().getChildByName(view::SceneView::ITEM_ALERT_PANEL));
    }

    std::filesystem::path dataDir = testsupport::freshTestDir("inventory-run");
    std::unique_ptr<AppRun> app;
    std::unique_ptr<LevelDriver> _driver;
};

TEST_F(InventoryRunTest, AnItemIsBoughtPackedUnpackedAndSoldThroughTheScreens) {
    savedGame();
    start();
    auto& player = game().player();
    ASSERT_GT(list().entries().size(), 8u);

    // A flick up scrolls the list on, and the list is drawn so for review.
    const auto before = rowsInView().front()->item();
    driver().play(drag(*rowsInView()[3]->nameText(), -2.2 * list().rowHeight(), 0.2) + "wait 1\n");
    EXPECT_GT(list().listPercent(), 0);
    EXPECT_NE(rowsInView().front()->item(), before);
    keepForReview(*app, "inventory-list-scrolled.png");

    // The name of the third row in view opens its dialog; "Buy" buys one.
    ItemWideSprite* row = rowsInView()[2];
    const auto item = row->item();
    ASSERT_FALSE(player.ownsItem(item->name()));
    tapOn(*row->nameText(), 0.6);
    auto& panel = itemPanel();
    ASSERT_NE(panel.alertBox(), nullptr);
    EXPECT_EQ(app->model().lockDown(), LockLib::LOCKED);
    keepForReview(*app, "item-dialog.png");
    const int gold = player.purse().gold(), diamonds = player.purse().diamonds();
    tapOn(*panel.getButtonByName(view::sceneAlert::SceneItemAlertPanel::BUY_BUTTON), 0.6);
    EXPECT_EQ(panel.alertBox(), nullptr);
    EXPECT_TRUE(player.home().containsItem(item->name()));
    EXPECT_EQ(player.purse().gold() + player.purse().diamonds() * 1000000,
              gold + diamonds * 1000000 - static_cast<int>(item->sortCost()));
    EXPECT_NE(row->ownedText()->text().find("x1"), std::string::npos);

    // Equip packs it; a tap on its crate takes it back home.
    ASSERT_TRUE(player.depot().incMaxCrates() && player.depot().incNumCrates());
    app->hub().dispatchEvent(events::GameEvent(events::GameEvent::REFRESH_ITEMS));
    tapOn(*row->equipButton(), 0.3);
    EXPECT_EQ(player.depot().getEquippedCount(item->name()), 1);
    const int slot = player.depot().itemSlots()[1] && player.depot().itemSlots()[1]->name() == item->name() ? 1 : 0;
    auto& crate = *inventory()->crateStack()->slots()[static_cast<std::size_t>(slot)];
    EXPECT_EQ(crate.item()->name(), item->name());
    tapOn(crate, 0.3);
    EXPECT_EQ(player.depot().getEquippedCount(item->name()), 0);
    EXPECT_TRUE(player.home().containsItem(item->name()));

    // Sold back from its dialog, once the message that packing brings is read.
    readMessages();
    const int goldBeforeSale = player.purse().gold();
    tapOn(*row->nameText(), 0.6);
    tapOn(*panel.getButtonByName(view::sceneAlert::SceneItemAlertPanel::SELL_BUTTON), 0.6);
    EXPECT_FALSE(player.ownsItem(item->name()));
    EXPECT_EQ(player.purse().gold(), goldBeforeSale + game().shop().getSalePrice(*item));
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
}

TEST_F(InventoryRunTest, AFullCrateStackOverTheLimitKeepsGoOff) {
    savedGame([](kestrin::GameState& core) {
        auto& player = core.player();
        auto& depot = player.depot();
        while (depot.maxCrates() < 8) depot.incMaxCrates();
        while (depot.numCrates() < 8) depot.incNumCrates();
        const char* names[] = {"Barometer_1", "Eyeglass_1", "*Barometer_1", "The Twister_0", "Eyeglass_2", "Orb_1", "Orb_2"};
        int slot = 1;
        for (const char* name : names) {
            ASSERT_TRUE(player.home().createItem(name)) << name;
            ASSERT_TRUE(player.packItem(name, slot++)) << name;
        }
        ASSERT_EQ(depot.totalWeight(), 16) << "over a limit of 12";
    });
    start();
    app->seconds(1);
    keepForReview(*app, "inventory-crates-overweight.png");
    auto* go = inventory()->goButton();
    EXPECT_FALSE(go->isSwitchedOn());
    EXPECT_EQ(go->textureUp(), InventoryScreen::GO_RED);
    EXPECT_TRUE(inventory()->weightFrame()->isFlashing());
    tapOn(*go, 0.5);
    EXPECT_EQ(app->model().gamePhase(), std::optional<std::string>(GamePhase::INVENTORY_SCREEN));
}

TEST_F(InventoryRunTest, TheOffersMenuListsItsTilesAndItsCrossClosesIt) {
    // Settings with every offer switched on.
    const auto assets = entrytest::assetsWithout({"settings.xml"});
    std::ifstream in(std::filesystem::path(VELLORAN_RUN_ASSETS) / "settings.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string settings = text.str();
    for (const char* key : {"slotsLinkEnabled", "rateThisAppEnabled", "facebookEnabled"}) {
        const std::string off = std::string("<") + key + ">false", on = std::string("<") + key + ">true";
        settings.replace(settings.find(off), off.size(), on);
    }
    std::ofstream(assets / "settings.xml") << settings;
    savedGame();
    start(assets);
    app->hub().mainController().offersMenuClicked();
    app->seconds(1);
    auto* menu = root().purchaseMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->menuSprites().size(), 4u);
    EXPECT_TRUE(menu->isSetUp());
    keepForReview(*app, "offers-menu.png");

    // The first tile asks for its offer over the menu.
    const kestrin::bundles::Bundle* asked = nullptr;
    app->hub().addEventListener(events::CoreEvent::SHOW_RATE_THIS_APP_ALERT, [&](const events::Event& e) {
        asked = *static_cast<const events::CoreEvent&>(e).dataAs<const kestrin::bundles::Bundle*>();
    });
    tapOn(*menu->menuSprites()[0], 0.3);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->id(), "special001");
    app->hub().mainController().alertGenericOK();
    app->hub().mainController().setLockdown(LockLib::LOCKED);

    tapOn(*menu->cross(), 0.6);
    EXPECT_EQ(root().purchaseMenu(), nullptr);
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
}

TEST_F(InventoryRunTest, TheBackKeyLeavesBeforeTheFirstStageButNeverFromUnderADialog) {
    savedGame([](kestrin::GameState& core) { core.world().getCountry("Greece")->expeditions()[0]->setLevelIndex(-1); });
    start(VELLORAN_RUN_ASSETS, GamePhase::MAP_SCREEN);
    throughTheMapToTheFirstStage();
    ASSERT_EQ(game().currentExpedition()->levelIndex(), 0);

    // An item's dialog is up, and the lock is free, as a confirmation that leaves the lock
    // alone has it: neither the back key nor the space key reaches the screen below.
    tapOn(*rowsInView()[0]->nameText(), 0.6);
    ASSERT_NE(itemPanel().alertBox(), nullptr);
    app->hub().mainController().setLockdown(LockLib::UNLOCKED);
    app->runtime->injectBackKey();
    app->runtime->injectKey(platform::runtime::KeyboardEvent::SPACE, "Space");
    app->seconds(0.5);
    EXPECT_FALSE(app->runtime->isQuitting()) << "the dialog takes the key";
    EXPECT_EQ(app->model().gamePhase(), std::optional<std::string>(GamePhase::INVENTORY_SCREEN));
    EXPECT_NE(itemPanel().alertBox(), nullptr);
    tapOn(*itemPanel().getButtonByName(view::sceneAlert::SceneItemAlertPanel::CANCEL_BUTTON), 0.6);
    ASSERT_EQ(itemPanel().alertBox(), nullptr);

    // With the dialog gone, the back key leaves the expedition for the map.
    app->runtime->injectBackKey();
    EXPECT_FALSE(app->runtime->isQuitting());
    ASSERT_TRUE(app->untilPhase(GamePhase::MAP_SCREEN));
    EXPECT_EQ(game().inPlay(), kestrin::GameState::NOT_INPLAY);
}

} // namespace
