/*
 * Drives moves through the layout on small boards and checks both what the result reports and what
 * became of the board, stock, active card, streak, purse and game state. A test clears the stage,
 * naming the active card, places and stocks what it needs, sweeps once the cards lie, and then
 * plays, draws, undoes or salvages. Locations are row times 100 plus column, with row 1 in front,
 * so lookupCard(102) asks for the card in row 1, column 2. Tests with a table clear the stage for
 * each case, because the fixture is set up only once per test.
 */
#include "kestrin/Layout.h"

#include "kestrin/StageFixture.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/effects/EffectFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using kestrin::GameState;
using kestrin::Move;
using kestrin::MoveResult;
using kestrin::cards::Card;
using kestrin::cards::CardPtr;
using kestrin::cards::CardState;
using kestrin::cards::SupplyCrate;
using kestrin::effects::Effect;
using kestrin::testing::StageSnapshot;
using kestrin::testing::sameStage;

// Adds nothing to the fixture; the type gives these tests a suite of their own and is what the
// table lambdas receive.
class LayoutMoveTest : public kestrin::testing::StageFixture {};

// The six lies over columns 1 and 3 of the row beneath, so taking it frees both cards. It fits
// because the active five is one rank below it.
TEST_F(LayoutMoveTest, PlainPlayTakesTheCardAndTurnsUpWhatItAloneCovered) {
    clearStage("5d");
    const CardPtr left = place("3c", 2, 1);
    const CardPtr right = place("4c", 2, 3);
    const CardPtr front = place("6h", 1, 2);
    sweep();
    // A copy by value. The play changes the card's own state, and a reference would follow it and
    // make the later comparison meaningless.
    const CardState before = front->state();

    const auto result = play(front);
    ASSERT_TRUE(result->legal());
    EXPECT_EQ(result->move().type(), Move::NORMAL);
    EXPECT_EQ(result->stateBefore(), before);
    EXPECT_EQ(result->stateAfter().row(), Card::ROW_ACTIVE);
    // Vectors compare element by element, so the order counts as well: left before right, here and
    // in the list of cards beneath.
    EXPECT_EQ(result->flips(), (std::vector<CardPtr>{left, right}));
    EXPECT_EQ(result->underBefore(), (std::vector<CardPtr>{left, right}));
    EXPECT_TRUE(result->armourReduced().empty());
    // The played card is found in the move. This field is filled by a draw, where the move itself
    // names no card.
    EXPECT_EQ(result->card(), nullptr);
    EXPECT_EQ(layout().activeCard(), front);
    EXPECT_FALSE(board().lookupCard(102));
    EXPECT_TRUE(left->open() && left->faceUp());
    EXPECT_EQ(player().streak(), 1);
    EXPECT_TRUE(layout().canUndo());
}

// One layer of armour takes the hit: the king stays at 101 with armour 0, while a separate card
// with the same index becomes active.
TEST_F(LayoutMoveTest, ArmouredKingStaysAndACopyBecomesActive) {
    clearStage("qh");
    const CardPtr under = place("5c", 2, 1);
    const CardPtr king = place("kd", 1, 1, 1);
    sweep();

    const auto result = play(king);
    ASSERT_TRUE(result->legal());
    EXPECT_EQ(board().lookupCard(101), king);
    EXPECT_EQ(king->armour(), 0);
    EXPECT_TRUE(king->open());
    // Must be a different object. If the board's king were also the active card, the checks on the
    // copy below would read the king itself.
    ASSERT_NE(layout().activeCard(), king);
    EXPECT_EQ(layout().activeCard()->index(), king->index());
    EXPECT_EQ(layout().activeCard()->armour(), 1) << "the copy keeps the armour it had";
    EXPECT_EQ(result->armourReduced(), std::vector<CardPtr>{king});
    // The king comes first in this list although it was the card played, because it still lies on
    // the board; the five beneath it follows.
    EXPECT_EQ(result->underBefore(), (std::vector<CardPtr>{king, under}));
    // The king still covers the five, so nothing is turned up.
    EXPECT_TRUE(result->flips().empty());
    EXPECT_EQ(result->stateAfter(), layout().activeCard()->state());
    EXPECT_EQ(player().streak(), 1);

    // Struck again, it leaves.
    const auto second = play(king);
    // The active card is now the king's copy, so the two ranks are equal rather than one apart.
    ASSERT_FALSE(second->legal()) << "a king is not legal on a king";
}

