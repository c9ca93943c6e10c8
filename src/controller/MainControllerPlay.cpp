// The play loop of MainController: the level screen's taps become moves of the stage engine,
// each accepted move is announced to the screen, the screen's animations are counted, and
// the next-step test decides how much input is open and whether the stage is over.

#include "controller/MainController.h"

#include "events/CardAnimEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Move.h"
#include "kestrin/MoveResult.h"
#include "kestrin/cards/Card.h"
#include "kestrin/cards/SupplyCrate.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/Item.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Level.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "kestrin/quests/Tutorial.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/SoundEffectsLib.h"
#include "lib/content/MessageLib.h"
#include "model/Model.h"
#include "util/TraceUtil.h"
#include "util/WebAnalyticsTracker.h"

#include <string>

namespace controller {

using events::CardAnimEvent;
using events::CoreEvent;
using events::GameEvent;
using events::SoundEvent;
using kestrin::Move;
using kestrin::MoveResult;
using kestrin::cards::CardPtr;
using kestrin::effects::Effect;
using kestrin::effects::EffectPtr;
using lib::LockLib;
using lib::SoundEffectsLib;
using util::TraceUtil;
using util::WebAnalyticsTracker;

namespace {

kestrin::GameState& game() { return kestrin::GameState::instance(); }
kestrin::Layout& layout() { return game().layout(); }

// The academy's second half starts at this step; a win below it ends the first half.
constexpr std::int32_t ACADEMY_HALFWAY_STEP = 100;

// The shared effect of the player's effect list behind the model's waiting effect; none when
// the list no longer holds it.
EffectPtr sharedEffect(const Effect* effect) {
    if (!effect) return nullptr;
    for (const EffectPtr& candidate : game().player().effectList())
        if (candidate.get() == effect) return candidate;
    return nullptr;
}

bool accepted(const std::shared_ptr<MoveResult>& result) { return result && result->legal(); }

} // namespace

// --- Taps --------------------------------------------------------------------------------

void MainController::tableauCardClick(const CardPtr& card) {
    setLockdown(LockLib::LOCKED);
    if (!card) {
        setLockdown(LockLib::UNLOCKED);
        return;
    }
    if (Effect* waiting = _model.targetWantedEffect()) {
        // The effect stops waiting whether or not the engine accepts the target, and before
        // the use is judged, so that the lock the use leaves is not the picking's.
        const EffectPtr effect = sharedEffect(waiting);
        _model.setTargetWantedEffect(nullptr);
        if (effect)
            useSpell(effect, card);
        else
            setLockdown(LockLib::UNLOCKED);
        return;
    }
    takeFromTableau(card);
}

void MainController::stockPileClick() {
    setLockdown(LockLib::LOCKED);
    takeFromStock();
}

void MainController::effectClicked(const EffectPtr& effect) {
    if (!effect) return;
    if (effect->needsTarget() != Effect::TARGET_NONE) {
        _model.setTargetWantedEffect(effect.get());
        setLockdown(LockLib::TABLEAU_ONLY);
        _cHub.dispatchEvent(GameEvent(GameEvent::REQUEST_EFFECT_TARGET, effect->needsTarget()));
        return;
    }
    setLockdown(LockLib::LOCKED);
    useSpell(effect, nullptr);
}

void MainController::cancelEffectClicked() {
    _model.setTargetWantedEffect(nullptr);
    setLockdown(LockLib::UNLOCKED);
}

void MainController::effectInstantActivate(const EffectPtr& effect) {
    if (effect) useSpell(effect, nullptr);
}

void MainController::itemIconClicked(const kestrin::items::Item* item) {
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_EFFECT_PANEL, item));
}

void MainController::effectPanelHelpClicked(const kestrin::items::Item* item) {
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_ITEM_INFO, item));
}

void MainController::undoClicked() {
    setLockdown(LockLib::LOCKED);
    auto& core = game();
    if (!_model.confirmUndo() && core.player().canAfford(layout().getUndoCost()) == kestrin::players::Player::AFFORD_OK) {
        undo();
        return;
    }
    _cHub.dispatchEvent(GameEvent(GameEvent::CONFIRM_UNDO));
}

