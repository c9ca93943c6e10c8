/*
 * Drives the controller's handlers for the map, the inventory shop, the diamond exchange and the
 * free offers, and checks what each sends and changes. A test prepares the shared game core, calls
 * a handler through the hub, and compares the journal's lines, which hold events and lock changes
 * in one sequence. It then checks the purse, the depot, the selection or the phase. The core is a
 * singleton, so freshGame() empties the save slot and starts it anew before each test and between
 * the cases that need it. The shop tests build on the map fixture with an empty purse.
 */
#include "controller/ControllerHub.h"
#include "controller/MainController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/BundleRegister.h"
#include "kestrin/items/Item.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "kestrin/players/Shop.h"
#include "lib/AssetsLib.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "model/Model.h"
#include "platform/storage/LocalStore.h"
#include "platform/tween/Clock.h"
#include "support/HubJournal.h"
#include "support/TempDir.h"
#include "view/sceneScreens/map/MapButtonData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using events::SoundEvent;
using kestrin::maps::Country;
using kestrin::maps::Expedition;
using lib::LockLib;
using view::sceneScreens::map::MapButtonData;
using Lines = std::vector<std::string>;

// The journal is compared whole, so an extra watched event fails a test as surely as a missing
// one. Some lines carry more than the event's type: a sound its name, a loaded texture set its
// key, and a general error its message after a colon.
const std::vector<std::string> WATCHED = {
    GameEvent::REFRESH_CONTROLS,         GameEvent::TRANSITION_OFF,
    GameEvent::SHOW_PURCHASE_COUNTRY,    GameEvent::CONFIRM_PLAY,
    GameEvent::SHOW_SHOPPING_ALERT,      GameEvent::SHOW_PURCHASE_CRATE,
    GameEvent::REFRESH_ITEMS,            GameEvent::REFRESH_BALANCE,
    GameEvent::UPDATE_ACADEMY_STEP,      GameEvent::HIDE_ACADEMY_ALERT,
    GameEvent::SHOW_LEVEL_ACADEMY_ALERT, GameEvent::SHOW_PURCHASE_MENU,
    GameEvent::CLEAR_PURCHASE_MENU,      GameEvent::SHOW_FACEBOOK_MENU,
    GameEvent::SHOW_COUNTRY,             CoreEvent::HIDE_ALERTS,
    CoreEvent::GENERAL_ERROR,            CoreEvent::PLEASE_WAIT,
    CoreEvent::SHOW_CONVERT_DIAMONDS_ALERT, CoreEvent::SHOW_RATE_THIS_APP_ALERT,
    CoreEvent::SHOW_GET_SLOTS_ALERT,     CoreEvent::SHOW_FACEBOOK_SIGN_IN_ALERT,
    CoreEvent::SHOW_INVITE_FRIENDS_ALERT, ControllerEvent::SAVE_DATA,
    ControllerEvent::CREDIT_SPECIAL_BUNDLE, ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS_COMPLETE,
    SoundEvent::PLAY_SOUND};

// The journal's lines for a lock set by a handler. Unlocking an input that is already open still
// gives a line: the country purchase starts unlocked and expects "lock 1" before its balance
// refresh. The tests' own model.setLockDown calls give none, so it does not matter whether they
// stand before or after journal.clear().
const std::string LOCKED = "lock 0";
const std::string UNLOCKED = "lock 1";

// A quest game core on a fresh save slot, the model and the hub with its controllers, and
// texture sets that answer a country request at once.
class MainControllerMapTest : public ::testing::Test {
protected:
    // The data directory comes first, because freshGame() opens the save slot in it. The listener
    // is hooked up by hand since no start-up runs here; without it a link offer would send its
    // credit event and the purse would stay as it was.
    void SetUp() override {
        platform::storage::LocalStore::setDataDirectory(dataDir);
        platform::tween::Clock::main().clear();
        lib::AssetsLib::setFactory({});
        freshGame();
        // The credit of an offer answers "credit special bundle" once the start-up has run.
        hub.addEventListener(ControllerEvent::CREDIT_SPECIAL_BUNDLE,
                             [this](const events::Event& e) { hub.mainController().creditSpecialBundle(e); });
    }
    void TearDown() override { platform::tween::Clock::main().clear(); }

    // A new game on an empty slot, no country set loaded, input unlocked, the journal empty.
    void freshGame() {
        // The slot is emptied before init(), which reads it; otherwise the game of the case before
        // would come back. The journal is cleared last, so that nothing from the preparation
        // stands in front of a handler's own lines.
        platform::storage::LocalStore::open(kestrin::GameState::SAVE_SLOT_PREFIX + lib::Settings::PARTNER_KEY)->clear();
        lib::AssetsLib::init();
        game().init(lib::Settings::PARTNER_KEY);
        model.setLockDown(LockLib::UNLOCKED);
        journal.clear();
    }

