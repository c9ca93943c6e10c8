/*
 * Exercises the inventory's item list: sorting, row layout, scrolling, row taps, and refreshing
 * after a purchase or a new level. The sort tests call static functions on plain item vectors; the
 * others build a list on the stage from the game state, then drive it with touches, hub events or
 * the main controller. Two kinds of state outlive a single list, the GameState singleton and the
 * static sort mode and direction, and SetUp sets both before each test. A test must bring the
 * player's level and goods into shape before it calls build, or send REFRESH_ITEMS afterwards.
 */
#include "view/sceneScreens/inventory/ClipBoard.h"

#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/items/Item.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "lib/UIConfig.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/scroll/Scroller.h"
#include "support/HubRecorder.h"
#include "view/ArtTextures.h"
#include "view/elements/Textures.h"
#include "view/elements/sceneButton/SceneInventoryButton.h"
#include "view/sceneScreens/inventory/SceneColumnHeader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

using events::GameEvent;
using kestrin::items::Item;
using kestrin::items::ItemPtr;
using lib::LockLib;
using lib::UIConfig;
using view::sceneScreens::inventory::ClipBoard;
using view::sceneScreens::inventory::ItemWideSprite;
using view::sceneScreens::inventory::SceneColumnHeader;

const std::vector<std::string> LIST_ART = {
    "item-paper-bg",   "items-nav-base-L",    "inventory_nav_down",       "inventory_nav_sep",
    "inventory_nav_arrow-down", "inventory_nav_arrow-up", "inventory-owned-base", "item-btn-equip",
    "item-btn-equip-down", "item-btn-equip-disable", "item_btn-buy", "item_btn-buy-down", "placeholder",
    "icons_weight",    "item-buy-base",       "item-buy-base-diamond",    "item_base-color",
    "item_base-color2", "item_base-new",
};

// One instance serves the whole process; the fixture calls init on it before each test.
kestrin::GameState& game() { return kestrin::GameState::instance(); }

// An item of the test's own making: name, price ("5d" or gold, before the catalogue's 1.5
// scaling of gold), weight and level, with one effect.
ItemPtr madeItem(const std::string& name, const std::string& cost, int weight, int requirement, bool lite = false) {
    auto item = std::make_shared<Item>();
    // Effect, strength, requirement, weight and cost are arrays with one value per variant, and a
    // single entry is enough here because only index 0 is read.
    nlohmann::json entry = {{"name", name},         {"imageTexture", "x"}, {"effect", {"RK"}}, {"strength", {1}},
                            {"requirement", {requirement}}, {"weight", {weight}}, {"description", "d"}};
    // Diamond prices stay text, such as "5d", while gold goes in as an integer. The cost must hold
    // a number: stoi throws on an empty string.
    if (!cost.empty() && cost.back() == 'd')
        entry["cost"] = {cost};
    else
        entry["cost"] = {std::stoi(cost)};
    // The index ends up in the item's name, so "alpha" is listed as "alpha_0" in the expectations.
    item->initFromJSON(entry, 0);
    // Must follow initFromJSON, since the Lite variant derives its price, weight and level from
    // the filled-in item. Its name gains a leading "*".
    if (lite) item->convertToLightweight();
    return item;
}

std::vector<std::string> labels(const std::vector<ItemPtr>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item->name());
    return out;
}

