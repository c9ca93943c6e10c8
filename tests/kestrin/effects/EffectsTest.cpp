/*
 * Plays the fourteen effect kinds through the layout's makeMove and checks what each leaves behind
 * on the board, in the active card, in the stock and in the returned MoveResult. Tests that lay
 * out cards go in a fixed order: clearStage with the active card's code, then place for the board,
 * then sweep, and only then the effect. Rows count from the front, so a card in row 2 lies beneath
 * its neighbours in row 1. Where the outcome depends on chance, a test either leaves one possible
 * result, checks counts and sets, or repeats over many seeds.
 */
#include "kestrin/effects/Effect.h"

#include "kestrin/StageFixture.h"
#include "kestrin/effects/EffectFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using kestrin::Move;
using kestrin::MoveResult;
using kestrin::cards::Card;
using kestrin::cards::CardPtr;
using kestrin::effects::Effect;
using kestrin::effects::EffectFactory;
using kestrin::effects::EffectPtr;

// Adds three helpers to the stage fixture: one makes an effect ready for use, one plays it as a
// move, and one asks whether a card is still in its place.
class EffectsTest : public kestrin::testing::StageFixture {
protected:
    // The factory takes a bare pointer to the item, so the copy is stored in _keptItems to outlive
    // this function. A new effect starts HIDDEN; it is set to AVAILABLE and entered in the
    // player's effect list here so that a move can use it.
    EffectPtr effect(const char* code, std::int32_t strength) {
        auto item = catalogueCopy("Orb_1");
        _keptItems.push_back(item);
        auto made = EffectFactory::create(code, item.get());
        made->setStrength(strength);
        made->setStatus(Effect::AVAILABLE);
        player().effectList().push_back(made);
        return made;
    }
    // Without a target the move carries null, which suits effects that need none and also lets a
    // targeted effect choose for itself.
    std::shared_ptr<MoveResult> use(const EffectPtr& e, const CardPtr& target = nullptr) {
        return layout().makeMove(Move(Move::EFFECT_USE, nullptr, e, target));
    }
    // Compares identity, not rank and suit: the board must hold this very card at the location the
    // card reports. An empty place or another card there gives false.
    bool onBoard(const CardPtr& card) { return board().lookupCard(card->getLocation()) == card; }
};

TEST_F(EffectsTest, FactoryMakesEachKindWithItsTargetRule) {
    // The expected target rule for each code. A code added to CODES but not here makes targets.at
    // throw, so the table has to grow with the factory.
    const std::map<std::string, std::int32_t> targets = {
        {"RK", Effect::TARGET_NONE}, {"EG", Effect::TARGET_NONE},         {"TN", Effect::TARGET_NONE},
        {"HS", Effect::TARGET_NONE}, {"SL", Effect::TARGET_NONE},         {"EC", Effect::TARGET_NONE},
        {"RR", Effect::TARGET_NONE}, {"TR", Effect::TARGET_OPEN},         {"TK", Effect::TARGET_REGULAR_OPEN},
        {"PC", Effect::TARGET_NONE}, {"NU", Effect::TARGET_REGULAR_OPEN}, {"ND", Effect::TARGET_REGULAR_OPEN},
        {"SJ", Effect::TARGET_NONE}, {"RC", Effect::TARGET_NONE},
    };
    std::set<std::string> classes;
    for (const auto code : EffectFactory::CODES) {
        SCOPED_TRACE(std::string(code));
        const auto made = EffectFactory::create(code, nullptr);
        EXPECT_EQ(made->getName(), code);
        EXPECT_EQ(made->needsTarget(), targets.at(std::string(code)));
        EXPECT_EQ(made->status(), Effect::HIDDEN);
        // typeid of the dereferenced pointer gives the dynamic class, so two codes sharing one
        // class would leave fewer than fourteen names in the set.
        classes.insert(typeid(*made).name());
    }
    EXPECT_EQ(classes.size(), 14u) << "each code has a class of its own";
    EXPECT_THROW(EffectFactory::create("XY", nullptr), std::invalid_argument);
}