    // One core for the whole process. Purse, countries and selection outlive the fixture object,
    // which is why SetUp starts a new game.
    static kestrin::GameState& game() { return kestrin::GameState::instance(); }
    static kestrin::players::Player& player() { return game().player(); }
    static Country& country(const char* name) { return *game().world().getCountry(name); }
    // The index follows the country's own order. For Greece 0 is Athens, 1 is Olympia and 2 is
    // Delphi, as the grid reward messages below show.
    static Expedition& expedition(const char* countryName, int index) {
        return *country(countryName).expeditions()[static_cast<std::size_t>(index)];
    }
    // Greece bought and its expeditions completed at Normal, which opens Egypt.
    static void greeceDoneAtNormal() {
        // No stage is played, so the marks are set directly, on the expeditions and on the country
        // itself. The function is static and takes nothing, so a case can name it as its
        // preparation.
        country("Greece").setPurchased(true);
        for (const auto& e : country("Greece").expeditions()) e->setCompletedDifficulty(1);
        country("Greece").setCompletedDifficulty(1);
    }
    // A country's texture set is already loaded, so its request is answered at once.
    static void loaded(const std::string& set) { lib::AssetsLib::setupAssetManager(set); }
    controller::MainController& main() { return hub.mainController(); }

    std::filesystem::path dataDir = testsupport::freshTestDir("map-handlers");
    // The order of these members matters. They are built from top to bottom, the hub on the model
    // and the journal on both, and are destroyed in reverse, so none outlives what it was built
    // on.
    model::Model model;
    controller::ControllerHub hub{model};
    testsupport::HubJournal journal{hub, model, WATCHED};
};

TEST_F(MainControllerMapTest, MapPinsLockThenAskOrLoadByWhatTheyStandFor) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        // A function rather than a pointer, because the table is built before the loop calls
        // freshGame(). The map is looked up only once the case's own game exists and has been
        // prepared.
        std::function<kestrin::maps::Map*()> map;
        int diff;
        Lines events;
        int lock;
        const char* countryAfter;
    };
    // Two rows tap a pin at difficulty 2. With Greece completed at 1 the next difficulty is open
    // and the run is offered; in a new game nothing is completed, so the same difficulty is
    // refused. Where a dialog follows, the input stays locked for it. Where textures load, it is
    // unlocked just before the country is shown.
    const Case cases[] = {
        {"a country not bought asks to buy it and selects nothing",
         greeceDoneAtNormal,
         [] { return &country("Egypt"); },
         1,
         {LOCKED, GameEvent::SHOW_PURCHASE_COUNTRY},
         LockLib::LOCKED,
         "Greece"},
        {"a bought country loads its textures, then shows its expeditions",
         [] {
             greeceDoneAtNormal();
             country("Egypt").setPurchased(true);
             // Has to run after freshGame(), which leaves no country set loaded. That is why it
             // belongs to the case's preparation and not to the top of the test.
             loaded("egypt");
         },
         [] { return &country("Egypt"); },
         1,
         {LOCKED, CoreEvent::PLEASE_WAIT,
          std::string(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS_COMPLETE) + " egypt", CoreEvent::HIDE_ALERTS,
          UNLOCKED, GameEvent::SHOW_COUNTRY},
         LockLib::UNLOCKED,
         "Egypt"},
        {"an open expedition asks to confirm the run",
         greeceDoneAtNormal,
         [] { return &expedition("Greece", 1); },
         2,
         {LOCKED, GameEvent::CONFIRM_PLAY},
         LockLib::LOCKED,
         "Greece"},
        {"a difficulty above the unlocked one is refused and unlocks",
         [] {},
         [] { return &expedition("Greece", 0); },
         2,
         {LOCKED, UNLOCKED},
         LockLib::UNLOCKED,
         "Greece"},
        {"a pin without a map does nothing",
         [] {},
         []() -> kestrin::maps::Map* { return nullptr; },
         1,
         {},
         LockLib::UNLOCKED,
         "Greece"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshGame();
        c.prepare();
        // The pin carries the map and the difficulty together; the handler works out from the map
        // whether a country or an expedition is meant.
        main().mapButtonClicked(MapButtonData(c.map(), c.diff, std::nullopt, std::nullopt));
        EXPECT_EQ(journal.seen, c.events);
        EXPECT_EQ(model.lockDown(), c.lock);
        EXPECT_EQ(game().currentCountry()->name(), c.countryAfter);
    }
}

