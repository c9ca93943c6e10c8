#include "events/CardAnimEvent.h"
#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/cards/IItemHolder.h"
#include "kestrin/effects/Effect.h"
#include "view/sceneScreens/level/ItemPanel.h"
#include "view/sceneScreens/level/ItemPanelSprite.h"
#include "view/sceneScreens/level/LevelFixture.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"

#include <string>
#include <vector>

namespace {

using events::CardAnimEvent;
using events::GameEvent;
using events::SoundEvent;
using lib::LockLib;

// The hub's play-loop events in order, each with the animation count after its handlers ran.
class Journal {
public:
    Journal(controller::ControllerHub& hub, model::Model& model) {
        for (const char* type : {GameEvent::REFRESH_CONTROLS, SoundEvent::PLAY_SOUND,
                                 CardAnimEvent::ANIMATE_TABLEAU_TO_PLAYER, CardAnimEvent::ANIMATE_SPELL,
                                 GameEvent::REFRESH_TABLEAU, GameEvent::REFRESH_CARDS_AND_CLEAR_UP_EFFECTS_LAYER,
                                 GameEvent::REFRESH_BALANCE})
            hub.addEventListener(type, [this, &model](const events::Event& e) {
                std::string line = e.type();
                if (e.type() == GameEvent::REFRESH_CONTROLS) line = "lock " + std::to_string(model.lockDown());
                if (const auto* sound = dynamic_cast<const SoundEvent*>(&e)) line += " " + sound->soundEffect().value_or("");
                seen.push_back(line + " @" + std::to_string(model.animations()));
            });
    }
    std::vector<std::string> seen;
};

class LevelGateTest : public viewtest::LevelFixture {};

TEST_F(LevelGateTest, AnOpeningCrateWithAnInstantEffectKeepsInputLockedUntilItsLastAnimation) {
    beginStage();
    const auto crate = plantCrate("Rulebook_0");
    auto& screen = showLevelScreen();
    Journal journal(*hub, *model);
    tapOn(*spriteOf(crate));
    EXPECT_TRUE(model->criticalAnimationInProgress());
    advance(3);
    const std::vector<std::string> expected = {
        // The tap locks; the core takes the crate; its opening is counted, the board redrawn.
        "lock 0 @0", "play sound success @0", "animate tableau to player @1", "refresh tableau @1",
        // The next-step test: critical.
        "lock 0 @1",
        // The opening ends: a pop at the item's icon, then the instant effect is used, its
        // wait counted, all before the opening is counted off.
        "play sound magic @2", "animate spell @3", "lock 0 @3", "lock 0 @2",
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
    Journal journal(*hub, *model);
    tapOn(*spriteOf(legals.front()));
    EXPECT_EQ(model->lockDown(), LockLib::CARDS_ONLY);
    EXPECT_EQ(model->animations(), 1);
    EXPECT_EQ(screen.getCardSprite(legals.front().get()), nullptr) << "the taken card left the card list";
    advance(0.6);
    EXPECT_EQ(model->animations(), 0);
    EXPECT_EQ(model->lockDown(), LockLib::UNLOCKED);
    EXPECT_TRUE(screen.effectsLayer()->effects().empty()) << "the kept flight went with the clear-all";
    EXPECT_EQ(screen.activeCardSprite()->card(), layout().activeCard());
    EXPECT_EQ(screen.activeCardSprite()->textureName(), "Card__" + legals.front()->getName());
}

} // namespace