TEST_F(EffectsTest, LegalUseSpendsTheEffectAndLastingOnesStayOn) {
    clearStage("5d");
    place("6h", 1, 1);
    sweep();
    // The joker is a one-time effect and ends as USED. The two codes in the loop below stay ACTIVE
    // instead, and a second use of the same object has to be refused.
    const auto joker = effect("SJ", 0);
    ASSERT_TRUE(use(joker)->legal());
    EXPECT_EQ(joker->status(), Effect::USED);
    for (const char* code : {"SL", "PC"}) {
        const auto lasting = effect(code, 0);
        const auto result = use(lasting);
        ASSERT_TRUE(result->legal());
        EXPECT_EQ(lasting->status(), Effect::ACTIVE);
        EXPECT_EQ(result->move().type(), Move::EFFECT_USE);
        EXPECT_FALSE(use(lasting)->legal()) << "a lasting effect is not offered again";
    }
}

TEST_F(EffectsTest, LightningStrikesOpenRegularCards) {
    clearStage("5d");
    const auto plain = place("9c", 1, 1);
    // The arguments are code, row and column, with armour as an optional fourth. This nine carries
    // one layer, so it takes two strikes to remove.
    const auto armoured = place("9d", 1, 3, 1);
    const auto covered = place("2s", 2, 6);
    // The joker lies over the two of spades. It is open but not regular, and the two is regular
    // but not open, so neither may be struck.
    place("XX", 1, 6);
    sweep();
    // Strength 3 finds just two cards it may strike. The shortage does not make the move illegal;
    // the effect takes what there is.
    const auto result = use(effect("RK", 3));
    ASSERT_TRUE(result->legal());
    const auto struck = result->effectCards();
    // Compared as sets because the order of the strikes is left to chance.
    EXPECT_EQ(std::set<CardPtr>(struck.begin(), struck.end()), (std::set<CardPtr>{plain, armoured}));
    EXPECT_EQ(result->armourReduced(), std::vector<CardPtr>{armoured});
    EXPECT_FALSE(onBoard(plain));
    EXPECT_TRUE(onBoard(armoured));
    EXPECT_EQ(armoured->armour(), 0);
    EXPECT_TRUE(onBoard(covered));

    // The first strike took the armour and left the card. It is now the one open regular card, so
    // the second strike must fall on it and remove it.
    const auto again = use(effect("RK", 3));
    ASSERT_TRUE(again->legal());
    EXPECT_EQ(again->effectCards(), std::vector<CardPtr>{armoured});
    EXPECT_FALSE(onBoard(armoured));
}

TEST_F(EffectsTest, LightningStrikesNoMoreThanItsStrength) {
    clearStage("5d");
    // Columns 1, 3, 5, 7 and 9 give five open cards; strength 2 strikes two of them and leaves
    // three.
    for (std::int32_t column = 1; column <= 9; column += 2) {
        place("9c", 1, column);
    }
    sweep();
    const auto result = use(effect("RK", 2));
    EXPECT_EQ(result->effectCards().size(), 2u);
    EXPECT_EQ(board().countNumCards(), 3);
}