TEST_F(MainControllerMapTest, AChosenExpeditionIsCurrentAtThePinsDifficultyFromItsFirstStage) {
    greeceDoneAtNormal();
    auto& olympia = expedition("Greece", 1);
    // Left at a later stage, so that index 0 after the tap shows that choosing an expedition
    // starts it from the beginning.
    olympia.setLevelIndex(2);
    const Expedition* asked = nullptr;
    hub.addEventListener(GameEvent::CONFIRM_PLAY, [&](const events::Event& e) {
        const auto* p = static_cast<const GameEvent&>(e).dataAs<Expedition*>();
        // Stays null if the event carries no expedition, so the comparison below fails instead of
        // reading through a null pointer.
        asked = p ? *p : nullptr;
    });
    main().mapButtonClicked(MapButtonData(&olympia, 2, std::nullopt, std::nullopt));
    EXPECT_EQ(asked, &olympia);
    EXPECT_EQ(game().currentExpedition(), &olympia);
    EXPECT_EQ(olympia.currentDifficulty(), 2);
    EXPECT_EQ(olympia.levelIndex(), 0);

    journal.clear();
    main().alertConfirmPlayNo();
    EXPECT_EQ(journal.seen, (Lines{CoreEvent::HIDE_ALERTS, UNLOCKED}));
    EXPECT_EQ(game().currentExpedition(), &olympia) << "the expedition stays chosen";

    journal.clear();
    // Nothing is selected again after the No. The Yes works on the expedition that is still
    // chosen.
    main().alertConfirmPlayYes();
    EXPECT_EQ(journal.seen, (Lines{CoreEvent::HIDE_ALERTS, LOCKED, GameEvent::TRANSITION_OFF}));
    EXPECT_EQ(model.gamePhase(), std::optional<std::string>(lib::GamePhase::INVENTORY_SCREEN));
    // The lock is closed while the screen changes; the model holds the value that is to apply once
    // the transition is over.
    EXPECT_EQ(model.lockDownAfterTransition(), LockLib::UNLOCKED);
}

TEST_F(MainControllerMapTest, BuyingACountryPaysUnlocksRefreshesThenLocksForItsTextures) {
    greeceDoneAtNormal();
    // More than the price of 10, so the 15 left over show that exactly the price was taken.
    player().purse().setDiamonds(25);
    loaded("egypt");
    main().alertPurchaseMapYes(&country("Egypt"));
    // Two phases follow each other. The purchase closes its dialog, plays its sound, unlocks and
    // refreshes the balance; then the change to the new country locks again, waits for the
    // textures and unlocks before it is shown. Egypt's set is loaded beforehand, so the second
    // phase completes within the same call.
    EXPECT_EQ(journal.seen, (Lines{CoreEvent::HIDE_ALERTS, std::string(SoundEvent::PLAY_SOUND) + " purchase item",
                                   UNLOCKED, GameEvent::REFRESH_BALANCE, LOCKED, CoreEvent::PLEASE_WAIT,
                                   std::string(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS_COMPLETE) + " egypt",
                                   CoreEvent::HIDE_ALERTS, UNLOCKED, GameEvent::SHOW_COUNTRY}));
    EXPECT_TRUE(country("Egypt").purchased());
    EXPECT_EQ(player().purse().diamonds(), 15);
    EXPECT_EQ(game().currentCountry(), &country("Egypt"));
}

TEST_F(MainControllerMapTest, ARefusedCountryPurchaseChangesNothingUnlocksAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* countryName;
        std::string message;
    };
    // One row for each reason to refuse. Egypt is open but costs 10 against a purse of 3, Greece
    // is already owned, and Arabia is still closed in a new game. The wording is part of the
    // check, including the price and the player's balance.
    const Case cases[] = {
        {"too few diamonds",
         [] {
             greeceDoneAtNormal();
             player().purse().setDiamonds(3);
         },
         "Egypt", "You need 10 diamonds to buy Egypt, and you have 3."},
        {"bought already", [] { greeceDoneAtNormal(); }, "Greece", "Greece is already yours."},
        {"not open yet", [] {}, "Arabia", "Arabia is not open yet: complete the country before it first."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshGame();
        c.prepare();
        // The handler answers an open dialog, so the case starts locked. After a refusal the input
        // has to be open again before the message appears.
        model.setLockDown(LockLib::LOCKED);
        const int diamonds = player().purse().diamonds();
        const bool bought = country(c.countryName).purchased();
        journal.clear();
        main().alertPurchaseMapYes(&country(c.countryName));
        // Neither the purchase sound nor a balance refresh is expected, since nothing was paid.
        EXPECT_EQ(journal.seen, (Lines{CoreEvent::HIDE_ALERTS, UNLOCKED,
                                       std::string(CoreEvent::GENERAL_ERROR) + ": " + c.message}));
        EXPECT_EQ(player().purse().diamonds(), diamonds);
        EXPECT_EQ(country(c.countryName).purchased(), bought);
        EXPECT_EQ(game().currentCountry()->name(), "Greece");
    }
}

