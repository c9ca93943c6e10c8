// A new player's first "Play" through the academy, by taps where the tutorial pointer points,
// from the welcome postcard through the shop to the graduation postcard and on into the quest.

#include "entry/AppRun.h"

#include "SceneFramework.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/cards/Card.h"
#include "kestrin/players/Tableau.h"
#include "lib/GamePhase.h"
#include "lib/UIConfig.h"
#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/players/Player.h"
#include "kestrin/effects/Effect.h"
#include "view/sceneScreens/level/EffectsPanel.h"
#include "view/sceneScreens/level/EffectPanelSprite.h"
#include "view/sceneScreens/level/ItemPanel.h"
#include "view/sceneScreens/level/ItemPanelSprite.h"
#include "lib/content/MessageLib.h"
#include "lib/LockLib.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/storage/LocalStore.h"
#include "platform/textures/Texture.h"
#include "view/SceneView.h"
#include "view/elements/sceneButton/SceneInventoryButton.h"
#include "view/sceneAlert/SceneBaseAlertPanel.h"
#include "view/sceneAlert/SceneItemAlertPanel.h"
#include "view/sceneOverlay/AcademyOverlay.h"
#include "view/sceneScreens/SceneBaseScreen.h"
#include "view/sceneScreens/inventory/ClipBoard.h"
#include "view/sceneScreens/inventory/InventoryScreen.h"
#include "view/sceneScreens/inventory/ItemWideSprite.h"
#include "view/sceneScreens/inventory/VirtualItem.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/LevelScreen.h"

#include <cmath>
#include <cstdio>