void MainController::salvageClicked() {
    // A salvage never leaves an effect waiting for the next card tap.
    _model.setTargetWantedEffect(nullptr);
    setLockdown(LockLib::LOCKED);
    _cHub.dispatchEvent(GameEvent(GameEvent::CONFIRM_SALVAGE));
}

void MainController::animStarted() { _model.setAnimations(_model.animations() + 1); }

void MainController::animComplete() {
    if (_model.animations() > 0)
        _model.setAnimations(_model.animations() - 1);
    else
        // An end that no start matched, such as one of a stage left meanwhile: the count
        // stays at zero, and the test below gives input back.
        TraceUtil::tr("animComplete: no animation was running");
    testNextStep();
}

// --- Move paths --------------------------------------------------------------------------

void MainController::takeFromTableau(const CardPtr& card) {
    const auto result = layout().makeMove(Move(card->isSupplyCrate() ? Move::CRATE_TAKE : Move::NORMAL, card));
    if (!accepted(result)) {
        playSound(SoundEffectsLib::NEGATIVE);
        setLockdown(LockLib::UNLOCKED);
        return;
    }
    _stageWinShown = false;
    if (card->isContainer()) _model.setCriticalAnimationInProgress(true);
    tutorialContainerTest(*card);
    if (game().player().streak() > 1 && !card->isSupplyCrate())
        _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    playSound(SoundEffectsLib::SUCCESS);
    _cHub.dispatchEvent(CardAnimEvent(CardAnimEvent::ANIMATE_TABLEAU_TO_PLAYER, result));
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_TABLEAU));
    testNextStep();
}

void MainController::takeFromStock() {
    const auto result = layout().makeMove(Move(Move::STOCK));
    if (!accepted(result)) {
        playSound(SoundEffectsLib::NEGATIVE);
        setLockdown(LockLib::UNLOCKED);
        return;
    }
    _stageWinShown = false;
    if (const CardPtr& dealt = result->card()) {
        if (dealt->isContainer()) _model.setCriticalAnimationInProgress(true);
        tutorialContainerTest(*dealt);
    }
    playSound(SoundEffectsLib::SWOOSH);
    _cHub.dispatchEvent(CardAnimEvent(CardAnimEvent::ANIMATE_STOCK_TO_PLAYER, result));
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_TABLEAU));
    testNextStep();
}

void MainController::tutorialContainerTest(const kestrin::cards::Card& card) {
    auto& tutorial = game().tutorial();
    if (card.isTreasureChest()) {
        tutorial.trigger(kestrin::quests::Tutorial::FIRST_TREASURE);
    } else if (card.isSupplyCrate()) {
        const auto* crate = dynamic_cast<const kestrin::cards::SupplyCrate*>(&card);
        if (crate && crate->isEmpty()) tutorial.trigger(kestrin::quests::Tutorial::FIRST_EMPTY_CRATE);
    }
}

void MainController::useSpell(const EffectPtr& effect, const CardPtr& optionalTarget) {
    const auto result = layout().makeMove(Move(Move::EFFECT_USE, nullptr, effect, optionalTarget));
    if (!accepted(result)) {
        _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_EFFECTS_ICONS));
        // An instant effect refused in the middle of a crate's animations leaves the lock to
        // the running chain; otherwise the player may go on.
        if (_model.animations() > 0)
            testNextStep();
        else
            setLockdown(LockLib::UNLOCKED);
        return;
    }
    _stageWinShown = false;
    const auto* item = effect->item();
    WebAnalyticsTracker::getWebAnalyticsTracker().sendEventTracking(WebAnalyticsTracker::CATEGORY_USER_ACTION,
                                                                    "Item Used", item ? item->name() : "");
    _model.setCriticalAnimationInProgress(true);
    playSound(SoundEffectsLib::MAGIC);
    _cHub.dispatchEvent(CardAnimEvent(CardAnimEvent::ANIMATE_SPELL, result));
    testNextStep();
}

void MainController::undo() {
    const auto result = layout().undoMove();
    if (!accepted(result)) {
        playSound(SoundEffectsLib::NEGATIVE);
        setLockdown(LockLib::UNLOCKED);
        return;
    }
    _stageWinShown = false;
    _cHub.dispatchEvent(CardAnimEvent(CardAnimEvent::SHOW_UNDO, result));
    testNextStep();
}

