/*
 * Draws a stage in play and turns touches into main controller calls. Controller events come back
 * through subscribe: move events start animations, whose effects go through addEffect to the
 * effects layer, and the layer's start and complete callbacks are passed on to the controller.
 * Sprites are drawn from the layout, which holds the truth, while _cardImages lists the board's
 * sprites without those taken off for a flight. Locks reach the screen through refreshControls,
 * and clearUp ends listeners and tweens before it lets the parts go.
 */
#include "view/sceneScreens/level/LevelScreen.h"

#include "controller/MainController.h"
#include "events/CardAnimEvent.h"
#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/MoveResult.h"
#include "kestrin/cards/IItemHolder.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/Item.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/players/Player.h"
#include "kestrin/quests/Tutorial.h"
#include "lib/AssetsLib.h"
#include "lib/LockLib.h"
#include "lib/SoundEffectsLib.h"
#include "lib/SourceLib.h"
#include "lib/UIConfig.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Vibration.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Timeline.h"
#include "util/AnimUtil.h"
#include "util/VisualRandom.h"
#include "utils/DisplayUtil.h"
#include "view/elements/Textures.h"
#include "view/sceneScreens/level/BGCreator.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/EffectsPanel.h"
#include "view/sceneScreens/level/ItemPanel.h"
#include "view/sceneScreens/level/ItemPanelSprite.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"
#include "view/sceneScreens/level/effects/CardTrail.h"
#include "view/sceneScreens/level/effects/CoinSpin.h"
#include "view/sceneScreens/level/effects/CrateOpen.h"
#include "view/sceneScreens/level/effects/EmptyEffect.h"
#include "view/sceneScreens/level/effects/Flash.h"
#include "view/sceneScreens/level/effects/LightningStrike.h"
#include "view/sceneScreens/level/effects/Pop.h"
#include "view/sceneScreens/level/effects/StepWait.h"
#include "view/sceneScreens/level/effects/TornadoSweep.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace view::sceneScreens::level {

using effects::EffectsLayer;
using events::CardAnimEvent;
using events::GameEvent;
using kestrin::cards::Card;
using kestrin::cards::CardPtr;
using kestrin::effects::Effect;
using lib::LockLib;
using lib::UIConfig;
using platform::display::DisplayObject;
using platform::display::Image;
using platform::display::Quad;
using platform::display::TextField;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::geom::Point;
using platform::text::HAlign;
using platform::text::TextFormat;
using platform::text::VAlign;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Property;
using util::VisualRandom;

namespace {

// Holders, bar and panels, as shares of the card width or of the bar.
constexpr double ACTIVE_HOLDER_OF_CARD = 1.46;
constexpr double STOCK_HOLDER_OF_CARD = 1.975;
constexpr double BAR_OF_HOLDER_HEIGHT = 1.2;
// Which value of a pair counts depends on the model's stockLeft: when it is set the active holder
// starts at 0.55 of the bar and the stock at 0.4, otherwise at 0.415 and 0.51.
constexpr double ACTIVE_X_OF_BAR_LEFT = 0.55, ACTIVE_X_OF_BAR_RIGHT = 0.415;
constexpr double STOCK_X_OF_BAR_LEFT = 0.4, STOCK_X_OF_BAR_RIGHT = 0.51;
constexpr double ACTIVE_GAP_OF_BAR = 0.01, STOCK_GAP_OF_BAR = 0.02;
constexpr double ACTIVE_CENTRE_X = 0.51, STOCK_CENTRE_X = 0.65;
constexpr double ITEM_PANEL_OF_HOLDER = 0.98, ITEM_PANEL_X_OF_BAR = 0.12;
constexpr double EFFECTS_PANEL_OF_ITEM_PANEL = 0.9, EFFECTS_PANEL_X_OF_ITEM_PANEL = 0.05;
constexpr double EFFECTS_PANEL_RISE = 0.975;
constexpr double PANEL_SLIDE_SECONDS = 0.1;
// The stock count and gauge.
constexpr double COUNT_BOX_OF_CARD = 0.5, COUNT_FONT_OF_CARD = 0.27, COUNT_GAP_OF_CARD = 0.25, COUNT_Y_OF_BOX = 0.3;
constexpr double GAUGE_WIDTH_OF_HOLDER = 0.03, GAUGE_X_OF_HOLDER = 0.275, GAUGE_Y_OF_HOLDER = 0.8;
constexpr double GAUGE_FULL_OF_HOLDER = 0.37;
constexpr int GAUGE_CARDS = 52;
// The label and the stage markers.
constexpr double LABEL_WIDTH_OF_BAR = 0.16, LABEL_HEIGHT_OF_BAR = 0.25, LABEL_FONT_OF_BAR = 0.07;
constexpr double LABEL_X_OF_BAR = 0.804, LABEL_Y_OF_BAR = 0.27;
constexpr double MARKER_HEIGHT_OF_BAR = 0.12, MARKER_STEP = 1.1, MARKER_FONT_OF_BAR = 0.095;
constexpr double MARKERS_X_OF_BAR = 0.805, MARKERS_Y_OF_BAR = 0.41;
constexpr double LATER_STAGE_ALPHA = 0.33;
constexpr std::uint32_t BAR_TEXT_COLOUR = 0xEDD6A0;
constexpr std::uint32_t CURRENT_STAGE_COLOUR = 0xA5EDA0;
// The buttons.
constexpr double SALVAGE_WIDTH_OF_HOLDER = 0.48, SALVAGE_X_OF_HOLDER = 0.4, SALVAGE_Y_OF_HOLDER = 0.27;
constexpr double UNDO_OF_CIRCLE = 1.5, UNDO_X_OF_BAR = 0.6575;
// Target picking and the catcher.
constexpr double SHAKE_OF_CARD = 0.05, SHAKE_SECONDS = 0.05;
constexpr double CATCHER_DARK_ALPHA = 0.7;
// Transitions.
constexpr double TRANSITION_ON_DELAY = 0.1;
// The move animations.
constexpr double COIN_RISE_OF_CARD = 0.25;
constexpr double MISSED_SHAKE_OF_CARD = 0.1, MISSED_SHAKE_SECONDS = 0.05;
constexpr int MISSED_SHAKE_REPEATS = 5; // there and back three times
constexpr double UNDO_PULSE_SCALE = 1.25, UNDO_PULSE_SECONDS = 0.2;
constexpr int MISSED_VIBRATION_MS = 100;
constexpr double SALVAGE_STEP_AT = 0.2;
// The squash lasts 0.078 s, and prodNeighbours uses the same value as the start of the spring, so
// the two follow without a gap.
constexpr double SQUASH_SCALE = 0.9, SQUASH_SECONDS = 0.13 * 0.6, SPRING_SECONDS = 2, SQUASH_ROW_DELAY = 0.05;
// The effect animations: the first step, and the gap between one card's step and the next.
constexpr double SPELL_STEP_AT = 0.4, STEP_GAP = 0.2;
constexpr double STRIKE_SECONDS = 1;
constexpr std::uint32_t STRIKE_COLOUR = 0xDDEEFF;
constexpr double STRIKE_THICKNESS = 2;
constexpr double SWAP_SECONDS = 2, SWAP_SPREAD = 0.75, SWAP_DELAY = 0.2;
const char* const BACK_TEXTURE = "Card__back";
const char* const CARD_TEXTURE_PREFIX = "Card__";

const char* const FONT_COUNT = "Kepler Std Semibold";
const char* const FONT_LABEL = "Heuristica Regular";

kestrin::GameState& game() { return kestrin::GameState::instance(); }
kestrin::Layout& layout() { return game().layout(); }

std::shared_ptr<platform::textures::Texture> picture(const std::string& name) {
    return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name);
}

// A picture of the permanent set, scaled to a width with its aspect kept.
std::unique_ptr<Image> pictureOfWidth(const std::string& name, double width) {
    auto image = std::make_unique<Image>(picture(name));
    if (image->texture()->width() > 0) image->setScale(width / image->texture()->width());
    return image;
}

std::unique_ptr<Image> pictureOfHeight(const std::string& name, double height) {
    auto image = std::make_unique<Image>(picture(name));
    if (image->texture()->height() > 0) image->setScale(height / image->texture()->height());
    return image;
}

} // namespace

LevelScreen::LevelScreen(model::Model& model, controller::ControllerHub& cHub) : SceneBaseScreen(model, cHub) {
    setName("LevelScreen");
}

// Tweens and delayed calls started with _animationOwner work on this screen or its sprites, so
// they must end before the members do.
LevelScreen::~LevelScreen() { Clock::main().killOwnedBy(&_animationOwner); }

// --- Geometry ------------------------------------------------------------------------------

