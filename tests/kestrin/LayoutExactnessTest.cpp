// Undo and refusals are exact: the whole stage is compared field by field.
#include "kestrin/Layout.h"

#include "kestrin/StageFixture.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/effects/EffectFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using kestrin::Move;
using kestrin::MoveResult;
using kestrin::cards::Card;
using kestrin::cards::CardPtr;
using kestrin::cards::SupplyCrate;
using kestrin::effects::Effect;
using kestrin::effects::EffectFactory;
using kestrin::effects::EffectPtr;
using kestrin::testing::StageSnapshot;
using kestrin::testing::sameStage;

// Plays moves on one varied board and compares snapshots of the stage taken before and after.
// SetUp builds the board and keeps a pointer to each card a case needs; the table lambdas receive
// the fixture and act through its public members, and the loops at the end of each test call SetUp
// again so that no case sees what another left behind. The shared snapshot `before` is read only
// after a case's action has run, so an action that first prepares the stage takes it again just
// before the step under test.
class LayoutExactnessTest : public kestrin::testing::StageFixture {
public:
    // A board with something of every kind: a covered face-down pair, a card at depth 1 that
    // is open because its cover was taken, an armoured card, a joker, a crate and a chest, and
    // a stock of three. The streak is running.
    void SetUp() override {
        StageFixture::SetUp();
        clearStage("5d");
        // The six in row 2, column 2 overlaps columns 1 and 3 of the row beneath, so it alone
        // covers both cards and playing it must turn up two at once.
        hiddenLeft = place("3c", 3, 1);
        hiddenRight = place("4c", 3, 3);
        coverOfBoth = place("6h", 2, 2);
        revealedDeep = place("4s", 2, 6);
        lifted = place("qs", 1, 6);
        // The last argument is the armour. With one layer a play leaves this six on the board, so
        // undoing it has to give the layer back rather than return a card.
        armoured = place("6c", 1, 9, 1);
        joker = place("XX", 1, 11);
        crate = placeCrate(catalogueCopy("Orb_1"), 1, 13);
        chest = placeChest(2, 1, 15);
        coveredCrate = placeCrate(nullptr, 3, 18);
        // Serves twice: it covers the crate in row 3, and as an eight it cannot be played on the
        // five that is active before any play.
        unfitting = place("8d", 2, 18);
        sweep();
        // Take the queen off by hand: the four under it stays at depth 1, open.
        board().removeCard(lifted);
        stock("9h");
        stock("tc");
        stock("kh");
        // Pays for the salvage and the undo in the case that needs both. The refusals that depend
        // on an empty purse set it to zero themselves.
        setDiamonds(5);
        // Neither the streak nor its total starts at zero, so an undo or a refusal that wrongly
        // cleared one of them would show in the comparison.
        player().setStreak(2);
        player().setRunningStreakTotal(7);
    }

    // Builds an effect by its code and puts it straight into the player's list, ready for use. It
    // takes `before` again at the end, so a case that only adds an effect needs no snapshot of its
    // own; one that changes the effect's status or the board afterwards must take another.
    EffectPtr effect(const char* code, std::int32_t strength) {
        auto item = catalogueCopy("Orb_1");
        // The factory is handed only a raw pointer, so the owning pointer is stored here and the
        // item outlives this function.
        _keptItems.push_back(item);
        auto made = EffectFactory::create(code, item.get());
        made->setStrength(strength);
        made->setStatus(Effect::AVAILABLE);
        player().effectList().push_back(made);
        // The effect was found before the action under test.
        before = StageSnapshot::take();
        return made;
    }
    // The move carries the effect and, as a separate argument, the target; the card slot stays
    // null. Without a target the effect has to find its own cards or be refused.
    std::shared_ptr<MoveResult> use(const EffectPtr& e, const CardPtr& target = nullptr) {
        return layout().makeMove(Move(Move::EFFECT_USE, nullptr, e, target));
    }

    // A first play onto which every test card fits, so that there is a previous active card.
    void firstPlay() {
        // Row 1, column 20 is location 120, since a location is row times 100 plus column. The
        // assertion below ends only this helper when it fails, not the test that called it.
        place("XX", 1, 20);
        sweep();
        ASSERT_TRUE(play(board().lookupCard(120))->legal());
    }