// The item list of a quest game, on the inventory's left panel below the top bar.
class ClipBoardTest : public viewtest::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        viewtest::addArtTextures(LIST_ART);
        game().init(lib::Settings::PARTNER_KEY);
        model->setLockDown(LockLib::UNLOCKED);
        // The sort is static and outlives both list and test, so each test starts again from what
        // a first visit shows.
        ClipBoard::SORT_MODE = ClipBoard::SORT_REQ;
        ClipBoard::SORT_DESCENDING = true;
    }
    void TearDown() override {
        // `list` is null in tests that only sort. Others have already cleared it up themselves, so
        // this relies on clearUp being repeatable.
        if (list) list->clearUp();
        ViewFixture::TearDown();
    }

    // The list starts under the top bar and its own y = 0 is that bar's lower edge. Row positions
    // are therefore checked against the title bar height alone, while touches have to add
    // TOP_BAR_HEIGHT.
    ClipBoard* build() {
        list = stage->addChild(std::make_unique<ClipBoard>(*model, *hub, UIConfig::INVENTORY_CLIPBOARD_WIDTH,
                                                           H - UIConfig::TOP_BAR_HEIGHT,
                                                           UIConfig::INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT));
        list->setPosition(0, UIConfig::TOP_BAR_HEIGHT);
        return list;
    }
    // The rows in view, wholly or in part, top to bottom.
    std::vector<ItemWideSprite*> shown() const {
        std::vector<ItemWideSprite*> rows;
        // A row at exactly this y ends where the list area begins and is wholly hidden, hence the
        // strict comparison below.
        const double top = UIConfig::INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT - list->rowHeight();
        for (auto* row : list->rows())
            if (row->visible() && row->y() > top) rows.push_back(row);
        // Rows are reused while scrolling, so their order in rows() need not be their order on
        // screen.
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        return rows;
    }
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (const auto& entry : list->entries()) names.push_back(entry.item()->name());
        return names;
    }
    static platform::geom::Point centre(const platform::display::DisplayObject& o) {
        // The point is handed to tap, so it has to be in stage coordinates and not in those of the
        // row.
        const auto b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tapOn(const platform::display::DisplayObject& o) {
        const auto c = centre(o);
        tap(c.x, c.y);
    }
    // A finger down at (x, y), moved by dy in steps of `step` 10 ms apart, then lifted after
    // `hold` seconds.
    void drag(double x, double y, double dy, double step, double hold) {
        double t = 10, at = y;
        stage->touchBegan(x, at, t);
        // Only whole steps are made: 90 in steps of 20 gives four moves and a travel of 80.
        const int steps = static_cast<int>(std::abs(dy / step));
        for (int i = 0; i < steps; ++i) {
            at += dy > 0 ? step : -step;
            t += 0.01;
            stage->touchMoved(x, at, t);
        }
        // The pause before lifting decides what follows: tests pass 0.01 to let the list glide on
        // and 1 to leave it where the finger stopped.
        stage->touchEnded(x, at, t + hold);
    }
    // Matches the whole label; null if no column has it.
    SceneColumnHeader* header(const std::string& label) const {
        for (auto* h : list->headers())
            if (h->label()->text() == label) return h;
        return nullptr;
    }
    // A level where the shop lists more than a screenful.
    void longList() {
        // The level must be raised before build, which fills the list from the shop. A failed
        // ASSERT in here ends this helper but not the test that called it.
        game().player().setPrestige(12);
        ASSERT_GT(game().shop().getAvailableItems().size(), 8u);
    }

    ClipBoard* list = nullptr;
};