void LevelScreen::calibrateSpacing() {
    const auto bounds = layout().tableau().calcBounds();
    const double W = UIConfig::STAGE_WIDTH;
    const double H = UIConfig::STAGE_HEIGHT;
    // With a card 100 wide, a stage 1000 wide and a last column of 9, the base below comes to 25 +
    // (1000 - 550) / 2 = 250. Column 1 is then centred at 300 and column 9 at 700, which leaves
    // 250 free on either side.
    _cardWidth = static_cast<int>(W * CARD_WIDTH_OF_STAGE);
    // Centres on the stage a board whose leftmost column is 1.
    _tableauBaseX = static_cast<int>(_cardWidth * 0.25 + (W - (bounds.maxColumn() + 2) * _cardWidth * 0.5) * 0.5);
    _tableauBaseY = static_cast<int>(H * TABLEAU_Y_OF_STAGE);
    // The step is worked out once for the whole board from its highest row, so all rows are
    // equally far apart.
    _tableauVertSpacing = static_cast<int>(H * (ROW_STEP_OF_STAGE - bounds.maxRow() * ROW_STEP_SHRINK_PER_ROW));
}

// Gives centres, as card sprites have their pivot in the middle. Columns step by half a card, so
// cards in neighbouring columns overlap by half, and rows are subtracted, so a higher row lies
// further up the stage. Any kind other than the stock and active ones uses the grid.
Point LevelScreen::getPosition(int kind, int column, int row) const {
    if (kind == STOCK_POS) return _stockLoc;
    if (kind == ACTIVE_POS) return _activeLoc;
    return {_tableauBaseX + column * _cardWidth * 0.5, double(_tableauBaseY) - row * _tableauVertSpacing};
}

// Reads the bar's place and size and the holders' own sizes, so all three have to be made and
// scaled beforehand. Only the holders move here; the card sprites follow when a redraw reads
// _activeLoc and _stockLoc.
void LevelScreen::setActiveAndStockPos() {
    const bool left = _model.stockLeft();
    const double barX = _bottomBar->x();
    const double barW = _bottomBar->width();
    const double barH = _bottomBar->height();
    const double H = UIConfig::STAGE_HEIGHT;
    _activeBack->setPosition(barX + barW * (left ? ACTIVE_X_OF_BAR_LEFT : ACTIVE_X_OF_BAR_RIGHT),
                             H - _activeBack->height() - ACTIVE_GAP_OF_BAR * barH);
    _stockBack->setPosition(barX + barW * (left ? STOCK_X_OF_BAR_LEFT : STOCK_X_OF_BAR_RIGHT),
                            H - _stockBack->height() - STOCK_GAP_OF_BAR * barH);
    _activeLoc = {std::round(_activeBack->x() + ACTIVE_CENTRE_X * _activeBack->width()),
                  std::round(_activeBack->y() + 0.5 * _activeBack->height())};
    // Takes its height from _activeLoc, which must therefore be set first; the two piles then
    // stand on one line although their holders differ in size.
    _stockLoc = {std::round(_stockBack->x() + STOCK_CENTRE_X * _stockBack->width()), _activeLoc.y};
}

// --- Building ------------------------------------------------------------------------------

void LevelScreen::onAddedToStage() {
    // The order matters: the grid gives the card width from which the bar is sized, the panels are
    // measured against the bar, and the piles and buttons against the holders. The redraws come
    // after all of them because redrawStockpile moves the count and the gauge without testing
    // them.
    SceneBaseScreen::onAddedToStage();
    calibrateSpacing();
    buildBackground();
    buildBar();
    buildPanels();
    // Added before the cards, so that raising a card can put the layer back above it.
    _effectsLayer = addChild(std::make_unique<EffectsLayer>());
    createPlayerCards();
    buildPiles();
    buildLabels();
    if (!game().isAcademy()) buildStageMarkers();
    showButtons();
    redrawTableau();
    redrawStockpile();
    setButtonsOnOff(_model.lockDown() == LockLib::UNLOCKED);
    subscribe();
    // Until this is set refreshControls returns early, since it uses parts that may not be there
    // yet.
    _built = true;
    // The lock of a phase shown without transition was applied before the screen existed.
    refreshControls(nullptr);
}

void LevelScreen::buildBackground() {
    const auto* country = game().currentCountry();
    const auto* expedition = game().currentExpedition();
    auto bg = BGCreator::getInstance().getBackground(country ? country->baseBackground() : "",
                                                     expedition ? expedition->background() : "",
                                                     country ? country->name() : "");
    _bg = addChild(std::move(bg));
}

void LevelScreen::buildBar() {
    auto active = pictureOfWidth("cardholder", ACTIVE_HOLDER_OF_CARD * _cardWidth);
    auto stock = pictureOfWidth("cardholder-back", STOCK_HOLDER_OF_CARD * _cardWidth);
    active->setTouchable(false);
    stock->setTouchable(false);
    auto bar = pictureOfHeight("nav-back", BAR_OF_HOLDER_HEIGHT * active->height());
    bar->setPosition((UIConfig::STAGE_WIDTH - bar->width()) / 2, UIConfig::STAGE_HEIGHT - bar->height());
    bar->setTouchable(false);
    _bottomBar = addChild(std::move(bar));
    _activeBack = active.get();
    _stockBack = stock.get();
    setActiveAndStockPos();
    addChild(std::move(active));
    addChild(std::move(stock));
}

void LevelScreen::buildPanels() {
    const int itemHeight = static_cast<int>(ITEM_PANEL_OF_HOLDER * _activeBack->height());
    _itemPanel = addChild(std::make_unique<ItemPanel>(_model, _cHub, itemHeight));
    // The panel builds its bar when it reaches the stage, so its width and height can be read only
    // after it has been added.
    _itemPanel->setPosition(_bottomBar->x() + ITEM_PANEL_X_OF_BAR * _bottomBar->width(),
                            UIConfig::STAGE_HEIGHT - _itemPanel->height());
    const int effectsWidth = static_cast<int>(EFFECTS_PANEL_OF_ITEM_PANEL * _itemPanel->width());
    _effectsPanel = addChild(std::make_unique<EffectsPanel>(_model, _cHub, effectsWidth));
    _effectsPanel->setPosition(std::round(_itemPanel->x() + EFFECTS_PANEL_X_OF_ITEM_PANEL * _itemPanel->width()),
                               _itemPanel->y());
    _effectsPanel->setVisible(false);
}

void LevelScreen::buildPiles() {
    _activeCard = createCardSprite("Card__back", layout().activeCard());
    redrawActiveCard();
    _stockPile = createCardSprite("Card__back", nullptr);
    _stockPile->setPosition(_stockLoc.x, _stockLoc.y);
    _stockPile->addTouchListener([this](TouchEvent& e) { onTouchStockPile(e); });
    _stockPile->setVisible(layout().pack().length() > 0);

    const double box = COUNT_BOX_OF_CARD * _cardWidth;
    TextFormat countFormat{FONT_COUNT, COUNT_FONT_OF_CARD * _cardWidth, 0x000000, true, HAlign::CENTER, VAlign::CENTER};
    auto count = std::make_unique<TextField>(box, box, "", countFormat);
    count->setPivotX(box / 2);
    count->setPivotY(box / 2);
    count->setTouchable(false);
    _stockCount = addChildSpecial(std::move(count));
    placeStockCount();

    auto gauge = pictureOfWidth("cardholder-red", GAUGE_WIDTH_OF_HOLDER * _stockBack->width());
    gauge->setPivotX(gauge->texture()->width() / 2);
    // The pivot sits at the middle of the lower edge, so a change of the vertical scale in
    // redrawStockpile makes the gauge grow upwards from a fixed foot. It is given in texture
    // units, before scaling.
    gauge->setPivotY(gauge->texture()->height());
    gauge->setPosition(_stockBack->x() + GAUGE_X_OF_HOLDER * _stockBack->width(),
                       _stockBack->y() + GAUGE_Y_OF_HOLDER * _stockBack->height());
    gauge->setTouchable(false);
    _stockTemp = addChild(std::move(gauge));
}

// With a card 100 wide the box is 50 wide and the gap 25, so the count's centre lies 75 left of
// the pile's centre. Its place follows the pile, hence the call after each move of the pile.
void LevelScreen::placeStockCount() {
    _stockCount->setPosition(std::round(_stockPile->x() - _stockCount->width() - COUNT_GAP_OF_CARD * _cardWidth),
                             std::round(_stockPile->y() - 0.5 * _stockPile->height() +
                                        COUNT_Y_OF_BOX * _stockCount->height()));
}