TEST_F(LayoutMoveTest, StreakRunsOverPlaysAndBreaksOnADraw) {
    clearStage("5d");
    const auto six = place("6h", 1, 1);
    const auto seven = place("7h", 1, 3);
    // Stays on the board, so that the second play does not clear it and win the stage.
    const auto eight = place("8h", 1, 5);
    sweep();
    stock("2c");
    play(six);
    play(seven);
    EXPECT_EQ(player().streak(), 2);
    // The first play of a streak adds nothing to the total and the second adds 1, which gives 1
    // after two plays.
    EXPECT_EQ(player().runningStreakTotal(), 1);
    draw();
    EXPECT_EQ(player().streak(), 0);
    // The draw ends the streak but leaves what it had already added to the run's total.
    EXPECT_EQ(player().runningStreakTotal(), 1);
    (void)eight;
}

TEST_F(LayoutMoveTest, ClearingTheBoardWins) {
    clearStage("5d");
    const auto last = place("6h", 1, 1);
    sweep();
    // A card left in the stock does not stand in the way of a win; only the board has to be empty.
    stock("2c");
    // Sets the state before the play, so that the change to complete can only come from the
    // winning move.
    game().setInPlay(GameState::INPLAY_MIDLEVEL);
    const auto result = play(last);
    EXPECT_EQ(result->gameover(), MoveResult::WIN);
    EXPECT_EQ(layout().checkGameOver(), MoveResult::WIN);
    EXPECT_EQ(game().inPlay(), GameState::INPLAY_LEVEL_COMPLETE);
}

TEST_F(LayoutMoveTest, LastDrawWithNothingToTakeSurrenders) {
    clearStage("5d");
    place("9s", 1, 1);
    sweep();
    stock("2c");
    // The two becomes active and the stock is empty. The nine does not fit on a two, so no play
    // and no draw remain.
    const auto result = draw();
    EXPECT_TRUE(result->legal());
    EXPECT_EQ(result->gameover(), MoveResult::SURRENDER);
    EXPECT_EQ(game().inPlay(), GameState::INPLAY_MIDLEVEL) << "the player may still salvage, undo or quit";

    // An open crate still counts as a card to take.
    placeCrate(nullptr, 1, 5);
    sweep();
    // Asked again after the stage has changed, since the result of the draw keeps the answer it
    // was given then.
    EXPECT_EQ(layout().checkGameOver(), MoveResult::NONE);
}

TEST_F(LayoutMoveTest, StockDrawListsTheMissedPlays) {
    clearStage("5d");
    const auto six = place("6h", 1, 1);
    place("9s", 1, 3);
    sweep();
    // The jack fits neither card on the board, so the list of missed plays can only come from the
    // five that was active before the draw.
    const auto drawn = stock("jc");
    const CardState before = drawn->state();
    const auto result = draw();
    ASSERT_TRUE(result->legal());
    EXPECT_EQ(result->card(), drawn);
    EXPECT_EQ(result->stateBefore(), before);
    EXPECT_EQ(result->stateAfter(), drawn->state());
    // Of the two open cards only the six was playable on the five; the nine is four ranks away and
    // is left out.
    EXPECT_EQ(result->effectCards(), std::vector<CardPtr>{six});
    EXPECT_EQ(layout().activeCard(), drawn);

    // The stock held one card, so this draw is refused and the jack remains active.
    const auto empty = draw();
    EXPECT_FALSE(empty->legal());
    EXPECT_EQ(layout().activeCard(), drawn);
}