TEST_F(ClipBoardTest, EverySortModeComparesItsKeysInOrderAllInOneDirectionAndKeepsTies) {
    // Prices: diamonds rank above any gold (1d > 900000 gp); the Lite variant of Delta shares
    // its display name and differs by price, weight and level; Zeta is listed twice alike.
    const std::vector<ItemPtr> items = {
        madeItem("alpha", "100", 2, 3),  madeItem("Alpha", "100", 2, 3),     madeItem("Beta", "1d", 1, 5),
        madeItem("Gamma", "600000", 1, 5), madeItem("Delta", "40", 3, 2),    madeItem("Delta", "40", 3, 2, true),
        madeItem("Zeta", "10", 2, 2),     madeItem("Zeta", "10", 2, 2),
    };
    // Gold is scaled by 1.5: Alpha and alpha cost 150 gp, Delta 60 gp, Zeta 15 gp; Delta Lite
    // doubles the price to 120 gp, weighs 2 and needs level 4.
    items[7]->setNewScore(7); // marks the second Zeta, to follow it through the sort
    // Each case sorts a copy of the pointers, so the address still identifies this Zeta wherever
    // it ends up.
    const auto secondZeta = items[7].get();
    struct Case {
        int mode;
        bool descending;
        std::vector<std::string> names;
    };
    // Weight, descending: Delta (3) leads, then those of weight 2 by price: alpha and Alpha at
    // 150, Delta Lite at 120, the Zetas at 15; Beta and Gamma (1) close. alpha and Alpha tie in
    // price, weight and level, so the name decides, and lower case ranks above upper case.
    const std::vector<Case> cases = {
        {ClipBoard::SORT_PRICE, true, {"Beta_0", "Gamma_0", "alpha_0", "Alpha_0", "*Delta_0", "Delta_0", "Zeta_0", "Zeta_0"}},
        {ClipBoard::SORT_PRICE, false, {"Zeta_0", "Zeta_0", "Delta_0", "*Delta_0", "Alpha_0", "alpha_0", "Gamma_0", "Beta_0"}},
        {ClipBoard::SORT_WEIGHT, true, {"Delta_0", "alpha_0", "Alpha_0", "*Delta_0", "Zeta_0", "Zeta_0", "Beta_0", "Gamma_0"}},
        {ClipBoard::SORT_NAME, true, {"alpha_0", "Zeta_0", "Zeta_0", "Gamma_0", "*Delta_0", "Delta_0", "Beta_0", "Alpha_0"}},
        {ClipBoard::SORT_NAME, false, {"Alpha_0", "Beta_0", "Delta_0", "*Delta_0", "Gamma_0", "Zeta_0", "Zeta_0", "alpha_0"}},
        {ClipBoard::SORT_REQ, true, {"Beta_0", "Gamma_0", "*Delta_0", "alpha_0", "Alpha_0", "Delta_0", "Zeta_0", "Zeta_0"}},
        {ClipBoard::SORT_REQ, false, {"Zeta_0", "Zeta_0", "Delta_0", "Alpha_0", "alpha_0", "*Delta_0", "Gamma_0", "Beta_0"}},
        // Nothing owned: the price decides, then weight, level and name.
        {ClipBoard::SORT_OWNED, true, {"Beta_0", "Gamma_0", "alpha_0", "Alpha_0", "*Delta_0", "Delta_0", "Zeta_0", "Zeta_0"}},
    };
    for (const Case& c : cases) {
        // Every case starts from the original order; sorting the previous result again would blur
        // the check on ties.
        std::vector<ItemPtr> sorted = items;
        ClipBoard::sortItems(sorted, c.mode, c.descending);
        EXPECT_EQ(labels(sorted), c.names) << "mode " << c.mode << (c.descending ? " descending" : " ascending");
        // The two Zetas, equal in every key, stay in the order they came.
        const auto first = std::find_if(sorted.begin(), sorted.end(), [](const ItemPtr& i) { return i->name() == "Zeta_0"; });
        ASSERT_NE(first, sorted.end());
        // Holds in both directions, so ascending cannot be had by reversing the descending list:
        // that would swap the two Zetas.
        EXPECT_NE(first->get(), secondZeta) << "mode " << c.mode;
    }
}