TEST_F(MainControllerMapTest, GridRewardDiamondsExplainThemselvesAndSayWhenTheyAreWon) {
    auto& greece = country("Greece");
    const std::string done = "<br><br>This challenge has been completed!";
    // Delphi at 3 has its column's diamond. Olympia at 2 is one difficulty short, so its message
    // must come without the closing sentence.
    expedition("Greece", 2).setCompletedDifficulty(3);
    expedition("Greece", 1).setCompletedDifficulty(2);
    expedition("Greece", 3).forceName("Crow's <Nest>");
    // A row's diamond goes by the country's own mark. With 1 here the Normal row counts as
    // completed although Athens was given no mark, while the Hard and Expert rows do not.
    greece.setCompletedDifficulty(1);
    struct Case {
        // True for a column, which is one expedition on the 3 difficulties and goes through the
        // horizontal handler. False for a row, which is one difficulty across the 4 expeditions
        // and goes through the vertical one.
        bool column;
        int index;
        std::string message;
    };
    const Case cases[] = {
        {true, 0, "Complete 'Athens' on all 3 difficulty levels to earn this diamond."},
        {true, 1, "Complete 'Olympia' on all 3 difficulty levels to earn this diamond."},
        {true, 2, "Complete 'Delphi' on all 3 difficulty levels to earn this diamond." + done},
        // Names go into the message's markup escaped.
        {true, 3, "Complete 'Crow&#39;s &lt;Nest&gt;' on all 3 difficulty levels to earn this diamond."},
        {false, 0, "Complete all 4 expeditions on 'Normal' difficulty (the top row) to earn this diamond." + done},
        {false, 1, "Complete all 4 expeditions on 'Hard' difficulty (the middle row) to earn this diamond."},
        {false, 2, "Complete all 4 expeditions on 'Expert' difficulty (the bottom row) to earn this diamond."},
    };
    model.setLockDown(LockLib::UNLOCKED);
    // One preparation serves all the rows, because explaining a diamond changes nothing in the
    // game.
    for (const auto& c : cases) {
        journal.clear();
        if (c.column)
            main().horizontalGridRewardButtonClicked(c.index);
        else
            main().verticalGridRewardButtonClicked(c.index);
        EXPECT_EQ(journal.seen, Lines{std::string(CoreEvent::GENERAL_ERROR) + ": " + c.message});
        EXPECT_EQ(model.lockDown(), LockLib::UNLOCKED) << "the lock is left alone";
    }
    journal.clear();
    // Columns run from 0 to 3, so 4 is one past the last; -1 lies before the first row. Both ends
    // are tried once.
    main().horizontalGridRewardButtonClicked(4);
    main().verticalGridRewardButtonClicked(-1);
    EXPECT_TRUE(journal.seen.empty()) << "no diamond stands there";
}

// The map fixture with an empty purse, so that a test grants exactly the money it needs and can
// compare what is left as a plain number. Deriving from the fixture does not run the map tests a
// second time.
class ShopHandlersTest : public MainControllerMapTest {
protected:
    void SetUp() override {
        MainControllerMapTest::SetUp();
        // Emptied after the base SetUp, because the new game started there comes with money of its
        // own.
        player().purse().setDiamonds(0);
        player().purse().setGold(0);
    }
    // A catalogue item of the player's level sold for gold, and one of a higher level.
    static kestrin::items::ItemPtr levelOneGoldItem() {
        // The price must be above zero and in gold alone: the purchase test pays it in gold, and
        // the refusal test relies on an empty purse not covering it. Without a match the result is
        // null, which the callers assert against before they go on.
        for (const auto& item : game().itemRegister().collectAll())
            if (item->requirement() == 1 && item->cost().diamonds() == 0 && item->cost().gold() > 0) return item;
        return nullptr;
    }
    static kestrin::items::ItemPtr higherLevelItem() {
        // The cost is not looked at, because the refusal that this item is for concerns the level.
        for (const auto& item : game().itemRegister().collectAll())
            if (item->requirement() > 1) return item;
        return nullptr;
    }
};

TEST_F(ShopHandlersTest, BuyingAnItemPaysThenClosesUnlocksAndRefreshes) {
    const auto item = levelOneGoldItem();
    ASSERT_TRUE(item);
    // The 7 on top must remain afterwards, which shows that the price was taken once and in full.
    player().purse().setGold(item->cost().gold() + 7);
    const int copies = player().home().countItems();
    model.setLockDown(LockLib::LOCKED);
    main().alertInventoryBuyItemYes(item);
    EXPECT_EQ(journal.seen, (Lines{CoreEvent::HIDE_ALERTS, std::string(SoundEvent::PLAY_SOUND) + " purchase item",
                                   UNLOCKED, GameEvent::REFRESH_BALANCE, GameEvent::REFRESH_ITEMS}));
    EXPECT_EQ(player().purse().gold(), 7);
    EXPECT_EQ(player().home().countItems(), copies + 1);
}