namespace {

using entrytest::AppRun;
using events::GameEvent;
using lib::GamePhase;
using platform::geom::Point;
using view::sceneAlert::SceneBaseAlertPanel;

// Plays the academy once on a live app and checks the tutorial arrow against the game's own state.
// The fixture works out two things separately: the arrow's tip, from its position, scale and
// rotation, and the bounds of what the current step needs, from GameState and the screen in view.
// The test's three loops (first stage, shop, later stages) compare the two, then tap the tip.
// play() comes first, since the other helpers reach through the running app, and effectPanelOpen
// follows the hub's events through listeners that the test adds after the shop.
class AcademyRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::storage::LocalStore::setDataDirectory(dataDir);
        std::filesystem::create_directories(shots);
    }

    // The tap at (640, 770) is in the 1280 by 800 stage that Options gives by default, on the Play
    // button at the bottom centre. The second of waiting lets the start screen settle before the
    // touch.
    void play() {
        AppRun::Options o;
        o.dataDir = dataDir;
        app = std::make_unique<AppRun>(o);
        ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
        app->seconds(1);
        app->tap(640, 770);
    }

    view::SceneView& root() const { return *app->main->scene()->root(); }
    // Gives null both when the root has no child of that name and when the child is another kind
    // of panel.
    SceneBaseAlertPanel* panel(const char* name) const {
        return dynamic_cast<SceneBaseAlertPanel*>(root().getChildByName(name));
    }
    // Bounds and taps share the stage's coordinates here: a box at x 100 with width 40 is tapped
    // at x 120.
    static Point centreOf(const platform::display::DisplayObject& object) {
        const auto b = object.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tapAt(const Point& p) { app->tap(p.x, p.y); }
    // Taps the only button of a panel's dialog once it has dropped in.
    void tapDialogButton(const char* panelName) {
        auto* dialog = panel(panelName);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(app->until([&] { return !dialog->buttons().empty(); }));
        app->seconds(0.5);
        tapAt(centreOf(*dialog->buttons().front()));
    }
    // Where the arrow's point is: below its centre when it is not turned.
    Point pointerTip() const {
        auto* arrow = root().academyOverlay()->arrow();
        // Half the scaled height is the distance from the arrow's centre to its point: a texture
        // 100 high at scale 0.5 gives 25.
        const double reach = 0.5 * arrow->texture()->height() * arrow->scaleY();
        const double r = arrow->rotation();
        // Turns the downward offset (0, reach) by r, with y growing downwards. With reach 25 and
        // the arrow at (300, 200), r = 0 gives (300, 225), and a quarter turn gives (275, 200),
        // left of the centre.
        return {arrow->x() - std::sin(r) * reach, arrow->y() + std::cos(r) * reach};
    }
    // Null while another kind of screen is up. targetBounds() uses the result unchecked, so it may
    // be called only while a level is showing.
    view::sceneScreens::level::LevelScreen* level() const {
        return dynamic_cast<view::sceneScreens::level::LevelScreen*>(root().screenView());
    }
    // What the current step asks to touch: the item, its effect's icon, the card the effect
    // is aimed at, the salvage button and its dialog's yes, or else its one legal card, or
    // the stock.
    platform::geom::Rectangle targetBounds() const {
        auto& game = kestrin::GameState::instance();
        auto& layout = game.layout();
        const int step = game.academyStep();
        // This step takes several taps under one step number: the item's icon, then the effect's
        // icon in the opened panel, then the target card. The tests run from the last stage back
        // to the first, so the furthest one reached wins.
        if (step == ITEM_STEP) {
            if (level()->isPickingTarget()) {
                for (auto* sprite : level()->cardImages())
                    if (sprite->card() == layout.tableau().lookupCard(SHARPSHOOTER_TARGET))
                        return sprite->getBounds(nullptr);
            }
            // The item and its icons alone do not prove that the panel is open, so its position on
            // the stage and the event-driven flag must agree too. The check for an empty list
            // stands before front(), which needs an element.
            if (level()->effectsPanel()->item() && level()->effectsPanel()->x() < lib::UIConfig::STAGE_WIDTH &&
                !level()->effectsPanel()->icons().empty() && effectPanelOpen)
                return level()->effectsPanel()->icons().front()->getBounds(nullptr);
            // Takes the item of the last effect in the player's list, so that list must not be
            // empty by this step.
            const auto* item = game.player().effectList().back()->item();
            return level()->itemPanel()->getIcon(*item)->getBounds(nullptr);
        }
        if (step == SALVAGE_STEP) {
            // The salvage button opens a dialog without moving the step on, so the dialog's
            // buttons decide which of the two is the target.
            auto* dialogs = panel(view::SceneView::ALERT_PANEL);
            if (!dialogs->buttons().empty()) return dialogs->buttons().front()->getBounds(nullptr);
            return level()->getButtonByName(view::sceneScreens::level::LevelScreen::BUTTON_SALVAGE)->getBounds(nullptr);
        }
        const auto legals = layout.tableau().collectLegals(layout.activeCard().get());
        // Exactly one legal card makes that card the target. With none, or with two or more, the
        // stock is expected instead, so an ambiguous layout never picks a card at random.
        if (legals.size() == 1)
            for (auto* sprite : level()->cardImages())
                if (sprite->card() == legals.front()) return sprite->getBounds(nullptr);
        return level()->stockPileSprite()->getBounds(nullptr);
    }

    view::sceneScreens::inventory::InventoryScreen* shop() const {
        return dynamic_cast<view::sceneScreens::inventory::InventoryScreen*>(root().screenView());
    }
    // The panel is dereferenced unchecked, so it must already be among the root's children.
    // Whether its dialog is open is told by alertBox(), not by the panel's presence.
    view::sceneAlert::SceneItemAlertPanel& itemDialog() const {
        return *dynamic_cast<view::sceneAlert::SceneItemAlertPanel*>(
            root().getChildByName(view::SceneView::ITEM_ALERT_PANEL));
    }
    // What a step of the shop asks to touch: the Sharpshooter's picture, the "Buy" of its
    // dialog, its equip button, "GO!".
    platform::geom::Rectangle shopTargetBounds() const {
        // The open dialog goes before the step number, because the shop's first step covers both
        // the row's buy button and the dialog's "Buy".
        if (itemDialog().alertBox())
            return itemDialog().getButtonByName(view::sceneAlert::SceneItemAlertPanel::BUY_BUTTON)->getBounds(nullptr);
        if (kestrin::GameState::instance().academyStep() == GO_STEP) return shop()->goButton()->getBounds(nullptr);
        // An entry can be without a sprite, hence the test before its item is read. The rfind at
        // position 0 matches names that begin with the word, so a suffix is accepted but a prefix
        // is not.
        for (const auto& entry : shop()->itemList()->entries())
            if (entry.sprite() && entry.sprite()->item()->name().rfind("Sharpshooter", 0) == 0) {
                if (kestrin::GameState::instance().academyStep() == SHOP_FIRST_STEP)
                    return entry.sprite()->buyButton()->getBounds(nullptr);
                return entry.sprite()->equipButton()->getBounds(nullptr);
            }
        // ADD_FAILURE records the failure and carries on, which a function returning a value
        // needs: the ASSERT macros return nothing.
        ADD_FAILURE() << "no Sharpshooter in the shop's list";
        return {};
    }

    // These numbers must match the academy's own steps: if a step is added or moved there, the
    // targets above and the loop limits below have to follow.
    static constexpr int SHOP_FIRST_STEP = kestrin::GameState::ACADEMY_SECOND_HALF_STEP;
    static constexpr int GO_STEP = 103;
    static constexpr int FIRST_STAGE_STEP = 104;
    static constexpr int ITEM_STEP = 114;
    static constexpr int SALVAGE_STEP = 116;
    // Where the 7 that the Sharpshooter takes lies.
    static constexpr int SHARPSHOOTER_TARGET = 305;
    // Starts false because the panel is closed when the listeners are added; they flip it on each
    // show event and clear it when a target is requested.
    bool effectPanelOpen = false;

    // A fresh folder holds no saved game, which is what makes this a new player.
    std::filesystem::path dataDir = testsupport::freshTestDir("academyrun");
    // Kept under the build's screenshots folder for review.
    std::filesystem::path shots = VELLORAN_SCREENSHOTS;
    // Declared last, so it is destroyed first, while the flag its hub's listeners write to still
    // exists.
    std::unique_ptr<AppRun> app;
};