TEST_F(ClipBoardTest, TheOwnedSortCountsCopiesAtHomeAndPackedByName) {
    auto& player = game().player();
    player.setPrestige(6);
    std::vector<ItemPtr> items = game().shop().getAvailableItems();
    ASSERT_GE(items.size(), 4u);
    // Kept as text because `items` is sorted further down, after which indexes 2 and 3 mean other
    // items.
    const std::string twice = items[2]->name(), once = items[3]->name();
    ASSERT_TRUE(player.home().createItem(twice));
    ASSERT_TRUE(player.home().createItem(once));
    // The limit has to rise before the number of crates can. The new crate is needed because the
    // Rulebook fills the only one.
    ASSERT_TRUE(player.depot().incMaxCrates() && player.depot().incNumCrates());
    ASSERT_TRUE(player.packItem(once));
    ASSERT_TRUE(player.home().createItem(twice));
    EXPECT_EQ(ClipBoard::ownedTotal(*items[2]), 2);
    EXPECT_EQ(ClipBoard::ownedTotal(*items[3]), 1) << "packed copies count";
    // A new player's Rulebook is packed from the start.
    const auto rulebook = game().itemRegister().lookupItem(kestrin::players::Player::FIRST_ITEM);
    EXPECT_EQ(ClipBoard::ownedTotal(*rulebook), 1);
    ClipBoard::sortItems(items, ClipBoard::SORT_OWNED, true);
    EXPECT_EQ(items[0]->name(), twice);
    // The packed item and the Rulebook both count 1, and which comes first depends on their
    // prices. Sorting the two names keeps the test clear of that.
    std::vector<std::string> ones = {items[1]->name(), items[2]->name()};
    std::sort(ones.begin(), ones.end());
    std::vector<std::string> expected = {once, rulebook->name()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ones, expected);
    // Two copies, then two items with one copy each, take the first three places; from the fourth
    // on nothing is owned.
    EXPECT_EQ(ClipBoard::ownedTotal(*items[3]), 0);
}

TEST_F(ClipBoardTest, TheFirstVisitSortsByLevelDescendingAndHeaderTapsFlipOrChangeTheSort) {
    longList();
    build();
    auto* req = header("Lvl Req.");
    ASSERT_NE(req, nullptr);
    EXPECT_TRUE(req->isActive());
    EXPECT_EQ(req->background()->alpha(), 1);
    EXPECT_TRUE(req->arrow()->visible());
    EXPECT_EQ(req->arrow()->texture(), view::elements::Textures::get("permanent", SceneColumnHeader::ARROW_DOWN));
    for (auto* h : list->headers()) {
        if (h == req) continue;
        EXPECT_FALSE(h->isActive() || h->arrow()->visible() || h->background()->alpha() > 0) << h->label()->text();
    }
    const auto& first = list->entries();
    for (std::size_t i = 1; i < first.size(); ++i) {
        const Item& a = *first[i - 1].item();
        const Item& b = *first[i].item();
        // Within one level the dearer item comes first, as price is the next key and runs in the
        // same direction.
        EXPECT_TRUE(a.requirement() > b.requirement() ||
                    (a.requirement() == b.requirement() && a.sortCost() >= b.sortCost()))
            << a.name() << " before " << b.name();
    }

    // A tap on the column already active turns the direction round and keeps the mode.
    tapOn(*req);
    EXPECT_FALSE(ClipBoard::SORT_DESCENDING);
    EXPECT_EQ(req->arrow()->texture(), view::elements::Textures::get("permanent", SceneColumnHeader::ARROW_UP));
    EXPECT_LE(list->entries().front().item()->requirement(), list->entries().back().item()->requirement());

    // Ascending is left over from the tap before, which is how the next checks can tell that
    // changing column does not reset it.
    tapOn(*header("Cost"));
    EXPECT_EQ(ClipBoard::SORT_MODE, ClipBoard::SORT_PRICE);
    EXPECT_FALSE(ClipBoard::SORT_DESCENDING) << "a new column keeps the direction";
    EXPECT_TRUE(header("Cost")->isActive());
    EXPECT_FALSE(req->isActive());
    for (std::size_t i = 1; i < list->entries().size(); ++i)
        EXPECT_LE(list->entries()[i - 1].item()->sortCost(), list->entries()[i].item()->sortCost());

    // The sort outlives the list: the next visit opens with it, at the top.
    list->clearUp();
    // The old list has to leave the stage before build overwrites the pointer to it.
    stage->removeChild(list);
    build();
    EXPECT_TRUE(header("Cost")->isActive());
    EXPECT_EQ(list->listPercent(), 0);
}

