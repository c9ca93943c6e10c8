/*
 * Drives the packing screen on a stage with a real game state behind it and checks what a player
 * would see and could do there. A case brings the shared game singleton into the wanted state,
 * calls build, taps or dispatches hub events, and then reads the crate stack, the weight scale,
 * the item list and the GO button. The helpers that reach into the screen dereference its pointer,
 * so build has to come first. Where a case packs or unpacks directly on the player while the
 * screen is up, refreshItems has to follow before the view is read, and advance moves time on for
 * sliding bars, the flash and delayed clicks.
 */
#include "view/sceneScreens/inventory/InventoryScreen.h"

#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/items/Item.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "lib/UIConfig.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/TextField.h"
#include "support/HubRecorder.h"
#include "view/ArtTextures.h"
#include "view/elements/sceneButton/SceneInventoryButton.h"
#include "view/sceneScreens/inventory/ClipBoard.h"
#include "view/sceneScreens/inventory/CrateStack.h"
#include "view/sceneScreens/inventory/InventoryTutorialScreen.h"
#include "view/sceneScreens/inventory/SimpleCrateSprite.h"
#include "view/sceneScreens/inventory/WeightFrame.h"

#include <cmath>

namespace {

using events::GameEvent;
using view::elements::sceneButton::SceneButton;
using kestrin::items::ItemPtr;
using lib::LockLib;
using lib::UIConfig;
using view::sceneScreens::inventory::ClipBoard;
using view::sceneScreens::inventory::CrateStack;
using view::sceneScreens::inventory::InventoryScreen;
using view::sceneScreens::inventory::InventoryTutorialScreen;
using view::sceneScreens::inventory::SimpleCrateSprite;
using view::sceneScreens::inventory::WeightFrame;
using State = CrateStack::SlotState;

// SetUp hands these names to addArtTextures before a case builds its screen.
const std::vector<std::string> SCREEN_ART = {
    "inventory_bg", "item-border", "item-paper-bg", "item-paper-bg-scale", "items-nav-base-L", "items-nav-base-M",
    "items-nav-base-S", "inventory-scale-icon", "item-btn-go", "item-btn-go-down", "item-btn-go-red",
    "inventory_crate", "inventory_crate-empty", "inventory_crate-lock", "inventory_crate-diamond",
    "inventory_crate-new", "inventory_crate-color", "inventory_crate-color2", "icons_weight", "placeholder",
    "inventory_nav_down", "inventory_nav_sep", "inventory_nav_arrow-down", "inventory_nav_arrow-up",
    "inventory-owned-base", "item-btn-equip", "item-btn-equip-down", "item-btn-equip-disable", "item_btn-buy",
    "item_btn-buy-down", "item-buy-base", "item-buy-base-diamond", "item_base-color", "item_base-color2",
    "item_base-new",
};

// Looked up again on each call, so no case works on a player or depot fetched before freshGame or
// init started another game.
kestrin::GameState& game() { return kestrin::GameState::instance(); }
kestrin::players::Depot& depot() { return game().player().depot(); }

// The packing screen of a quest game at the first stage of Greece's first expedition.
class InventoryScreenTest : public viewtest::ViewFixture {
protected:
    // The order matters: the expedition can only be selected from the country of the world that
    // init has just set up. A failed ASSERT here ends SetUp with a fatal failure, and the test
    // body is then skipped. The sort settings are static members of ClipBoard, so they outlive a
    // test and are put back to known values here.
    void SetUp() override {
        ViewFixture::SetUp();
        viewtest::addArtTextures(SCREEN_ART);
        game().init(lib::Settings::PARTNER_KEY);
        auto* greece = game().world().getCountry("Greece");
        ASSERT_TRUE(game().selectCountry(greece));
        ASSERT_TRUE(game().selectExpedition(greece->expeditions()[0].get(), 1));
        model->setGamePhase(lib::GamePhase::INVENTORY_SCREEN);
        model->setLockDown(LockLib::UNLOCKED);
        ClipBoard::SORT_MODE = ClipBoard::SORT_REQ;
        ClipBoard::SORT_DESCENDING = true;
    }
    void TearDown() override {
        // Null if the case built no screen or has already taken its own down. Clearing comes
        // before the base fixture's teardown, while the stage, hub and model are still there.
        if (screen) screen->clearUp();
        ViewFixture::TearDown();
    }

