// A new player's first quest played through the screens of the real app by the screen driver:
// the first "Play", the whole academy, the map, the shop and packing, and every stage of the
// first expedition by taps, then the saved game read back.

#include "entry/AppRun.h"
#include "entry/QuestRun.h"

#include "SceneFramework.h"
#include "kestrin/GameState.h"
#include "kestrin/items/Item.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Map.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "kestrin/players/Shelf.h"
#include "kestrin/players/Shop.h"
#include "lib/GamePhase.h"
#include "greedy/GreedyPlayer.h"
#include "kestrin/items/ItemRegister.h"
#include "screendriver/QuestScreenDriver.h"
#include "platform/display/TextField.h"
#include "view/PurseTab.h"
#include "view/SceneView.h"
#include "view/elements/sceneButton/SceneButton.h"
#include "view/sceneScreens/inventory/ClipBoard.h"
#include "view/sceneScreens/inventory/InventoryScreen.h"
#include "view/sceneScreens/inventory/ItemWideSprite.h"
#include "view/sceneScreens/inventory/VirtualItem.h"

#include <iostream>
#include <map>
#include <string>

namespace {

using entrytest::AppRun;
using kestrin::GameState;
using screendriver::QuestScreenDriver;

constexpr const char* PARTNER = "quarlin";

GameState& game() { return GameState::instance(); }

// What a player's saved state is, to compare the game on screen with the one read back.
struct Holdings {
    int prestige = 0;
    int gold = 0;
    int diamonds = 0;
    std::map<std::string, int> home;
    int crates = 0;
    int athensCompleted = 0;
    std::string expedition;

    static Holdings of(GameState& core) {
        Holdings h;
        const auto& player = core.player();
        h.prestige = player.prestige();
        h.gold = player.purse().gold();
        h.diamonds = player.purse().diamonds();
        h.crates = player.depot().numCrates();
        for (const auto& shelf : player.home().shelves()) h.home[shelf->getName()] = shelf->count();
        h.athensCompleted = core.world().getExpedition("Athens")->completedDifficulty();
        h.expedition = core.currentExpedition() ? core.currentExpedition()->name() : "";
        return h;
    }
    bool operator==(const Holdings&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Holdings& h) {
        out << "level " << h.prestige << ", " << h.gold << " gold, " << h.diamonds << " diamonds, " << h.crates
            << " crates, Athens at " << h.athensCompleted << ", in " << h.expedition << ", home:";
        for (const auto& [name, count] : h.home) out << " " << name << " x" << count;
        return out;
    }
};

class QuestScreenRunTest : public ::testing::Test {
protected:
    void SetUp() override { platform::storage::LocalStore::setDataDirectory(dataDir); }

    // A value of the balance bar over the screen.
    int shown(view::PurseTab::Field field) const {
        const auto* bar = app->main->scene()->root()->purseTab();
        return bar && bar->field(field) ? std::stoi(bar->field(field)->text()) : -1;
    }

    // The shop's checks, each made at the first visit whose purse, level and crates allow it.
    struct Checks {
        bool crateBought = false;
        bool traded = false;
        bool overweightRefused = false;
        bool all() const { return crateBought && traded && overweightRefused; }
    };

    // An item that the player can buy with gold now: one whose weight goes over the room left
    // once a crate is free where there is one, else the cheapest (the trade loses half its price).
    static std::string affordableItem(int room) {
        auto& player = game().player();
        kestrin::items::ItemPtr cheapest, over;
        for (const auto& item : game().shop().getAvailableItems()) {
            if (item->cost().diamonds() != 0 || item->requirement() > player.prestige() ||
                player.canAfford(item->cost()) != kestrin::players::Player::AFFORD_OK ||
                (item->durable() && player.ownsItem(item->name())))
                continue;
            if (!cheapest || item->cost().gold() < cheapest->cost().gold()) cheapest = item;
            if (item->weight() > room && !over) over = item;
        }
        const auto& chosen = over ? over : cheapest;
        return chosen ? chosen->name() : std::string();
    }

