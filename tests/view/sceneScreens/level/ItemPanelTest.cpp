/*
 * Checks the item panel and the effects panel together, over a real game whose effect list each
 * test fills itself. Items are cloned from the register, their effects get a status and go into
 * the player's list, and a refresh then turns that list into icons. The item panel finds its items
 * through the effects in play, while the effects panel is handed one item and shows the effects of
 * that item. The remaining tests follow taps through to the hub's events, the life of the shared
 * grey filter and a single effect icon. A change to the list shows only after a refresh, so the
 * tests fill first and refresh second.
 */
#include "view/sceneScreens/level/ItemPanel.h"

#include "events/GameEvent.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/players/Player.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "view/elements/sceneButton/SceneButton.h"
#include "view/sceneScreens/level/EffectPanelSprite.h"
#include "view/sceneScreens/level/EffectSprite.h"
#include "view/sceneScreens/level/EffectsPanel.h"
#include "view/sceneScreens/level/ItemPanelSprite.h"
#include "view/sceneScreens/level/LevelFixture.h"
#include "support/HubRecorder.h"

#include <vector>

namespace {

using kestrin::effects::Effect;
using view::sceneScreens::level::EffectPanelSprite;
using view::sceneScreens::level::EffectsPanel;
using view::sceneScreens::level::ItemPanel;
using view::sceneScreens::level::ItemPanelSprite;

// The panels on the stage, over a game whose effect list the tests fill.
class ItemPanelTest : public viewtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        beginStage();
        // Drops whatever the deal put in the list, so the first icon belongs to the first item a
        // test adds.
        game().player().effectList().clear();
        panel = stage->addChild(std::make_unique<ItemPanel>(*model, *hub, 190));
        effects = stage->addChild(std::make_unique<EffectsPanel>(*model, *hub, 330));
        effects->setPosition(0, 400);
    }
    void TearDown() override {
        // Both panels are cleared up before the base tear-down, while the pointers to them still
        // hold. The grey filter test has already cleared up the item panel by then, so clearUp has
        // to bear a second call.
        panel->clearUp();
        effects->clearUp();
        LevelFixture::TearDown();
    }

    // A catalogue item in play, its effects in the given statuses.
    const kestrin::items::Item* inPlay(const char* name, std::vector<int> statuses) {
        auto item = game().itemRegister().cloneItem(name);
        EXPECT_TRUE(item) << name;
        EXPECT_EQ(item->effects().size(), statuses.size()) << name;
        // The loop stops at the shorter of the two lists: a wrong number of statuses is reported
        // by the check above and does not run past the end.
        for (std::size_t i = 0; i < statuses.size() && i < item->effects().size(); ++i) {
            item->effects()[i]->setStatus(statuses[i]);
            game().player().effectList().push_back(item->effects()[i]);
        }
        // The fixture holds on to the item, so the raw pointer handed back stays good for the
        // whole test, even after a case clears the effect list.
        held.push_back(item);
        return item.get();
    }

    ItemPanel* panel = nullptr;
    EffectsPanel* effects = nullptr;
    std::vector<kestrin::items::ItemPtr> held;
};