    // Reference for the comparison. Whatever an action does to the stage before its last retake
    // counts as preparation, and whatever it does after that counts as the effect of the move.
    StageSnapshot before;
    // SetUp assigns all of these anew, so they belong to the current board only. `lifted` still
    // points to its card after the card has left the board, which the refusals of an absent card
    // rely on.
    CardPtr hiddenLeft, hiddenRight, coverOfBoth, revealedDeep, lifted, armoured, joker, crate, chest, coveredCrate,
        unfitting;
};

TEST_F(LayoutExactnessTest, UndoRestoresTheWholeStage) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<MoveResult>(LayoutExactnessTest&)> move;
        // True where the undo must bring back the streak of the snapshot, false where the streak
        // has to stay at 0.
        bool streakRestored;
    };
    const Case cases[] = {
        {"play that turns two cards up", [](LayoutExactnessTest& t) { return t.play(t.coverOfBoth); }, true},
        {"play of an open card at depth 1", [](LayoutExactnessTest& t) { return t.play(t.revealedDeep); }, true},
        {"play of an armoured card", [](LayoutExactnessTest& t) { return t.play(t.armoured); }, true},
        // A draw breaks the streak, and undoing it does not mend it.
        {"stock draw", [](LayoutExactnessTest& t) { return t.draw(); }, false},
        {"stock draw of a salvaged card",
         [](LayoutExactnessTest& t) {
             EXPECT_TRUE(t.layout().salvage(1));
             // Salvage is not a step of its own: the snapshot is taken after it.
             t.before = StageSnapshot::take();
             return t.draw();
         },
         false},
    };
    // The framework has already run SetUp once before the test body; running it for each case
    // replaces the board, purse and streak the previous case changed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        firstPlay();
        // Taken after the first play, so it records a stage on which a step could be undone. The
        // move under test takes the place of that step, which is why nothing is left to undo
        // afterwards.
        before = StageSnapshot::take();
        ASSERT_TRUE(c.move(*this)->legal());
        ASSERT_TRUE(layout().canUndo());
        ASSERT_TRUE(layout().undoMove()->legal());

        // Starts from the snapshot and changes only what an undo may alter, so every other
        // compared field must match exactly. Undoing a play at a cost of 1, for example, takes the
        // purse from 5 to 4.
        auto expected = before;
        expected.diamonds -= layout().getUndoCost().diamonds();
        // Only one step can be taken back.
        expected.canUndo = false;
        if (!c.streakRestored) {
            expected.streak = 0;
        }
        EXPECT_TRUE(sameStage(expected, StageSnapshot::take()));
    }
}