TEST_F(ClipBoardTest, RowsAreLaidOutInTheirColumnsAndFilledFromTheirItem) {
    longList();
    build();
    const int Wp = UIConfig::INVENTORY_CLIPBOARD_WIDTH;
    const int Ht = UIConfig::INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT;
    // Whole-number division: five rows fill the area below the title bar, apart from at most four
    // pixels.
    const int h = (H - UIConfig::TOP_BAR_HEIGHT - Ht) / 5;
    EXPECT_EQ(list->rowHeight(), h);
    const int side = static_cast<int>(0.2 * Wp);
    // Picture, name, then three equal columns; the name takes what is left. With a width of 1000
    // and rows 100 high that is 100, 300, 200, 200, 200.
    EXPECT_EQ(list->columnWidths(), (ItemWideSprite::Columns{h, Wp - h - 3 * side, side, side, side}));
    // The list keeps seven row sprites however many items there are: the six that can be in view
    // and a spare.
    ASSERT_EQ(list->rows().size(), 7u);
    const auto rows = shown();
    ASSERT_EQ(rows.size(), 6u) << "five rows and the one below, half cut off";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->y(), Ht + static_cast<int>(i) * h);
        EXPECT_EQ(rows[i]->backgroundQuad()->alpha(), i % 2 ? 0 : 0.1) << "the stripe follows the list position";
        EXPECT_EQ(rows[i]->item(), list->entries()[i].item());
    }
    const ItemWideSprite& row = *rows[0];
    const Item& item = *row.item();
    EXPECT_DOUBLE_EQ(row.buyButton()->x(), 0.05 * h);
    EXPECT_NEAR(row.buyButton()->background()->width(), 0.9 * h, 1e-9);
    // The button shows one figure, diamonds if the item costs any, otherwise gold.
    EXPECT_EQ(row.buyButton()->topText()->text(),
              std::to_string(item.cost().diamonds() > 0 ? item.cost().diamonds() : item.cost().gold()));
    EXPECT_NEAR(row.equipButton()->height(), 0.9 * h, 0.5) << "its width is kept in whole pixels";
    EXPECT_NEAR(row.equipButton()->x() + row.equipButton()->width(), Wp - std::round(0.075 * h), 1e-6);
    EXPECT_NE(row.nameText()->text().find(item.displayName()), std::string::npos);
    // The ">" in front pins the start of the number, so a level of 2 is not found inside 12.
    EXPECT_NE(row.requirementText()->text().find(">" + std::to_string(item.requirement())), std::string::npos);
    EXPECT_NE(row.weightText()->text().find(">" + std::to_string(item.weight())), std::string::npos);
    EXPECT_NE(row.ownedText()->text().find("x0"), std::string::npos);
    for (std::size_t e = 0; e < 3; ++e)
        EXPECT_EQ(row.effectIcons()[e]->visible(), e < item.effects().size()) << e;
}

