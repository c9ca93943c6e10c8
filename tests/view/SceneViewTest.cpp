/*
 * Drives the scene view on a real stage and checks which screen, panels and passing layers it
 * holds and in what order. A test sends game events through the hub, the view rearranges its
 * children, and the test reads the child names back from the bottom up. Screen changes need the
 * game phase set in the model before the event that shows the screen. The expected stack is worked
 * out apart from the view by a helper, so the long permutation test can compare the two after
 * every event.
 */
#include "view/SceneView.h"

#include "events/GameEvent.h"
#include "lib/GamePhase.h"
#include "view/ViewFixture.h"
#include "view/sceneScreens/SceneBaseScreen.h"
#include "view/sceneScreens/StartScreen.h"
#include "view/sceneScreens/level/LevelFixture.h"
#include "view/sceneScreens/level/LevelScreen.h"
#include "view/sceneScreens/level/LevelTutorialScreen.h"
#include "view/sceneScreens/map/MapScreen.h"
#include "view/sceneAlert/SceneBaseAlertPanel.h"
#include "lib/content/MessageLib.h"
#include "platform/display/Quad.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using events::GameEvent;
using lib::GamePhase;
using view::SceneView;

// Builds on the level fixture, since the level phases need a game that can be played. The stage,
// model and hub come from the base classes and are shared by the helpers here.
class SceneViewTest : public viewtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The balance bar reads the player of a started game.
        game().init(PARTNER);
        // The stage takes ownership of the view and hands back a plain pointer, so root must not
        // be deleted here. Children are built in init, not in the constructor, which is why the
        // view is attached first and initialised next.
        root = stage->addChild(std::make_unique<SceneView>());
        root->init(*model, *hub);
    }

    // Events without a payload carry an empty any. One that has a payload must hold the exact type
    // its listener casts to, such as the bool that showScreen passes.
    void send(const char* type, std::any data = {}) { hub->dispatchEvent(GameEvent(type, std::move(data))); }

    // The event carries only the academy flag; the phase travels through the model, so it has to
    // be set before the dispatch.
    void showScreen(const char* phase, bool academy = false) {
        model->setGamePhase(phase);
        send(GameEvent::SHOW_CURRENT_SCREEN, academy);
    }

    // Child 0 is drawn first and so lies lowest, which makes the returned list run from bottom to
    // top.
    std::vector<std::string> layers() const {
        std::vector<std::string> names;
        for (int i = 0; i < root->numChildren(); ++i) names.push_back(root->getChildAt(i)->name());
        return names;
    }

    SceneView* root = nullptr;
};

// No event but init has run here, so neither a screen nor a tab may appear among the eight panels.
TEST_F(SceneViewTest, InitPlacesThePanelsWithTheAcademyGuideLowest) {
    EXPECT_EQ(layers(), (std::vector<std::string>{SceneView::ACADEMY_ALERT_PANEL, SceneView::ALERT_PANEL,
                                                  SceneView::PURSE_ALERT_PANEL, SceneView::END_LEVEL_ALERT_PANEL,
                                                  SceneView::POSTCARD_ALERT_PANEL, SceneView::ACHIEVEMENT_ALERT_PANEL,
                                                  SceneView::ITEM_ALERT_PANEL, SceneView::MENU_ALERT_PANEL}));
}

TEST_F(SceneViewTest, EachPhaseGetsItsScreenAtTheBottom) {
    enum class Kind { NONE, BLANK, START, MAP, LEVEL, ACADEMY_LEVEL };
    struct Case {
        const char* phase;
        bool academy;
        Kind kind;
    };
    // Until the inventory screen is built, its phase shows the blank screen.
    const Case cases[] = {
        {GamePhase::LOAD_SCREEN, false, Kind::NONE},       {GamePhase::START_SCREEN, false, Kind::START},
        {GamePhase::BLANK_SCREEN, false, Kind::BLANK},     {GamePhase::MAP_SCREEN, true, Kind::MAP},
        {GamePhase::INVENTORY_SCREEN, true, Kind::BLANK},  {GamePhase::LEVEL_SCREEN, false, Kind::LEVEL},
        {GamePhase::LEVEL_SCREEN, true, Kind::ACADEMY_LEVEL},
    };
    // Prepares a stage to play before the level phases in the table are shown.
    beginStage();
    send(GameEvent::INITIALISE_SCENE_VIEW);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phase) + (c.academy ? " academy" : ""));
        showScreen(c.phase, c.academy);
        // An assertion rather than an expectation: the lines below look into the screen, so a
        // wrong null has to end the test here.
        ASSERT_EQ(root->screenView() != nullptr, c.kind != Kind::NONE);
        if (c.kind == Kind::NONE) continue;
        EXPECT_EQ(root->getChildAt(0), root->screenView());
        const auto* shown = root->screenView();
        // A screen that matches none of the casts counts as blank. The casts run from general to
        // special, and the last match wins, so a tutorial screen that is also a level screen ends
        // as ACADEMY_LEVEL.
        Kind kind = Kind::BLANK;
        if (dynamic_cast<const view::sceneScreens::StartScreen*>(shown)) kind = Kind::START;
        if (dynamic_cast<const view::sceneScreens::level::LevelScreen*>(shown)) kind = Kind::LEVEL;
        if (dynamic_cast<const view::sceneScreens::level::LevelTutorialScreen*>(shown)) kind = Kind::ACADEMY_LEVEL;
        if (dynamic_cast<const view::sceneScreens::map::MapScreen*>(shown)) kind = Kind::MAP;
        EXPECT_EQ(kind, c.kind);
    }
}

