/*
 * Opens the item dialog through the main controller and checks what the player would see and what
 * the taps do to purse, home and lock. The fixture starts a game in the shared GameState, puts the
 * panel on the stage and then announces the scene view; shop() opens a sheet, and the checks read
 * it back by the names of its buttons and children. Expected prices and texts are worked out from
 * the item, the shop and the message library, and places as fractions of the alert box. The game
 * is one shared object, so the caption cases start it afresh.
 */
#include "view/sceneAlert/SceneItemAlertPanel.h"

#include "controller/MainController.h"
#include "events/CoreEvent.h"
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
#include "lib/content/MessageLib.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "view/ArtTextures.h"
#include "view/elements/Textures.h"
#include "view/sceneAlert/AlertFixture.h"

#include <nlohmann/json.hpp>

namespace {

using events::GameEvent;
using kestrin::items::Item;
using kestrin::items::ItemPtr;
using lib::LockLib;
using view::sceneAlert::SceneButton;
using view::sceneAlert::SceneItemAlertPanel;

kestrin::GameState& game() { return kestrin::GameState::instance(); }
kestrin::players::Player& player() { return game().player(); }

// An unknown name fails the test but does not end it: the ASSERT macros cannot be used in a
// function that returns a value, so the caller still gets the empty pointer.
ItemPtr catalogue(const std::string& name) {
    auto item = game().itemRegister().lookupItem(name);
    EXPECT_TRUE(item) << name;
    return item;
}

// The item dialog on its own panel, over a quest game whose player has a purse to spend.
class SceneItemAlertPanelTest : public alerttest::AlertFixture {
protected:
    // The event goes out last, when the panel is there to hear it. Prestige 10 is above the level
    // 6 that the Twister asks for, and the purse is full, so a refusal for level or funds shows up
    // only where a case lowers one of them.
    void SetUp() override {
        AlertFixture::SetUp();
        viewtest::addArtTextures({"icons_electricOrb", "icons_eyeglass", "icons_tornado", "icons_rulebook", "Barometer",
                                  "Rulebook"});
        game().init(lib::Settings::PARTNER_KEY);
        player().setPrestige(10);
        player().purse().setGold(100000);
        player().purse().setDiamonds(100);
        panel = stage->addChild(std::make_unique<SceneItemAlertPanel>(*model, *hub));
        hub->dispatchEvent(GameEvent(GameEvent::INITIALISE_SCENE_VIEW));
    }
    // The panel was built on references to the model and the hub, so the stage that owns it goes
    // first, before the base fixture takes down the rest.
    void TearDown() override {
        stage.reset();
        AlertFixture::TearDown();
    }

    // The half second gives the sheet time to open before a test reads it or taps on it.
    void shop(const ItemPtr& item) {
        hub->mainController().itemPushAndHold(item);
        advance(0.5);
    }
    SceneButton* button(const char* name) const { return panel->getButtonByName(name); }
    // The button is used without a null check, so the name must be one that the open sheet has.
    std::string caption(const char* name) const { return button(name)->topText()->text(); }
    // Needs an open sheet, since the alert box is null once the sheet has closed. The cast gives
    // null when the child is missing or is no text field.
    platform::display::TextField* message() const {
        return dynamic_cast<platform::display::TextField*>(panel->alertBox()->getChildByName("messageText"));
    }
    // The icons share one name, so a lookup by name could not tell them apart; the children are
    // walked instead. The result keeps child order, which the effects test reads as effect order.
    std::vector<platform::display::Image*> icons() const {
        std::vector<platform::display::Image*> found;
        for (int i = 0; i < panel->alertBox()->numChildren(); ++i)
            if (auto* icon = dynamic_cast<platform::display::Image*>(panel->alertBox()->getChildAt(i));
                icon && icon->name() == SceneItemAlertPanel::ICON_NAME)
                found.push_back(icon);
        return found;
    }

