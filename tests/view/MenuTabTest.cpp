/*
 * Builds the menu tab on the fixture's stage and checks its two round buttons: where they sit, how
 * they follow the lock and what a tap sets off. The lock is set through the main controller and
 * reaches the buttons from there, so no test switches a button itself. The social button depends
 * on a static setting at the time the tab is built, so the tests change that setting before
 * build() and TearDown restores it.
 */
#include "view/MenuTab.h"

#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "controller/MainController.h"
#include "platform/display/Image.h"
#include "support/HubRecorder.h"
#include "view/ViewFixture.h"
#include "view/elements/sceneButton/SceneCircleButton.h"

namespace {

using events::GameEvent;
using lib::LockLib;
using view::MenuTab;

class MenuTabTest : public viewtest::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        for (const char* name : {"btn-cicle", "btn-circle-pressed", "btn-circle-disable", "btn-cicle_fb",
                                 "btn-cicle_fb-pressed", "btn-cicle_fb-disable"})
            addTexture(name, 192, 192);
        addTexture("icon_menu", 128, 128);
        kestrin::GameState::instance().init(lib::Settings::PARTNER_KEY);
        model->setGamePhase(lib::GamePhase::MAP_SCREEN);
    }
    void TearDown() override {
        lib::Settings::restoreDefaults();
        ViewFixture::TearDown();
    }
    // The stage owns the tab; the returned pointer is borrowed and is good only as long as the tab
    // exists.
    MenuTab* build() { return stage->addChild(std::make_unique<MenuTab>(*model, *hub)); }
    void lock(int level) { hub->mainController().setLockdown(level); }
    void tapOn(const platform::display::DisplayObject& o) {
        const auto b = o.getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    static const platform::textures::Texture* texture(const char* name) {
        return lib::AssetsLib::getAssetManager()->getTexture(name).get();
    }
};

TEST_F(MenuTabTest, TheMenuCircleSitsTopLeftAndTheSocialCircleOnlyInSocialBuilds) {
    auto* tab = build();
    const double inset = 0.001 * H;
    ASSERT_NE(tab->menuButton(), nullptr);
    EXPECT_DOUBLE_EQ(tab->menuButton()->width(), lib::UIConfig::TOP_BAR_HEIGHT);
    EXPECT_DOUBLE_EQ(tab->menuButton()->x(), inset);
    EXPECT_DOUBLE_EQ(tab->menuButton()->y(), inset);
    EXPECT_EQ(tab->menuButton()->type(), view::elements::sceneButton::SceneButton::BUTTON_TYPE_NORMAL);
    EXPECT_NE(tab->menuButton()->image(), nullptr) << "the menu icon";
    EXPECT_EQ(tab->facebookButton(), nullptr);

    // A second tab is built after the change, since the setting decides at building time whether
    // the social circle exists.
    lib::Settings::FACEBOOK_LOGIN_ENABLED = true;
    auto* social = build();
    ASSERT_NE(social->facebookButton(), nullptr);
    // The social circle mirrors the menu circle: it keeps the same inset from the right edge, and
    // the menu circle's width stands for its own.
    EXPECT_DOUBLE_EQ(social->facebookButton()->x(), W - social->menuButton()->width() - inset);
    EXPECT_DOUBLE_EQ(social->facebookButton()->y(), inset);
    EXPECT_EQ(social->facebookButton()->image(), nullptr);
}

TEST_F(MenuTabTest, TheCirclesFollowTheLockAndTheSocialOneHidesOnTheStartScreen) {
    lib::Settings::FACEBOOK_LOGIN_ENABLED = true;
    auto* tab = build();
    auto* menu = tab->menuButton();
    auto* social = tab->facebookButton();
    EXPECT_TRUE(menu->isSwitchedOn() && social->isSwitchedOn() && social->visible()) << "until the first refresh";
    // For this tab a cards-only lock counts as a full one: both circles go off, and the tab takes
    // no touches.
    for (const int level : {LockLib::LOCKED, LockLib::CARDS_ONLY}) {
        lock(level);
        EXPECT_FALSE(menu->isSwitchedOn());
        EXPECT_FALSE(social->isSwitchedOn());
        EXPECT_FALSE(tab->touchable());
        EXPECT_EQ(menu->background()->texture().get(), texture("btn-circle-disable"));
    }
    lock(LockLib::UNLOCKED);
    EXPECT_TRUE(menu->isSwitchedOn());
    EXPECT_TRUE(social->isSwitchedOn());
    EXPECT_TRUE(social->visible());
    model->setGamePhase(lib::GamePhase::START_SCREEN);
    // The level is the same as before, yet the call must still refresh the tab, because the effect
    // of the new phase is read right after it.
    lock(LockLib::UNLOCKED);
    EXPECT_FALSE(social->visible());
    EXPECT_TRUE(menu->visible());

    // The academy's screens come in locked, and its unlocks leave the social circle off.
    kestrin::GameState::instance().startAcademy();
    model->setGamePhase(lib::GamePhase::LEVEL_SCREEN);
    lock(LockLib::LOCKED);
    lock(LockLib::UNLOCKED);
    EXPECT_TRUE(menu->isSwitchedOn());
    EXPECT_FALSE(social->isSwitchedOn());
}

TEST_F(MenuTabTest, ATapActsAfterAPauseAndASecondTapMeanwhileDoesNothing) {
    auto* tab = build();
    lock(LockLib::UNLOCKED);
    testsupport::HubRecorder record(*hub, {GameEvent::SHOW_MAIN_MENU});
    tapOn(*tab->menuButton());
    // The button stops taking touches at once, before its event is sent, and this is what swallows
    // the second tap.
    EXPECT_FALSE(tab->menuButton()->touchable());
    tapOn(*tab->menuButton());
    EXPECT_TRUE(record.seen.empty());
    // The event waits for the clock, so it is seen only after time has moved on, and just once for
    // the two taps.
    advance(0.05);
    EXPECT_EQ(record.seen, std::vector<std::string>{GameEvent::SHOW_MAIN_MENU});
    EXPECT_EQ(model->lockDown(), LockLib::LOCKED);
    EXPECT_FALSE(tab->menuButton()->isSwitchedOn()) << "the menu holds the lock";
}

} // namespace
