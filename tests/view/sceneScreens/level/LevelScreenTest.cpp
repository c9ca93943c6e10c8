/*
 * Drives a level screen with taps, option changes and frame time, and compares what it shows with
 * the card layout and the model. A test first begins a stage or an academy level, then may change
 * the board, the pack or the player's effect list, and then shows or redraws the screen, which
 * picks up such changes when it draws. Taps and toggles start animations, so the clock is advanced
 * before their outcome is read. Where a test needs an effect, it clones an item from the register
 * and puts its first effect in the player's list.
 */
#include "events/GameEvent.h"
#include "kestrin/cards/Card.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/players/Player.h"
#include "lib/OptionsLib.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/tween/Clock.h"
#include "view/sceneScreens/level/EffectsPanel.h"
#include "view/sceneScreens/level/ItemPanel.h"
#include "view/sceneScreens/level/ItemPanelSprite.h"
#include "view/sceneScreens/level/LevelFixture.h"
#include "view/sceneScreens/level/LevelTutorialScreen.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"

#include <cmath>

namespace {

using events::GameEvent;
using kestrin::cards::Card;
using kestrin::cards::CardPtr;
using lib::LockLib;
using view::sceneScreens::level::CardSprite;
using view::sceneScreens::level::LevelScreen;
using view::sceneScreens::level::LevelTutorialScreen;

class LevelScreenTest : public viewtest::LevelFixture {
protected:
    // A board whose highest column is 13 and highest row 4, of face-up cards.
    void boardOfExtent() {
        auto& tableau = layout().tableau();
        tableau.init();
        // Each pair is a row, then a column: {1, 13} gives the highest column and {4, 7} the
        // highest row. Moving either one changes the extent, and with it the numbers expected of
        // the geometry.
        const int places[][2] = {{1, 1}, {1, 13}, {2, 3}, {4, 7}};
        const char* codes[] = {"ah", "2c", "3d", "4s"};
        for (int i = 0; i < 4; ++i) {
            auto card = Card::create(codes[i]);
            card->setRow(places[i][0]);
            card->setColumn(places[i][1]);
            card->setFaceUp(true);
            tableau.addCard(card);
        }
        // The sweep comes after the loop so that it sees all four cards, and before the screen is
        // shown, because the screen takes its measure from the finished board.
        tableau.doOpenSweep();
    }