    void shopChecks(QuestScreenDriver& driver) {
        auto& player = game().player();
        auto& depot = player.depot();
        if (!checks.crateBought) {
            const int crates = depot.numCrates();
            if (driver.buyCrateSlot()) {
                EXPECT_EQ(depot.numCrates(), crates + 1);
                checks.crateBought = true;
            }
        }
        if (checks.overweightRefused) return;
        // Bought from its row's dialog, packed by Equip (a crate freed first where none is
        // empty), taken home by a tap on its crate and sold from the dialog again.
        const auto packed = depot.getAllItems();
        const bool freeing = depot.getFirstEmptySlot() < 0 && !packed.empty();
        const int room = depot.maxWeight() - depot.totalWeight() + (freeing ? packed.front()->weight() : 0);
        const std::string item = affordableItem(room);
        if (item.empty()) return;
        const auto bought = game().itemRegister().lookupItem(item);
        // Once traded, only an item that goes over the limit is worth the gold it loses.
        if (checks.traded && bought->weight() <= room) return;
        std::string freed;
        if (freeing) {
            freed = packed.front()->name();
            driver.unpackItem(freed);
        }
        const int gold = player.purse().gold();
        driver.buyItem(item);
        EXPECT_EQ(player.purse().gold(), gold - bought->cost().gold());
        EXPECT_EQ(shown(view::PurseTab::GOLD), player.purse().gold()) << "the balance bar after the purchase";
        EXPECT_TRUE(player.home().containsItem(item));
        driver.packItem(item);
        EXPECT_EQ(depot.getEquippedCount(item), 1);
        EXPECT_FALSE(player.home().containsItem(item));
        if (depot.isOverweight()) {
            // Over the limit: GO is off, and a tap on it leaves the player in the shop.
            driver.seconds(1);
            driver.screenshot("quest-shop-overweight.png");
            EXPECT_FALSE(driver.inventory()->goButton()->isSwitchedOn());
            EXPECT_FALSE(driver.tapGo());
            EXPECT_EQ(app->model().gamePhase(), std::optional<std::string>(lib::GamePhase::INVENTORY_SCREEN));
            checks.overweightRefused = true;
        }
        driver.unpackItem(item);
        EXPECT_EQ(depot.getEquippedCount(item), 0);
        const int beforeSale = player.purse().gold();
        driver.sellItem(item);
        EXPECT_EQ(player.purse().gold(), beforeSale + game().shop().getSalePrice(*bought));
        EXPECT_EQ(shown(view::PurseTab::GOLD), player.purse().gold()) << "the balance bar after the sale";
        EXPECT_FALSE(player.ownsItem(item));
        if (!freed.empty()) driver.packItem(freed);
        checks.traded = true;
    }

    // The current expedition from the shop to the map, the shop's checks made on the way.
    void playToTheMap(QuestScreenDriver& driver) {
        for (int stages = 0; app->model().gamePhase() != std::optional<std::string>(lib::GamePhase::MAP_SCREEN);
             ++stages) {
            ASSERT_LT(stages, 12) << "the expedition did not end";
            ASSERT_NO_THROW(shopChecks(driver));
            ASSERT_NO_THROW(driver.shopGreedily());
            ASSERT_TRUE(driver.tapGo());
            ASSERT_NO_THROW(driver.playStage());
        }
    }