    // Screen has to derive from InventoryScreen, because the shared pointer is set from it. The
    // return value keeps the derived type, which the academy case uses. The stage takes ownership,
    // so the pointer handed back is only borrowed.
    template <class Screen = InventoryScreen>
    Screen* build() {
        auto* made = stage->addChild(std::make_unique<Screen>(*model, *hub));
        screen = made;
        return made;
    }
    // A new game in stores of its own: the last case's packing was saved.
    static void freshGame() {
        // The directory has to change before init, or the new game would start from the stores the
        // last one wrote to.
        platform::storage::LocalStore::setDataDirectory(testsupport::freshTestDir("inventory"));
        game().init(lib::Settings::PARTNER_KEY);
    }
    // Allowed and owned slots, with a weight limit.
    static void crates(int allowed, int owned) {
        while (depot().maxCrates() < allowed) ASSERT_TRUE(depot().incMaxCrates());
        while (depot().numCrates() < owned) ASSERT_TRUE(depot().incNumCrates());
    }
    // Makes the item at home first, since packing takes it from there. EXPECT is used because
    // ASSERT returns without a value and would not compile in a function that returns an item. The
    // result can be empty if packing fails, so callers that depend on it check it.
    static ItemPtr pack(const std::string& name, int slot) {
        EXPECT_TRUE(game().player().home().createItem(name));
        return game().player().packItem(name, slot);
    }
    // Does nothing if the slot is already empty, so cases can call it without knowing what a new
    // game has packed. The slot index is not range checked.
    static void emptySlot(int slot) {
        if (const auto item = depot().itemSlots()[static_cast<std::size_t>(slot)])
            game().player().unpackItem(item->uniqueID());
    }
    // Packing and unpacking straight on the player bypasses the screen's own controls. This event
    // makes the built screen read the depot again.
    void refreshItems() { hub->dispatchEvent(GameEvent(GameEvent::REFRESH_ITEMS)); }
    // Taps the middle of the object's bounds, so a layout that moves a control does not break the
    // cases that tap it.
    void tapOn(const platform::display::DisplayObject& o) {
        const auto b = o.getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    CrateStack& stack() const { return *screen->crateStack(); }
    WeightFrame& scale() const { return *screen->weightFrame(); }
    // The index is not checked, so a case has to know that the stack has more than i slots.
    SimpleCrateSprite& slot(int i) const { return *stack().slots()[static_cast<std::size_t>(i)]; }

    // Borrowed from the stage. A case that removes its screen has to set this back to null, or
    // TearDown would call clearUp through a stale pointer.
    InventoryScreen* screen = nullptr;
};

TEST_F(InventoryScreenTest, ThePiecesStandWhereTheUIConfigurationPutsThem) {
    for (const double dpi : {160.0, 320.0}) {
        SCOPED_TRACE(dpi);
        // Has to run before build and before the constants below are copied, since both depend on
        // the density of this pass.
        UIConfig::init(W, H, dpi);
        build();
        const int T = UIConfig::TOP_BAR_HEIGHT, Wl = UIConfig::INVENTORY_CLIPBOARD_WIDTH,
                  B = UIConfig::INVENTORY_BORDER_WIDTH, Wc = UIConfig::INVENTORY_CRATES_WIDTH,
                  Ws = UIConfig::INVENTORY_WEIGHT_WIDTH, Hs = UIConfig::INVENTORY_WEIGHT_HEIGHT,
                  P = UIConfig::INVENTORY_START_PANEL_HEIGHT;
        // The three columns and the two borders between them have to fill the stage width exactly.
        // The x positions expected below rely on that sum.
        ASSERT_EQ(W, Wl + B + Wc + B + Ws);
        EXPECT_EQ(screen->itemList()->x(), 0);
        EXPECT_EQ(screen->itemList()->y(), T);
        EXPECT_NEAR(screen->itemList()->height(), H - T, 1);
        EXPECT_EQ(stack().x(), Wl + B);
        EXPECT_EQ(stack().y(), T);
        EXPECT_EQ(scale().x(), W - Ws);
        EXPECT_NEAR(scale().height(), Hs, 1);
        SceneButton* go = screen->goButton();
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go, screen->getButtonByName(InventoryScreen::GO_BUTTON));
        EXPECT_EQ(screen->buttons().size(), 1u);
        EXPECT_EQ(go->topText()->text(), "GO!");
        EXPECT_EQ(go->x(), Wl + B);
        EXPECT_NEAR(go->width(), Wc + B + Ws, 1);
        EXPECT_NEAR(go->y() + go->height() / 2, T + Hs + P / 2.0, 1) << "centred in the start panel";
        // Phones lay the slots out three to a row in a square panel, others two to a row.
        const bool phone = UIConfig::IS_WIDESCREEN;
        EXPECT_EQ(phone, dpi == 320.0);
        // The phone grid has nine cells for eight slots, so its last cell stays free. The other
        // grid is filled completely.
        const int perRow = phone ? 3 : 2, rows = phone ? 3 : 4;
        const int A = Hs - UIConfig::INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT;
        // A is the panel height below the title bar. A slot takes 95 percent of its share of that
        // height, cut down to whole pixels: with A at 300, a phone slot is 300 * 0.33 * 0.95 =
        // 94.05, so 94, and any other is 71.25, so 71.
        const int s = static_cast<int>(A * (phone ? 0.33 : 0.25) * 0.95);
        EXPECT_EQ(stack().crateSize(), s);
        // The space left over is split into one more gap than there are slots, so the outer edges
        // get a gap too. With Wc at 300, s at 94 and three to a row, 18 pixels over four gaps give
        // 4 each, the remainder being dropped by integer division.
        const int gapX = (Wc - s * perRow) / (perRow + 1), gapY = (A - s * rows) / (rows + 1);
        ASSERT_EQ(stack().slots().size(), 8u);
        for (int i = 0; i < 8; ++i) {
            // The remainder gives the column and the quotient the row: with three to a row, slot 4
            // stands in column 1 of row 1.
            EXPECT_EQ(slot(i).x(), gapX + (i % perRow) * (s + gapX)) << i;
            EXPECT_EQ(slot(i).y(), UIConfig::INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT + gapY + (i / perRow) * (s + gapY)) << i;
            EXPECT_NEAR(slot(i).width(), s, 1e-9);
        }
        // The next pass needs a screen laid out for its own density, so this one is cleared, taken
        // off the stage and forgotten, in that order.
        screen->clearUp();
        stage->removeChild(screen);
        screen = nullptr;
    }
}

TEST_F(InventoryScreenTest, CrateSlotsShowTheirDepotsOwnedLockedBuyableAndFilledSlots) {
    struct Case {
        const char* depot;
        int allowed, owned, level;
        std::vector<int> packed;
        std::vector<State> states;
        // The index of the one slot that should carry the badge. The rows expect it on the first
        // slot for sale, and only where the level itself grants a slot: level 7 with two of three
        // owned gives index 2, while level 5 has slots for sale and no badge.
        int badgeAt; // -1: none
    };
    const auto P = State::PACKED, L = State::LOCKED, B = State::BUYABLE, E = State::EMPTY;
    // The number of states is also the expected number of slots. It stays at eight for small
    // depots and grows to ten when ten are allowed. In each row the owned slots come first, then
    // those allowed but not owned, then the locked ones.
    const std::vector<Case> cases = {
        {"a new player's", 1, 1, 1, {0}, {P, L, L, L, L, L, L, L}, -1},
        {"two owned of four, the second packed", 4, 2, 5, {1}, {E, P, B, B, L, L, L, L}, -1},
        {"a level that grants a slot", 3, 2, 7, {}, {E, E, B, L, L, L, L, L}, 2},
        {"a granted slot that is locked", 2, 2, 7, {}, {E, E, L, L, L, L, L, L}, -1},
        {"all eight owned and full", 8, 8, 20, {0, 1, 2, 3, 4, 5, 6, 7}, {P, P, P, P, P, P, P, P}, -1},
        {"nine owned of ten at a level that grants the tenth", 10, 9, 25, {0, 8}, {P, E, E, E, E, E, E, E, P, B}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depot);
        freshGame();
        game().player().setPrestige(c.level);
        // Leaves the packed list of the row as the only source of filled slots.
        emptySlot(0);
        crates(c.allowed, c.owned);
        for (const int s : c.packed) ASSERT_TRUE(pack("Barometer_1", s));
        build();
        ASSERT_EQ(stack().slots().size(), c.states.size());
        // Read after crates has bought its slots, so it is the price of the next purchase and not
        // of an earlier one.
        const int price = game().shop().getPurchaseCrateCost().diamonds();
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            SCOPED_TRACE(i);
            const int index = static_cast<int>(i);
            EXPECT_EQ(CrateStack::slotState(index), c.states[i]);
            const SimpleCrateSprite& crate = slot(index);
            const char* picture = c.states[i] == P   ? SimpleCrateSprite::PACKED
                                  : c.states[i] == L ? SimpleCrateSprite::LOCKED
                                  : c.states[i] == B ? SimpleCrateSprite::FOR_SALE
                                                     : SimpleCrateSprite::EMPTY;
            EXPECT_EQ(crate.slotTexture(), picture);
            // A locked slot has no item picture, so the checks further down would dereference
            // null. The loop moves on to the next slot here.
            if (c.states[i] == L) {
                EXPECT_EQ(crate.itemPicture(), nullptr) << "a locked slot has only its picture";
                continue;
            }
            EXPECT_EQ(crate.itemPicture()->visible(), c.states[i] == P);
            EXPECT_EQ(crate.weightText()->visible(), c.states[i] == P);
            if (c.states[i] == B) {
                ASSERT_NE(crate.priceText(), nullptr);
                EXPECT_TRUE(crate.priceText()->visible());
                EXPECT_EQ(crate.priceText()->text(), std::to_string(price)) << "every slot for sale shows the next price";
            }
            // The badge may not exist at all, so it is tested for null before its visibility. With
            // badgeAt at -1 no index matches, and a visible badge anywhere fails.
            EXPECT_EQ(crate.badge() != nullptr && crate.badge()->visible(), index == c.badgeAt);
        }
        screen->clearUp();
        stage->removeChild(screen);
        screen = nullptr;
    }
}