TEST_F(AcademyRunTest, ANewPlayerFollowsTheGuideAndThePointerThroughTheAcademyIntoTheQuest) {
    auto& game = kestrin::GameState::instance();
    play();
    ASSERT_TRUE(app->untilPhase(GamePhase::LEVEL_SCREEN));
    // One panel serves all three postcards, so this pointer is kept throughout, and its buttons
    // becoming non-empty is the sign that a postcard has opened.
    auto* postcards = panel(view::SceneView::POSTCARD_ALERT_PANEL);
    ASSERT_TRUE(app->until([&] { return !postcards->buttons().empty(); }));
    app->seconds(1);
    EXPECT_EQ(SceneBaseAlertPanel::messageBox()->text(), lib::content::MessageLib::getAcademyWelcomeDialog());
    EXPECT_EQ(app->model().lockDown(), lib::LockLib::LOCKED);
    app->runtime->saveScreenshot(shots / "academy-welcome.png");

    tapAt(centreOf(*postcards->buttons().front()));
    app->seconds(1.5);
    ASSERT_NE(root().academyOverlay(), nullptr);
    EXPECT_EQ(app->model().lockDown(), lib::LockLib::UNLOCKED);
    app->runtime->saveScreenshot(shots / "academy-guide.png");

    // Each step: the pointer's point lies on what the step asks for, and a tap there takes it.
    while (game.isAcademy() && game.academyStep() < 14) {
        // Remembered before the tap, so that the wait below can tell that the step has moved on.
        const int step = game.academyStep();
        app->seconds(1.5);
        const Point tip = pointerTip();
        const auto aim = targetBounds();
        // A miss is recorded without ending the run; the tap still goes to the tip, not to the
        // target, so the arrow itself has to lead the player on.
        EXPECT_TRUE(aim.contains(tip)) << "step " << step << ": the pointer points at (" << tip.x << ", " << tip.y
                                       << "), the target spans (" << aim.x << ", " << aim.y << ") to (" << aim.right()
                                       << ", " << aim.bottom() << ")";
        tapAt(tip);
        // Fatal on purpose: the loop has no limit on its taps, so a step that is never taken would
        // otherwise repeat for ever.
        ASSERT_TRUE(app->until([&] { return game.academyStep() > step; }, 5)) << "step " << step << " was not taken";
    }

    // The won stage leads to the halfway postcard; the pointer and the guide are gone.
    ASSERT_TRUE(app->until([&] { return !postcards->buttons().empty(); }, 10));
    EXPECT_EQ(SceneBaseAlertPanel::messageBox()->text(), lib::content::MessageLib::getAcademyHalfWayDialog());
    EXPECT_EQ(root().academyOverlay(), nullptr);
    app->seconds(1);
    app->runtime->saveScreenshot(shots / "academy-halfway.png");
    tapAt(centreOf(*postcards->buttons().front()));
    ASSERT_TRUE(app->untilPhase(GamePhase::INVENTORY_SCREEN));
    EXPECT_EQ(game.academyStep(), kestrin::GameState::ACADEMY_SECOND_HALF_STEP);
    EXPECT_NE(root().academyOverlay(), nullptr);

    // The shop: the pointer shows the Sharpshooter's row, its dialog's "Buy", the row's equip
    // button and "GO!", each in turn.
    for (int taps = 0; taps < 8 && game.isAcademy() && game.academyStep() < FIRST_STAGE_STEP; ++taps) {
        // Progress is not demanded after each tap here, since one step can need two: at the first,
        // one tap opens the dialog and the next buys. The cap of eight ends a stuck run, and the
        // wait for the level then fails.
        const int step = game.academyStep();
        app->seconds(1.5);
        const Point tip = pointerTip();
        const auto aim = shopTargetBounds();
        EXPECT_TRUE(aim.contains(tip)) << "step " << step << " (" << root().academyOverlay()->currentKey().value_or("")
                                       << "): the pointer points at (" << tip.x << ", " << tip.y
                                       << "), the target spans (" << aim.x << ", " << aim.y << ") to (" << aim.right()
                                       << ", " << aim.bottom() << ")";
        // Both pictures belong to the same step, so the open dialog chooses the file name.
        if (step == SHOP_FIRST_STEP)
            app->runtime->saveScreenshot(shots / (itemDialog().alertBox() ? "academy-shop-buy.png" : "academy-shop.png"));
        tapAt(tip);
        app->seconds(0.5);
    }
    ASSERT_TRUE(app->untilPhase(GamePhase::LEVEL_SCREEN));
    // Flips rather than sets, because the same event stands for opening and closing. It has to be
    // listening before the panel is first used, or the flag would run inverted.
    app->hub().addEventListener(GameEvent::SHOW_EFFECT_PANEL,
                                [this](const events::Event&) { effectPanelOpen = !effectPanelOpen; });
    // Choosing an effect's target ends the panel's turn, so the effect's icon stops being the
    // expected target.
    app->hub().addEventListener(GameEvent::REQUEST_EFFECT_TARGET,
                                [this](const events::Event&) { effectPanelOpen = false; });
    app->seconds(1);
    app->runtime->saveScreenshot(shots / "academy-second-half.png");
    // Steps with a dialog or a panel on the way point at each thing to touch in turn.
    for (int taps = 0; taps < 40 && game.isAcademy() && game.academyStep() < 121; ++taps) {
        // Stops at step 121, or after 40 taps if the tour gets stuck; the wait for the graduation
        // postcard then reports it.
        const int step = game.academyStep();
        app->seconds(1.5);
        const Point tip = pointerTip();
        const auto aim = targetBounds();
        EXPECT_TRUE(aim.contains(tip)) << "step " << step << " (" << root().academyOverlay()->currentKey().value_or("")
                                       << "): the pointer points at (" << tip.x << ", " << tip.y
                                       << "), the target spans (" << aim.x << ", " << aim.y << ") to (" << aim.right()
                                       << ", " << aim.bottom() << ")";
        tapAt(tip);
        app->seconds(0.5);
    }

    // The won stage leads to the graduation postcard, and its OK into the quest's map.
    ASSERT_TRUE(app->until(
        [&] {
            // The message box is shared by the panels, so the text is compared as well: open
            // buttons alone would not show which postcard this is.
            return !postcards->buttons().empty() &&
                   SceneBaseAlertPanel::messageBox()->text() == lib::content::MessageLib::getAcademyCompleteDialog();
        },
        10));
    EXPECT_EQ(root().academyOverlay(), nullptr);
    app->seconds(1);
    app->runtime->saveScreenshot(shots / "academy-complete.png");
    tapAt(centreOf(*postcards->buttons().front()));
    ASSERT_TRUE(app->untilPhase(GamePhase::MAP_SCREEN));
    EXPECT_FALSE(game.isAcademy());
    EXPECT_TRUE(app->model().hasPlayedTutorial());
}

} // namespace