    std::filesystem::path dataDir = testsupport::freshTestDir("quest-screens");
    std::unique_ptr<AppRun> app;
    Checks checks;
};

TEST_F(QuestScreenRunTest, ANewPlayerPlaysTheAcademyAndTheFirstExpeditionThroughTheScreens) {
    AppRun::Options o;
    o.dataDir = dataDir;
    app = std::make_unique<AppRun>(o);
    QuestScreenDriver driver(*app->runtime, *app->main, [&] { app->frame(); }, QuestScreenDriver::CLOCK_START);
    driver.setScreenshotDirectory(VELLORAN_SCREENSHOTS);
    driver.setProgress([](const std::string& step) { std::cerr << "quest run: " << step << "\n"; });

    ASSERT_NO_THROW(driver.tapPlay());
    ASSERT_NO_THROW(driver.playAcademy());
    EXPECT_FALSE(game().isAcademy());
    EXPECT_TRUE(app->model().hasPlayedTutorial());

    // The greedy player's first expedition: Athens at Normal, its country bought on the map.
    ASSERT_NO_THROW(driver.chooseNextExpedition());
    ASSERT_EQ(game().currentExpedition(), game().world().getExpedition("Athens"));
    EXPECT_TRUE(game().world().getCountry("Greece")->purchased());
    playToTheMap(driver);
    EXPECT_EQ(game().world().getExpedition("Athens")->completedDifficulty(), kestrin::maps::Map::DIFF_NORMAL);
    EXPECT_EQ(driver.counts().expeditionsCompleted, 1);

    // The level that the first expedition brought puts a crate slot on sale; stages are played,
    // shopping off, until the purse holds the gold for an item over the weight limit.
    ASSERT_NO_THROW(driver.chooseNextExpedition());
    for (int expeditions = 0; !checks.all();) {
        ASSERT_NO_THROW(shopChecks(driver));
        if (checks.all()) break;
        // No more shopping meanwhile: the gold is kept for the heavy item.
        ASSERT_TRUE(driver.tapGo());
        ASSERT_NO_THROW(driver.playStage());
        if (app->model().gamePhase() == std::optional<std::string>(lib::GamePhase::MAP_SCREEN)) {
            ASSERT_LT(++expeditions, 3) << "crate " << checks.crateBought << ", trade " << checks.traded
                                        << ", over the limit " << checks.overweightRefused;
            ASSERT_NO_THROW(driver.chooseNextExpedition());
        }
    }

    // The saved game loads after the app has ended, and holds what the screens last showed:
    // the balance bar's gold, diamonds and level, the home that the shop's rows count, and the crates.
    const Holdings onScreen = Holdings::of(game());
    EXPECT_EQ(shown(view::PurseTab::GOLD), onScreen.gold);
    EXPECT_EQ(shown(view::PurseTab::DIAMONDS), onScreen.diamonds);
    EXPECT_EQ(shown(view::PurseTab::LEVEL), onScreen.prestige);
    // Each row in view shows the item's owned count: its shelf at home and its packed copies.
    ASSERT_NE(driver.inventory(), nullptr);
    for (const auto& entry : driver.inventory()->itemList()->entries()) {
        if (!entry.sprite()) continue;
        const auto& name = entry.item()->name();
        const auto shelf = onScreen.home.find(name);
        const int owned =
            (shelf == onScreen.home.end() ? 0 : shelf->second) + game().player().depot().getEquippedCount(name);
        const auto& text = entry.sprite()->ownedText()->text();
        EXPECT_TRUE(text.ends_with("x" + std::to_string(owned))) << name << ": " << text;
    }
    app.reset();
    game().init(PARTNER);
    EXPECT_EQ(Holdings::of(game()), onScreen);
}

// The driver's way out of a lost stage, on a stage resumed from a saved game: the menu tab,
// the main menu and the restart confirmation, tapped where they stand.
class QuestScreenDriverTest : public entrytest::QuestRun {};

TEST_F(QuestScreenDriverTest, ALostStageIsRestartedThroughTheMainMenu) {
    savedGame([](GameState& core) {
        auto* greece = core.world().getCountry("Greece");
        greece->buyOnce();
        core.selectCountry(greece);
        core.selectExpedition(core.world().getExpedition("Athens"), kestrin::maps::Map::DIFF_NORMAL);
        core.clientBeginLevel();
    });
    start(lib::GamePhase::LEVEL_SCREEN);
    QuestScreenDriver driver(*app->runtime, *app->main, [&] { app->frame(); }, QuestScreenDriver::CLOCK_START);
    // The resumed stage's notice comes over it first, and the driver reads it.
    ASSERT_TRUE(app->until([&] { return !panel(view::SceneView::ALERT_PANEL).buttons().empty(); }));
    ASSERT_NO_THROW(driver.restartStage());
    EXPECT_EQ(app->model().gamePhase(), std::optional<std::string>(lib::GamePhase::INVENTORY_SCREEN));
    EXPECT_EQ(game().inPlay(), GameState::NOT_INPLAY);
    EXPECT_EQ(game().currentExpedition()->levelIndex(), 0);
    EXPECT_GE(driver.counts().taps, 3) << "the menu circle, its entry and the confirmation";
}

} // namespace
