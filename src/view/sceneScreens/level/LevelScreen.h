#pragma once

#include "kestrin/cards/Card.h"
#include "platform/geom/Point.h"
#include "view/sceneScreens/SceneBaseScreen.h"
#include "view/sceneScreens/level/effects/StepWait.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrin {
class MoveResult;
}
namespace kestrin::items {
class Item;
}
namespace platform::display {
class Image;
class Quad;
class TextField;
}
namespace view::sceneScreens::level::effects {
class EffectsLayer;
class ISolEffect;
}

namespace view::sceneScreens::level {

class CardSprite;
class EffectsPanel;
class ItemPanel;

// The play screen of one stage: the tableau of overlapping cards over the expedition's
// landscape, the active card, the stock with its count and gauge, the stage markers, and
// the bottom bar with the undo and salvage buttons, the item panel and the sliding effects
// panel. It turns touches into main-controller calls, maps the input lock onto its parts,
// redraws itself on the hub's refresh events and runs the animations of every move on its
// effects layer. It never changes game state.
class LevelScreen : public SceneBaseScreen {
public:
    // Milliseconds that must pass between two accepted stock touches.
    static constexpr std::int64_t DOUBLE_TAP_PREVENTION_TIME = 200;
    // Seconds of a card's flight from the tableau, and of its slide from the stock.
    static constexpr double TABLEAU_ANIM_DURATION = 0.6;
    static constexpr double STOCK_ANIM_DURATION = 0.28;
    // Position kinds of `getPosition`.
    static constexpr int TABLEAU_POS = 0;
    static constexpr int STOCK_POS = 2;
    static constexpr int ACTIVE_POS = 3;
    static constexpr const char* BUTTON_UNDO = "button undo";
    static constexpr const char* BUTTON_SALVAGE = "button salvage";
    static constexpr const char* STAGES_LABEL = "STAGES";
    // The gate's pause: every move's animations begin within this time, and the screen
    // starts a wait this long with each of them, so the count cannot reach zero between.
    static constexpr double MOVE_PAUSE = 0.5;

    // Geometry, as shares of the stage or of the card width cw.
    static constexpr double CARD_WIDTH_OF_STAGE = 0.09;
    static constexpr double TABLEAU_Y_OF_STAGE = 0.67;
    static constexpr double ROW_STEP_OF_STAGE = 0.15;
    static constexpr double ROW_STEP_SHRINK_PER_ROW = 0.0114;

    LevelScreen(model::Model& model, controller::ControllerHub& cHub);
    ~LevelScreen() override;

    void clearUp() override;

    // The centre of a tableau place (column and row), the stock or the active pile.
    platform::geom::Point getPosition(int kind, int column = 0, int row = 0) const;
    // A centred card sprite, added by the layer rule; a width of 0 is the card width.
    CardSprite* createCardSprite(const std::string& textureName, kestrin::cards::CardPtr card, int width = 0);
    static std::string getTextureName(const kestrin::cards::Card& card, bool forceFaceUp = false);
    // The sprite of the card list whose card is that very card object; none without one.
    CardSprite* getCardSprite(const kestrin::cards::Card* card) const;
    // Takes a sprite off the card list and off the screen without destroying it: an effect
    // takes it over.
    std::unique_ptr<CardSprite> takeCardSprite(CardSprite* sprite);

    // The layer rule: a child goes on top, and the effects layer stays above it.
    template <class T>
    T* addChildSpecial(std::unique_ptr<T> child) {
        T* raw = addChild(std::move(child));
        keepEffectsLayerOnTop();
        return raw;
    }
    // The same for a child that is already on the screen.
    void raiseSpecial(platform::display::DisplayObject* child);

    void redrawTableau();
    void redrawActiveCard();
    void redrawStockpile();
    void createPlayerCards();
    void clearPlayerCards();
    // Slides the effects panel off and stops the undo pulse.
    void resetTemporaryActions();
    // Whether an effect of that code in the player's effect list is switched on.
    bool isEffectActive(const std::string& effectCode) const;
    void hideSalvageAndSurrender();
    void displaySalvageAndSurrender();

    // The move animations, one per card-animation event.
    void animateTableauToPlayer(const kestrin::MoveResult& result);
    void animateStockToPlayer(const kestrin::MoveResult& result);
    void animateSpell(const kestrin::MoveResult& result);
    void animateSalvage();
    void showUndo(const kestrin::MoveResult& result);
    // The opening of a container whose sprite the screen hands over.
    void showCrateTake(std::unique_ptr<CardSprite> sprite);
    // A burst of particles at a display object, or at a stage position when given.
    static constexpr int QUICK_POP = 0;
    static constexpr int NORMAL_POP = 1;
    void showParticlePop(platform::display::DisplayObject& target, std::optional<platform::geom::Point> position,
                         int durationKind = NORMAL_POP);
    // The squash of the cards a move touched: each row further back from `startRow` a little
    // later.
    void prodNeighbours(const std::vector<kestrin::cards::CardPtr>& cards, int startRow);

    // The gate: the layer's start and end reports, and the redraw at count zero.
    void effectsLayerStart();
    void effectsLayerComplete(effects::ISolEffect& effect);
    void refreshCardsAndClearUpEffectsLayer();