TEST_F(ItemPanelTest, EachIconTellsWhereItsItemStands) {
    // One item state with what both panels should show for it. statuses, iconAlphas and tappable
    // run in step, one entry for each effect of the item.
    struct Case {
        const char* name;
        const char* item;
        std::vector<int> statuses;
        const char* background; // none: hidden
        bool grey;
        double pictureAlpha;
        const char* stateText; // none: hidden
        std::vector<double> iconAlphas;
        std::vector<bool> tappable;
    };
    // Only an AVAILABLE effect takes a tap. With ACTIVE and AVAILABLE both pictures are at alpha
    // 1, yet just the second is tappable; a HIDDEN or USED effect fades to 0.1. One ACTIVE effect
    // is enough to make the whole item glow, even beside a USED one.
    const Case cases[] = {
        {"still packed", "Sharpshooter_1", {Effect::HIDDEN}, ItemPanelSprite::BACKGROUND_INACTIVE, true, 1,
         EffectsPanel::NOT_FOUND_TEXT, {0.1}, {false}},
        {"ready", "Sharpshooter_1", {Effect::AVAILABLE}, ItemPanelSprite::BACKGROUND_ACTIVE, false, 1, nullptr, {1},
         {true}},
        // A switched-on effect shows its lit picture in full.
        {"one on, one ready", "Monkey Wrench_0", {Effect::ACTIVE, Effect::AVAILABLE}, ItemPanelSprite::BACKGROUND_GLOW,
         false, 1, nullptr, {1, 1}, {false, true}},
        {"spent", "Sharpshooter_1", {Effect::USED}, nullptr, true, 0.5, EffectsPanel::ALL_USED_TEXT, {0.1}, {false}},
        {"used and on", "Monkey Wrench_0", {Effect::USED, Effect::ACTIVE}, ItemPanelSprite::BACKGROUND_GLOW, false, 1,
         EffectsPanel::ALL_USED_OR_ACTIVE_TEXT, {0.1, 1}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the item of the case before would keep the first icon, and the second icon
        // would not be hidden as checked below.
        game().player().effectList().clear();
        const auto* item = inPlay(c.item, c.statuses);
        panel->refresh();
        const ItemPanelSprite* icon = panel->icons().front();
        EXPECT_EQ(icon->item(), item);
        EXPECT_TRUE(icon->visible());
        EXPECT_EQ(icon->background()->visible(), c.background != nullptr);
        if (c.background) {
            EXPECT_EQ(icon->background()->texture(), lib::AssetsLib::getAssetManager()->getTexture(c.background));
        }
        EXPECT_EQ(icon->isGrey(), c.grey);
        EXPECT_DOUBLE_EQ(icon->picture()->alpha(), c.pictureAlpha);
        EXPECT_TRUE(icon->hasEventListener(platform::display::TouchEvent::TOUCH)) << "every shown icon can be tapped";
        EXPECT_FALSE(panel->icons()[1]->visible());

        effects->refresh(item);
        EXPECT_EQ(effects->stateText()->visible(), c.stateText != nullptr);
        if (c.stateText) {
            EXPECT_EQ(effects->stateText()->text(), c.stateText);
        }
        // Runs over all the slots and not just the filled ones: with a single status, slot 0 must
        // show and the rest must be hidden.
        for (std::size_t i = 0; i < EffectsPanel::NUM_ICONS; ++i) {
            const EffectPanelSprite* effectIcon = effects->icons()[i];
            EXPECT_EQ(effectIcon->visible(), i < c.iconAlphas.size());
            if (i >= c.iconAlphas.size()) continue;
            EXPECT_DOUBLE_EQ(effectIcon->alpha(), c.iconAlphas[i]);
            EXPECT_EQ(effectIcon->hasEventListener(platform::display::TouchEvent::TOUCH), c.tappable[i]);
        }
    }
}

TEST_F(ItemPanelTest, OnlyTheFirstTenItemsGetIconsAndCopiesShareTheFirstOnesIcon) {
    const char* names[] = {"Sharpshooter_1", "Orb_1",        "Joker_0",      "Eyeglass_1", "Horseshoe_1", "Gear Up_0",
                           "Gear Down_0",    "Barometer_1", "Crystal Ball_0", "First Aid_1", "Spyglass_1"};
    std::vector<const kestrin::items::Item*> items;
    for (const char* name : names) items.push_back(inPlay(name, {Effect::AVAILABLE}));
    // The copy is a separate object with its own hidden effect, added last. It must still resolve
    // to the first icon, so the match cannot be by address, and that icon keeps the first item.
    const auto* copy = inPlay("Sharpshooter_1", {Effect::HIDDEN});
    panel->refresh();
    for (std::size_t i = 0; i < ItemPanel::NUM_SLOTS; ++i) EXPECT_EQ(panel->icons()[i]->item(), items[i]);
    EXPECT_EQ(panel->getIcon(*copy), panel->icons().front());
    EXPECT_EQ(panel->getIcon(*items.back()), nullptr) << "the eleventh has no icon";
    // The two rows of five.
    EXPECT_EQ(panel->icons()[0]->y(), panel->icons()[4]->y());
    EXPECT_GT(panel->icons()[5]->y(), panel->icons()[0]->y());
    EXPECT_EQ(panel->icons()[5]->x(), panel->icons()[0]->x());
}

TEST_F(ItemPanelTest, TapsReachTheMainControllerWithTheirItemOrEffect) {
    const auto* item = inPlay("Sharpshooter_1", {Effect::AVAILABLE});
    panel->refresh();
    // The effects panel needs its item before the taps, since its first icon asks for a target for
    // that item's effect.
    effects->refresh(item);
    testsupport::HubRecorder record(*hub, {events::GameEvent::SHOW_EFFECT_PANEL, events::GameEvent::SHOW_ITEM_INFO,
                                           events::GameEvent::REQUEST_EFFECT_TARGET});
    tapOn(*panel->icons().front());
    tapOn(*effects->icons().front());
    tapOn(*effects->helpButton());
    // The help button was tapped too, but its event is still waiting, so only two are recorded at
    // this point.
    EXPECT_EQ(record.seen, (std::vector<std::string>{"show effect panel", "request effect target"}));
    advance(0.15);
    EXPECT_EQ(record.seen.back(), "show item info") << "the help button acts 0.1 s after the tap";
    EXPECT_EQ(effects->nameText()->text(), "SHARPSHOOTER I");
}

TEST_F(ItemPanelTest, TheGreyFilterLivesWhileAnyIconHoldsIt) {
    ItemPanelSprite first(64), second(64);
    // Keeps just the address for comparing. A held copy of the pointer could keep the filter alive
    // and spoil the null check further down.
    const auto* shared = ItemPanelSprite::sharedGreyFilter().get();
    ASSERT_NE(shared, nullptr);
    // The first icon cleared up does not take the filter from the others.
    first.clearUp();
    const auto* item = inPlay("Sharpshooter_1", {Effect::HIDDEN});
    // A hidden effect turns the icon grey, which is when the shared filter shows up as the icon's
    // own.
    second.update(item, 0, 0, 0);
    EXPECT_EQ(second.filter().get(), shared);
    EXPECT_EQ(ItemPanelSprite::sharedGreyFilter().get(), shared);
    second.clearUp();
    // The panel from SetUp has icons that hold the filter as well, so it must be cleared up before
    // the filter can be gone.
    panel->clearUp();
    EXPECT_EQ(ItemPanelSprite::sharedGreyFilter(), nullptr);
    // The next level screen's first icon makes a new one.
    ItemPanelSprite next(64);
    EXPECT_NE(ItemPanelSprite::sharedGreyFilter(), nullptr);
}

TEST_F(ItemPanelTest, TheInventoryStyleEffectIconShowsItsIconsPicture) {
    view::sceneScreens::level::EffectSprite weight(lib::AssetsLib::getEffectIcon(""), 40);
    EXPECT_EQ(weight.picture()->texture(), lib::AssetsLib::getAssetManager()->getTexture("icons_weight"));
    EXPECT_NEAR(weight.width(), 40, 1e-6);
    // No style is passed to the constructor, so this checks the default.
    EXPECT_EQ(weight.style(), view::sceneScreens::level::EffectSprite::INV_SCREEN_BLACK);
}

} // namespace