TEST_F(ShopHandlersTest, ARefusedItemPurchaseChangesNothingUnlocksAndSaysWhy) {
    const auto cheap = levelOneGoldItem();
    const auto dear = higherLevelItem();
    ASSERT_TRUE(cheap && dear);
    struct Case {
        kestrin::items::ItemPtr item;
        std::string message;
    };
    // The purse is empty for both rows, yet the second expects the level as its reason: the level
    // is judged ahead of the price.
    const Case cases[] = {
        {cheap, "You cannot afford " + cheap->displayName() + ": it costs " + cheap->cost().toString() + "."},
        {dear, dear->displayName() + " can be bought from level " + std::to_string(dear->requirement()) + "."},
    };
    // No new game between the rows, since a refusal leaves the core as it was. Only the lock and
    // the journal are set again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item->name());
        model.setLockDown(LockLib::LOCKED);
        const int copies = player().home().countItems();
        journal.clear();
        main().alertInventoryBuyItemYes(c.item);
        EXPECT_EQ(journal.seen, (Lines{CoreEvent::HIDE_ALERTS, UNLOCKED,
                                       std::string(CoreEvent::GENERAL_ERROR) + ": " + c.message}));
        EXPECT_EQ(player().home().countItems(), copies);
        EXPECT_EQ(model.lockDown(), LockLib::UNLOCKED);
    }
}

TEST_F(ShopHandlersTest, AnAcademyPurchaseMovesTheGuideOnAfterAPause) {
    game().startAcademy();
    const auto item = game().itemRegister().lookupItem(kestrin::players::Shop::ACADEMY_ITEM);
    ASSERT_TRUE(item);
    // Exactly the price, set after startAcademy() so that it goes to the player of the academy
    // game.
    player().purse().setGold(item->cost().gold());
    player().purse().setDiamonds(item->cost().diamonds());
    main().alertInventoryBuyItemYes(item);
    // Counts anew at each call, so the same helper shows the journal before and after the clock
    // moves.
    const auto steps = [&] {
        return std::count(journal.seen.begin(), journal.seen.end(), GameEvent::UPDATE_ACADEMY_STEP);
    };
    EXPECT_EQ(steps(), 0);
    // The clock is moved by hand, so the test does not wait. Nothing may have come after 0.35, and
    // one step must have come after 0.35 + 0.1 = 0.45, so the pause ends between the two.
    platform::tween::Clock::main().advance(0.35);
    EXPECT_EQ(steps(), 0);
    platform::tween::Clock::main().advance(0.1);
    EXPECT_EQ(steps(), 1);
}

TEST_F(ShopHandlersTest, SellingCancellingPackingAndUnpackingFollowTheirOrders) {
    const auto item = levelOneGoldItem();
    ASSERT_TRUE(item);
    // Two copies, because the sale uses up one and the packing below needs the other.
    player().home().loadItems(item->name(), 2);
    const std::string pack = std::string(SoundEvent::PLAY_SOUND) + " pack item";
    const std::string unpack = std::string(SoundEvent::PLAY_SOUND) + " unpack item";

    model.setLockDown(LockLib::LOCKED);
    const int copies = player().home().countItems();
    main().alertInventorySellItem(item);
    EXPECT_EQ(journal.seen,
              (Lines{CoreEvent::HIDE_ALERTS, UNLOCKED, GameEvent::REFRESH_BALANCE, GameEvent::REFRESH_ITEMS}));
    EXPECT_EQ(player().home().countItems(), copies - 1);
    // The purse started at 0, so its whole content is the sale price.
    EXPECT_EQ(player().purse().gold(), game().shop().getSalePrice(*item));

    journal.clear();
    model.setLockDown(LockLib::LOCKED);
    main().alertInventoryBuyItemNo(item);
    // Cancelling redraws the items but not the balance, as no money moved.
    EXPECT_EQ(journal.seen, (Lines{CoreEvent::HIDE_ALERTS, UNLOCKED, GameEvent::REFRESH_ITEMS}));

    // Packing and unpacking leave the lock where it stands.
    model.setLockDown(LockLib::LOCKED);
    auto& depot = player().depot();
    // Cleared so that the packed item has to land in the first slot, where the checks below look
    // for it.
    depot.clearItemSlots();
    journal.clear();
    main().itemTap(item);
    // Here the list is redrawn before the sound, the other way round from a purchase, where the
    // sound comes first.
    EXPECT_EQ(journal.seen, (Lines{GameEvent::REFRESH_ITEMS, pack}));
    ASSERT_TRUE(depot.itemSlots()[0]);
    EXPECT_EQ(depot.itemSlots()[0]->name(), item->name());

    // Every slot full: nothing is packed, yet the list is redrawn and the sound plays.
    const int atHome = player().home().countItems();
    journal.clear();
    main().itemTap(item);
    EXPECT_EQ(journal.seen, (Lines{GameEvent::REFRESH_ITEMS, pack}));
    EXPECT_EQ(player().home().countItems(), atHome);

    journal.clear();
    main().itemPickedUpFromBackpack(depot.itemSlots()[0]);
    EXPECT_EQ(journal.seen, (Lines{GameEvent::REFRESH_ITEMS, unpack}));
    EXPECT_FALSE(depot.itemSlots()[0]);
    EXPECT_EQ(player().home().countItems(), atHome + 1);

    journal.clear();
    main().itemPushAndHold(item);
    // Holding an item locks the input for the alert that follows. The tap on a locked crate below
    // shows its alert without touching the lock.
    EXPECT_EQ(journal.seen, (Lines{LOCKED, GameEvent::SHOW_SHOPPING_ALERT}));
    journal.clear();
    model.setLockDown(LockLib::UNLOCKED);
    main().lockedCrateTap();
    EXPECT_EQ(journal.seen, Lines{GameEvent::SHOW_PURCHASE_CRATE});
    EXPECT_EQ(model.lockDown(), LockLib::UNLOCKED);
}