void LevelScreen::buildLabels() {
    const double barX = _bottomBar->x(), barY = _bottomBar->y();
    const double barW = _bottomBar->width(), barH = _bottomBar->height();
    TextFormat format{FONT_LABEL, LABEL_FONT_OF_BAR * barH, BAR_TEXT_COLOUR, false, HAlign::CENTER, VAlign::CENTER};
    auto label = std::make_unique<TextField>(LABEL_WIDTH_OF_BAR * barW, LABEL_HEIGHT_OF_BAR * barH, STAGES_LABEL, format);
    label->setPivotX(label->width() / 2);
    label->setPivotY(label->height() / 2);
    label->setPosition(std::round(barX + LABEL_X_OF_BAR * barW), std::round(barY + LABEL_Y_OF_BAR * barH));
    label->setTouchable(false);
    _levelText = addChildSpecial(std::move(label));
}

void LevelScreen::buildStageMarkers() {
    const auto* expedition = game().currentExpedition();
    if (!expedition) return;
    const double barH = _bottomBar->height();
    auto group = std::make_unique<platform::display::Sprite>();
    group->setName("stage markers");
    group->setTouchable(false);
    const int count = static_cast<int>(expedition->levels().size());
    for (int i = 0; i < count; ++i) {
        auto* marker = group->addChild(pictureOfHeight("icon_level", MARKER_HEIGHT_OF_BAR * barH));
        marker->setX(i * marker->width() * MARKER_STEP);
        // In a three-stage expedition with levelIndex 1 the first number is plain, the second
        // takes the current colour and the third is plain at 0.33 opacity.
        const bool current = i == expedition->levelIndex();
        TextFormat format{FONT_COUNT, MARKER_FONT_OF_BAR * barH, current ? CURRENT_STAGE_COLOUR : BAR_TEXT_COLOUR,
                          false, HAlign::CENTER, VAlign::BOTTOM};
        auto* number = group->addChild(
            std::make_unique<TextField>(marker->width(), marker->height(), std::to_string(i + 1), format));
        number->setPosition(marker->x(), marker->y());
        if (i > expedition->levelIndex()) number->setAlpha(LATER_STAGE_ALPHA);
    }
    // Measured once every marker is in, so that the pivot is the middle of the whole row and the
    // position holds for any number of stages.
    const auto bounds = group->bounds();
    group->setPivotX(bounds.x + bounds.width / 2);
    group->setPivotY(bounds.y + bounds.height / 2);
    group->setPosition(std::round(_bottomBar->x() + MARKERS_X_OF_BAR * _bottomBar->width()),
                       std::round(_bottomBar->y() + MARKERS_Y_OF_BAR * barH));
    group->flatten();
    _hexContainer = addChildSpecial(std::move(group));
}

// Needs both holders, the bar and the stock pile, so it comes after buildPiles. Both buttons call
// the main controller directly; whether they can be used is decided later in refreshControls.
void LevelScreen::showButtons() {
    SceneBaseScreen::showButtons();
    const double holderW = _stockBack->width(), holderH = _stockBack->height();
    SceneButton* salvage = addSceneCustomButton(
        SceneButton::BUTTON_TYPE_NORMAL, "cardholder-btn-kit", "cardholder-btn-kit-down", BUTTON_SALVAGE,
        static_cast<int>(_stockBack->x() + SALVAGE_X_OF_HOLDER * holderW),
        static_cast<int>(_stockBack->y() + SALVAGE_Y_OF_HOLDER * holderH), "", SALVAGE_WIDTH_OF_HOLDER * holderW,
        SceneButton::DEFAULT_FONT_SIZE, SceneButton::DEFAULT_FONT, SceneButton::DEFAULT_LABEL_COLOUR,
        controllerCall(&controller::MainController::salvageClicked));
    // Directly below the stock pile: the salvage kit shows only while the stock is empty.
    setChildIndex(salvage, getChildIndex(_stockPile));
    salvage->switchOff();
    salvage->setVisible(false);

    // Made at the origin and placed afterwards, because its width is known only then. Half the
    // width is added since the pivot is centred: 0.6575 of the bar marks the left edge.
    SceneButton* undo = addCircleButton(BUTTON_UNDO, 0, 0, "icon_undo", UNDO_OF_CIRCLE * BUTTON_CIRCLE_WIDTH,
                                        controllerCall(&controller::MainController::undoClicked));
    undo->alignPivotToCenter();
    undo->setPosition(_bottomBar->x() + UNDO_X_OF_BAR * _bottomBar->width() + undo->width() / 2,
                      _activeBack->y() + _activeBack->height() / 2);
    keepEffectsLayerOnTop();
}

void LevelScreen::subscribe() {
    // Each subscription carries the screen's life token and leaves its id in _levelListeners, so
    // clearUp can end them all. The helper below holds owner by reference and is therefore for use
    // inside this method only.
    const std::weak_ptr<const void> owner = lifeToken();
    const auto on = [this, &owner](const char* type, std::function<void(const events::Event&)> handler) {
        _levelListeners.push_back(_cHub.addEventListener(type, std::move(handler), owner));
    };
    on(GameEvent::REFRESH_TABLEAU, [this](const events::Event&) { refreshTableau(); });
    on(GameEvent::REFRESH_CARDS_AND_CLEAR_UP_EFFECTS_LAYER,
       [this](const events::Event&) { refreshCardsAndClearUpEffectsLayer(); });
    on(GameEvent::REFRESH_EFFECTS_ICONS, [this](const events::Event&) { refreshEffectsIcons(); });
    on(GameEvent::REFRESH_STOCK_POS, [this](const events::Event&) { refreshStockPos(); });
    on(GameEvent::REQUEST_EFFECT_TARGET, [this](const events::Event& e) { requestTarget(e); });
    on(GameEvent::SHOW_EFFECT_PANEL, [this](const events::Event& e) { showEffectPanel(e); });
    // Yields null for another event type or an event without a result; the handlers then start no
    // animation. They copy this helper, because they live on after subscribe has returned.
    const auto withResult = [](const events::Event& e) -> const kestrin::MoveResult* {
        const auto* anim = dynamic_cast<const CardAnimEvent*>(&e);
        return anim && anim->moveResult() ? anim->moveResult().get() : nullptr;
    };
    on(CardAnimEvent::ANIMATE_TABLEAU_TO_PLAYER, [this, withResult](const events::Event& e) {
        if (const auto* result = withResult(e)) animateTableauToPlayer(*result);
    });
    on(CardAnimEvent::ANIMATE_STOCK_TO_PLAYER, [this, withResult](const events::Event& e) {
        if (const auto* result = withResult(e)) animateStockToPlayer(*result);
    });
    on(CardAnimEvent::ANIMATE_SPELL, [this, withResult](const events::Event& e) {
        if (const auto* result = withResult(e)) animateSpell(*result);
    });
    on(CardAnimEvent::ANIMATE_SALVAGE, [this](const events::Event&) { animateSalvage(); });
    on(CardAnimEvent::SHOW_UNDO, [this, withResult](const events::Event& e) {
        if (const auto* result = withResult(e)) showUndo(*result);
    });
    // Closes the loop with the controller: an effect's start and end on the layer are reported as
    // animStarted and animComplete. clearUp takes these callbacks off again before it clears the
    // layer.
    _effectsLayer->setListeners([this] { effectsLayerStart(); },
                                [this](effects::ISolEffect& effect) { effectsLayerComplete(effect); });
}

// --- Card sprites and the layer rule -----------------------------------------------------

void LevelScreen::keepEffectsLayerOnTop() {
    if (_effectsLayer && getChildIndex(_effectsLayer) != numChildren() - 1) raiseToTop(_effectsLayer);
}

void LevelScreen::raiseSpecial(DisplayObject* child) {
    if (!child || getChildIndex(child) < 0) return;
    raiseToTop(child);
    keepEffectsLayerOnTop();
}

// The sprite becomes a child of the screen but is neither positioned nor entered in _cardImages;
// both are up to the caller. A width of zero or less stands for the board's card width.
CardSprite* LevelScreen::createCardSprite(const std::string& textureName, CardPtr card, int width) {
    auto sprite = std::make_unique<CardSprite>(textureName, std::move(card), width > 0 ? width : _cardWidth);
    sprite->alignPivotToCenter();
    return addChildSpecial(std::move(sprite));
}

// The back is decided first, so a face-down crate or chest looks like any other card unless
// forceFaceUp is set: a hidden crate gives Card__back, the same crate forced gives Card__crate.
std::string LevelScreen::getTextureName(const Card& card, bool forceFaceUp) {
    if (!card.faceUp() && !forceFaceUp) return "Card__back";
    if (card.isSupplyCrate()) return "Card__crate";
    if (card.isTreasureChest()) return "Card__chest";
    return "Card__" + card.getName();
}