TEST_F(ClipBoardTest, DraggingFollowsTheFingerRowForRowAndStopsAtTheEnds) {
    longList();
    build();
    const int h = list->rowHeight();
    const int n = static_cast<int>(list->entries().size());
    const auto first = shown();
    // The finger goes down on the name column, away from the buy and equip buttons.
    const double x = centre(*first[0]->nameText()).x;
    const double top = UIConfig::TOP_BAR_HEIGHT + 300;
    // Up by one row height after the threshold: the list moves one row on.
    const double threshold = 0.05 * H;
    stage->touchBegan(x, top, 1);
    // Passing the threshold only starts the drag and its distance does not count. The next move of
    // h is the first to shift the list, so it moves by exactly one row.
    stage->touchMoved(x, top - threshold - 1, 1.01);
    stage->touchMoved(x, top - threshold - 1 - h, 1.02);
    stage->touchEnded(x, top - threshold - 1 - h, 2);
    // Of n rows five are in view, so n - 5 lie between top and end. With 13 items one row is 100 /
    // 8 = 12.5 percent.
    EXPECT_NEAR(list->listPercent(), 100.0 / (n - 5), 1e-9);
    EXPECT_EQ(shown().front()->item(), list->entries()[1].item());
    // The first item's row waits just above the list area, cut off.
    EXPECT_EQ(list->entries()[0].sprite()->y(), UIConfig::INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT - h);
    EXPECT_EQ(shown().front()->y(), UIConfig::INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT);
    EXPECT_FALSE(list->scroller()->isGliding()) << "released a second after the last move";

    // Far past the bottom end, and back past the top: the list stops at each end.
    drag(x, top, -(n + 3) * h, 20, 1);
    EXPECT_EQ(list->listPercent(), 100);
    EXPECT_EQ(shown().back()->item(), list->entries().back().item());
    EXPECT_NEAR(list->indicator()->y() + list->indicator()->height(), H - UIConfig::TOP_BAR_HEIGHT, 1e-9);
    drag(x, top - 200, (n + 3) * h, 20, 1);
    EXPECT_EQ(list->listPercent(), 0);
    EXPECT_EQ(list->indicator()->y(), UIConfig::INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT);
    // The indicator covers the share of the list in view: with 10 items, half of the area.
    EXPECT_NEAR(list->indicator()->height(), 5.0 / n * (H - UIConfig::TOP_BAR_HEIGHT - UIConfig::INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT), 1e-9);
    for (auto* row : list->rows()) EXPECT_TRUE(row->parent() != nullptr);
}

TEST_F(ClipBoardTest, AFlickGlidesOnAndStopsAtTheEndAndClearUpStopsAGlide) {
    longList();
    build();
    const double x = centre(*shown()[0]->nameText()).x;
    const double y = UIConfig::TOP_BAR_HEIGHT + 400;
    // A quick flick up, lifted within 50 ms of its last move.
    drag(x, y, -80, 20, 0.01);
    const double afterRelease = list->listPercent();
    ASSERT_TRUE(list->scroller()->isGliding());
    advance(0.1);
    EXPECT_GT(list->listPercent(), afterRelease);
    advance(3);
    EXPECT_FALSE(list->scroller()->isGliding());
    const double settled = list->listPercent();
    EXPECT_GT(settled, afterRelease);

    // A hard flick towards the end stops dead there.
    drag(x, y, -600, 150, 0.01);
    advance(3);
    EXPECT_EQ(list->listPercent(), 100);
    EXPECT_FALSE(list->scroller()->isGliding());

    // Drags the other way, since at the end of the list only the way back up leaves room for a
    // glide.
    drag(x, y - 300, 200, 50, 0.01);
    ASSERT_TRUE(list->scroller()->isGliding());
    list->clearUp();
    // A glide still running would now move rows that have been removed.
    advance(1);
    EXPECT_TRUE(list->rows().empty());
}

