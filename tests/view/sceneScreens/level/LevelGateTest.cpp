#include "events/CardAnimEvent.h"
#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/cards/IItemHolder.h"
#include "kestrin/effects/Effect.h"
#include "view/sceneScreens/level/ItemPanel.h"
#include "view/sceneScreens/level/ItemPanelSprite.h"
#include "view/sceneScreens/level/LevelFixture.h"
#include "support/PlayJournal.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"

#include <string>
#include <vector>

namespace {

using events::CardAnimEvent;
using events::GameEvent;
using events::SoundEvent;
using lib::LockLib;

class LevelGateTest : public viewtest::LevelFixture {};

TEST_F(LevelGateTest, AnOpeningCrateWithAnInstantEffectKeepsInputLockedUntilItsLastAnimation) {
    beginStage();
    const auto crate = plantCrate("Rulebook_0");
    auto& screen = showLevelScreen();
    testsupport::PlayJournal journal(*hub, *model, true);
    tapOn(*spriteOf(crate));
    EXPECT_TRUE(model->criticalAnimationInProgress());
    advance(3);
    const std::vector<std::string> expected = {
        // The tap locks; the core takes the crate; its opening is counted, the board redrawn.
        "lock 0 @0", "sound success @0", "animate tableau to player @1", "refresh tableau @1",
        // The next-step test: critical. The opening sounds what the crate held.
        "lock 0 @1", "sound full crate @1",
        // The opening ends: a pop at the item's icon, then the instant effect is used, its
        // wait counted, all before the opening is counted off.
        "sound magic @2", "animate spell @3", "lock 0 @3", "lock 0 @2",
        // The pop ends, then the wait: at count zero the board is redrawn and play goes on.
        "lock 0 @1", "refresh cards and clearup effects layer @0", "refresh balance @0", "lock 1 @0"};
    EXPECT_EQ(journal.seen, expected);
    EXPECT_FALSE(model->criticalAnimationInProgress());
    EXPECT_EQ(model->animations(), 0);
    EXPECT_TRUE(screen.isEffectActive("SL")) << "the instant effect is on";
    EXPECT_TRUE(screen.effectsLayer()->effects().empty());
    const auto* holder = dynamic_cast<const kestrin::cards::IItemHolder*>(crate.get());
    const view::sceneScreens::level::ItemPanelSprite* icon = nullptr;
    for (const auto* slot : screen.itemPanel()->icons())
        if (slot->item() == holder->item().get()) icon = slot;
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isGrey()) << "the item came out of its crate";
}

TEST_F(LevelGateTest, APlainPlayLeavesCardsOpenWhileItsAnimationRunsAndTheFlownCardStaysUntilCountZero) {
    beginStage();
    auto& screen = showLevelScreen();
    const auto legals = layout().tableau().collectLegals();
    ASSERT_FALSE(legals.empty());
    testsupport::PlayJournal journal(*hub, *model, true);
    tapOn(*spriteOf(legals.front()));
    EXPECT_EQ(model->lockDown(), LockLib::CARDS_ONLY);
    EXPECT_EQ(model->animations(), 1);
    EXPECT_EQ(screen.getCardSprite(legals.front().get()), nullptr) << "the taken card left the card list";
    // The flight ends when the last particle of its trail has gone: at most 0.8 s after it.
    advance(0.6 + 0.8 + 2 * viewtest::FRAME);
    EXPECT_EQ(model->animations(), 0);
    EXPECT_EQ(model->lockDown(), LockLib::UNLOCKED);
    EXPECT_TRUE(screen.effectsLayer()->effects().empty()) << "the kept flight went with the clear-all";
    EXPECT_EQ(screen.activeCardSprite()->card(), layout().activeCard());
    EXPECT_EQ(screen.activeCardSprite()->textureName(), "Card__" + legals.front()->getName());
}

} // namespace