CardSprite* LevelScreen::getCardSprite(const Card* card) const {
    if (!card) return nullptr;
    for (CardSprite* sprite : _cardImages)
        if (sprite->card().get() == card) return sprite;
    return nullptr;
}

// Passes ownership to the caller and removes the sprite from _cardImages in the same step, so no
// redraw or shake touches it during its flight. The cast only narrows what removeChild returns to
// the type that went in.
std::unique_ptr<CardSprite> LevelScreen::takeCardSprite(CardSprite* sprite) {
    if (!sprite) return nullptr;
    std::erase(_cardImages, sprite);
    auto taken = removeChild(sprite);
    return std::unique_ptr<CardSprite>(static_cast<CardSprite*>(taken.release()));
}

void LevelScreen::release(std::unique_ptr<DisplayObject> object) {
    if (!object) return;
    object->setVisible(false);
    // Only the first object into an empty list schedules the clearing; five sprites released
    // together share one call.
    const bool flushWaiting = !_released.empty();
    _released.push_back(std::move(object));
    // Destroyed on the next frame: the object may be the one whose touch is being handled.
    if (!flushWaiting) Clock::main().delayedCall(0, [this] { _released.clear(); }, lifeToken(), &_animationOwner);
}

// Later children are drawn over earlier ones, so the reversal leaves the first card of
// collectCardsByDepth on top. Positions, listeners and highlights are left to redrawTableau.
void LevelScreen::createPlayerCards() {
    auto cards = layout().tableau().collectCardsByDepth();
    std::reverse(cards.begin(), cards.end());
    for (const CardPtr& card : cards) _cardImages.push_back(createCardSprite(getTextureName(*card), card));
}

void LevelScreen::clearPlayerCards() {
    for (CardSprite* sprite : _cardImages) {
        // Ended first, or a running tween would go on moving a sprite that is about to be
        // destroyed.
        Clock::main().killTweensOf(sprite);
        sprite->removeEventListeners();
        release(removeChild(sprite));
    }
    _cardImages.clear();
}

void LevelScreen::addCardListener(CardSprite& sprite) {
    CardSprite* raw = &sprite;
    sprite.addTouchListener([this, raw](TouchEvent& e) { onTouchTableauCard(e, *raw); });
}

// --- Redraws -------------------------------------------------------------------------------

void LevelScreen::redrawTableau() {
    // Brings the sprites into line with the layout in two passes: the first drops what no longer
    // belongs, the second walks the cards by depth and fixes place, face, highlight, listener and
    // stacking. Existing sprites are reused, and the list is refilled in drawing order.
    const auto& tableau = layout().tableau();
    auto cards = tableau.collectCardsByDepth();
    std::reverse(cards.begin(), cards.end());
    const bool legalHighlight = isEffectActive("SL");

    std::map<const Card*, CardSprite*> sprites;
    for (CardSprite* sprite : _cardImages) {
        const CardPtr& card = sprite->card();
        // A sprite goes if it has no card, if the board holds something else at its card's
        // location, or if an earlier sprite already shows the same card.
        if (!card || tableau.lookupCard(card->getLocation()) != card || sprites.count(card.get())) {
            sprite->removeEventListeners();
            release(removeChild(sprite));
            continue;
        }
        sprites[card.get()] = sprite;
    }
    _cardImages.clear();
    for (const CardPtr& card : cards) {
        CardSprite*& sprite = sprites[card.get()];
        // Every board card has its sprite; one that came back without it gets one here.
        if (!sprite) sprite = createCardSprite(getTextureName(*card), card);
        const Point at = getPosition(TABLEAU_POS, card->column(), card->row());
        // Also undoes the offsets that a shake or a swap has left behind.
        sprite->setPosition(at.x, at.y);
        sprite->hideHighlight();
        const bool legal = card->isLegal();
        if (card->faceUp()) {
            sprite->refresh(getTextureName(*card));
            if (!card->open())
                sprite->highlight(true, false);
            else if (legalHighlight && legal)
                sprite->highlight(true);
        } else {
            sprite->refresh("Card__back");
        }
        // Outside target picking only legal cards listen. The test avoids a second listener on a
        // card that already has one, which would report one tap twice.
        const bool listening = sprite->hasEventListener(TouchEvent::TOUCH);
        if (legal && !listening) addCardListener(*sprite);
        if (!legal && listening) sprite->removeEventListeners();
        _cardImages.push_back(sprite);
        raiseSpecial(sprite);
    }
    // A redraw while a target is picked (an animation ending late) keeps the candidates.
    if (_pickingTarget) giveTargetListeners();
}

void LevelScreen::redrawActiveCard() {
    if (!_activeCard) return;
    const CardPtr& active = layout().activeCard();
    _activeCard->setCard(active);
    _activeCard->refresh(active ? "Card__" + active->getName() : "Card__back");
    _activeCard->setPosition(_activeLoc.x, _activeLoc.y);
    raiseSpecial(_activeCard);
}

void LevelScreen::redrawStockpile() {
    if (!_stockPile) return;
    const auto& pack = layout().pack();
    const int n = pack.length();
    // The pile sprite is only hidden when the stock runs out, so that it returns as soon as a
    // later redraw finds cards.
    if (n == 0) {
        _stockPile->setVisible(false);
        if (_preCogMask) _preCogMask->setVisible(false);
    } else {
        _stockPile->setVisible(true);
        if (_preCogMask) _preCogMask->setVisible(true);
        // The mask itself is the memory: once it exists this branch is taken whenever the stock
        // holds cards, even when the effect is no longer active. It lies over the pile with its
        // touches off, so taps are left to the pile below.
        if (_preCogMask || isEffectActive("PC")) {
            // Once precognition has been used the stock shows its top card for the rest of the stage.
            if (const CardPtr top = pack.peekTopCard()) _stockPile->refresh(getTextureName(*top, true));
            if (!_preCogMask) {
                _preCogMask = createCardSprite("Card__backPrecog", nullptr);
                _preCogMask->setTouchable(false);
            }
        }
    }
    _stockPile->setPosition(_stockLoc.x, _stockLoc.y);
    if (_preCogMask) _preCogMask->setPosition(_stockLoc.x, _stockLoc.y);
    placeStockCount();
    _stockCount->setText(std::to_string(n));
    _stockTemp->setX(_stockBack->x() + GAUGE_X_OF_HOLDER * _stockBack->width());
    // Empty at 52 cards or more, 0.37 of the holder's height when the stock is empty.
    const double height = _stockBack->height() * GAUGE_FULL_OF_HOLDER / GAUGE_CARDS * (GAUGE_CARDS - std::min(n, GAUGE_CARDS));
    // With 26 cards the gauge is 0.185 of the holder's height; 60 cards are capped to 52 and give
    // zero. Only the vertical scale changes, so the gauge keeps its width.
    if (_stockTemp->texture()->height() > 0) _stockTemp->setScaleY(height / _stockTemp->texture()->height());
}

void LevelScreen::refreshTableau() { redrawTableau(); }

void LevelScreen::refreshEffectsIcons() {
    if (_itemPanel) _itemPanel->refresh();
}

bool LevelScreen::isEffectActive(const std::string& effectCode) const {
    for (const auto& effect : game().player().effectList())
        if (effect && effect->status() == Effect::ACTIVE && effect->getName() == effectCode) return true;
    return false;
}

// --- Input -----------------------------------------------------------------------------------

void LevelScreen::onTouchTableauCard(TouchEvent& event, CardSprite& sprite) {
    if (!event.getTouch(sprite, TouchPhase::ENDED)) return;
    // A lock that came while the finger was down stands: the touch is cancelled.
    if (!utils::DisplayUtil::isReachable(sprite)) return;
    // A sprite taken off for a flight is no longer in the list, and a touch on it is dropped.
    if (std::find(_cardImages.begin(), _cardImages.end(), &sprite) == _cardImages.end()) return;
    // A copy, because the redraw below and the controller's move may both change or drop the
    // sprite.
    const CardPtr card = sprite.card();
    if (!card) return;
    // While an effect waits, this tap is its target. The picking is ended on screen first, but the
    // effect is left in the model, so the controller is called with the board's usual listeners
    // back and the effect still waiting.
    if (_model.targetWantedEffect()) {
        clearCancelCatcher();
        cancelRequestTarget();
    }
    _cHub.mainController().tableauCardClick(card);
}