    // Not owned here: the stage holds the panel, and the pointer is stale once TearDown has reset
    // the stage.
    SceneItemAlertPanel* panel = nullptr;
};

TEST_F(SceneItemAlertPanelTest, TheBuyAndSellCaptionsGiveTheLastReasonThatApplies) {
    struct Case {
        const char* what;
        const char* item;
        // Runs on the case's new game, before the sheet opens.
        std::function<void()> stage;
        std::string buy;  // empty: the price caption, switched on
        std::string sell; // empty: the sale caption, switched on
    };
    // The owned Twister shows the order of the buy reasons: owned gives "Already Purchased",
    // prestige 5 as well gives "Level 6 required.", and with 3 diamonds on top it is "Insufficient
    // funds!". Its sell button keeps the sale price through all three, because selling asks only
    // whether the item is at hand. The single-use barometer stays on sale although one is owned.
    const std::vector<Case> cases = {
        {"a lasting item not owned", "The Twister_0", [] {}, "", "Cannot Sell (not owned)"},
        {"a lasting item owned", "The Twister_0", [] { player().home().createItem("The Twister_0"); },
         "Already Purchased", ""},
        {"owned, and the level too low", "The Twister_0",
         [] {
             player().home().createItem("The Twister_0");
             player().setPrestige(5);
         },
         "Level 6 required.", ""},
        {"owned, a level too low and the purse short", "The Twister_0",
         [] {
             player().home().createItem("The Twister_0");
             player().setPrestige(5);
             player().purse().setDiamonds(3);
         },
         "Insufficient funds!", ""},
        {"a single-use item owned and affordable", "Barometer_1", [] { player().home().createItem("Barometer_1"); }, "",
         ""},
        {"owned only in a crate", "Barometer_1",
         [] {
             player().home().createItem("Barometer_1");
             // The depot gets room for a crate and then the crate itself before the item is
             // packed.
             player().depot().incMaxCrates();
             player().depot().incNumCrates();
             player().packItem("Barometer_1");
         },
         "", "Cannot Sell (unequip first)"},
        {"a gold item the purse cannot pay", "Barometer_1", [] { player().purse().setGold(10); },
         "Insufficient funds!", "Cannot Sell (not owned)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A game of its own: the last case's packing was saved.
        platform::storage::LocalStore::setDataDirectory(testsupport::freshTestDir("item-dialog"));
        // The new directory has to be in place before this call, so that init() meets no earlier
        // save. The purse and the prestige then get the values of SetUp again.
        game().init(lib::Settings::PARTNER_KEY);
        player().setPrestige(10);
        player().purse().setGold(100000);
        player().purse().setDiamonds(100);
        c.stage();
        const ItemPtr item = catalogue(c.item);
        shop(item);
        // Diamonds decide the caption when there are some: a price of 2 diamonds reads "2d", a
        // price of 10 gold alone "10gp".
        const std::string price = item->cost().diamonds() > 0 ? std::to_string(item->cost().diamonds()) + "d"
                                                              : std::to_string(item->cost().gold()) + "gp";
        EXPECT_EQ(caption(SceneItemAlertPanel::BUY_BUTTON), c.buy.empty() ? "Buy for " + price : c.buy);
        EXPECT_EQ(button(SceneItemAlertPanel::BUY_BUTTON)->isSwitchedOn(), c.buy.empty());
        const std::string sale = "Sell for " + std::to_string(game().shop().getSalePrice(*item)) + "gp";
        EXPECT_EQ(caption(SceneItemAlertPanel::SELL_BUTTON), c.sell.empty() ? sale : c.sell);
        EXPECT_EQ(button(SceneItemAlertPanel::SELL_BUTTON)->isSwitchedOn(), c.sell.empty());
        EXPECT_EQ(caption(SceneItemAlertPanel::CANCEL_BUTTON), "Cancel");
        EXPECT_EQ(button(SceneItemAlertPanel::CANCEL_BUTTON)->type(), SceneButton::BUTTON_TYPE_ALERT_GREY);
        // Answers the sheet with a no, so that the next case opens its own.
        hub->mainController().alertInventoryBuyItemNo(item);
    }
}

TEST_F(SceneItemAlertPanelTest, APriceInDiamondsAndGoldShowsOnlyTheDiamonds) {
    auto item = std::make_shared<Item>(*catalogue("The Twister_0"));
    // The price is handed out as const, so the cast is what lets the test put 250 gold beside the
    // diamonds.
    const_cast<kestrin::players::Purse&>(item->cost()).setGold(250);
    shop(item);
    EXPECT_EQ(caption(SceneItemAlertPanel::BUY_BUTTON), "Buy for " + std::to_string(item->cost().diamonds()) + "d");
}

TEST_F(SceneItemAlertPanelTest, TheSheetShowsThePictureTheNarrowedTextAndTheFirstThreeEffects) {
    // Read before the sheet opens, as the width that the narrowed text is measured against.
    const auto full = SceneItemAlertPanel::messageBox()->boxWidth();
    auto item = std::make_shared<Item>();
    // The fourth effect is there to be left out; the first three match the three textures below in
    // order.
    item->initFromJSON(nlohmann::json{{"name", "Tester"}, {"imageTexture", "Barometer"}, {"effect", {"RK", "EG", "TN", "SL!"}},
                                      {"strength", {1}}, {"requirement", {1}}, {"weight", {2}}, {"cost", {10}},
                                      {"description", "Four effects"}},
                       0);
    shop(item);
    const int w = panel->alertBoxWidth(), h = panel->alertBoxHeight();
    EXPECT_EQ(model->lockDown(), LockLib::LOCKED);
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->text(), lib::content::MessageLib::getShoppingDialog(*item, 0, 0));
    EXPECT_NEAR(message()->boxWidth(), 0.6 * full, 1e-9);
    // With a box of 600 and a full width of 500 the text would run from 45 to 545; narrowed to 300
    // it has to start at 245 to end at the same place.
    EXPECT_NEAR(message()->x() + message()->boxWidth(), std::round(0.075 * w) + full, 1e-9) << "the right edge stays";
    auto* picture = dynamic_cast<platform::display::Image*>(panel->alertBox()->getChildByName(SceneItemAlertPanel::PICTURE_NAME));
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->width(), 0.3 * w, 1e-9);
    EXPECT_NEAR(picture->x(), 0.1 * w, 1e-9);
    EXPECT_NEAR(picture->y(), 0.15 * h, 1e-9);
    const auto shown = icons();
    ASSERT_EQ(shown.size(), 3u) << "the first three of four";
    // The icons run leftwards in steps of 1.1 sides. In a box 1000 wide a side is 66, and the
    // three stand at 890, 817.4 and 744.8.
    const double side = 0.066 * w;
    const char* names[] = {"icons_electricOrb", "icons_eyeglass", "icons_tornado"};
    for (std::size_t e = 0; e < 3; ++e) {
        EXPECT_EQ(shown[e]->texture(), view::elements::Textures::get("permanent", names[e]));
        EXPECT_NEAR(shown[e]->width(), side, 1e-9);
        EXPECT_NEAR(shown[e]->x(), 0.89 * w - double(e) * 1.1 * side, 1e-9) << "the first rightmost";
        EXPECT_NEAR(shown[e]->y(), 0.625 * h, 1e-9);
    }
    // Adding a half and taking the floor rounds to the nearest pixel: a height of 450 gives 337.5
    // and so 338. The places are fractions of the width left over by the button, so in a box of
    // 1000 a button of 200 stands at 160, 400 or 640.
    const int y = static_cast<int>(std::floor(0.75 * h + 0.5));
    for (const auto& [name, place] : std::vector<std::pair<const char*, double>>{
             {SceneItemAlertPanel::BUY_BUTTON, 0.2}, {SceneItemAlertPanel::SELL_BUTTON, 0.5},
             {SceneItemAlertPanel::CANCEL_BUTTON, 0.8}}) {
        const SceneButton* b = button(name);
        EXPECT_NEAR(b->background()->width(), 1.25 * SceneItemAlertPanel::BUTTON_DEFAULT_WIDTH, 1) << name;
        EXPECT_EQ(b->y(), y) << name;
        EXPECT_EQ(b->x(), std::floor(place * (w - b->width()) + 0.5)) << name;
    }