TEST_F(InventoryScreenTest, SlotTapsSendAnItemHomeOrOfferTheNextSlotAndBuyingItTakesTheBadgeAway) {
    game().player().setPrestige(7);
    // Three allowed and two owned make slot 1 owned, slot 2 for sale and slot 3 locked. Level 7
    // grants the third slot, which is why slot 2 starts with a badge.
    crates(3, 2);
    const ItemPtr packed = pack("Barometer_1", 1);
    ASSERT_TRUE(packed);
    game().player().purse().setDiamonds(50);
    build();
    testsupport::HubRecorder asked(*hub, {GameEvent::SHOW_PURCHASE_CRATE});
    tapOn(slot(0));
    tapOn(slot(3));
    EXPECT_TRUE(asked.seen.empty()) << "empty and locked slots do nothing";

    tapOn(slot(1));
    EXPECT_EQ(depot().getEquippedCount(packed->name()), 0) << "at once, with no delay";
    EXPECT_EQ(slot(1).slotTexture(), SimpleCrateSprite::EMPTY);
    // A second tap on the slot just emptied must leave the item at home and not bring it back.
    tapOn(slot(1));
    EXPECT_TRUE(game().player().home().containsItem(packed->name()));

    ASSERT_NE(slot(2).badge(), nullptr);
    EXPECT_TRUE(slot(2).badge()->visible());
    tapOn(slot(2));
    EXPECT_EQ(asked.seen.size(), 1u);
    EXPECT_EQ(model->lockDown(), LockLib::UNLOCKED) << "the confirmation leaves the lock alone";
    // The tap only asks for the confirmation; the purchase happens when it is answered. The test
    // gives that answer itself, and the purse was filled beforehand to pay for it.
    hub->mainController().alertPurchaseCrateYes();
    EXPECT_EQ(depot().numCrates(), 3);
    EXPECT_EQ(slot(2).slotTexture(), SimpleCrateSprite::EMPTY);
    EXPECT_FALSE(slot(2).badge()->visible()) << "the badge goes as soon as the slot is bought";
    EXPECT_FALSE(slot(2).priceText()->visible());
    tapOn(slot(2));
    EXPECT_EQ(asked.seen.size(), 1u) << "an owned slot offers nothing";

    // Goes through the controller, unlike the direct write to the model in SetUp, and has to reach
    // both the screen and the stack.
    hub->mainController().setLockdown(LockLib::LOCKED);
    EXPECT_FALSE(stack().touchable());
    EXPECT_FALSE(screen->touchable());
}