TEST_F(ShopHandlersTest, ACrateIsBoughtAtThePriceBeforeThePurchaseOrRefusedWithItsReason) {
    auto& depot = player().depot();
    // Raised twice to allow two purchases: the one right below and the one inside the loop.
    depot.incMaxCrates();
    depot.incMaxCrates();
    player().purse().setDiamonds(10);
    model.setLockDown(LockLib::UNLOCKED);
    main().alertPurchaseCrateYes();
    EXPECT_EQ(journal.seen, (Lines{CoreEvent::HIDE_ALERTS, std::string(SoundEvent::PLAY_SOUND) + " purchase item",
                                   GameEvent::REFRESH_BALANCE, GameEvent::REFRESH_ITEMS}));
    EXPECT_EQ(depot.numCrates(), 2);
    // The first crate costs 10 and the next one 15. The purse goes from 10 to exactly 0, so the
    // price was fixed before the crate count rose; the higher price would not have been covered.
    EXPECT_EQ(player().purse().diamonds(), 0);
    EXPECT_EQ(model.lockDown(), LockLib::UNLOCKED) << "the lock is left where it was";

    struct Case {
        const char* what;
        int diamonds;
        std::string message;
    };
    // The rows depend on their order. The first has 4 diamonds against a price of 15. The second
    // has more than enough, so its refusal can only come from the allowance, which must be used up
    // by then.
    const Case cases[] = {
        {"too few diamonds", 4, "You need 15 diamonds to unlock a crate, and you have 4."},
        {"no slot allowed at this level", 100, "No further crate can be bought at your level."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player().purse().setDiamonds(c.diamonds);
        const int crates = depot.numCrates();
        model.setLockDown(LockLib::LOCKED);
        journal.clear();
        main().alertPurchaseCrateYes();
        // A refusal unlocks the input, unlike the successful purchase above, which expects no lock
        // line.
        EXPECT_EQ(journal.seen, (Lines{CoreEvent::HIDE_ALERTS, UNLOCKED,
                                       std::string(CoreEvent::GENERAL_ERROR) + ": " + c.message}));
        EXPECT_EQ(depot.numCrates(), crates);
        EXPECT_EQ(player().purse().diamonds(), c.diamonds);
        // The allowance is spent after the first refusal's case.
        if (c.diamonds < 15) {
            // Pays the 15 for the second allowed crate, so the next row finds diamonds in the
            // purse but no slot left.
            player().purse().setDiamonds(15);
            main().alertPurchaseCrateYes();
        }
    }
}

TEST_F(ShopHandlersTest, TheInventoryLeavesForTheStageOrTheMapAfterItsTransition) {
    struct Case {
        const char* what;
        bool academy;
        // A pointer to the member function rather than a lambda, because the loop also compares it
        // to give the back key its extra check.
        void (controller::MainController::*handler)();
        const char* phase;
        Lines events;
    };
    // Starting a stage and leaving the shop send the same two lines in the quest. The academy adds
    // its guide's three events after the transition has been asked for. The back key also books
    // the end of the run, hence its balance refresh.
    const Case cases[] = {
        {"GO! in the quest",
         false,
         &controller::MainController::startLevel,
         lib::GamePhase::LEVEL_SCREEN,
         {LOCKED, GameEvent::TRANSITION_OFF}},
        {"GO! in the academy",
         true,
         &controller::MainController::startLevel,
         lib::GamePhase::LEVEL_SCREEN,
         {LOCKED, GameEvent::TRANSITION_OFF, GameEvent::HIDE_ACADEMY_ALERT, GameEvent::SHOW_LEVEL_ACADEMY_ALERT,
          GameEvent::UPDATE_ACADEMY_STEP}},
        {"Exit Shop",
         false,
         &controller::MainController::exitDirectShop,
         lib::GamePhase::MAP_SCREEN,
         {LOCKED, GameEvent::TRANSITION_OFF}},
        // The back key at the first stage of a run ends the run as failed.
        {"back key",
         false,
         &controller::MainController::quit,
         lib::GamePhase::MAP_SCREEN,
         {CoreEvent::HIDE_ALERTS, CoreEvent::HIDE_ALERTS, LOCKED, GameEvent::TRANSITION_OFF,
          GameEvent::REFRESH_BALANCE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshGame();
        if (c.academy)
            game().startAcademy();
        else
            game().selectExpedition(&expedition("Greece", 0), 1);
        // Cleared after the selection or the academy's start, so only the handler's own lines are
        // compared.
        journal.clear();
        (main().*c.handler)();
        EXPECT_EQ(journal.seen, c.events);
        EXPECT_EQ(model.gamePhase(), std::optional<std::string>(c.phase));
        EXPECT_EQ(model.lockDownAfterTransition(), LockLib::UNLOCKED);
        if (c.handler == &controller::MainController::quit) {
            // The run is over, so the expedition no longer points at a stage, although it is still
            // the current one.
            EXPECT_EQ(game().currentExpedition()->levelIndex(), kestrin::maps::Map::INDEX_NOT_SET);
        }
    }
    // A stage the core will not begin leaves the inventory where it is, input back.
    freshGame();
    // Set by hand because freshGame() does not touch the phase, and the last row left it at the
    // map. No expedition is selected in this new game, which is why the stage cannot begin.
    model.setGamePhase(lib::GamePhase::INVENTORY_SCREEN);
    main().startLevel();
    EXPECT_EQ(journal.seen, Lines{UNLOCKED});
    EXPECT_EQ(model.gamePhase(), std::optional<std::string>(lib::GamePhase::INVENTORY_SCREEN));
}

TEST_F(MainControllerMapTest, DiamondsTurnIntoGoldAtTheShopsRateOrNotAtAll) {
    struct Case {
        int diamonds;
        int amount;
        int diamondsAfter;
        int goldGained;
    };
    const int rate = game().shop().getDiamondExchangeRate();
    // With 7 diamonds, changing 7 empties the purse and changing 3 leaves 4. Asking for 3 with
    // only 2 changes nothing rather than the 2 that are there, and an amount of 0 changes nothing
    // either. The expected events are the same in the four rows, so the refreshes come even
    // without an exchange.
    const Case cases[] = {{7, 7, 0, 7 * rate}, {7, 3, 4, 3 * rate}, {2, 3, 2, 0}, {2, 0, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        player().purse().setDiamonds(c.diamonds);
        // Read in each row, because the gold won in earlier rows stays in the purse.
        const int gold = player().purse().gold();
        model.setLockDown(LockLib::LOCKED);
        journal.clear();
        main().alertShowConvertDiamondsAlert();
        EXPECT_EQ(journal.seen, (Lines{CoreEvent::HIDE_ALERTS, CoreEvent::SHOW_CONVERT_DIAMONDS_ALERT}));
        EXPECT_EQ(model.lockDown(), LockLib::LOCKED);
        journal.clear();
        main().alertConvertDiamonds(c.amount);
        EXPECT_EQ(journal.seen,
                  (Lines{CoreEvent::HIDE_ALERTS, UNLOCKED, GameEvent::REFRESH_BALANCE, GameEvent::REFRESH_ITEMS}));
        EXPECT_EQ(player().purse().diamonds(), c.diamondsAfter);
        EXPECT_EQ(player().purse().gold(), gold + c.goldGained);
    }
}

TEST_F(MainControllerMapTest, FreeOffersShowTheirConfirmationWithTheirOffer) {
    const auto& offers = game().bundleRegister();
    struct Case {
        void (controller::MainController::*handler)(const kestrin::bundles::Bundle*);
        const char* id;
        const char* event;
    };
    const Case cases[] = {
        {&controller::MainController::alertIAPRateThisAppClicked, "special001", CoreEvent::SHOW_RATE_THIS_APP_ALERT},
        {&controller::MainController::alertIAPGetSlotsClicked, "special002", CoreEvent::SHOW_GET_SLOTS_ALERT},
        {&controller::MainController::alertIAPFacebookSignInClicked, "special003",
         CoreEvent::SHOW_FACEBOOK_SIGN_IN_ALERT},
        {&controller::MainController::alertIAPInviteFriendsClicked, "special004", CoreEvent::SHOW_INVITE_FRIENDS_ALERT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto* bundle = offers.getBundle(c.id);
        ASSERT_NE(bundle, nullptr);
        const kestrin::bundles::Bundle* sent = nullptr;
        // The listener writes to a local variable of this pass, so its id is kept and it is
        // removed before the pass ends. Left in place, it would hold a dangling reference.
        const auto id = hub.addEventListener(c.event, [&](const events::Event& e) {
            const auto* p = static_cast<const CoreEvent&>(e).dataAs<const kestrin::bundles::Bundle*>();
            sent = p ? *p : nullptr;
        });
        journal.clear();
        model.setLockDown(LockLib::LOCKED);
        (main().*c.handler)(bundle);
        // No HIDE_ALERTS and no lock line: the handler only passes its offer on to the
        // confirmation, and the pointer sent must be the very one it was given.
        EXPECT_EQ(journal.seen, Lines{c.event});
        EXPECT_EQ(sent, bundle);
        EXPECT_EQ(model.lockDown(), LockLib::LOCKED);
        hub.removeEventListener(id);
    }
}

TEST_F(MainControllerMapTest, ALinkOfferIsCreditedOnceThenOpensItsLink) {
    struct Case {
        const char* id;
        void (controller::MainController::*handler)(const kestrin::bundles::Bundle*);
        // The model's record that the offer was taken, one for each offer. It is read after the
        // first confirmation, and the second one is then turned away.
        bool (model::Model::*flag)() const;
    };
    const Case cases[] = {
        {"special001", &controller::MainController::alertSendToRateThisAppClicked, &model::Model::hasRatedApp},
        {"special002", &controller::MainController::alertSendToGetSlotsClicked, &model::Model::hasGotSlots},
    };
    const std::string thanks =
        std::string(CoreEvent::GENERAL_ERROR) + ": Thank you!<br><br>Your balance has been updated.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto* bundle = game().bundleRegister().getBundle(c.id);
        // Read again for each offer, because the credit of the one before is already in the purse.
        const int diamonds = player().purse().diamonds();
        model.setLockDown(LockLib::LOCKED);
        journal.clear();
        (main().*c.handler)(bundle);
        // The save is requested ahead of the credit. The credit event reaches the listener added
        // in SetUp, which brings the two refreshes and the thank-you message.
        EXPECT_EQ(journal.seen, (Lines{CoreEvent::HIDE_ALERTS, GameEvent::CLEAR_PURCHASE_MENU,
                                       ControllerEvent::SAVE_DATA, ControllerEvent::CREDIT_SPECIAL_BUNDLE,
                                       GameEvent::REFRESH_BALANCE, GameEvent::REFRESH_ITEMS, thanks}));
        EXPECT_TRUE((model.*c.flag)());
        EXPECT_EQ(player().purse().diamonds(), diamonds + bundle->diamonds());
        EXPECT_EQ(model.lockDown(), LockLib::LOCKED) << "the thank-you message's OK unlocks";

        // A second confirmation of the same offer pays nothing.
        journal.clear();
        (main().*c.handler)(bundle);
        // Neither a save nor a credit this time. The balance below is still the first reading plus
        // one bundle, not two.
        EXPECT_EQ(journal.seen,
                  (Lines{CoreEvent::HIDE_ALERTS, GameEvent::CLEAR_PURCHASE_MENU,
                         std::string(CoreEvent::GENERAL_ERROR) + ": You have taken this offer already."}));
        EXPECT_EQ(player().purse().diamonds(), diamonds + bundle->diamonds());
    }
}

TEST_F(MainControllerMapTest, SocialOffersOpenTheSocialMenuAndCreditNothing) {
    for (auto handler : {&controller::MainController::alertSendToFacebookSignInClicked,
                         &controller::MainController::alertSendToInviteFriendsClicked}) {
        const int diamonds = player().purse().diamonds();
        journal.clear();
        model.setLockDown(LockLib::LOCKED);
        (main().*handler)(game().bundleRegister().getBundle("special003"));
        // Unlike a link offer, no save and no credit event is expected, since confirming only
        // leads on to the social menu.
        EXPECT_EQ(journal.seen,
                  (Lines{CoreEvent::HIDE_ALERTS, GameEvent::CLEAR_PURCHASE_MENU, GameEvent::SHOW_FACEBOOK_MENU}));
        EXPECT_EQ(player().purse().diamonds(), diamonds);
        EXPECT_EQ(model.lockDown(), LockLib::LOCKED);
    }
}

TEST_F(MainControllerMapTest, TheOffersMenuOpensLockedAndClosesUnlocked) {
    main().offersMenuClicked();
    // The lock closes before the menu appears, and on closing it opens only after the menu is
    // cleared, so no input gets through to the map while the menu is up.
    EXPECT_EQ(journal.seen, (Lines{LOCKED, CoreEvent::HIDE_ALERTS, GameEvent::SHOW_PURCHASE_MENU}));
    journal.clear();
    main().menuCloseClicked();
    EXPECT_EQ(journal.seen, (Lines{GameEvent::CLEAR_PURCHASE_MENU, UNLOCKED}));
}

} // namespace