void LevelScreen::onTouchStockPile(TouchEvent& event) {
    if (!event.getTouch(*_stockPile, TouchPhase::BEGAN)) return;
    const std::int64_t now = platform::runtime::Runtime::getTimer();
    // A tap too soon after the last accepted one is ignored, and since _lastTap then stays put,
    // the waiting time runs from the tap that was taken, not from the one refused.
    if (now - _lastTap <= DOUBLE_TAP_PREVENTION_TIME) return;
    _lastTap = now;
    _cHub.mainController().stockPileClick();
}

void LevelScreen::showEffectPanel(const events::Event& event) {
    const auto* gameEvent = dynamic_cast<const GameEvent*>(&event);
    const auto* item = gameEvent ? gameEvent->dataAs<const kestrin::items::Item*>() : nullptr;
    if (!item || !*item || !_effectsPanel) return;
    // A second tap on the item whose panel is open closes it; a tap on another item starts a new
    // slide with that item.
    if (_effectsPanel->item() == *item && _effectsPanel->visible())
        tweenOffEffectPanel();
    else
        tweenOnEffectPanel(*item);
}

// Starts each slide from the item bar's height, even if the panel was open for another item, and
// places a transparent catcher so that a tap elsewhere closes it. The target is measured from the
// item panel, not from the panel's present place, so interrupted slides do not drift.
void LevelScreen::tweenOnEffectPanel(const kestrin::items::Item* item) {
    Clock::main().killTweensOf(_effectsPanel);
    showCancelCatcher(false);
    _effectsPanel->setY(_itemPanel->y());
    Clock::main().to(*_effectsPanel, PANEL_SLIDE_SECONDS,
                     {{Property::Y, _itemPanel->y() - std::round(EFFECTS_PANEL_RISE * _effectsPanel->height())}},
                     {.owner = &_animationOwner});
    _effectsPanel->setVisible(true);
    _effectsPanel->refresh(item);
    // It rises from behind the item bar.
    raiseSpecial(_effectsPanel);
    raiseSpecial(_itemPanel);
}

// A panel that is already at rest behind the bar is hidden at once; otherwise it slides down and
// is hidden at the end. The running slide is killed first so that two tweens do not pull at the
// same y.
void LevelScreen::tweenOffEffectPanel() {
    if (!_effectsPanel) return;
    Clock::main().killTweensOf(_effectsPanel);
    if (_effectsPanel->y() == _itemPanel->y()) {
        _effectsPanel->setVisible(false);
        return;
    }
    Clock::main().to(*_effectsPanel, PANEL_SLIDE_SECONDS, {{Property::Y, _itemPanel->y()}},
                     {.hideOnComplete = true, .owner = &_animationOwner});
}

// Called before board and stock moves, undo, spells and target picking. The undo button's pulse
// has no end of its own, so it is killed here, and the scale is set back because it may stop
// anywhere between 1 and 1.25.
void LevelScreen::resetTemporaryActions() {
    tweenOffEffectPanel();
    if (SceneButton* undo = getButtonByName(BUTTON_UNDO)) {
        Clock::main().killTweensOf(undo);
        undo->setScale(1);
    }
}

void LevelScreen::requestTarget(const events::Event& event) {
    const auto* gameEvent = dynamic_cast<const GameEvent*>(&event);
    const auto* kind = gameEvent ? gameEvent->dataAs<std::int32_t>() : nullptr;
    resetTemporaryActions();
    // An event without a payload of this type falls back to open cards. The kind is kept in a
    // member, as redrawTableau may hand out the target listeners again later.
    _targetKind = kind ? *kind : Effect::TARGET_OPEN;
    _pickingTarget = true;
    std::vector<CardSprite*> candidates = giveTargetListeners();
    // Sorted from left to right, so that cards next to each other on the stage get neighbouring
    // numbers and shake against each other. Equal x values keep their list order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const CardSprite* a, const CardSprite* b) { return a->x() < b->x(); });
    const int amplitude = static_cast<int>(std::abs(_cardWidth * SHAKE_OF_CARD));
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        CardSprite* sprite = candidates[k];
        // Neighbours shake in opposite phase.
        const double d = k % 2 == 0 ? amplitude : -amplitude;
        // With a card 100 wide the amplitude is 5: an even card at 200 moves to 197.5 and swings
        // to 202.5, an odd one goes from 202.5 to 197.5. The end point is read after the shift, so
        // the swing stays centred on 200.
        sprite->setX(sprite->x() - d / 2);
        Clock::main().to(*sprite, SHAKE_SECONDS, {{Property::X, sprite->x() + d}},
                         {.ease = Ease::linear(), .repeat = platform::tween::Animation::REPEAT_FOREVER, .yoyo = true,
                          .owner = &_animationOwner});
    }
    showCancelCatcher(true);
}

std::vector<CardSprite*> LevelScreen::giveTargetListeners() {
    std::vector<CardSprite*> candidates;
    for (CardSprite* sprite : _cardImages) {
        // Listeners go from all cards first, so that a legal card that is no candidate cannot be
        // tapped while a target is wanted. redrawTableau restores them after picking.
        sprite->removeEventListeners();
        const CardPtr& card = sprite->card();
        if (!card || !card->open()) continue;
        if (_targetKind == Effect::TARGET_REGULAR_OPEN && !card->isRegular()) continue;
        // A candidate takes the tap whether or not it could be played.
        addCardListener(*sprite);
        candidates.push_back(sprite);
    }
    return candidates;
}

// The flag falls first, because redrawTableau would otherwise give the target listeners back, and
// the shakes end before the redraw, so that the places it sets are not overwritten. Neither the
// catcher nor the model's waiting effect is touched.
void LevelScreen::cancelRequestTarget() {
    _pickingTarget = false;
    for (CardSprite* sprite : _cardImages) Clock::main().killTweensOf(sprite);
    redrawTableau();
}

void LevelScreen::showCancelCatcher(bool dark) {
    clearCancelCatcher();
    auto catcher = std::make_unique<Quad>(UIConfig::STAGE_WIDTH, UIConfig::STAGE_HEIGHT, 0x000000);
    catcher->setName("cancel catcher");
    catcher->setAlpha(dark ? CATCHER_DARK_ALPHA : 0);
    catcher->addTouchListener([this](TouchEvent& e) { onTouchCancelCatcher(e); });
    // Directly above the background, so that it takes only the taps that hit nothing else.
    _cancelCatcher = addChildAt(std::move(catcher), _bg ? getChildIndex(_bg) + 1 : 0);
}

// Called from the catcher's own touch handler too, which is why the quad goes through release
// instead of being destroyed on the spot.
void LevelScreen::clearCancelCatcher() {
    if (!_cancelCatcher) return;
    _cancelCatcher->removeEventListeners();
    release(removeChild(_cancelCatcher));
    _cancelCatcher = nullptr;
}

void LevelScreen::onTouchCancelCatcher(TouchEvent& event) {
    if (!_cancelCatcher || !event.getTouch(*_cancelCatcher, TouchPhase::ENDED)) return;
    if (!utils::DisplayUtil::isReachable(*_cancelCatcher)) return;
    clearCancelCatcher();
    // One catcher serves two purposes, told apart by the waiting effect. With picking ended before
    // the controller is called, a refreshControls during that call finds nothing left to cancel.
    if (_model.targetWantedEffect()) {
        cancelRequestTarget();
        _cHub.mainController().cancelEffectClicked();
    } else {
        tweenOffEffectPanel();
    }
}

// --- Lock mapping --------------------------------------------------------------------------

void LevelScreen::refreshControls(const events::Event* event) {
    SceneBaseScreen::refreshControls(event);
    if (!_built || _levelClearedUp) return;
    // A waiting effect the main controller has dropped ends its target picking here.
    if (_pickingTarget && !_model.targetWantedEffect()) {
        clearCancelCatcher();
        cancelRequestTarget();
    }
    const int lock = _model.lockDown();
    if (lock == LockLib::LOCKED) {
        // Nothing below the screen takes touches; the parts keep what they had.
        setTouchable(false);
    } else {
        const bool unlocked = lock == LockLib::UNLOCKED;
        setTouchable(true);
        for (CardSprite* sprite : _cardImages) sprite->setTouchable(true);
        // Of the locks other than LOCKED, only TABLEAU_ONLY stops the stock pile; the panels
        // answer only when nothing is locked.
        _stockPile->setTouchable(lock != LockLib::TABLEAU_ONLY);
        _itemPanel->setTouchable(unlocked);
        _effectsPanel->setTouchable(unlocked);
    }
    if (SceneButton* undo = getButtonByName(BUTTON_UNDO)) {
        if (lock == LockLib::UNLOCKED && layout().canUndo())
            undo->switchOn();
        else
            undo->switchOff();
    }
    // The salvage kit shows whenever the stock is empty, but never while an effect waits for
    // its target: a salvage then would leave the effect waiting for the next card tap.
    if (layout().pack().length() == 0 && !_model.targetWantedEffect())
        displaySalvageAndSurrender();
    else
        hideSalvageAndSurrender();
}

