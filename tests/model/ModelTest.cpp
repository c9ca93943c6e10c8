/*
 * Checks the state a Model holds: its starting values, the phase history kept by setGamePhase, and
 * how much reset and clearServiceVars each wipe. Every test builds its own Model, so nothing
 * carries over. The two clearing tests fill fields that must go as well as fields that must stay,
 * so they catch a call that wipes too much as well as one that wipes too little.
 */
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "model/Model.h"

#include <gtest/gtest.h>

using lib::GamePhase;
using lib::LockLib;
using model::Model;

TEST(ModelTest, StartsWithTheOptionsOnAndEveryFlagOff) {
    const Model m;
    EXPECT_TRUE(m.soundOnOff() && m.musicOnOff() && m.stockLeft() && m.confirmUndo());
    EXPECT_FALSE(m.hasRatedApp() || m.hasGotSlots() || m.hasFacebookSignIn() || m.hasInvitedFriends() ||
                 m.hasPlayedTutorial());
    EXPECT_FALSE(m.installDate() || m.lastFacebookId() || m.gamePhase() || m.previousGamePhase());
    EXPECT_EQ(m.lockDown(), LockLib::LOCKED);
    EXPECT_EQ(m.animations(), 0);
    EXPECT_FALSE(m.playerScores() || m.highScores());
}

TEST(ModelTest, SetGamePhaseKeepsThePreviousPhase) {
    Model m;
    m.setGamePhase(GamePhase::LOAD_SCREEN);
    EXPECT_EQ(m.gamePhase(), GamePhase::LOAD_SCREEN);
    EXPECT_FALSE(m.previousGamePhase()) << "after the first change the previous phase is none";
    // The history is one step deep: after LOAD, START and MAP the previous phase is START, and
    // LOAD is forgotten.
    m.setGamePhase(GamePhase::START_SCREEN);
    m.setGamePhase(GamePhase::MAP_SCREEN);
    EXPECT_EQ(m.gamePhase(), GamePhase::MAP_SCREEN);
    EXPECT_EQ(m.previousGamePhase(), GamePhase::START_SCREEN);
}

TEST(ModelTest, ResetEndsOnlyTheAnimationAccounting) {
    Model m;
    m.setGamePhase(GamePhase::LEVEL_SCREEN);
    m.setLockDown(LockLib::TABLEAU_ONLY);
    // The model's own address serves as a distinct, non-null pointer; the test only compares it
    // and builds no Effect.
    auto* effect = reinterpret_cast<kestrin::effects::Effect*>(&m);
    m.setTargetWantedEffect(effect);
    m.setAnimations(3);
    m.setCriticalAnimationInProgress(true);
    m.reset();
    EXPECT_EQ(m.animations(), 0);
    EXPECT_FALSE(m.criticalAnimationInProgress());
    EXPECT_EQ(m.gamePhase(), GamePhase::LEVEL_SCREEN);
    EXPECT_EQ(m.lockDown(), LockLib::TABLEAU_ONLY);
    EXPECT_EQ(m.targetWantedEffect(), effect);
}

TEST(ModelTest, ClearServiceVarsKeepsTheSignInFlagAndLastId) {
    Model m;
    m.setHasFacebookSignIn(true);
    m.setLastFacebookId(std::string("1001"));
    m.setFacebookShowSuccessMessage(true);
    m.setServiceAvailable(true);
    // Both start out unset, so they must be filled here for the check after clearing to prove
    // anything.
    m.setPlayerScores(Model::PlayerScores{{"1001", model::PlayerScore("1001", "Ada", "http://pic")}});
    m.setHighScores(Model::HighScores{{"Greece_Athens_1", {model::ExpeditionScore("1001", 40)}}});
    m.clearServiceVars();
    EXPECT_FALSE(m.facebookShowSuccessMessage() || m.serviceAvailable());
    EXPECT_FALSE(m.playerScores() || m.highScores());
    EXPECT_TRUE(m.hasFacebookSignIn());
    EXPECT_EQ(m.lastFacebookId(), "1001");
}