TEST_F(InventoryScreenTest, TheScaleHasItsDivisionsAndMaxLineForEveryLimit) {
    const int Hs = UIConfig::INVENTORY_WEIGHT_HEIGHT;
    // The pairs fit the larger of 5 and one and a half times the limit: 3 would give 4.5 and stays
    // at 5, 4 gives 6 and 10 gives 15. The scale thus has room above the limit for a load that is
    // too heavy.
    for (const auto& [limit, divisions] : std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 6}, {10, 15}}) {
        SCOPED_TRACE(limit);
        freshGame();
        // incMaxWeight takes a change and not a new value, so the wanted limit is reached by
        // adding the difference, which may be negative.
        depot().incMaxWeight(limit - depot().maxWeight());
        build();
        EXPECT_EQ(WeightFrame::divisions(limit), divisions);
        const int p = Hs / divisions;
        EXPECT_EQ(scale().ticks()->rects().size(), static_cast<std::size_t>(divisions));
        for (int k = 0; k < divisions; ++k) {
            const auto& tick = scale().ticks()->rects()[static_cast<std::size_t>(k)];
            // Since y grows downwards, tick 0 lies on the bottom edge and later ticks climb by p.
            // Ticks 0, 5 and 10 are the long ones. With Hs at 300 and a limit of 4, p is 50 and
            // the max line stands at 100.
            EXPECT_EQ(tick.y, Hs - k * p);
            EXPECT_EQ(tick.width, k % 5 ? UIConfig::INVENTORY_WEIGHT_WIDTH / 4.0 : UIConfig::INVENTORY_WEIGHT_WIDTH / 2.0);
        }
        EXPECT_EQ(scale().maxLine()->y(), Hs - p * limit);
        EXPECT_EQ(scale().maxText()->text(), "Max (" + std::to_string(limit) + ")");
        EXPECT_EQ(scale().maxText()->y() + scale().maxText()->height(), scale().maxLine()->y());
        screen->clearUp();
        stage->removeChild(screen);
        screen = nullptr;
    }
}