void LevelScreen::hideSalvageAndSurrender() {
    if (SceneButton* salvage = getButtonByName(BUTTON_SALVAGE)) {
        salvage->switchOff();
        salvage->setVisible(false);
    }
}

void LevelScreen::displaySalvageAndSurrender() {
    if (SceneButton* salvage = getButtonByName(BUTTON_SALVAGE)) {
        salvage->switchOn();
        salvage->setVisible(true);
    }
}

void LevelScreen::refreshStockPos() {
    // Moves the holders at once; _activeLoc and _stockLoc change with them, but the cards, the
    // count and the gauge are still where they were until a redraw reads the new values.
    setActiveAndStockPos();
    if (SceneButton* salvage = getButtonByName(BUTTON_SALVAGE))
        salvage->setX(_stockBack->x() + SALVAGE_X_OF_HOLDER * _stockBack->width());
    // The piles move at the redraw when the flash ends.
    addEffect(std::make_unique<effects::Flash>());
}

// --- Transitions ---------------------------------------------------------------------------

void LevelScreen::doTransitionsOn(const events::Event& event) {
    SceneBaseScreen::doTransitionsOn(event);
    util::AnimUtil::Targets cards(_cardImages.begin(), _cardImages.end());
    util::AnimUtil::Targets rest = {_activeCard, _stockPile, _stockCount, _levelText, _bottomBar, _stockBack,
                                    _activeBack};
    for (SceneButton* button : buttons()) rest.emplace_back(button);
    rest.insert(rest.end(), {_stockTemp, _itemPanel, _hexContainer});
    _transitionTimeline->insert(
        util::AnimUtil::transitionLower(TRANSITION_ON_DELAY, util::AnimUtil::TWEEN_ON, true, true, cards), 0);
    _transitionTimeline->insert(
        util::AnimUtil::transitionLower(TRANSITION_ON_DELAY, util::AnimUtil::TWEEN_ON, false, true, rest), 0);
}

void LevelScreen::doTransitionsOff(const events::Event& event) {
    SceneBaseScreen::doTransitionsOff(event);
    util::AnimUtil::Targets cards(_cardImages.begin(), _cardImages.end());
    util::AnimUtil::Targets rest = {_activeCard, _stockPile, _stockCount, _levelText, _bottomBar, _stockBack,
                                    _activeBack};
    for (SceneButton* button : buttons()) rest.emplace_back(button);
    // Two more than on the way in: the effects panel and the precognition mask can have appeared
    // during play. The mask is null if precognition never showed the top card.
    rest.insert(rest.end(), {_stockTemp, _itemPanel, _hexContainer, _effectsPanel, _preCogMask});
    if (_stockCount) _stockCount->setVisible(false);
    if (_stockTemp) _stockTemp->setVisible(false);
    if (_levelText) _levelText->setVisible(false);
    _transitionTimeline->insert(util::AnimUtil::transitionLower(0, util::AnimUtil::TWEEN_OFF, false, true, cards), 0);
    _transitionTimeline->insert(util::AnimUtil::transitionLower(0, util::AnimUtil::TWEEN_OFF, false, true, rest), 0);
}

// --- Clear-up --------------------------------------------------------------------------------

void LevelScreen::clearUp() {
    if (_levelClearedUp) return;
    // Set before the base class clears up, so that a refreshControls during the tear-down returns
    // without touching parts that are going.
    _levelClearedUp = true;
    SceneBaseScreen::clearUp();
    for (const auto id : _levelListeners) _cHub.removeEventListener(id);
    _levelListeners.clear();
    // Taken off before the layer is cleared, so that effects cut short do not reach
    // effectsLayerComplete and start new ones.
    if (_effectsLayer) _effectsLayer->removeListeners();
    // Nothing scheduled by the screen acts on it once it is cleared.
    Clock::main().killOwnedBy(&_animationOwner);
    clearCancelCatcher();
    if (_bg) {
        release(removeChild(_bg));
        _bg = nullptr;
    }
    clearPlayerCards();
    if (_stockPile) {
        _stockPile->removeEventListeners();
        release(removeChild(_stockPile));
        _stockPile = nullptr;
    }
    if (_activeCard) {
        release(removeChild(_activeCard));
        _activeCard = nullptr;
    }
    if (_itemPanel) _itemPanel->clearUp();
    if (_effectsPanel) {
        Clock::main().killTweensOf(_effectsPanel);
        _effectsPanel->clearUp();
    }
    if (_effectsLayer) {
        auto layer = removeChild(_effectsLayer);
        _effectsLayer->clearUp();
        release(std::move(layer));
        _effectsLayer = nullptr;
    }
    while (numChildren() > 0) release(removeChildAt(0));
    _itemPanel = nullptr;
    _effectsPanel = nullptr;
    _preCogMask = nullptr;
    _stockCount = nullptr;
    _stockTemp = nullptr;
    _levelText = nullptr;
    _hexContainer = nullptr;
    _bottomBar = _activeBack = _stockBack = nullptr;
}

// --- The gate --------------------------------------------------------------------------------

template <class Effect>
Effect* LevelScreen::addEffect(std::unique_ptr<Effect> effect) {
    // Without a layer the effect is destroyed unplayed and null is returned. Here Effect means the
    // template parameter and hides kestrin's class of that name.
    if (!_effectsLayer) return nullptr;
    return _effectsLayer->addEffects(std::move(effect));
}

void LevelScreen::effectsLayerStart() { _cHub.mainController().animStarted(); }

void LevelScreen::effectsLayerComplete(effects::ISolEffect& effect) {
    // The kind of effect that has ended decides what follows: a strike leaves a pop, a container
    // dealt from the stock goes on to open, and an opened crate delivers its item.
    const std::string kind = effect.effectName();
    CardSprite* sprite = effect.cardSprite();
    if (kind == EffectsLayer::LIGHTNING_STRIKE && sprite) showParticlePop(*sprite, std::nullopt, NORMAL_POP);
    if (kind == EffectsLayer::CARD_TRAIL && sprite && sprite->card() && sprite->card()->isContainer()) {
        // A container dealt from the stock opens where its slide ended, with the same sprite.
        auto taken = sprite->removeFromParent();
        auto container = std::unique_ptr<CardSprite>(static_cast<CardSprite*>(taken.release()));
        // The sprite may have had no parent to be taken from; a fresh one with the same card then
        // stands in.
        if (!container) container = std::make_unique<CardSprite>(getTextureName(*sprite->card(), true), sprite->card(), _cardWidth);
        showCrateTake(std::move(container));
    }
    if (kind == EffectsLayer::CRATE_OPEN && sprite && sprite->card()) {
        const auto* holder = dynamic_cast<const kestrin::cards::IItemHolder*>(sprite->card().get());
        const kestrin::items::ItemPtr item = holder ? holder->item() : nullptr;
        if (item) {
            // Refreshed before the search, since the item's slot is settled only by the redraw;
            // getIcon returns null if the item has no slot.
            _itemPanel->refresh();
            if (ItemPanelSprite* icon = _itemPanel->getIcon(*item))
                showParticlePop(*icon, icon->localToGlobal({icon->pivotX(), icon->pivotY()}), QUICK_POP);
            // Copied: an instant use redraws the panels and may change the list it came from.
            const std::vector<kestrin::effects::EffectPtr> itemEffects = item->effects();
            // An instant effect whose code is already active is passed over. The test is made for
            // each one in turn, so of two with the same code the second is skipped if the first
            // has become active.
            for (const auto& itemEffect : itemEffects)
                if (itemEffect->instant() && !isEffectActive(itemEffect->getName()))
                    _cHub.mainController().effectInstantActivate(itemEffect);
        }
    }
    // Reported last, so that whatever was started above is on the layer before the controller
    // hears that this effect is over.
    _cHub.mainController().animComplete();
}

void LevelScreen::refreshCardsAndClearUpEffectsLayer() {
    if (_effectsLayer) _effectsLayer->clearAll();
    redrawActiveCard();
    redrawStockpile();
    if (_itemPanel) _itemPanel->refresh();
    redrawTableau();
}

// --- Move animations -------------------------------------------------------------------------