TEST_F(EffectsTest, TargetKillTakesFurtherCardsOfTheTargetsRank) {
    struct Case {
        std::int32_t strength;
        std::size_t victims;
    };
    // The victims are the target plus as many others of its rank as the strength allows. Strength
    // 0 takes the target alone, 2 takes 1 + 2 = 3, and 5 takes 4, because the board has only three
    // other sevens.
    for (const Case c : {Case{0, 1}, Case{2, 3}, Case{5, 4}}) {
        SCOPED_TRACE(c.strength);
        clearStage("5d");
        const auto under = place("2c", 2, 1);
        const auto target = place("7h", 1, 1);
        place("7c", 1, 3);
        place("7d", 1, 5);
        place("7s", 1, 7);
        const auto other = place("8s", 1, 9);
        sweep();
        const auto result = use(effect("TK", c.strength), target);
        ASSERT_TRUE(result->legal());
        const auto victims = result->effectCards();
        ASSERT_EQ(victims.size(), c.victims);
        EXPECT_EQ(victims.front(), target) << "the target is struck first";
        for (const auto& victim : victims) {
            EXPECT_EQ(victim->rank(), 7);
            EXPECT_FALSE(onBoard(victim));
        }
        EXPECT_TRUE(onBoard(other));
        // The target is the one seven with a card beneath it, so the list is the same however many
        // cards are struck. With the seven gone, the two of clubs must be open and turned up.
        EXPECT_EQ(result->underBefore(), std::vector<CardPtr>{under});
        EXPECT_TRUE(under->open() && under->faceUp());
    }
}

// Strength 1 reaches the target and the other seven. Each has one layer of armour, which absorbs
// the blow, so both stay with armour 0. The exact order is compared here: the target comes first.
TEST_F(EffectsTest, TargetKillOnArmourTakesTheArmourOnly) {
    clearStage("5d");
    const auto target = place("7h", 1, 1, 1);
    const auto sameRank = place("7c", 1, 3, 1);
    sweep();
    const auto result = use(effect("TK", 1), target);
    ASSERT_TRUE(result->legal());
    EXPECT_EQ(result->armourReduced(), (std::vector<CardPtr>{target, sameRank}));
    EXPECT_TRUE(onBoard(target));
    EXPECT_TRUE(onBoard(sameRank));
    EXPECT_EQ(target->armour(), 0);
    EXPECT_EQ(sameRank->armour(), 0);
}

// Only the nine is both open and regular, so the automatic choice has one possible outcome and no
// seed is needed. The nudge makes the nine a ten, and the kill that follows must find the same
// card under its new rank.
TEST_F(EffectsTest, TargetedEffectsPickATargetThemselvesWhenGivenNone) {
    clearStage("5d");
    place("XX", 1, 1);
    const auto only = place("9c", 1, 3);
    sweep();
    const auto nudged = use(effect("NU", 0));
    ASSERT_TRUE(nudged->legal());
    EXPECT_EQ(nudged->effectCards(), std::vector<CardPtr>{only}) << "a joker is never a nudge target";
    EXPECT_EQ(only->rank(), 10);
    const auto killed = use(effect("TK", 0));
    ASSERT_TRUE(killed->legal());
    EXPECT_EQ(killed->effectCards(), std::vector<CardPtr>{only});
}

TEST_F(EffectsTest, NudgesChangeRankAroundTheCorner) {
    struct Case {
        const char* code;
        const char* card;
        const char* becomes;
    };
    // The first two cases cross the ends of the rank order: an ace goes down to a king and a king
    // goes up to an ace. The other two are plain steps next to a face change in the code, nine to
    // "ts" and two to ace.
    const Case cases[] = {{"ND", "ac", "kc"}, {"NU", "kh", "ah"}, {"NU", "9s", "ts"}, {"ND", "2d", "ad"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.card);
        clearStage("5d");
        // The card gets a layer of armour to show that a nudge changes the rank without using the
        // armour up.
        const auto target = place(c.card, 1, 1, 1);
        sweep();
        const auto result = use(effect(c.code, 0), target);
        ASSERT_TRUE(result->legal());
        EXPECT_EQ(target->getName(), c.becomes);
        EXPECT_EQ(target->armour(), 1);
        EXPECT_EQ(result->effectCards(), std::vector<CardPtr>{target});
    }
}