TEST_F(InventoryScreenTest, BarsStackFromTheBottomInSlotOrderAndGoRefusesALoadOverTheLimit) {
    game().player().setPrestige(10);
    depot().incMaxWeight(3 - depot().maxWeight());
    crates(6, 6);
    emptySlot(0);
    const ItemPtr heavy = pack("Barometer_1", 3); // weight 2
    build();
    const int Hs = UIConfig::INVENTORY_WEIGHT_HEIGHT;
    const int p = WeightFrame::pixelsPerPoint(Hs, 3);
    // Longer than the 0.4 seconds a bar slides, so the positions read next are final.
    advance(0.5);
    // The reference is kept through the whole case, so a refresh has to move these bars and not
    // replace the list. Bars are indexed by slot, whatever their place in the pile.
    const auto& bars = scale().bars();
    ASSERT_EQ(bars.size(), 8u);
    EXPECT_TRUE(bars[3]->visible());
    EXPECT_NEAR(bars[3]->y() + bars[3]->height(), Hs, 1e-9) << "slot 3's bar stands at the bottom";
    EXPECT_NEAR(bars[3]->height(), 2 * p, 1e-9);
    EXPECT_EQ(bars[3]->colour(), 0x666666u);
    EXPECT_FALSE(bars[0]->visible());

    // Exactly at the limit is not over it.
    const ItemPtr light = pack("Rulebook_0", 5);
    ASSERT_TRUE(light);
    refreshItems();
    advance(0.5);
    // Weights 2 and 1 make exactly 3. The bar of slot 5 stands on that of slot 3, so its top edge
    // meets the limit line.
    EXPECT_NEAR(bars[5]->y(), Hs - 3 * p, 1e-9);
    EXPECT_TRUE(screen->goButton()->isSwitchedOn());
    EXPECT_EQ(screen->goButton()->textureUp(), InventoryScreen::GO_UP);
    EXPECT_FALSE(scale().isFlashing());

    // Slot 1 comes before slots 3 and 5, so the new bar goes in at the bottom and pushes the other
    // two up by one point.
    const ItemPtr over = pack("Rulebook_0", 1);
    refreshItems();
    EXPECT_FALSE(screen->goButton()->isSwitchedOn()) << "4 over a limit of 3";
    EXPECT_EQ(screen->goButton()->textureUp(), InventoryScreen::GO_RED);
    EXPECT_TRUE(scale().isFlashing());
    advance(0.3);
    // The warning fades from 1 to 0 in 0.6 seconds and then back: half is left after 0.3, nothing
    // after 0.6, and 0.15 seconds into the return it has regained a quarter.
    EXPECT_NEAR(scale().warning()->alpha(), 0.5, 0.02);
    advance(0.3);
    EXPECT_NEAR(scale().warning()->alpha(), 0, 0.02);
    advance(0.15);
    EXPECT_NEAR(scale().warning()->alpha(), 0.25, 0.02) << "back and forth without end";
    advance(0.5);
    EXPECT_NEAR(bars[1]->y() + bars[1]->height(), Hs, 1e-9);
    EXPECT_NEAR(bars[3]->y() + bars[3]->height(), Hs - p, 1e-9);

    // Taking out the lowest lets the bars above slide down over 0.4 s, and GO comes back.
    game().player().unpackItem(over->uniqueID());
    refreshItems();
    EXPECT_FALSE(bars[1]->visible());
    EXPECT_FALSE(scale().isFlashing());
    EXPECT_EQ(scale().warning()->alpha(), 0);
    EXPECT_TRUE(screen->goButton()->isSwitchedOn());
    // Halfway through the slide the bar must be strictly between its old and new place, which
    // rules out a jump. The next step brings the total to 0.45 seconds, past the end.
    advance(0.2);
    EXPECT_GT(bars[3]->y() + bars[3]->height(), Hs - p);
    EXPECT_LT(bars[3]->y() + bars[3]->height(), Hs);
    advance(0.25);
    EXPECT_NEAR(bars[3]->y() + bars[3]->height(), Hs, 1e-9);
    EXPECT_NEAR(bars[5]->y(), Hs - 3 * p, 1e-9);

    // GO starts the stage through the screen's click protocol.
    testsupport::HubRecorder started(*hub, {GameEvent::TRANSITION_OFF});
    tapOn(*screen->goButton());
    // The click is carried out after a short delay, so nothing may have been sent yet right after
    // the tap.
    EXPECT_TRUE(started.seen.empty());
    advance(0.1);
    EXPECT_EQ(started.seen.size(), 1u);
}