void LevelScreen::animateTableauToPlayer(const kestrin::MoveResult& result) {
    resetTemporaryActions();
    const CardPtr& card = result.move().card();
    // The sprite leaves the board's list at once, so it can fly while the layout has already moved
    // on. A missing sprite gives null, which the branches below allow for.
    std::unique_ptr<CardSprite> sprite = takeCardSprite(getCardSprite(card.get()));
    if (sprite) {
        sprite->hideHighlight();
        sprite->removeEventListeners();
    }
    const bool cracked = !result.armourReduced().empty();
    if (cracked) {
        // The flown picture keeps its chain; its card becomes the copy on the active pile.
        if (sprite) sprite->setCard(layout().activeCard());
        game().tutorial().trigger(kestrin::quests::Tutorial::FIRST_ARMOUR);
    }
    const int type = result.move().type();
    if (type == kestrin::Move::CRATE_TAKE || type == kestrin::Move::CHEST_TAKE) {
        if (!sprite && card) sprite = std::make_unique<CardSprite>(getTextureName(*card, true), card, _cardWidth);
        showCrateTake(std::move(sprite));
    } else if (sprite) {
        // The coins rise from above the card where it lay, before the flight moves it.
        const Point coinsFrom{sprite->x(), sprite->y() - COIN_RISE_OF_CARD * sprite->height()};
        addEffect(std::make_unique<effects::CardTrail>(std::move(sprite), getPosition(ACTIVE_POS),
                                                       TABLEAU_ANIM_DURATION, game().player(), true));
        showStreakCoins(coinsFrom, game().player().streak());
        // The old sprite has flown off as the active card, so the cracked card, which stays on the
        // board, needs another.
        if (cracked && card) _cardImages.push_back(createCardSprite(getTextureName(*card), card));
    }
    prodNeighbours(result.underBefore(), result.stateBefore().row());
}

// A streak of 1 or less gives no coins; a streak of 4 gives four, numbered -1, 0, 1 and 2.
void LevelScreen::showStreakCoins(Point from, int streak) {
    if (streak <= 1) return;
    const double cw = _cardWidth;
    for (int k = 0; k < streak; ++k) {
        // For a random value between 0 and 1 and a card 100 wide, a coin jumps to within 50 either
        // side of its start and between 50 and 150 above it.
        const Point jump{from.x + (VisualRandom::uniform() - 0.5) * cw,
                         from.y - cw - (VisualRandom::uniform() - 0.5) * cw};
        // The first coin counts from -1, so that its shrink starts 0.03 s before the others'.
        addEffect(std::make_unique<effects::CoinSpin>(from, jump, k - 1));
    }
}

void LevelScreen::animateStockToPlayer(const kestrin::MoveResult& result) {
    resetTemporaryActions();
    // Redrawn first, so the pile already shows its new state and count while the dealt card slides
    // away from the same spot.
    redrawStockpile();
    const CardPtr& card = result.card();
    std::unique_ptr<CardSprite> sprite;
    if (card) {
        // Goes through createCardSprite for the size and the centred pivot, then leaves the screen
        // again, because CardTrail takes the sprite over.
        CardSprite* raw = createCardSprite(getTextureName(*card, true), card);
        raw->setPosition(_stockLoc.x, _stockLoc.y);
        auto taken = removeChild(raw);
        sprite.reset(static_cast<CardSprite*>(taken.release()));
    }
    addEffect(std::make_unique<effects::CardTrail>(std::move(sprite), getPosition(ACTIVE_POS), STOCK_ANIM_DURATION,
                                                   game().player(), false));
    // No shake is shown when the move cannot be undone, since the pulse would point at a button
    // that is switched off.
    if (!result.effectResult().empty() && layout().canUndo()) showMissedMove(result.effectCards());
}

void LevelScreen::showMissedMove(const std::vector<CardPtr>& playable) {
    // The cards that could have been played shake, in card-list order, neighbours apart.
    const int amplitude = static_cast<int>(_cardWidth * MISSED_SHAKE_OF_CARD);
    // Counts only the missed cards, so the alternation is not disturbed by cards in between that
    // stay still.
    int k = 0;
    for (CardSprite* sprite : _cardImages) {
        const bool missed = std::any_of(playable.begin(), playable.end(),
                                        [&](const CardPtr& c) { return c.get() == sprite->card().get(); });
        if (!missed) continue;
        const double d = k++ % 2 == 0 ? amplitude : -amplitude;
        // With a card 100 wide the amplitude is 10: a card at 300 starts at 295 and swings to 305
        // and back, six passes of 0.05 s. It ends at 295, and the next redrawTableau sets it back
        // to 300.
        sprite->setY(sprite->y() - d / 2);
        Clock::main().to(*sprite, MISSED_SHAKE_SECONDS, {{Property::Y, sprite->y() + d}},
                         {.ease = Ease::linear(), .repeat = MISSED_SHAKE_REPEATS, .yoyo = true, .owner = &_animationOwner});
    }
    // The undo button pulses until the next action.
    if (SceneButton* undo = getButtonByName(BUTTON_UNDO))
        Clock::main().to(*undo, UNDO_PULSE_SECONDS, {{Property::SCALE, UNDO_PULSE_SCALE}},
                         {.ease = Ease::linear(), .repeat = platform::tween::Animation::REPEAT_FOREVER, .yoyo = true,
                          .owner = &_animationOwner});
    game().tutorial().trigger(kestrin::quests::Tutorial::FIRST_UNDO);
    if (lib::SourceLib::shouldVibrate() && platform::runtime::Vibration::isSupported())
        platform::runtime::Vibration::vibrate(MISSED_VIBRATION_MS);
    _cHub.dispatchEvent(events::SoundEvent(events::SoundEvent::PLAY_SOUND, lib::SoundEffectsLib::MISSED_MOVE));
}

void LevelScreen::showUndo(const kestrin::MoveResult&) {
    resetTemporaryActions();
    // Whatever an effect still had to show belongs to the board that is gone.
    cancelPendingSteps();
    // The sprites are made anew instead of reused, which also ends the tweens of the old ones.
    // redrawTableau must follow, because the new sprites have no board position or listener yet.
    clearPlayerCards();
    createPlayerCards();
    redrawActiveCard();
    redrawStockpile();
    redrawTableau();
    addEffect(std::make_unique<effects::Flash>());
}

void LevelScreen::animateSalvage() {
    hideSalvageAndSurrender();
    // Comes before this method adds its own wait, since the call cancels the steps of every
    // StepWait on the layer.
    cancelPendingSteps();
    std::vector<effects::StepWait::Step> steps;
    steps.push_back({SALVAGE_STEP_AT, [this] {
                         redrawStockpile();
                         if (_stockPile) showParticlePop(*_stockPile, std::nullopt, NORMAL_POP);
                         _cHub.mainController().playSound(lib::SoundEffectsLib::MAGIC);
                     }});
    addEffect(std::make_unique<effects::StepWait>(MOVE_PAUSE, std::move(steps)));
}

void LevelScreen::showCrateTake(std::unique_ptr<CardSprite> sprite) {
    addEffect(std::make_unique<effects::CrateOpen>(
        _cHub, std::move(sprite), Point{UIConfig::STAGE_WIDTH / 2.0, UIConfig::STAGE_HEIGHT / 2.0},
        TABLEAU_ANIM_DURATION, game().player()));
}

void LevelScreen::showParticlePop(DisplayObject& target, std::optional<Point> position, int durationKind) {
    addEffect(std::make_unique<effects::Pop>(
        target, durationKind == NORMAL_POP ? effects::Pop::NORMAL_DURATION : effects::Pop::QUICK_DURATION, position));
}

void LevelScreen::prodNeighbours(const std::vector<CardPtr>& cards, int startRow) {
    // Cards may be listed twice, as when a target is also among those underneath; each is squashed
    // once.
    std::vector<const Card*> done;
    for (const CardPtr& card : cards) {
        if (!card || std::find(done.begin(), done.end(), card.get()) != done.end()) continue;
        done.push_back(card.get());
        CardSprite* sprite = getCardSprite(card.get());
        if (!sprite) continue;
        // Ends an earlier squash or shake, so only the two tweens below act on the sprite.
        Clock::main().killTweensOf(sprite);
        // A row further back starts a little later; a negative delay starts part-way in.
        const double delay = (card->row() - startRow) * SQUASH_ROW_DELAY;
        // From startRow 2, a card in row 3 starts after 0.05 s and one in row 1 has a delay of
        // -0.05 s.
        Clock::main().to(*sprite, SQUASH_SECONDS, {{Property::SCALE, SQUASH_SCALE}},
                         {.ease = Ease::linear(), .delay = delay, .owner = &_animationOwner});
        // Starts when the squash ends, so the scale goes to 0.9 and then springs back to 1,
        // overshooting on the way.
        Clock::main().to(*sprite, SPRING_SECONDS, {{Property::SCALE, 1}},
                         {.ease = Ease::elasticOut(), .delay = delay + SQUASH_SECONDS, .owner = &_animationOwner});
    }
}