TEST_F(ClipBoardTest, AShortListNeitherScrollsNorGlidesButADragStillCancelsTheTap) {
    // After these two calls the shop offers a single item, which is far less than the five rows in
    // view.
    game().startAcademy();
    game().continueAcademy();
    build();
    ASSERT_EQ(list->entries().size(), 1u);
    const double area = H - UIConfig::TOP_BAR_HEIGHT - UIConfig::INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT;
    EXPECT_DOUBLE_EQ(list->indicator()->height(), area);
    ItemWideSprite* row = shown().at(0);
    testsupport::HubRecorder shopping(*hub, {GameEvent::SHOW_SHOPPING_ALERT});
    const auto c = centre(*row->nameText());
    stage->touchBegan(c.x, c.y, 1);
    // Five pixels over the drag threshold. The list counts the touch as a drag although there is
    // nothing to scroll.
    stage->touchMoved(c.x, c.y + 0.05 * H + 5, 1.01);
    stage->touchEnded(c.x, c.y + 0.05 * H + 5, 1.02);
    EXPECT_TRUE(list->scrollActivated());
    EXPECT_EQ(list->listPercent(), 0);
    EXPECT_EQ(row->y(), UIConfig::INVENTORY_CLIPBOARD_TITLEBAR_HEIGHT);
    advance(0.5);
    EXPECT_TRUE(shopping.seen.empty()) << "the touch dragged: no tap";
    // The drag mark must not outlive its touch, or this tap would be swallowed as well.
    tapOn(*row->nameText());
    advance(0.2);
    EXPECT_EQ(shopping.seen.size(), 1u) << "the next touch is a tap again";
}

TEST_F(ClipBoardTest, RowTapsActATenthOfASecondLaterEachTapOnceAndNotAfterClearUp) {
    longList();
    build();
    auto& player = game().player();
    ItemWideSprite* row = shown().at(2);
    const ItemPtr item = row->item();
    ASSERT_TRUE(player.home().createItem(item->name()));
    ASSERT_TRUE(player.depot().incMaxCrates() && player.depot().incNumCrates());
    // The item and the crate were added behind the list's back, so the row needs this event to
    // switch its equip button on.
    hub->dispatchEvent(GameEvent(GameEvent::REFRESH_ITEMS));
    ASSERT_TRUE(row->equipButton()->isSwitchedOn()) << "one at home and a crate free";

    // From here on the local variable hides the fixture's shown().
    ItemPtr shown;
    hub->addEventListener(GameEvent::SHOW_SHOPPING_ALERT, [&](const events::Event& e) {
        // Copies the shared pointer out, because the event and its data need not outlast the
        // dispatch.
        shown = *static_cast<const GameEvent&>(e).dataAs<ItemPtr>();
    });
    tapOn(*row->buyButton());
    EXPECT_EQ(row->backgroundQuad()->alpha(), ItemWideSprite::FLASH_ALPHA);
    advance(0.05);
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(row->backgroundQuad()->alpha(), 0.1) << "the flash is over";
    // 0.05 s and 0.05 s make up the tenth of a second: by the first mark the flash has ended, at
    // the second the action runs.
    advance(0.05);
    EXPECT_EQ(shown, item);
    EXPECT_EQ(model->lockDown(), LockLib::LOCKED);
    EXPECT_FALSE(list->touchable()) << "the lock switches the whole list off";
    // Declining the purchase lifts the lock again; otherwise the equip tap below would not be
    // taken.
    hub->mainController().alertInventoryBuyItemNo(item);

    // Equip packs the item at once on its action; the lock is left alone.
    shown.reset();
    tapOn(*row->equipButton());
    advance(0.2);
    EXPECT_EQ(player.depot().getEquippedCount(item->name()), 1);
    EXPECT_EQ(model->lockDown(), LockLib::UNLOCKED);
    EXPECT_FALSE(row->equipButton()->isSwitchedOn()) << "no crate is free now";
    EXPECT_EQ(row->equipButton()->alpha(), ItemWideSprite::EQUIP_OFF_ALPHA);
    EXPECT_EQ(row->equipButton()->textureUp(), ItemWideSprite::EQUIP_OFF);

    // A tap whose action is still pending when the list goes is dropped.
    tapOn(*row->nameText());
    list->clearUp();
    list->clearUp();
    advance(0.3);
    EXPECT_EQ(shown, nullptr);
}