// The load phase has no screen of its own, so switching to it shows removal by itself, without a
// new screen taking the old one's place.
TEST_F(SceneViewTest, TheOldScreenIsClearedUpAndGone) {
    showScreen(GamePhase::BLANK_SCREEN);
    auto* old = root->screenView();
    showScreen(GamePhase::LOAD_SCREEN);
    EXPECT_EQ(root->screenView(), nullptr);
    EXPECT_EQ(root->getChildIndex(old), -1);
    // Cleared up: the old screen no longer answers transitions.
    send(GameEvent::TRANSITION_ON);
    EXPECT_FALSE(old->hasTransitionRunning());
}

// The layering table: the place of each layer from the bottom, the purse tab at place 11
// when it was created under a shown overlay and at 14 otherwise.
std::vector<std::string> expectedLayers(bool screen, bool menuTab, bool purchaseMenu, bool purseTab,
                                        bool purseUnderOverlay, bool overlay) {
    // Built from the bottom up by leaving out whatever is not shown. With only a screen and the
    // purse tab up, the list is the screen, the academy panel, the six middle panels, the menu
    // alert panel, then the tab on top. Had the tab been created under an overlay, it would come
    // before the menu alert panel instead.
    std::vector<std::string> names;
    if (screen) names.emplace_back("SceneBaseScreen");
    names.emplace_back(SceneView::ACADEMY_ALERT_PANEL);
    if (menuTab) names.emplace_back(SceneView::MENU_TAB);
    if (purchaseMenu) names.emplace_back(SceneView::PURCHASE_MENU);
    for (const char* panel : {SceneView::ALERT_PANEL, SceneView::PURSE_ALERT_PANEL, SceneView::END_LEVEL_ALERT_PANEL,
                              SceneView::POSTCARD_ALERT_PANEL, SceneView::ACHIEVEMENT_ALERT_PANEL,
                              SceneView::ITEM_ALERT_PANEL})
        names.emplace_back(panel);
    if (purseTab && purseUnderOverlay) names.emplace_back(SceneView::PURSE_TAB);
    if (overlay) names.emplace_back(SceneView::ACADEMY_OVERLAY);
    names.emplace_back(SceneView::MENU_ALERT_PANEL);
    if (purseTab && !purseUnderOverlay) names.emplace_back(SceneView::PURSE_TAB);
    return names;
}

