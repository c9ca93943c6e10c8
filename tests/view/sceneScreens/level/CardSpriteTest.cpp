/*
 * Checks a card sprite built on its own, without placing it on the stage. One table crosses
 * armour, the face shown and a missing card to see when the chain appears, and the second test
 * follows the highlight colour and the count of texture swaps. Each result is read straight after
 * the call that causes it, with no frames run in between.
 */
#include "view/sceneScreens/level/CardSprite.h"

#include "view/sceneScreens/level/LevelFixture.h"

namespace {

using kestrin::cards::Card;
using view::sceneScreens::level::CardSprite;

class CardSpriteTest : public viewtest::LevelFixture {};

TEST_F(CardSpriteTest, TheChainShowsWhileTheCardIsArmouredAndFaceUp) {
    struct Case {
        const char* name;
        int armour;
        bool faceUp;
        bool withCard;
        bool chain;
    };
    const Case cases[] = {
        {"armoured, face up", 1, true, true, true},
        {"armoured, face down", 1, false, true, false},
        {"bare", 0, true, true, false},
        {"no card", 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto card = Card::create("7h");
        // Armour and face are set before the sprite is built, because the chain is checked right
        // after construction, before any refresh.
        card->state().setArmour(c.armour);
        card->setFaceUp(c.faceUp);
        CardSprite sprite("Card__7h", c.withCard ? card : nullptr, 115);
        EXPECT_EQ(sprite.showsChain(), c.chain);
        EXPECT_NEAR(sprite.width(), 115, 1e-6);
        // Cracked off: the next refresh drops the chain, whatever the texture.
        card->state().setArmour(0);
        sprite.refresh("Card__7h");
        EXPECT_FALSE(sprite.showsChain());
        EXPECT_EQ(sprite.textureSwaps(), 0) << "the same picture is not swapped";
    }
}

TEST_F(CardSpriteTest, TheHighlightIsLightOrDarkAndTheTextureChangesOnlyWhenItsNameDoes) {
    CardSprite sprite("Card__back", Card::create("ah"), 115);
    EXPECT_FALSE(sprite.isHighlighted());
    sprite.highlight(true);
    EXPECT_EQ(sprite.highlightColour(), CardSprite::HIGHLIGHT_LIGHT_COLOUR);
    sprite.highlight(true, false);
    EXPECT_EQ(sprite.highlightColour(), CardSprite::HIGHLIGHT_DARK_COLOUR);
    sprite.highlight(false);
    EXPECT_FALSE(sprite.isHighlighted());
    // Going from the back to this face counts one swap and the repeated name adds none, so the
    // total below is 1.
    sprite.refresh("Card__ah");
    sprite.refresh("Card__ah");
    EXPECT_EQ(sprite.textureSwaps(), 1);
    EXPECT_NEAR(sprite.width(), 115, 1e-6) << "a new face keeps the card's size";
}

} // namespace