    // Nothing packed, an item with no effect: no icon.
    hub->mainController().alertInventoryBuyItemNo(item);
    auto plain = std::make_shared<Item>();
    plain->initFromJSON(nlohmann::json{{"name", "Plain"}, {"imageTexture", "Rulebook"}, {"effect", nlohmann::json::array()},
                                       {"strength", {0}}, {"requirement", {1}}, {"weight", {1}}, {"cost", {10}}},
                        0);
    shop(plain);
    EXPECT_TRUE(icons().empty());
}

TEST_F(SceneItemAlertPanelTest, TheInfoSheetShowsTheSameWithOKOnly) {
    const ItemPtr item = catalogue("Barometer_1");
    shop(item);
    // Kept from the shop sheet while it is still open; the info sheet has to repeat it word for
    // word.
    const std::string text = message()->text();
    const auto shopIcons = icons().size();
    hub->mainController().alertInventoryBuyItemNo(item);
    hub->mainController().effectPanelHelpClicked(item.get());
    advance(0.5);
    EXPECT_EQ(message()->text(), text);
    EXPECT_EQ(icons().size(), shopIcons);
    EXPECT_NE(panel->alertBox()->getChildByName(SceneItemAlertPanel::PICTURE_NAME), nullptr);
    ASSERT_EQ(panel->buttons().size(), 1u);
    EXPECT_EQ(caption(SceneItemAlertPanel::OK_BUTTON), "OK");
    // Locked by hand, so that the unlocked state at the end can be put down to the OK button.
    hub->mainController().setLockdown(LockLib::LOCKED);
    tapOn(*button(SceneItemAlertPanel::OK_BUTTON));
    advance(0.5);
    EXPECT_EQ(panel->alertBox(), nullptr);
    EXPECT_EQ(model->lockDown(), LockLib::UNLOCKED);
}