TEST_F(EffectsTest, RevealsTurnCardsUpWithoutOpeningThem) {
    clearStage("5d");
    // The six covers both cards of row 2, and these cover the two of clubs in row 3, so three
    // face-down cards lie beneath the target.
    const auto deepest = place("2c", 3, 2);
    const auto left = place("3c", 2, 1);
    const auto right = place("4c", 2, 3);
    const auto front = place("6h", 1, 2);
    sweep();

    // The front rows first: of three face-down cards beneath the target, the two of row 2.
    const auto targeted = use(effect("TR", 2), front);
    ASSERT_TRUE(targeted->legal());
    const auto revealed = targeted->effectCards();
    EXPECT_EQ(std::set<CardPtr>(revealed.begin(), revealed.end()), (std::set<CardPtr>{left, right}));
    // underBefore lists the cards beneath the target whether or not they were revealed, hence 3
    // here against 2 revealed.
    EXPECT_EQ(targeted->underBefore().size(), 3u);
    EXPECT_TRUE(left->faceUp() && right->faceUp());
    // Face up and open are separate states: the six still covers both cards, so they can be seen
    // but are not free.
    EXPECT_FALSE(left->open() || right->open());
    EXPECT_FALSE(deepest->faceUp());

    // Strength 5 exceeds the one card still face down, and the move is legal with that single
    // card. Once none is left, the same kind of effect is refused.
    const auto random = use(effect("RR", 5));
    ASSERT_TRUE(random->legal());
    EXPECT_EQ(random->effectCards(), std::vector<CardPtr>{deepest});
    EXPECT_TRUE(deepest->faceUp());
    EXPECT_FALSE(deepest->open());
    EXPECT_FALSE(use(effect("RR", 1))->legal()) << "nothing left face down";
}

TEST_F(EffectsTest, EyeglassReportsItsSecondsAndChangesNothing) {
    clearStage("5d");
    place("2c", 2, 1);
    place("6h", 1, 1);
    sweep();
    // The strength is passed on as effectNumber, the number of seconds, and the list of affected
    // cards stays empty.
    const auto result = use(effect("EG", 4));
    ASSERT_TRUE(result->legal());
    EXPECT_EQ(result->effectNumber(), 4);
    EXPECT_TRUE(result->effectCards().empty());
}

// The swaps depend on chance, so twenty seeds are tried, each on a board laid out anew.
TEST_F(EffectsTest, TornadoBringsCoveredCratesForwardAndKeepsArmourWithTheCards) {
    for (std::int32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        game().setSeed(seed);
        clearStage("5d");
        // The crate in row 2, column 4 lies beneath the cards at columns 3 and 5 and therefore
        // starts covered. Strength 2 asks for two crates, but there is one to bring forward.
        const auto crate = placeCrate(nullptr, 2, 4);
        place("9c", 1, 3);
        const auto armoured = place("9d", 1, 5, 1);
        place("9h", 1, 9);
        sweep();
        ASSERT_FALSE(crate->open());

        const auto result = use(effect("TN", 2));
        ASSERT_TRUE(result->legal());
        const auto swapped = result->effectCards();
        // effectCards holds swaps as consecutive pairs, so its size is even. The forced swap comes
        // first, with the regular card before the crate; random swaps may follow.
        ASSERT_GE(swapped.size(), 2u);
        EXPECT_TRUE(swapped[0]->isRegular());
        EXPECT_EQ(swapped[1], crate) << "one forced swap: there is one covered crate";
        EXPECT_EQ(swapped.size() % 2, 0u);
        EXPECT_TRUE(crate->open());
        EXPECT_TRUE(crate->faceUp());
        EXPECT_EQ(board().countNumCards(), 4);
        EXPECT_EQ(armoured->armour(), 1);
        EXPECT_TRUE(onBoard(armoured));
        EXPECT_NO_THROW(board().verify());
    }
}