TEST_F(LayoutMoveTest, CrateDrawnFromTheStockOpensAndLeavesTheActiveCard) {
    clearStage("5d");
    const CardPtr active = layout().activeCard();
    auto item = catalogueCopy("Orb_1");
    // The same item is held here and by the crate, so the checks below see the very effects the
    // crate hands out.
    const auto crate = stock(std::make_shared<SupplyCrate>(item));
    const auto result = draw();
    ASSERT_TRUE(result->legal());
    EXPECT_EQ(result->card(), crate);
    // A container does not become the active card, so play goes on from the five.
    EXPECT_EQ(layout().activeCard(), active);
    EXPECT_EQ(item->effects()[0]->status(), Effect::AVAILABLE);
    EXPECT_EQ(layout().foundItems(), std::vector<kestrin::items::ItemPtr>{item});
    EXPECT_FALSE(layout().canUndo());
}

TEST_F(LayoutMoveTest, TakingContainers) {
    clearStage("5d");
    auto item = catalogueCopy("Orb_1");
    // Lies directly under the crate, to show that taking a container uncovers cards just as a play
    // does.
    const auto hidden = place("2s", 2, 1);
    const auto crate = placeCrate(item, 1, 1);
    const auto chest = placeChest(3, 1, 5);
    sweep();
    player().setStreak(4);
    // Read before both takes, so the sum checked at the end also shows that the crate added no
    // diamonds of its own.
    const auto diamonds = player().purse().diamonds();

    // A tap on a crate is a take whatever kind the move was given.
    const auto taken = play(crate);
    ASSERT_TRUE(taken->legal());
    EXPECT_EQ(taken->move().type(), Move::CRATE_TAKE);
    EXPECT_EQ(taken->flips(), std::vector<CardPtr>{hidden});
    EXPECT_EQ(taken->underBefore(), std::vector<CardPtr>{hidden});
    EXPECT_EQ(taken->stateAfter().getLocation(), 101) << "the container's state still tells where it lay";
    // A take is not a play: the streak of 4 ends.
    EXPECT_EQ(player().streak(), 0);
    EXPECT_EQ(item->effects()[0]->status(), Effect::AVAILABLE);
    EXPECT_FALSE(layout().canUndo());

    // The same rule for a chest: the layout replaces the given kind with a chest take, and the
    // result reports the replaced one.
    const auto opened = layout().makeMove(Move(Move::NORMAL, chest));
    ASSERT_TRUE(opened->legal());
    EXPECT_EQ(opened->move().type(), Move::CHEST_TAKE);
    EXPECT_EQ(player().purse().diamonds(), diamonds + 3);
    EXPECT_FALSE(board().lookupCard(105));
}

TEST_F(LayoutMoveTest, UndoOfAPlayPutsEverythingBack) {
    clearStage("5d");
    const auto left = place("3c", 2, 1);
    const auto right = place("4c", 2, 3);
    const auto front = place("6h", 1, 2);
    sweep();
    setDiamonds(3);
    // Kept so that the check after the undo can demand the same card object, not merely one of
    // equal rank.
    const auto previous = layout().activeCard();
    play(front);

    const auto undone = layout().undoMove();
    ASSERT_TRUE(undone->legal());
    EXPECT_TRUE(undone->undoMove());
    EXPECT_EQ(board().lookupCard(102), front);
    // Depth counts from 0 for an uncovered card, so the returned six is at 0 and the two cards it
    // covers again are at 1.
    EXPECT_EQ(front->depth(), 0);
    for (const auto& card : {left, right}) {
        EXPECT_FALSE(card->faceUp());
        EXPECT_FALSE(card->open());
        EXPECT_EQ(card->depth(), 1);
    }
    EXPECT_EQ(layout().activeCard(), previous);
    EXPECT_EQ(previous->row(), Card::ROW_ACTIVE);
    EXPECT_EQ(player().purse().diamonds(), 2);
    EXPECT_EQ(player().streak(), 0);

    // Only one step can be taken back.
    EXPECT_FALSE(layout().canUndo());
    EXPECT_FALSE(layout().undoMove()->legal());
    // The refused second undo charges nothing: of 3 diamonds only the first undo took 1.
    EXPECT_EQ(player().purse().diamonds(), 2);
}