void MainController::takeSalvage() {
    const int price = layout().getSalvageCost().diamonds();
    if (!layout().salvage(kestrin::Layout::DEFAULT_SALVAGE_CARDS)) {
        // Nothing was bought: no report, no animation, and the board stays as it was.
        playSound(SoundEffectsLib::NEGATIVE);
        setLockdown(LockLib::UNLOCKED);
        return;
    }
    _stageWinShown = false;
    WebAnalyticsTracker::getWebAnalyticsTracker().sendEventTracking(
        WebAnalyticsTracker::CATEGORY_USER_ACTION, "Salvage Cards", std::to_string(price), price);
    _cHub.dispatchEvent(CardAnimEvent(CardAnimEvent::ANIMATE_SALVAGE));
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    testNextStep();
}

// --- The next step -----------------------------------------------------------------------

void MainController::testNextStep() {
    const bool idle = _model.animations() == 0;
    if (idle) {
        _model.setCriticalAnimationInProgress(false);
        _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_CARDS_AND_CLEAR_UP_EFFECTS_LAYER));
    }
    auto& core = game();
    if (core.isAcademy()) _cHub.dispatchEvent(GameEvent(GameEvent::UPDATE_ACADEMY_STEP));
    if (_model.criticalAnimationInProgress()) {
        setLockdown(LockLib::LOCKED);
        return;
    }
    switch (layout().checkGameOver()) {
    case MoveResult::WIN:
        // Shown once: animations that end after the win was shown leave it alone.
        if (idle && !_stageWinShown) {
            _stageWinShown = true;
            winStage();
        }
        break;
    case MoveResult::SURRENDER:
        // The player decides: salvage, undo, an item or quitting.
        if (idle) {
            _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
            unlockPlay(LockLib::UNLOCKED);
        }
        break;
    default:
        if (idle) {
            _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
            unlockPlay(LockLib::UNLOCKED);
        } else {
            unlockPlay(LockLib::CARDS_ONLY);
        }
        break;
    }
}

void MainController::unlockPlay(int lockType) {
    setLockdown(_model.targetWantedEffect() ? LockLib::TABLEAU_ONLY : lockType);
}

void MainController::winStage() {
    auto& core = game();
    _model.setTargetWantedEffect(nullptr);
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    _cHub.dispatchEvent(SoundEvent(SoundEvent::FADE_OUT_MUSIC));
    playSound(SoundEffectsLib::WIN);
    setLockdown(LockLib::LOCKED);
    const auto* level = core.currentLevel();
    const auto* expedition = core.currentExpedition();
    if (level && expedition)
        WebAnalyticsTracker::getWebAnalyticsTracker().sendEventTracking(
            WebAnalyticsTracker::CATEGORY_USER_ACTION, "Level Completed",
            level->name() + " (" + lib::content::MessageLib::getDifficultyDesc(expedition->currentDifficulty()) + ")");
    const bool lastStage =
        expedition && expedition->levelIndex() == static_cast<std::int32_t>(expedition->levels().size()) - 1;
    if (lastStage && core.isAcademy()) {
        _cHub.dispatchEvent(GameEvent(GameEvent::HIDE_ACADEMY_OVERLAY));
        _cHub.dispatchEvent(GameEvent(GameEvent::HIDE_ACADEMY_ALERT));
        _cHub.dispatchEvent(GameEvent(core.academyStep() < ACADEMY_HALFWAY_STEP ? GameEvent::SHOW_ACADEMY_HALFWAY_ALERT
                                                                                : GameEvent::ACADEMY_COMPLETE));
    } else if (lastStage) {
        _cHub.dispatchEvent(GameEvent(GameEvent::EXPEDITION_COMPLETE));
    } else {
        _cHub.dispatchEvent(GameEvent(GameEvent::EXPEDITION_LEVEL_COMPLETE));
    }
    _cHub.dispatchEvent(GameEvent(GameEvent::HIDE_PURSE_TAB));
    _model.reset();
}

void MainController::quitGame() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _model.reset();
    // The waiting effect belongs to the stage that ends here.
    _model.setTargetWantedEffect(nullptr);
    game().clientLevelFailed();
    setScreen(lib::GamePhase::MAP_SCREEN, LockLib::UNLOCKED);
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
}

} // namespace controller