TEST_F(SceneViewTest, LayeringHoldsForEveryOrderOfShowAndHide) {
    // Every order of the show and hide events of the three passing layers; each event is sent
    // twice, since a repeat must change nothing, and a hide may come before its show. The
    // menu tab exists from the scene view's initialisation on; a screen comes before the
    // events or after them.
    std::array<int, 6> order{0, 1, 2, 3, 4, 5};
    int sequences = 0;
    do {
        for (bool screenFirst : {true, false}) {
            // Each run needs a view without leftovers. The old view was initialised with the old
            // hub, so it leaves the stage before that hub is replaced.
            root->removeFromParent();
            hub = std::make_unique<controller::ControllerHub>(*model);
            root = stage->addChild(std::make_unique<SceneView>());
            root->init(*model, *hub);
            send(GameEvent::INITIALISE_SCENE_VIEW);
            if (screenFirst) showScreen(GamePhase::BLANK_SCREEN);
            bool purchase = false, purse = false, underOverlay = false, overlay = false;
            for (int step : order) {
                for (int repeat = 0; repeat < 2; ++repeat) {
                    switch (step) {
                    case 0:
                        send(GameEvent::SHOW_PURSE_TAB);
                        // The tab's place is settled when it is created, so the flag is taken only
                        // while no tab is up. For the steps 2, 0, 3 it becomes true at step 0 and
                        // stays true after step 3 has hidden the overlay; the repeat of step 0
                        // does not touch it.
                        if (!purse) underOverlay = overlay;
                        purse = true;
                        break;
                    case 1:
                        send(GameEvent::HIDE_PURSE_TAB);
                        purse = false;
                        break;
                    case 2:
                        // An overlay shown after the purse tab leaves underOverlay alone, so the
                        // tab is still expected at the very top.
                        send(GameEvent::SHOW_ACADEMY_OVERLAY);
                        overlay = true;
                        break;
                    case 3:
                        send(GameEvent::HIDE_ACADEMY_OVERLAY);
                        overlay = false;
                        break;
                    case 4:
                        send(GameEvent::SHOW_PURCHASE_MENU);
                        purchase = true;
                        break;
                    case 5:
                        send(GameEvent::CLEAR_PURCHASE_MENU);
                        purchase = false;
                        break;
                    }
                    ASSERT_EQ(layers(), expectedLayers(screenFirst, true, purchase, purse, underOverlay, overlay))
                        << "after step " << step << " of sequence " << sequences;
                }
            }
            // A screen that arrives last must slip in below everything, leaving the order of the
            // layers above it as it was.
            if (!screenFirst) {
                showScreen(GamePhase::BLANK_SCREEN);
                ASSERT_EQ(layers(), expectedLayers(true, true, purchase, purse, underOverlay, overlay));
            }
        }
        // Counts orders, not runs: each order is played twice, with the screen first and with it
        // last.
        ++sequences;
    } while (std::next_permutation(order.begin(), order.end()));
    // Six steps have 6! = 720 orders. The array starts sorted, which next_permutation needs to
    // visit them all before it returns false.
    EXPECT_EQ(sequences, 720);
}

// The scene view's initialise event is never sent here, so no menu tab is expected. The second
// overlay has to go above the tab that was made under the first one.
TEST_F(SceneViewTest, APurseTabUnderAnOverlayStaysWhenTheOverlayGoes) {
    send(GameEvent::SHOW_ACADEMY_OVERLAY);
    send(GameEvent::SHOW_PURSE_TAB);
    send(GameEvent::HIDE_ACADEMY_OVERLAY);
    send(GameEvent::SHOW_ACADEMY_OVERLAY);
    EXPECT_EQ(layers(), expectedLayers(false, false, false, true, true, true));
}

} // namespace

namespace {

TEST_F(SceneViewTest, TheDialogTextSizesArePublishedBeforeAnyDialogText) {
    addTexture("paper", 1536, 960);
    // The sizes are static and may hold values from an earlier test; zeroing this one proves that
    // the event sets it.
    view::sceneAlert::SceneBaseAlertPanel::TEXT_HEADER_HEIGHT = 0;
    send(GameEvent::INITIALISE_SCENE_VIEW);
    // The message box is 0.8 × 640 = 512 high on a 1280 × 800 stage.
    EXPECT_EQ(view::sceneAlert::SceneBaseAlertPanel::TEXT_HEADER_HEIGHT, 40);
    EXPECT_EQ(view::sceneAlert::SceneBaseAlertPanel::TEXT_SUB_HEADER_HEIGHT, 30);
    EXPECT_EQ(view::sceneAlert::SceneBaseAlertPanel::TEXT_HEIGHT, 23);
    // The dialog markup carries the header size as text, so it would show a stale number if it
    // were built before the sizes were set.
    EXPECT_NE(lib::content::MessageLib::getConfirmQuitDialog().find("size='40'"), std::string::npos)
        << lib::content::MessageLib::getConfirmQuitDialog();
}

} // namespace

namespace {

// Two alerts are raised one after the other while a single static dimmer serves the panels. It
// must end up in the panel of the second alert, not stay with the first.
TEST_F(SceneViewTest, TheAcademyWelcomeIsDimmedOverTheGuide) {
    addTexture("paper", 1536, 960);
    send(GameEvent::INITIALISE_SCENE_VIEW);
    model->setGamePhase(GamePhase::LEVEL_SCREEN);
    send(GameEvent::SHOW_INVENTORY_ACADEMY_ALERT);
    send(GameEvent::SHOW_ACADEMY_WELCOME_ALERT);
    auto* dimmer = view::sceneAlert::SceneBaseAlertPanel::dimmer();
    ASSERT_NE(dimmer, nullptr);
    ASSERT_NE(dimmer->parent(), nullptr);
    EXPECT_EQ(dimmer->parent()->name(), SceneView::POSTCARD_ALERT_PANEL);
    EXPECT_TRUE(dimmer->visible());
    EXPECT_DOUBLE_EQ(dimmer->alpha(), 0.7);
}

} // namespace