TEST_F(LayoutMoveTest, UndoOfADrawPutsTheCardBackAndKeepsTheStreakBroken) {
    clearStage("5d");
    const auto six = place("6h", 1, 1);
    place("2c", 1, 9); // keeps the stage from being won
    sweep();
    const auto drawn = stock("jc");
    setDiamonds(1);
    play(six);
    EXPECT_EQ(player().streak(), 1);
    // Taken after the play, so it is the six and not the five the stage began with. Undoing the
    // draw goes back one step and no further.
    const CardPtr previous = layout().activeCard();
    draw();
    const auto undone = layout().undoMove();
    ASSERT_TRUE(undone->legal());
    EXPECT_EQ(layout().pack().peekTopCard(), drawn);
    EXPECT_FALSE(drawn->faceUp());
    // The card must also return to its stock state, face down and in the stock row, not merely lie
    // in the pack again.
    EXPECT_EQ(drawn->row(), Card::ROW_STOCK);
    EXPECT_EQ(layout().activeCard(), previous);
    // The streak stood at 1 before the draw. The undo returns the card but not the streak.
    EXPECT_EQ(player().streak(), 0);
    EXPECT_EQ(player().purse().diamonds(), 0);
}

// Once the stage is won or has ended nothing can be taken back: an undo of the winning move
// would leave the stage marked won with a card on the board, and the next load would book it.
TEST_F(LayoutMoveTest, NoUndoOnceTheStageIsWonOrEnded) {
    clearStage("5d");
    // The only card on the board, so playing it wins the stage at once.
    const auto six = place("6h", 1, 1);
    sweep();
    stock("2c");
    setDiamonds(5);
    play(six);
    ASSERT_EQ(game().inPlay(), GameState::INPLAY_LEVEL_COMPLETE);
    EXPECT_FALSE(layout().canUndo());
    EXPECT_FALSE(layout().undoMove()->legal());
    EXPECT_EQ(board().countNumCards(), 0);
    EXPECT_EQ(player().purse().diamonds(), 5) << "nothing charged";

    clearStage("5d");
    const auto seven = place("7h", 1, 1);
    place("2c", 1, 9);
    sweep();
    stock("jc");
    draw();
    // Shows that a step could be undone here, so that the refusal after the failed level is caused
    // by the failure and not by a lack of steps.
    ASSERT_TRUE(layout().canUndo());
    game().clientLevelFailed();
    EXPECT_FALSE(layout().canUndo()) << "a stage left is lost";
    EXPECT_FALSE(layout().undoMove()->legal());
    EXPECT_EQ(player().purse().diamonds(), 5);
    (void)seven;
}

// A play undone and made again counts once in the run's streak total.
TEST_F(LayoutMoveTest, UndoTakesBackTheRunningStreakTotal) {
    clearStage("5d");
    const auto six = place("6h", 1, 1);
    const auto seven = place("7h", 1, 3);
    place("2c", 1, 9); // keeps the stage from being won
    sweep();
    setDiamonds(5);
    // Starts above zero, so that an undo which cleared the total instead of taking back its last
    // addition would be noticed. The expected course is 10, 11, 10, 11.
    player().setRunningStreakTotal(10);
    play(six);
    play(seven);
    EXPECT_EQ(player().runningStreakTotal(), 11);
    // Read after both plays. Undoing the second and making it again has to end at this same value,
    // not one paid twice.
    const auto bonus = player().bonus();
    ASSERT_TRUE(layout().undoMove()->legal());
    EXPECT_EQ(player().runningStreakTotal(), 10);
    EXPECT_EQ(player().streak(), 1);
    play(seven);
    EXPECT_EQ(player().runningStreakTotal(), 11);
    EXPECT_EQ(player().bonus(), bonus);
}