TEST_F(SceneItemAlertPanelTest, BuySellAndCancelAnswerTheShopWithTheSheetsItem) {
    const ItemPtr item = catalogue("Barometer_1");
    // The later amounts are all counted from this one: buying takes the cost off, selling adds the
    // sale price back. At a cost of 10 and a sale price of 5, 100000 would go to 99990 and then
    // 99995.
    const int gold = player().purse().gold();
    shop(item);
    tapOn(*button(SceneItemAlertPanel::BUY_BUTTON));
    advance(0.5);
    EXPECT_EQ(panel->alertBox(), nullptr);
    EXPECT_TRUE(player().home().containsItem(item->name()));
    EXPECT_EQ(player().purse().gold(), gold - item->cost().gold());
    EXPECT_EQ(model->lockDown(), LockLib::UNLOCKED);

    shop(item);
    tapOn(*button(SceneItemAlertPanel::SELL_BUTTON));
    advance(0.5);
    EXPECT_FALSE(player().home().containsItem(item->name()));
    EXPECT_EQ(player().purse().gold(), gold - item->cost().gold() + game().shop().getSalePrice(*item));

    // The item has just been sold, so this sheet opens with its sell button off. That the box is
    // still there half a second after the tap shows that the tap was ignored.
    shop(item);
    // A switched-off button takes no tap.
    tapOn(*button(SceneItemAlertPanel::SELL_BUTTON));
    advance(0.5);
    ASSERT_NE(panel->alertBox(), nullptr);
    tapOn(*button(SceneItemAlertPanel::CANCEL_BUTTON));
    advance(0.5);
    EXPECT_EQ(panel->alertBox(), nullptr);
    EXPECT_EQ(model->lockDown(), LockLib::UNLOCKED);
}

} // namespace