TEST_F(ClipBoardTest, RefreshItemsRefillsInPlaceUntilTheShopListsMore) {
    longList();
    // With this sort a purchase would move the item to the top if the list were sorted again, so
    // an unchanged order proves that it was not.
    ClipBoard::SORT_MODE = ClipBoard::SORT_OWNED;
    game().player().purse().setGold(1000000);
    game().player().purse().setDiamonds(1000);
    build();
    const auto before = order();
    ItemWideSprite* last = shown().at(4);
    const ItemPtr item = last->item();
    // Buying reaches the list through the controller; the test sends no REFRESH_ITEMS of its own
    // here.
    hub->mainController().alertInventoryBuyItemYes(item);
    ASSERT_EQ(ClipBoard::ownedTotal(*item), 1);
    EXPECT_EQ(order(), before) << "not sorted again";
    EXPECT_EQ(last->item(), item);
    EXPECT_NE(last->ownedText()->text().find("x1"), std::string::npos);
    // Sold back to none, it stays listed with a count of 0.
    hub->mainController().alertInventorySellItem(item);
    EXPECT_NE(last->ownedText()->text().find("x0"), std::string::npos);
    EXPECT_EQ(order(), before);

    // A level gained lists new items: the list is made again, from the top.
    drag(centre(*last->nameText()).x, UIConfig::TOP_BAR_HEIGHT + 400, -200, 20, 1);
    ASSERT_GT(list->listPercent(), 0);
    game().player().setPrestige(20);
    hub->dispatchEvent(GameEvent(GameEvent::REFRESH_ITEMS));
    EXPECT_GT(list->entries().size(), before.size());
    EXPECT_EQ(list->listPercent(), 0);
}

TEST_F(ClipBoardTest, EquipIsOffWithEveryCrateFullOrWithNoneLeftAtHome) {
    longList();
    build();
    auto& player = game().player();
    ItemWideSprite* row = shown().at(1);
    const ItemPtr item = row->item();
    // Equip needs a free crate and a copy at home at the same time. The steps below change one
    // condition at a time, and each call refreshes the rows before it reads the button.
    const auto equipOn = [&] {
        hub->dispatchEvent(GameEvent(GameEvent::REFRESH_ITEMS));
        return row->equipButton()->isSwitchedOn();
    };
    EXPECT_FALSE(equipOn()) << "none owned";
    ASSERT_TRUE(player.home().createItem(item->name()));
    EXPECT_FALSE(equipOn()) << "the only crate holds the Rulebook";
    ASSERT_TRUE(player.depot().incMaxCrates() && player.depot().incNumCrates());
    EXPECT_TRUE(equipOn());
    ASSERT_TRUE(player.packItem(item->name()));
    ASSERT_TRUE(player.depot().incMaxCrates() && player.depot().incNumCrates());
    EXPECT_FALSE(equipOn()) << "a crate is free, but the only copy is packed";
    // Owned counts the packed copy, although there is none left at home to equip.
    EXPECT_NE(row->ownedText()->text().find("x1"), std::string::npos);
}

TEST_F(ClipBoardTest, TheLockAndTheAcademysBuyGateSwitchTheRowsOff) {
    longList();
    build();
    hub->mainController().setLockdown(LockLib::CARDS_ONLY);
    EXPECT_FALSE(list->touchable());
    hub->mainController().setLockdown(LockLib::UNLOCKED);
    EXPECT_TRUE(list->touchable());
    // The level stays UNLOCKED here, so the rows are switched off by this call and not by the
    // lock.
    list->disableBuyButtons();
    for (auto* row : shown()) {
        EXPECT_FALSE(row->buyButton()->isSwitchedOn());
        // The name has to go off with the buy button, because a tap on it raises the same shopping
        // alert.
        EXPECT_FALSE(row->nameText()->touchable());
    }
    testsupport::HubRecorder shopping(*hub, {GameEvent::SHOW_SHOPPING_ALERT});
    tapOn(*shown()[0]->nameText());
    advance(0.2);
    EXPECT_TRUE(shopping.seen.empty());
}

} // namespace