void LevelScreen::cancelPendingSteps() {
    if (!_effectsLayer) return;
    for (effects::ISolEffect* effect : _effectsLayer->effects())
        if (auto* wait = dynamic_cast<effects::StepWait*>(effect)) wait->cancelSteps();
}

// --- Effect animations ---------------------------------------------------------------------
//
// An effect's animation is a list of steps on one wait that holds the gate until the last step
// has run. A step finds the sprites of its cards when it runs, and leaves out any that have
// gone.

void LevelScreen::animateSpell(const kestrin::MoveResult& result) {
    resetTemporaryActions();
    // Has a side effect: sprites that must stay visible are put into _heldForSteps, so this call
    // has to come before the wait is filled from that list.
    std::vector<effects::StepWait::Step> steps = spellSteps(result);
    // A sprite that stays drawn until its step sends it off (a shot card) is held by the wait.
    auto wait = std::make_unique<effects::StepWait>(MOVE_PAUSE, std::move(steps));
    for (auto& held : _heldForSteps) wait->addChild(std::move(held));
    _heldForSteps.clear();
    addEffect(std::move(wait));
    if (const CardPtr& target = result.move().target()) {
        std::vector<CardPtr> squashed = result.underBefore();
        squashed.push_back(target);
        prodNeighbours(squashed, result.stateBefore().row());
    }
}

std::vector<effects::StepWait::Step> LevelScreen::spellSteps(const kestrin::MoveResult& result) {
    const kestrin::effects::EffectPtr& effect = result.move().effect();
    const std::string code = effect ? effect->getName() : std::string();
    const std::vector<CardPtr> cards = result.effectCards();
    const std::vector<CardPtr> armoured = result.armourReduced();
    auto wasArmoured = [armoured](const CardPtr& card) {
        return std::any_of(armoured.begin(), armoured.end(), [&](const CardPtr& a) { return a.get() == card.get(); });
    };
    auto sound = [this](const char* key) { _cHub.mainController().playSound(key); };
    std::vector<effects::StepWait::Step> steps;
    auto at = [&steps](double time, std::function<void()> run) { steps.push_back({time, std::move(run)}); };

    if (code == "RK") {
        at(SPELL_STEP_AT, [this, cards, wasArmoured, sound] {
            for (const CardPtr& card : cards) {
                CardSprite* sprite = getCardSprite(card.get());
                if (!sprite) continue;
                // An armoured card stays on the board and is struck through a reference; the
                // others leave _cardImages now, and the strike takes over their sprites. One sound
                // covers all strikes.
                if (wasArmoured(card)) {
                    addEffect(std::make_unique<effects::LightningStrike>(*sprite, STRIKE_SECONDS, STRIKE_COLOUR,
                                                                         STRIKE_THICKNESS));
                    continue;
                }
                std::unique_ptr<CardSprite> taken = takeCardSprite(sprite);
                taken->hideHighlight();
                taken->removeEventListeners();
                addEffect(std::make_unique<effects::LightningStrike>(std::move(taken), STRIKE_SECONDS, STRIKE_COLOUR,
                                                                     STRIKE_THICKNESS));
            }
            sound(lib::SoundEffectsLib::LIGHTNING);
        });
    } else if (code == "TN") {
        at(SPELL_STEP_AT, [this, cards, sound] {
            for (CardSprite* sprite : _cardImages) sprite->refresh(BACK_TEXTURE);
            addEffect(std::make_unique<effects::TornadoSweep>());
            sound(lib::SoundEffectsLib::TORNADO);
            // Cards come in pairs that trade places: with five cards, 0 and 1 swap, 2 and 3 swap,
            // and the last stays.
            for (std::size_t i = 0; i + 1 < cards.size(); i += 2) {
                CardSprite* a = getCardSprite(cards[i].get());
                CardSprite* b = getCardSprite(cards[i + 1].get());
                if (!a || !b) continue;
                // Both goals are read before either tween starts, so neither card can aim at a
                // place the other has already left.
                const Point toA{b->x(), b->y()}, toB{a->x(), a->y()};
                for (const auto& [sprite, to] : {std::pair{a, toA}, std::pair{b, toB}})
                    Clock::main().to(*sprite, SWAP_SECONDS + SWAP_SPREAD * VisualRandom::uniform(),
                                     {{Property::X, to.x}, {Property::Y, to.y}},
                                     {.ease = Ease::elasticInOut(), .delay = SWAP_DELAY, .owner = &_animationOwner});
            }
        });
    } else if (code == "EG") {
        // The effect is not null here, as the code was read from it. Its strength serves as the
        // length in seconds.
        const double seconds = effect->strength();
        at(SPELL_STEP_AT, [this, seconds, sound] {
            // Shows the faces without changing the cards, so a later redrawTableau turns them back
            // to what the layout says.
            for (CardSprite* sprite : _cardImages)
                if (sprite->card()) sprite->refresh(getTextureName(*sprite->card(), true));
            addEffect(std::make_unique<effects::EmptyEffect>(seconds));
            sound(lib::SoundEffectsLib::EYEGLASS);
        });
    } else if (code == "HS") {
        at(SPELL_STEP_AT, [sound] { sound(lib::SoundEffectsLib::MAGIC); });
        // Cards follow at 0.4, 0.6 and 0.8 s, each replacing the picture on the active pile; the
        // last remains until redrawActiveCard reads the layout.
        for (std::size_t k = 0; k < cards.size(); ++k)
            at(SPELL_STEP_AT + STEP_GAP * static_cast<double>(k), [this, card = cards[k]] {
                if (!_activeCard) return;
                _activeCard->refresh(CARD_TEXTURE_PREFIX + card->getName());
                showParticlePop(*_activeCard, std::nullopt, NORMAL_POP);
            });
    } else if (code == "SJ") {
        at(SPELL_STEP_AT, [this, sound] {
            redrawActiveCard();
            if (_activeCard) showParticlePop(*_activeCard, std::nullopt, NORMAL_POP);
            sound(lib::SoundEffectsLib::MAGIC);
        });
    } else if (code == "PC" || code == "EC") {
        at(SPELL_STEP_AT, [this, sound] {
            redrawStockpile();
            if (_stockPile) showParticlePop(*_stockPile, std::nullopt, NORMAL_POP);
            sound(lib::SoundEffectsLib::MAGIC);
        });
    } else if (code == "RR" || code == "TR" || code == "RC") {
        // For two cards, a reveal shows them at 0.6 and 0.8 s, a change at 0.4 and 0.6 s, with the
        // sound at 0.4 s in both cases.
        const bool reveal = code != "RC";
        at(SPELL_STEP_AT, [sound] { sound(lib::SoundEffectsLib::REVEAL); });
        for (std::size_t k = 0; k < cards.size(); ++k) {
            // A reveal waits one step more than a change.
            const double time = SPELL_STEP_AT + STEP_GAP * static_cast<double>(reveal ? k + 1 : k);
            at(time, [this, card = cards[k], reveal] {
                CardSprite* sprite = getCardSprite(card.get());
                if (!sprite) return;
                sprite->refresh(getTextureName(*card, true));
                if (reveal) sprite->highlight(true, false);
                showParticlePop(*sprite, std::nullopt, NORMAL_POP);
            });
        }
    } else if (code == "TK") {
        for (std::size_t k = 0; k < cards.size(); ++k) {
            const CardPtr& card = cards[k];
            CardSprite* sprite = getCardSprite(card.get());
            const bool leaves = sprite && !wasArmoured(card);
            if (leaves) {
                // It leaves the board now and stays drawn, held by the wait, until its shot.
                std::unique_ptr<CardSprite> taken = takeCardSprite(sprite);
                taken->removeEventListeners();
                _heldForSteps.push_back(std::move(taken));
            }
            // Sprite and token travel together: a taken sprite can no longer be found through
            // getCardSprite, so the step holds its pointer and checks the token before using it. A
            // card without a sprite gets an empty token, which counts as expired.
            std::weak_ptr<void> alive = sprite ? sprite->lifeToken() : std::weak_ptr<void>{};
            at(SPELL_STEP_AT + STEP_GAP * static_cast<double>(k), [this, sprite, alive, leaves, sound] {
                if (alive.expired()) return;
                showParticlePop(*sprite, std::nullopt, NORMAL_POP);
                // The pop has read where the card was; a card that leaves goes now.
                if (leaves) sprite->removeFromParent();
                sound(lib::SoundEffectsLib::SHOT);
            });
        }
    }
    // "SL", "ND" and "NU" show at the redraw at count zero.
    return steps;
}

} // namespace view::sceneScreens::level