// The first play leaves a step to undo, and each move here has to discard it. Otherwise the undo
// would take back the older play across a container or effect already used up.
TEST_F(LayoutExactnessTest, MovesThatCannotBeUndoneLeaveTheStageToUndo) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<MoveResult>(LayoutExactnessTest&)> move;
    };
    const Case cases[] = {
        {"crate take", [](LayoutExactnessTest& t) { return t.play(t.crate); }},
        {"chest take", [](LayoutExactnessTest& t) { return t.play(t.chest); }},
        {"effect use", [](LayoutExactnessTest& t) { return t.use(t.effect("SJ", 0)); }},
        {"crate drawn from the stock",
         [](LayoutExactnessTest& t) {
             // Stocked on top of the three cards from SetUp, so it is the next one drawn. An
             // ordinary card would leave a step to undo and the case would fail.
             t.stock(std::make_shared<SupplyCrate>(nullptr));
             t.before = StageSnapshot::take();
             return t.draw();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        firstPlay();
        ASSERT_TRUE(c.move(*this)->legal());
        // The moves themselves rightly change the stage, so the comparison spans only the refused
        // undo that follows.
        const auto afterMove = StageSnapshot::take();
        EXPECT_FALSE(afterMove.canUndo);
        EXPECT_FALSE(layout().undoMove()->legal());
        EXPECT_TRUE(sameStage(afterMove, StageSnapshot::take()));
    }
}

// Every refused action leaves every model as it was: board, stock, active card, streak,
// purse, salvage count, found items, extras, effect statuses and the generator.
TEST_F(LayoutExactnessTest, RefusedActionsChangeNothing) {
    struct Case {
        const char* name;
        // Returns whether the action was accepted, so the loop expects false. It is a plain bool
        // because salvage reports one directly while moves report a result object.
        std::function<bool(LayoutExactnessTest&)> act;
    };
    // Reads the result without a null check: a refused move must still return a result. The
    // lambdas below capture this helper by reference, so it has to be declared before the table
    // and live as long.
    auto accepted = [](const std::shared_ptr<MoveResult>& result) { return result->legal(); };
    const Case cases[] = {
        {"play of a card not a rank away", [&](LayoutExactnessTest& t) { return accepted(t.play(t.unfitting)); }},
        {"play of a covered card", [&](LayoutExactnessTest& t) { return accepted(t.play(t.hiddenLeft)); }},
        {"play of a card no longer on the board", [&](LayoutExactnessTest& t) { return accepted(t.play(t.lifted)); }},
        {"play without a card", [&](LayoutExactnessTest& t) { return accepted(t.play(nullptr)); }},
        {"move of no kind", [&](LayoutExactnessTest& t) { return accepted(t.layout().makeMove(Move())); }},
        {"take of a covered crate",
         [&](LayoutExactnessTest& t) { return accepted(t.layout().makeMove(Move(Move::CRATE_TAKE, t.coveredCrate))); }},
        {"covered crate tapped as a play",
         [&](LayoutExactnessTest& t) { return accepted(t.play(t.coveredCrate)); }},
        {"take of a card that is no container",
         [&](LayoutExactnessTest& t) {
             // The four is open and one rank from the active five, so it would be a legal play.
             // Only the kind of the move makes this a refusal.
             return accepted(t.layout().makeMove(Move(Move::CRATE_TAKE, t.revealedDeep)));
         }},
        {"draw from an empty stock",
         [&](LayoutExactnessTest& t) {
             // Emptied through the pack itself, because drawing the cards would replace the active
             // card and break the streak before the snapshot.
             while (t.layout().pack().length() > 0) {
                 t.layout().pack().popCard();
             }
             t.before = StageSnapshot::take();
             return accepted(t.draw());
         }},
        {"undo with nothing to undo", [&](LayoutExactnessTest& t) { return accepted(t.layout().undoMove()); }},
        {"undo without a diamond",
         [&](LayoutExactnessTest& t) {
             // A legal play leaves a step to undo, so the empty purse is the only thing left to
             // refuse it.
             EXPECT_TRUE(t.play(t.coverOfBoth)->legal());
             t.setDiamonds(0);
             t.before = StageSnapshot::take();
             return accepted(t.layout().undoMove());
         }},
        {"second undo",
         [&](LayoutExactnessTest& t) {
             // The first undo leaves 4 of the 5 diamonds. The second could therefore be paid for
             // and is refused because its step is spent.
             EXPECT_TRUE(t.play(t.coverOfBoth)->legal());
             EXPECT_TRUE(t.layout().undoMove()->legal());
             t.before = StageSnapshot::take();
             return accepted(t.layout().undoMove());
         }},
        {"salvage without the diamonds",
         [&](LayoutExactnessTest& t) {
             t.setDiamonds(0);
             t.before = StageSnapshot::take();
             return t.layout().salvage();
         }},
        {"effect not yet found",
         [&](LayoutExactnessTest& t) {
             // The helper makes the effect available and takes its snapshot in that state, so the
             // status set next needs a fresh one.
             auto e = t.effect("SJ", 0);
             e->setStatus(Effect::HIDDEN);
             t.before = StageSnapshot::take();
             return accepted(t.use(e));
         }},
        {"effect already used",
         [&](LayoutExactnessTest& t) {
             auto e = t.effect("EC", 3);
             e->setStatus(Effect::USED);
             t.before = StageSnapshot::take();
             return accepted(t.use(e));
         }},
        {"lasting effect already on",
         [&](LayoutExactnessTest& t) {
             auto e = t.effect("SL", 0);
             e->setStatus(Effect::ACTIVE);
             t.before = StageSnapshot::take();
             return accepted(t.use(e));
         }},
        {"lightning with no open regular card",
         [&](LayoutExactnessTest& t) {
             // Drops the SetUp board. What remains is a joker and a crate, both open, but neither
             // is a regular card the effect could strike.
             t.clearStage("5d");
             t.place("XX", 1, 1);
             t.placeCrate(nullptr, 1, 3);
             t.sweep();
             auto e = t.effect("RK", 3);
             t.before = StageSnapshot::take();
             return accepted(t.use(e));
         }},
        {"random change with no open regular card",
         [&](LayoutExactnessTest& t) {
             t.clearStage("5d");
             t.place("XX", 1, 1);
             t.sweep();
             auto e = t.effect("RC", 3);
             t.before = StageSnapshot::take();
             return accepted(t.use(e));
         }},
        {"eyeglass with every card face up",
         [&](LayoutExactnessTest& t) {
             // These three are the cards SetUp leaves face down. They stay covered while showing
             // their faces, so the eyeglass has nothing to reveal although covered cards remain.
             t.hiddenLeft->setFaceUp(true);
             t.hiddenRight->setFaceUp(true);
             t.coveredCrate->setFaceUp(true);
             auto e = t.effect("EG", 3);
             t.before = StageSnapshot::take();
             return accepted(t.use(e));
         }},
        {"random reveal with every card face up",
         [&](LayoutExactnessTest& t) {
             t.hiddenLeft->setFaceUp(true);
             t.hiddenRight->setFaceUp(true);
             t.coveredCrate->setFaceUp(true);
             auto e = t.effect("RR", 3);
             t.before = StageSnapshot::take();
             return accepted(t.use(e));
         }},
        {"tornado on a single card",
         [&](LayoutExactnessTest& t) {
             // The strength of 2 does not make the use legal when the board holds one card, even
             // though that card is open and regular.
             t.clearStage("5d");
             t.place("7h", 1, 1);
             t.sweep();
             auto e = t.effect("TN", 2);
             t.before = StageSnapshot::take();
             return accepted(t.use(e));
         }},
        {"target reveal with nothing face down beneath",
         [&](LayoutExactnessTest& t) { return accepted(t.use(t.effect("TR", 2), t.revealedDeep)); }},
        {"target reveal on a covered card",
         [&](LayoutExactnessTest& t) { return accepted(t.use(t.effect("TR", 2), t.hiddenLeft)); }},
        {"target kill on a joker",
         [&](LayoutExactnessTest& t) { return accepted(t.use(t.effect("TK", 2), t.joker)); }},
        {"target kill on a covered card",
         [&](LayoutExactnessTest& t) { return accepted(t.use(t.effect("TK", 2), t.hiddenRight)); }},
        {"target kill on a card no longer on the board",
         [&](LayoutExactnessTest& t) { return accepted(t.use(t.effect("TK", 2), t.lifted)); }},
        {"nudge up on a joker",
         [&](LayoutExactnessTest& t) { return accepted(t.use(t.effect("NU", 0), t.joker)); }},
        {"nudge down on a crate", [&](LayoutExactnessTest& t) { return accepted(t.use(t.effect("ND", 0), t.crate)); }},
        {"nudge up on a chest", [&](LayoutExactnessTest& t) { return accepted(t.use(t.effect("NU", 0), t.chest)); }},
        {"nudge down on a covered card",
         [&](LayoutExactnessTest& t) { return accepted(t.use(t.effect("ND", 0), t.hiddenLeft)); }},
        {"auto-targeted nudge with no open regular card",
         [&](LayoutExactnessTest& t) {
             t.clearStage("5d");
             t.place("XX", 1, 1);
             t.sweep();
             auto e = t.effect("NU", 0);
             t.before = StageSnapshot::take();
             return accepted(t.use(e));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Serves the cases that prepare nothing; the others overwrite it from within their action.
        before = StageSnapshot::take();
        // Expected rather than asserted, so that a wrongly accepted action is reported and the
        // comparison below still lists what it changed.
        EXPECT_FALSE(c.act(*this));
        EXPECT_TRUE(sameStage(before, StageSnapshot::take()));
    }
}