    void send(const char* type, std::any data = {}) { hub->dispatchEvent(GameEvent(type, std::move(data))); }
};

TEST_F(LevelScreenTest, TheGeometryOfTheWorkedExample) {
    lib::UIConfig::init(1024, 768, 160);
    struct Case {
        bool academy;
        int baseX;
    };
    // Both kinds of screen get the same board and the same window size. Card width, base y and row
    // spacing must agree between them, and base x alone differs: 190 in a quest, 125 in the
    // academy.
    for (const Case c : {Case{false, 190}, Case{true, 125}}) {
        SCOPED_TRACE(c.academy ? "academy" : "quest");
        beginStage();
        boardOfExtent();
        auto& shown = c.academy ? showLevelScreen<LevelTutorialScreen>() : showLevelScreen();
        EXPECT_EQ(shown.cardWidth(), 92);
        EXPECT_EQ(shown.tableauBaseX(), c.baseX);
        EXPECT_EQ(shown.tableauBaseY(), 514);
        EXPECT_EQ(shown.tableauVertSpacing(), 80);
        if (!c.academy) {
            // Column 3, row 2, counted from the base: x is 190 + 3 * 46 = 328, a column being half
            // of the 92 pixel card, and y is 514 - 2 * 80 = 354, so higher rows lie further up the
            // screen.
            const auto at = shown.getPosition(LevelScreen::TABLEAU_POS, 3, 2);
            EXPECT_EQ(at.x, 328);
            EXPECT_EQ(at.y, 354);
        }
        // The extent is measured once: a board that grows keeps the spacing.
        layout().tableau().lookupCard(101)->setColumn(1);
        shown.redrawTableau();
        EXPECT_EQ(shown.tableauBaseX(), c.baseX);
        // The next round shows another screen on the same stage. This one is therefore cleared and
        // taken off first, and the fixture's pointer is reset so that it does not go on naming a
        // screen that has left the stage.
        shown.clearUp();
        stage->removeChild(&shown);
        screen = nullptr;
    }
}

TEST_F(LevelScreenTest, TheScreenIsBuiltInItsLayers) {
    beginStage();
    auto& shown = showLevelScreen();
    EXPECT_EQ(shown.getChildAt(0), shown.background()) << "the backdrop lies lowest";
    EXPECT_EQ(shown.getChildAt(shown.numChildren() - 1), shown.effectsLayer()) << "effects stay on top";
    // The bar must end exactly at the lower edge of the screen and be centred across it, whatever
    // its own width is.
    const auto bar = shown.bottomBar()->bounds();
    EXPECT_NEAR(bar.bottom(), H, 1e-6);
    EXPECT_NEAR(bar.x + bar.width / 2, W / 2.0, 1e-6);
    EXPECT_EQ(static_cast<int>(shown.cardImages().size()), layout().tableau().countNumCards());
    for (CardSprite* sprite : shown.cardImages()) {
        const auto at = shown.getPosition(LevelScreen::TABLEAU_POS, sprite->card()->column(), sprite->card()->row());
        EXPECT_EQ(sprite->x(), at.x);
        EXPECT_EQ(sprite->y(), at.y);
        // Compared as equal truth values, so the test fails both when a legal card lacks its
        // listener and when a card that is not legal has one.
        EXPECT_EQ(sprite->hasEventListener(platform::display::TouchEvent::TOUCH), sprite->card()->isLegal())
            << "only legal cards take touches";
    }
    // Deepest first, so that cards on top are drawn last.
    for (std::size_t i = 1; i < shown.cardImages().size(); ++i)
        EXPECT_LT(shown.getChildIndex(shown.cardImages()[i - 1]), shown.getChildIndex(shown.cardImages()[i]));
    EXPECT_EQ(shown.stockCount()->text(), std::to_string(layout().pack().length()));
    EXPECT_NE(shown.stageMarkers(), nullptr);
    EXPECT_TRUE(shown.stageMarkers()->isFlattened());
    const auto* salvage = shown.getButtonByName(LevelScreen::BUTTON_SALVAGE);
    EXPECT_EQ(shown.getChildIndex(salvage) + 1, shown.getChildIndex(shown.stockPileSprite()))
        << "the kit lies directly below the stock pile";
}

TEST_F(LevelScreenTest, AnUnchangedBoardRedrawsWithoutATextureSwap) {
    beginStage();
    auto& shown = showLevelScreen();
    // Two redraws with nothing changed in between: a redraw has to compare the wanted picture with
    // the shown one, since setting it blindly would count as a swap.
    shown.redrawTableau();
    shown.redrawTableau();
    for (const CardSprite* sprite : shown.cardImages()) EXPECT_EQ(sprite->textureSwaps(), 0);
    // A take turns up the cards it uncovers: only those change their picture.
    const auto legal = layout().tableau().collectLegals().front();
    // Collected before the tap, because a card that the take turns up is no longer among the
    // face-down ones afterwards.
    const auto before = layout().tableau().collectAllFaceDownCards();
    tapOn(*spriteOf(legal));
    advance(1);
    for (const CardSprite* sprite : shown.cardImages()) {
        // Turned means face down before the take and face up now. Such a sprite has swapped once,
        // and a card that stayed as it was has still swapped zero times, the two earlier redraws
        // included.
        const bool turned = std::find(before.begin(), before.end(), sprite->card()) != before.end() &&
                            sprite->card()->faceUp();
        EXPECT_EQ(sprite->textureSwaps(), turned ? 1 : 0) << sprite->card()->getName();
    }
}

// The gauge's share of its holder is 0.37 * (1 - cards / 52) and does not drop below zero: 26
// cards give 0.37 * 0.5 = 0.185, an empty pack the full 0.37, and 60 cards, more than one deck,
// still 0.
TEST_F(LevelScreenTest, TheStockGaugeFillsAsTheStockEmpties) {
    struct Case {
        int cards;
        double share;
        bool pileShown;
    };
    beginStage();
    auto& shown = showLevelScreen();
    const double holder = shown.stockHolder()->height();
    auto& pack = layout().pack();
    while (pack.length() < 60) pack.pushCard(Card::create("ah"));
    // The counts must fall from case to case, because the loop below can only take cards away. The
    // last case leaves the pack empty, which the check after the loop relies on.
    for (const Case c : {Case{60, 0, true}, Case{52, 0, true}, Case{26, 0.185, true}, Case{0, 0.37, false}}) {
        SCOPED_TRACE(c.cards);
        while (pack.length() > c.cards) pack.popCard();
        shown.redrawStockpile();
        EXPECT_NEAR(shown.stockGauge()->height(), holder * c.share, 1e-6);
        EXPECT_EQ(shown.stockCount()->text(), std::to_string(c.cards));
        EXPECT_EQ(shown.stockPileSprite()->visible(), c.pileShown);
    }
    // The lock is changed while the stock is still empty. The salvage button has to be visible
    // under this lock too.
    hub->mainController().setLockdown(LockLib::CARDS_ONLY);
    EXPECT_TRUE(shown.getButtonByName(LevelScreen::BUTTON_SALVAGE)->visible()) << "the empty stock shows the kit";
}

TEST_F(LevelScreenTest, PrecognitionShowsTheTopCardUnderItsMaskForTheRestOfTheStage) {
    beginStage();
    auto& shown = showLevelScreen();
    auto item = game().itemRegister().cloneItem("Crystal Ball_0");
    ASSERT_TRUE(item);
    auto effect = item->effects().front();
    ASSERT_EQ(effect->getName(), "PC");
    // The status is set by hand and the effect listed with the player, so the redraw finds an
    // active effect without any click on it.
    effect->setStatus(kestrin::effects::Effect::ACTIVE);
    game().player().effectList().push_back(effect);
    shown.redrawStockpile();
    ASSERT_NE(shown.preCogMask(), nullptr);
    EXPECT_EQ(shown.stockPileSprite()->textureName(), LevelScreen::getTextureName(*layout().pack().peekTopCard(), true));
    // The effect is now used up and another card lies on top of the pack. The pile must show that
    // new card, which proves that the picture is worked out again at the redraw and not kept from
    // the first one.
    effect->setStatus(kestrin::effects::Effect::USED);
    layout().pack().popCard();
    shown.redrawStockpile();
    EXPECT_EQ(shown.stockPileSprite()->textureName(), LevelScreen::getTextureName(*layout().pack().peekTopCard(), true))
        << "the mask stays, and with it the top card";
}

TEST_F(LevelScreenTest, TargetPickingShakesTheCandidatesAndATapBesideThemCancelsIt) {
    beginStage();
    auto& shown = showLevelScreen();
    auto item = game().itemRegister().cloneItem("Sharpshooter_1");
    auto effect = item->effects().front();
    effect->setStatus(kestrin::effects::Effect::AVAILABLE);
    game().player().effectList().push_back(effect);
    // The click does not spend the effect. It puts the screen into target picking, where the next
    // tap decides between a target and a cancel.
    hub->mainController().effectClicked(effect);
    ASSERT_TRUE(shown.isPickingTarget());
    ASSERT_NE(shown.cancelCatcher(), nullptr);
    // The catcher is the layer that receives a tap beside the cards. In target picking it is
    // visibly dark, while under an open effects panel it is fully transparent.
    EXPECT_NEAR(shown.cancelCatcher()->alpha(), 0.7, 1e-6);
    for (CardSprite* sprite : shown.cardImages()) {
        // Here the candidates are the open regular cards, not the legal ones. Touch listeners and
        // the shaking tween must both follow this rule, so a card that cannot be chosen neither
        // moves nor reacts.
        const bool candidate = sprite->card()->open() && sprite->card()->isRegular();
        EXPECT_EQ(sprite->hasEventListener(platform::display::TouchEvent::TOUCH), candidate);
        EXPECT_EQ(platform::tween::Clock::main().isTweening(sprite), candidate);
    }
    // A tap on empty space, high above the board.
    tap(W / 2.0, 5);
    // Cancelling has to undo the whole mode: the flag, the catcher, the wanted effect in the model
    // and the lock. If one of them stayed behind, the board would still be partly in target
    // picking.
    EXPECT_FALSE(shown.isPickingTarget());
    EXPECT_EQ(shown.cancelCatcher(), nullptr);
    EXPECT_EQ(model->targetWantedEffect(), nullptr);
    EXPECT_EQ(model->lockDown(), LockLib::UNLOCKED);
    EXPECT_EQ(effect->status(), kestrin::effects::Effect::AVAILABLE) << "not spent";
    for (CardSprite* sprite : shown.cardImages()) {
        const auto at = shown.getPosition(LevelScreen::TABLEAU_POS, sprite->card()->column(), sprite->card()->row());
        // The shake moves the sprites, so stopping the tween is not enough. Each sprite also has
        // to return to the place given by its column and row.
        EXPECT_EQ(sprite->x(), at.x) << "back in place";
        EXPECT_FALSE(platform::tween::Clock::main().isTweening(sprite));
    }
}

TEST_F(LevelScreenTest, InTheAcademyATapBesideTheCardsDoesNotEndTargetPicking) {
    // The partner's store is emptied before init, so that progress saved by another test cannot
    // decide how the academy starts.
    platform::storage::LocalStore::open(std::string(kestrin::GameState::SAVE_SLOT_PREFIX) + PARTNER)->clear();
    game().init(PARTNER);
    game().startAcademy();
    ASSERT_TRUE(game().clientBeginLevel());
    auto& shown = showLevelScreen<LevelTutorialScreen>();
    EXPECT_EQ(shown.stageMarkers(), nullptr) << "no stage markers in the academy";
    auto item = game().itemRegister().cloneItem("Sharpshooter_1");
    auto effect = item->effects().front();
    effect->setStatus(kestrin::effects::Effect::AVAILABLE);
    game().player().effectList().push_back(effect);
    hub->mainController().effectClicked(effect);
    tap(W / 2.0, 5);
    // The same tap cancels in a quest. Here the mode, the wanted effect and the catcher all
    // remain, so the player has to go on and pick a card.
    EXPECT_TRUE(shown.isPickingTarget());
    EXPECT_EQ(model->targetWantedEffect(), effect.get());
    EXPECT_NE(shown.cancelCatcher(), nullptr);
}

TEST_F(LevelScreenTest, AnItemIconOpensAndClosesItsEffectsPanel) {
    beginStage();
    auto& shown = showLevelScreen();
    auto* panel = shown.effectsPanel();
    auto* items = shown.itemPanel();
    const auto* item = items->icons().front()->item();
    ASSERT_NE(item, nullptr) << "the new player's packed item";
    tapOn(*items->icons().front());
    advance(0.2);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->item(), item);
    // The panel rises by 0.975 of its height, so its lowest part stays behind the item bar: a
    // panel 200 pixels high rises by 195 and keeps 5 covered. This depends on the bar being drawn
    // above the panel.
    EXPECT_NEAR(panel->y(), items->y() - std::round(0.975 * panel->height()), 1e-6);
    EXPECT_GT(shown.getChildIndex(items), shown.getChildIndex(panel)) << "it rises from behind the item bar";
    ASSERT_NE(shown.cancelCatcher(), nullptr);
    EXPECT_EQ(shown.cancelCatcher()->alpha(), 0);
    // The same icon closes it; a tap on empty space would too.
    tapOn(*items->icons().front());
    advance(0.2);
    EXPECT_FALSE(panel->visible());
    tapOn(*items->icons().front());
    advance(0.2);
    // Opened once more, the panel is now closed by a tap on empty space. The catcher has to go
    // with it, or it would keep taking taps meant for the board.
    tap(W / 2.0, 5);
    advance(0.2);
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(shown.cancelCatcher(), nullptr);
}