    // What the screen shows, for its owner and its tests.
    int cardWidth() const { return _cardWidth; }
    int tableauBaseX() const { return _tableauBaseX; }
    int tableauBaseY() const { return _tableauBaseY; }
    int tableauVertSpacing() const { return _tableauVertSpacing; }
    const std::vector<CardSprite*>& cardImages() const { return _cardImages; }
    CardSprite* activeCardSprite() const { return _activeCard; }
    CardSprite* stockPileSprite() const { return _stockPile; }
    CardSprite* preCogMask() const { return _preCogMask; }
    platform::display::TextField* stockCount() const { return _stockCount; }
    platform::display::Image* stockGauge() const { return _stockTemp; }
    platform::display::Image* stockHolder() const { return _stockBack; }
    platform::display::Image* activeHolder() const { return _activeBack; }
    platform::display::Image* bottomBar() const { return _bottomBar; }
    platform::display::Sprite* background() const { return _bg; }
    platform::display::Sprite* stageMarkers() const { return _hexContainer; }
    ItemPanel* itemPanel() const { return _itemPanel; }
    EffectsPanel* effectsPanel() const { return _effectsPanel; }
    effects::EffectsLayer* effectsLayer() const { return _effectsLayer; }
    platform::display::Quad* cancelCatcher() const { return _cancelCatcher; }
    bool isPickingTarget() const { return _pickingTarget; }

protected:
    void onAddedToStage() override;
    void showButtons() override;
    void refreshControls(const events::Event* event) override;
    void doTransitionsOn(const events::Event& event) override;
    void doTransitionsOff(const events::Event& event) override;

    // The one-time geometry of the board.
    virtual void calibrateSpacing();
    // A touch on the catcher of taps on empty space.
    virtual void onTouchCancelCatcher(platform::display::TouchEvent& event);
    void clearCancelCatcher();
    void cancelRequestTarget();

    int _tableauBaseX = 0;
    std::vector<CardSprite*> _cardImages;
    ItemPanel* _itemPanel = nullptr;
    EffectsPanel* _effectsPanel = nullptr;
    platform::display::Quad* _cancelCatcher = nullptr;
    CardSprite* _activeCard = nullptr;
    CardSprite* _stockPile = nullptr;

private:
    void setActiveAndStockPos();
    void buildBackground();
    void buildBar();
    void buildPanels();
    void buildPiles();
    void buildLabels();
    void buildStageMarkers();
    void subscribe();
    void placeStockCount();

    void refreshTableau();
    void refreshEffectsIcons();
    void refreshStockPos();
    void requestTarget(const events::Event& event);
    void showEffectPanel(const events::Event& event);
    void tweenOnEffectPanel(const kestrin::items::Item* item);
    void tweenOffEffectPanel();
    void showCancelCatcher(bool dark);
    // Gives the candidates of the target picking, and only them, the card-touch listener.
    std::vector<CardSprite*> giveTargetListeners();

    void addCardListener(CardSprite& sprite);
    void onTouchTableauCard(platform::display::TouchEvent& event, CardSprite& sprite);
    void onTouchStockPile(platform::display::TouchEvent& event);
    void keepEffectsLayerOnTop();
    // Holds a sprite that left the screen in the middle of a touch it is handling.
    void release(std::unique_ptr<platform::display::DisplayObject> object);

    template <class Effect>
    Effect* addEffect(std::unique_ptr<Effect> effect);
    void showStreakCoins(platform::geom::Point from, int streak);
    void showMissedMove(const std::vector<kestrin::cards::CardPtr>& playable);
    std::vector<effects::StepWait::Step> spellSteps(const kestrin::MoveResult& result);
    // Stops the steps still to come of every effect animation on the layer.
    void cancelPendingSteps();

    platform::display::Sprite* _bg = nullptr;
    int _cardWidth = 0;
    int _tableauBaseY = 0;
    int _tableauVertSpacing = 0;
    platform::geom::Point _activeLoc;
    platform::geom::Point _stockLoc;
    platform::display::Image* _bottomBar = nullptr;
    platform::display::Image* _activeBack = nullptr;
    platform::display::Image* _stockBack = nullptr;
    platform::display::Image* _stockTemp = nullptr;
    CardSprite* _preCogMask = nullptr;
    platform::display::TextField* _stockCount = nullptr;
    platform::display::TextField* _levelText = nullptr;
    platform::display::Sprite* _hexContainer = nullptr;
    effects::EffectsLayer* _effectsLayer = nullptr;
    std::int64_t _lastTap = 0;
    bool _pickingTarget = false;
    std::int32_t _targetKind = 0;
    bool _built = false;
    bool _levelClearedUp = false;
    std::vector<controller::ControllerHub::ListenerId> _levelListeners;
    std::vector<std::unique_ptr<platform::display::DisplayObject>> _released;
    // The owner key of the screen's own tweens and delayed calls, apart from the transitions.
    const char _animationOwner = 0;
    // Sprites that leave the board with an effect use and stay drawn until a step of its
    // animation; handed to that animation's wait.
    std::vector<std::unique_ptr<CardSprite>> _heldForSteps;
};

} // namespace view::sceneScreens::level