TEST_F(EffectsTest, HorseshoeStopsAtTheFirstCardWithAPlay) {
    for (std::int32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        game().setSeed(seed);
        clearStage("5d");
        place("9c", 1, 1);
        sweep();
        // Held before the move, because the effect replaces the active card and the test must
        // still find the old one in the waste.
        const CardPtr old = layout().activeCard();
        const auto result = use(effect("HS", 3));
        ASSERT_TRUE(result->legal());
        const auto drawn = result->effectCards();
        ASSERT_FALSE(drawn.empty());
        // The strength is the upper limit on tries. The last card drawn becomes the active one.
        ASSERT_LE(drawn.size(), 3u);
        EXPECT_EQ(layout().activeCard(), drawn.back());
        // Against the board's nine, a card has a play when it is an eight or a ten.
        auto hasPlay = [](const CardPtr& card) { return card->rank() == 8 || card->rank() == 10; };
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_NE(drawn[i]->rank(), 5) << "never the rank the active card had";
            if (i + 1 < drawn.size()) {
                EXPECT_FALSE(hasPlay(drawn[i])) << "a try with a play ends the tries";
            }
        }
        // Fewer than three draws can only mean that a play was found. With all three used, the
        // last card may be without a play.
        if (drawn.size() < 3) {
            EXPECT_TRUE(hasPlay(drawn.back()));
        }
        EXPECT_EQ(old->row(), Card::ROW_WASTE);
    }
}

TEST_F(EffectsTest, HorseshoeOnAJokerThrowsNothingAway) {
    clearStage("XX");
    place("9c", 1, 1);
    sweep();
    // A copy of the deck from before the draw. Its back is the next card to be drawn, and the
    // result must be exactly that card: with a joker active, no draw is passed over.
    const auto deck = layout().extrasDeck();
    const auto result = use(effect("HS", 1));
    ASSERT_TRUE(result->legal());
    EXPECT_EQ(result->effectCards(), std::vector<CardPtr>{deck.back()});
}

TEST_F(EffectsTest, ExtraCardsGoOnTopOfTheStock) {
    clearStage("5d");
    place("9c", 1, 1);
    sweep();
    stock("2c");
    const auto deck = layout().extrasDeck();
    ASSERT_TRUE(use(effect("EC", 3))->legal());
    const auto& cards = layout().pack().cards();
    ASSERT_EQ(cards.size(), 4u);
    // The draws come off the back of the deck, 51, 50, 49, and land above the two of clubs at
    // index 0, so they fill indexes 1 to 3. The end of the pack is its top.
    EXPECT_EQ(cards[1], deck[51]);
    EXPECT_EQ(cards[3], deck[49]) << "the last drawn lies on top";
}

TEST_F(EffectsTest, SummonedJokerBecomesActive) {
    clearStage("5d");
    // The old active card is kept for the last check: it must move to the waste when the joker
    // takes its place.
    const CardPtr old = layout().activeCard();
    const auto result = use(effect("SJ", 0));
    ASSERT_TRUE(result->legal());
    EXPECT_TRUE(layout().activeCard()->isJoker());
    EXPECT_EQ(result->effectCards(), std::vector<CardPtr>{layout().activeCard()});
    EXPECT_EQ(old->row(), Card::ROW_WASTE);
}

TEST_F(EffectsTest, RandomChangeKeepsSuitsAndChangesRanks) {
    clearStage("5d");
    std::vector<CardPtr> cards;
    for (const char* code : {"9c", "9d", "9h"}) {
        // The size is read before the card is added, so the columns come out as 1, 3 and 5 and no
        // card covers another.
        cards.push_back(place(code, 1, 1 + 2 * static_cast<std::int32_t>(cards.size())));
    }
    sweep();
    const auto result = use(effect("RC", 2));
    ASSERT_TRUE(result->legal());
    const auto changed = result->effectCards();
    ASSERT_EQ(changed.size(), 2u);
    for (const auto& card : cards) {
        const bool isChanged = std::find(changed.begin(), changed.end(), card) != changed.end();
        // Checks both directions: a card listed as changed must have lost its rank of nine, and
        // the card not listed must still have it. Strength 2 leaves one of the three untouched.
        EXPECT_EQ(card->rank() != 9, isChanged) << card->toString();
    }
    EXPECT_EQ(cards[0]->suit(), 1);
    EXPECT_EQ(cards[1]->suit(), 2);
    EXPECT_EQ(cards[2]->suit(), 3);
}