// A refused move is not a step: the play before it can still be undone, and undoing it
// restores the board.
TEST_F(LayoutMoveTest, RefusedMoveLeavesTheUndoStep) {
    struct Case {
        const char* name;
        // Also receives the king of the current case, which is created anew each time and so
        // cannot be captured when the table is built.
        std::function<std::shared_ptr<MoveResult>(LayoutMoveTest&, const CardPtr& covered)> refused;
    };
    const Case cases[] = {
        {"illegal play", [](LayoutMoveTest& t, const CardPtr& covered) { return t.play(covered); }},
        {"empty stock", [](LayoutMoveTest& t, const CardPtr&) { return t.draw(); }},
        {"effect without a target",
         [](LayoutMoveTest& t, const CardPtr&) {
             // Every card on the board shows: the eyeglass has nothing to reveal.
             return t.layout().makeMove(Move(Move::EFFECT_USE, nullptr, t.availableEffect("Eyeglass_1")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearStage("5d");
        // Lies under the six, so by the time the refused move runs it is open. It is then turned
        // down for its rank, as a king on a six.
        const auto covered = place("kc", 2, 1);
        const auto six = place("6h", 1, 1);
        sweep();
        // Covered but revealed, so that no card lies face down.
        covered->setFaceUp(true);
        setDiamonds(1);
        // Added before the snapshot, so the list of effects is not empty and its statuses take
        // part in the comparison.
        availableEffect("Eyeglass_1");
        // Taken before the six is played, because the undo at the end has to lead back to this
        // point past the refused move.
        const auto before = StageSnapshot::take();
        ASSERT_TRUE(play(six)->legal());
        ASSERT_FALSE(c.refused(*this, covered)->legal());
        ASSERT_TRUE(layout().canUndo());
        ASSERT_TRUE(layout().undoMove()->legal());
        auto expected = before;
        expected.diamonds -= 1;
        // Not const, because the list of statuses is cut to the expected length below. Cutting
        // keeps the front of the list, so an added effect must stand at its end.
        auto after = StageSnapshot::take();
        // The effect case adds an effect of its own to the list.
        after.effectStatuses.resize(expected.effectStatuses.size());
        EXPECT_TRUE(sameStage(expected, after));
    }
}

// Both halves make a play first, so that a step exists before the take or the effect use.
TEST_F(LayoutMoveTest, UndoIsRefusedAfterTakesAndEffects) {
    clearStage("5d");
    const auto crate = placeCrate(nullptr, 1, 1);
    const auto six = place("6h", 1, 3);
    sweep();
    setDiamonds(5);
    play(six);
    play(crate);
    EXPECT_FALSE(layout().canUndo()) << "after a crate take";

    clearStage("5d");
    const auto seven = place("6h", 1, 3);
    sweep();
    play(seven);
    layout().makeMove(Move(Move::EFFECT_USE, nullptr, availableEffect("Joker_0")));
    EXPECT_FALSE(layout().canUndo()) << "after an effect use";
    EXPECT_FALSE(layout().undoMove()->legal());
    // Set to 5 before the first half and never touched since, so neither half and no refused undo
    // has charged anything.
    EXPECT_EQ(player().purse().diamonds(), 5);
}

TEST_F(LayoutMoveTest, SalvagePrices) {
    struct Case {
        const char* partner;
        // Entry i is the price of salvage i + 1. Lists longer than the steps of the price table
        // check that the price stays at 500 from then on.
        std::vector<std::int32_t> prices;
    };
    const Case cases[] = {
        {"", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"vinto", {1, 2, 3, 5, 10, 20, 30, 50, 100, 200, 300, 500, 500, 500}},
        {"ambertoft", {1, 2, 3, 5, 10, 20, 30, 50, 100, 200, 300, 500, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partner);
        // The partner decides the price table, so it is set before the stage is cleared. Each case
        // expects to start again at the first price.
        game().init(c.partner);
        clearStage("5d");
        // Far above the dearest list, which adds up to 2221, so no salvage fails for want of
        // diamonds.
        setDiamonds(100000);
        for (std::size_t i = 0; i < c.prices.size(); ++i) {
            EXPECT_EQ(layout().getSalvageCost().diamonds(), c.prices[i]) << "salvage " << i + 1;
            // Asked before the salvage, because each salvage moves on to the next price.
            EXPECT_EQ(layout().getSalvageCost(12).diamonds(), c.prices[i]) << "the number of cards is no matter";
            EXPECT_EQ(layout().getSalvageCost().gold(), 0);
            // Read afresh in every round, so each salvage is checked against its own price and not
            // against a running sum.
            const auto diamonds = player().purse().diamonds();
            ASSERT_TRUE(layout().salvage());
            EXPECT_EQ(player().purse().diamonds(), diamonds - c.prices[i]);
        }
    }
}

TEST_F(LayoutMoveTest, SalvagedCardsComeFirstThenTheOldStockFromItsBottom) {
    clearStage("5d");
    const auto bottom = stock("2c");
    const auto middle = stock("3c");
    const auto top = stock("4c");
    setDiamonds(1);
    // A copy, because the salvage takes cards out of the deck. The positions used below refer to
    // the deck as it was before.
    const auto deck = layout().extrasDeck();
    ASSERT_TRUE(layout().salvage());
    EXPECT_EQ(layout().salvageCount(), 1);
    EXPECT_EQ(player().purse().diamonds(), 0);

    // The extras are taken from the top of their deck and the last taken is drawn first.
    const std::vector<CardPtr> expected = {deck[47], deck[48], deck[49], deck[50], deck[51], bottom, middle, top};
    std::vector<CardPtr> drawn;
    // Drains the pack by drawing, so the order checked is the one a player meets. Five salvaged
    // cards and three old ones make eight draws.
    while (layout().pack().length() > 0) {
        drawn.push_back(draw()->card());
    }
    EXPECT_EQ(drawn, expected);
}

TEST_F(LayoutMoveTest, MoveTexts) {
    const auto card = Card::create("ah");
    // Armour leaves no trace in the text: the same card appears below as AH+ in a play and as
    // AHNU! with an effect, so the plus marks the kind of move.
    card->state().setArmour(1);
    const auto effect = kestrin::effects::EffectFactory::create("NU", nullptr);
    EXPECT_EQ(Move().toString(), "none");
    EXPECT_EQ(Move(Move::STOCK).toString(), "Stock+");
    EXPECT_EQ(Move(Move::NORMAL, card).toString(), "AH+");
    // A crate has neither rank nor suit, so question marks stand in for both.
    EXPECT_EQ(Move(Move::CRATE_TAKE, std::make_shared<SupplyCrate>(nullptr)).toString(), "??+");
    EXPECT_EQ(Move(Move::EFFECT_USE, nullptr, effect).toString(), "NU!");
    // The card comes before the effect code, and the exclamation mark takes the place of the plus.
    EXPECT_EQ(Move(Move::EFFECT_USE, card, effect).toString(), "AHNU!");

    // A result that no layout has filled in: not legal until set, with default card states and
    // empty brackets for the lists. The expected text is built from the default state's own text,
    // so a change in its format does not break this check.
    MoveResult result;
    result.setMove(Move(Move::STOCK));
    EXPECT_EQ(result.toString(), "[Stock+] legal=false Before:" + CardState().toString() +
                                     " After:" + CardState().toString() + " Flips:[] card:[]");
}