TEST_F(InventoryScreenTest, AShopWithNoStageAheadOnlyLetsThePlayerOut) {
    game().currentExpedition()->setLevelIndex(kestrin::maps::Expedition::INDEX_NOT_SET);
    // Brings the limit down to 0, so a packed load would be too heavy if the weight rule still
    // applied here.
    depot().incMaxWeight(-depot().maxWeight());
    build();
    EXPECT_EQ(screen->goButton()->topText()->text(), "Exit Shop");
    EXPECT_TRUE(screen->goButton()->isSwitchedOn()) << "the load never keeps the player in";
    tapOn(*screen->goButton());
    advance(0.2);
    EXPECT_EQ(model->gamePhase(), std::optional<std::string>(lib::GamePhase::MAP_SCREEN));
}

TEST_F(InventoryScreenTest, TheAcademyLetsOnlyItsStepsControlsReact) {
    game().startAcademy();
    game().continueAcademy();
    ASSERT_EQ(game().academyStep(), 101);
    auto* academy = build<InventoryTutorialScreen>();
    // Asks the button again on each use, because its state changes with the academy step.
    const auto go = [&] { return academy->goButton()->isSwitchedOn(); };
    EXPECT_FALSE(go()) << "step 101: buy the item";
    auto* row = academy->itemList()->entries().at(0).sprite();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->buyButton()->isSwitchedOn());

    // Answers the purchase confirmation directly, without tapping the buy button. This moves the
    // academy from step 101 to 102, and the same row must then swap which of its buttons reacts.
    hub->mainController().alertInventoryBuyItemYes(academy->itemList()->entries()[0].item());
    ASSERT_EQ(game().academyStep(), 102);
    EXPECT_FALSE(row->buyButton()->isSwitchedOn()) << "step 102: pack it";
    EXPECT_FALSE(row->nameText()->touchable());
    EXPECT_TRUE(row->equipButton()->isSwitchedOn());
    EXPECT_FALSE(go());

    tapOn(*row->equipButton());
    advance(0.2);
    ASSERT_EQ(game().academyStep(), 103);
    EXPECT_TRUE(go()) << "step 103: start the stage";
    EXPECT_FALSE(academy->crateStack()->touchable());
    // A menu opened and closed gives the crates their lock rule back, and the gate again.
    hub->mainController().setLockdown(LockLib::LOCKED);
    // Unlocking alone would make the crates touchable again, so the academy screen has to put its
    // own gate back afterwards.
    hub->mainController().setLockdown(LockLib::UNLOCKED);
    EXPECT_FALSE(academy->crateStack()->touchable());
    EXPECT_TRUE(go());
    // A refresh also works out the GO button from the load again, so it is a second path on which
    // the step's gate has to hold.
    refreshItems();
    EXPECT_FALSE(academy->crateStack()->touchable());
    EXPECT_TRUE(go());
}

TEST_F(InventoryScreenTest, ClearUpStopsTheFlashingAndTheBarsAndIsSafeTwice) {
    depot().incMaxWeight(-depot().maxWeight());
    build();
    ASSERT_TRUE(scale().isFlashing()) << "the Rulebook weighs more than a limit of 0";
    screen->clearUp();
    // The pointer stays set, so TearDown calls clearUp a third time; repeated calls have to find
    // nothing left to undo.
    screen->clearUp();
    EXPECT_EQ(screen->numChildren(), 0);
    // A screen that still listened after clearUp could start new bar or flash tweens here, and the
    // count below would show them.
    refreshItems();
    advance(0.1);
    EXPECT_EQ(platform::tween::Clock::main().size(), 0u) << "no flash, bar or click left running";
}

} // namespace