TEST_F(LevelScreenTest, TheStockSideMovesThePilesAtTheRedrawAfterTheFlash) {
    beginStage();
    auto& shown = showLevelScreen();
    const double left = shown.stockPileSprite()->x();
    hub->mainController().optionsToggle(lib::OptionsLib::STOCK_POS);
    // The toggle counts as one running animation, and the piles keep their old places until it is
    // over.
    EXPECT_EQ(model->animations(), 1);
    EXPECT_EQ(shown.stockPileSprite()->x(), left) << "not before the flash ends";
    advance(1);
    EXPECT_GT(shown.stockPileSprite()->x(), left);
    // With the stock moved to the right, the active card lies to its left.
    EXPECT_LT(shown.activeCardSprite()->x(), shown.stockPileSprite()->x());
    EXPECT_EQ(model->lockDown(), LockLib::UNLOCKED);
}

TEST_F(LevelScreenTest, ClearingUpReleasesEverythingAndIsSafeTwice) {
    beginStage();
    auto& shown = showLevelScreen();
    tapOn(*spriteOf(layout().tableau().collectLegals().front()));
    // The tap leaves a card animation running, so the screen is cleared in the middle of it and
    // not at rest.
    ASSERT_EQ(model->animations(), 1);
    shown.clearUp();
    shown.clearUp();
    EXPECT_EQ(shown.numChildren(), 0);
    EXPECT_EQ(view::sceneScreens::level::effects::EffectsLayer::getEffectsLayer(), nullptr);
    // Nothing that was running acts on the cleared screen, and no report reaches the count.
    advance(2);
    // The count stays at 1 because the animation was cut off and its end is not reported. Whoever
    // clears a screen cannot wait for this count to reach zero.
    EXPECT_EQ(model->animations(), 1);
    // These calls have no expectation after them. The test passes if the cleared screen, which has
    // no children left, is not made to redraw by events or by a lock change.
    send(GameEvent::REFRESH_TABLEAU);
    send(GameEvent::REFRESH_CARDS_AND_CLEAR_UP_EFFECTS_LAYER);
    hub->mainController().setLockdown(LockLib::UNLOCKED);
}

} // namespace
