#include "kestrin/Layout.h"

#include "kestrin/GameState.h"
#include "kestrin/Params.h"
#include "kestrin/Random.h"
#include "kestrin/Tracer.h"
#include "kestrin/cards/SupplyCrate.h"
#include "kestrin/cards/TreasureChest.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Level.h"
#include "kestrin/maps/Map.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Player.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kestrin {

namespace {

constexpr std::int32_t ROW_FACTOR = 100;
// Chest prizes rank after every crate slot when the effect list is put back in order.
constexpr std::size_t TREASURE_RANKS = 1000;
constexpr std::int32_t PERCENT = 100;

// The texts of a move are built only when someone reads the trace: a move happens on every tap.
bool tracing() { return Tracer::mode() >= Tracer::MODE_TRACE; }

bool isRefundable(const items::Item& item) {
    if (item.durable() || item.effects().empty()) {
        return true;
    }
    const std::int32_t status = item.effects().front()->status();
    return status == effects::Effect::HIDDEN || status == effects::Effect::AVAILABLE;
}

} // namespace

Layout::Layout() = default;

// --- Set-up ------------------------------------------------------------------------------

void Layout::levelReset() {
    _tableau = players::Tableau();
    _pack = Pack();
    _oldMoveResult.reset();
    _oldActiveCard.reset();
    _salvageCount = 0;
    _runningStreakTotalBeforePlay = 0;
    newExtrasDeck();
    _foundItems.clear();
}

void Layout::newExtrasDeck() {
    _extrasDeck.clear();
    for (std::int32_t index = 0; index < cards::Card::NUM_REGULAR; ++index) {
        _extrasDeck.push_back(std::make_shared<cards::Card>(index));
    }
    GameState::instance().random().shuffleArray(_extrasDeck);
    if (GameState::instance().isAcademy()) {
        for (const auto code : ACADEMY_EXTRAS) {
            _extrasDeck.push_back(cards::Card::create(code));
        }
    }
}

bool Layout::loadLevel(const maps::Level& level) {
    GameState& game = GameState::instance();
    const maps::Expedition* expedition = level.expedition();
    const std::int32_t difficulty = expedition ? expedition->currentDifficulty() : maps::Map::DIFF_NORMAL;
    _pack.init(difficulty);

    const auto& layout = level.tableauArray();
    if (!layout.empty() && layout.front() < 0) {
        if (layout.size() < 3) {
            throw std::invalid_argument("AutoLevel needs a style, a width and a height");
        }
        layGenerated(layout[0], layout[1], layout[2]);
    } else {
        layFixed(layout);
    }

    if (!game.isAcademy()) {
        plantTreasureChest(level);
    }
    _pack.clearArmour();
    _tableau.doOpenSweep();
    _pack.ensureTopCardIsntCrate();
    dealActiveCard();
    Tracer::x().tr("Layout dealt", level.name(), _tableau.countNumCards(), _pack.length());
    return true;
}

void Layout::placeFromStock(std::int32_t row, std::int32_t column) {
    cards::CardPtr card = _pack.popCard();
    if (!card) {
        throw std::logic_error("stock ran out while dealing the board");
    }
    card->setRow(row);
    card->setColumn(column);
    _tableau.addCard(card);
}

void Layout::layFixed(const std::vector<std::int32_t>& keys) {
    // Every card lands on top of what it overlaps, so the list is laid from its end: the front
    // row, listed first, ends up on top.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        placeFromStock(*it / ROW_FACTOR, *it % ROW_FACTOR);
    }
}

void Layout::layGenerated(std::int32_t style, std::int32_t width, std::int32_t height) {
    if (style != STYLE_RECTANGLE && style != STYLE_REDUCE && style != STYLE_EXPAND) {
        throw std::invalid_argument("Illegal AutoLevel style");
    }
    width = std::min(width, AUTO_MAX_SIDE);
    height = std::min(height, AUTO_MAX_SIDE);
    if (style == STYLE_EXPAND) {
        // The long rows hold one card more, so half the rows count once more.
        while (height > 0 && width * height + height / 2 > AUTO_MAX_CARDS) {
            --height;
        }
        height = std::min(height, AUTO_MAX_CAPPED_HEIGHT);
    } else if (width * height > AUTO_MAX_CARDS) {
        height = std::min(AUTO_MAX_CAPPED_HEIGHT, AUTO_MAX_CARDS / width);
    }

    for (std::int32_t row = height; row >= 1; --row) {
        const bool alternate = row % 2 == 0;
        std::int32_t first = 1;
        std::int32_t last = 2 * width - 1;
        if (style == STYLE_REDUCE && alternate) {
            // A short row lies in the gaps of the row in front of it.
            first = 2;
            last = 2 * width - 2;
        } else if (style == STYLE_EXPAND && alternate) {
            // A long row reaches half a card further out on both sides.
            first = 0;
            last = 2 * width;
        }
        for (std::int32_t column = last; column >= first; column -= 2) {
            placeFromStock(row, column);
        }
    }
}

void Layout::plantTreasureChest(const maps::Level& level) {
    GameState& game = GameState::instance();
    const maps::Expedition* expedition = level.expedition();
    const maps::Country* country = expedition ? expedition->country() : nullptr;
    const std::int32_t stageNumber = level.getIndex() + 1;
    std::int32_t chestChance = stageNumber * Params::BASE_TREASURE_PERCENT;
    const std::int32_t found = country ? country->foundFragments() : 0;
    std::int32_t fragPercent = Params::TREASURE_FRAGMENTS_PERCENT - found;

    if (country && country->isPartner()) {
        // In the partner country the fragments come one per expedition, on the final stage of an
        // Expert run, in the order of the expeditions.
        std::int32_t position = -1;
        const auto& expeditions = country->expeditions();
        for (std::size_t i = 0; i < expeditions.size(); ++i) {
            if (expeditions[i].get() == expedition) {
                position = static_cast<std::int32_t>(i);
            }
        }
        const bool finalStage = expedition && stageNumber == static_cast<std::int32_t>(expedition->levels().size());
        if (expedition && expedition->currentDifficulty() == maps::Map::DIFF_EXPERT && found == position &&
            finalStage) {
            chestChance = PERCENT;
            fragPercent = PERCENT;
        } else {
            fragPercent = 0;
        }
    }

    const std::int32_t roll = game.random().nextMax(PERCENT);
    if (roll >= chestChance) {
        return;
    }
    auto chest = std::make_shared<cards::TreasureChest>(true);
    chest->selectReward(fragPercent);
    const cards::CardPtr place = chooseChestPlace();
    if (!place) {
        return;
    }
    _tableau.forceReplaceCard(place, chest);
    chest->state().setArmour(0);
    if (tracing()) {
        Tracer::x().tr("Treasure planted", chest->toString(), chest->reward() ? chest->reward()->toString() : "");
    }
}

cards::CardPtr Layout::chooseChestPlace() {
    Random& random = GameState::instance().random();
    auto roots = _tableau.collectRootCards();
    random.shuffleArray(roots);
    for (const auto& card : roots) {
        if (card->isRegular()) {
            return card;
        }
    }
    if (roots.empty()) {
        return nullptr;
    }
    // No regular card lies at the bottom: bring one down there, so that the chest never covers
    // anything.
    auto regulars = _tableau.collectRegulars();
    random.shuffleArray(regulars);
    if (regulars.empty()) {
        return nullptr;
    }
    roots.front()->swapPosition(*regulars.front());
    _tableau.rebuild();
    return regulars.front();
}

// --- Active card, extras and items -------------------------------------------------------

void Layout::setActiveCard(cards::CardPtr card) {
    if (_activeCard) {
        _oldActiveCard = _activeCard;
        _activeCard->setWaste();
    }
    _activeCard = std::move(card);
    if (_activeCard) {
        _activeCard->state().setActive();
    }
}

std::vector<cards::CardPtr> Layout::getExtras(std::int32_t numCards) {
    std::vector<cards::CardPtr> taken;
    if (numCards <= 0) {
        return taken;
    }
    if (static_cast<std::size_t>(numCards) > _extrasDeck.size()) {
        newExtrasDeck();
    }
    while (static_cast<std::int32_t>(taken.size()) < numCards) {
        if (_extrasDeck.empty()) {
            newExtrasDeck();
        }
        taken.push_back(_extrasDeck.back());
        _extrasDeck.pop_back();
    }
    return taken;
}

std::vector<items::ItemPtr> Layout::recoverItems() const {
    std::vector<items::ItemPtr> items;
    for (const auto& item : _foundItems) {
        if (item && isRefundable(*item)) {
            items.push_back(item);
        }
    }
    for (auto& item : _tableau.collectRemainingItems()) {
        items.push_back(std::move(item));
    }
    for (auto& item : _pack.collectRemainingItems()) {
        items.push_back(std::move(item));
    }
    return items;
}

// --- Moves -------------------------------------------------------------------------------

std::shared_ptr<MoveResult> Layout::makeMove(Move move) {
    GameState& game = GameState::instance();
    if (move.type() == Move::NORMAL && move.card()) {
        if (move.card()->isSupplyCrate()) {
            move.setType(Move::CRATE_TAKE);
        } else if (move.card()->isTreasureChest()) {
            move.setType(Move::CHEST_TAKE);
        }
    }

    std::shared_ptr<MoveResult> result;
    switch (move.type()) {
    case Move::NORMAL:
        result = playCard(move.card());
        break;
    case Move::STOCK:
        result = dealActiveCard();
        break;
    case Move::CRATE_TAKE:
    case Move::CHEST_TAKE:
        result = takeContainer(move.card());
        break;
    case Move::EFFECT_USE:
        result = useEffect(move.effect(), move.target());
        break;
    default:
        result = std::make_shared<MoveResult>();
        break;
    }
    result->setMove(std::move(move));
    result->setGameover(checkGameOver());

    // A refused move changed nothing, so the step before it stays the one to undo; were it kept
    // instead, undo would be offered for a move that never happened.
    if (result->legal()) {
        _oldMoveResult = result;
    }
    if (result->gameover() == MoveResult::WIN) {
        game.setInPlay(GameState::INPLAY_LEVEL_COMPLETE);
    }
    if (tracing()) {
        Tracer::x().tr("makeMove", result->toString());
        display();
    }
    game.writeSaveGame();
    game.incAcademy();
    return result;
}

bool Layout::isOnBoard(const cards::CardPtr& card) const {
    return card && _tableau.lookupCard(card->getLocation()) == card;
}

std::shared_ptr<MoveResult> Layout::playCard(const cards::CardPtr& card) {
    auto result = std::make_shared<MoveResult>();
    if (!isOnBoard(card) || !card->isLegal(_activeCard.get())) {
        return result;
    }
    players::Player& player = GameState::instance().player();
    result->setLegal(true);
    result->stateBefore().assign(card->state());
    result->underBefore() = _tableau.collectUnders(*card, true);
    _runningStreakTotalBeforePlay = player.runningStreakTotal();

    if (card->isArmoured()) {
        // An armoured card takes the hit and stays; a copy of it goes to the active pile.
        cards::CardPtr copy = card->clone();
        card->state().setArmour(card->armour() - 1);
        result->armourReduced().push_back(card);
        result->underBefore().insert(result->underBefore().begin(), card);
        setActiveCard(copy);
        result->stateAfter().assign(copy->state());
    } else {
        result->flips() = _tableau.removeCard(card);
        setActiveCard(card);
        result->stateAfter().assign(card->state());
    }
    player.doStreak();
    return result;
}

std::shared_ptr<MoveResult> Layout::dealActiveCard() {
    auto result = std::make_shared<MoveResult>();
    cards::CardPtr top = _pack.peekTopCard();
    if (!top) {
        return result;
    }
    result->setLegal(true);
    result->stateBefore().assign(top->state());
    for (auto& card : _tableau.collectLegals(_activeCard.get())) {
        result->effectResult().emplace_back(std::move(card));
    }
    cards::CardPtr card = _pack.popCard();
    result->setCard(card);
    if (auto crate = std::dynamic_pointer_cast<cards::SupplyCrate>(card)) {
        // A crate is opened where it is drawn and leaves play; the active card stays.
        crate->breakOpen();
    } else {
        setActiveCard(card);
    }
    result->stateAfter().assign(card->state());
    GameState::instance().player().setStreak(0);
    return result;
}

std::shared_ptr<MoveResult> Layout::takeContainer(const cards::CardPtr& card) {
    auto result = std::make_shared<MoveResult>();
    if (!isOnBoard(card) || !card->isContainer() || !card->open()) {
        return result;
    }
    GameState::instance().player().setStreak(0);
    result->setLegal(true);
    result->stateBefore().assign(card->state());
    result->underBefore() = _tableau.collectUnders(*card, true);
    result->flips() = _tableau.removeCard(card);
    if (auto crate = std::dynamic_pointer_cast<cards::SupplyCrate>(card)) {
        crate->breakOpen();
    } else if (auto chest = std::dynamic_pointer_cast<cards::TreasureChest>(card)) {
        chest->breakOpen();
    }
    result->stateAfter().assign(card->state());
    return result;
}

std::shared_ptr<MoveResult> Layout::useEffect(const effects::EffectPtr& effect, const cards::CardPtr& target) {
    // Only an effect whose crate has been opened, and that is not spent or already switched on,
    // may be used; anything else would be a free use.
    if (!effect || !effect->isAvailable()) {
        return std::make_shared<MoveResult>();
    }
    auto result = effect->activate(target);
    if (!result) {
        return std::make_shared<MoveResult>();
    }
    if (result->legal()) {
        if (effect->status() != effects::Effect::ACTIVE) {
            effect->setStatus(effects::Effect::USED);
        }
        GameState::instance().player().depot().useItem(effect->item());
    }
    return result;
}

std::int32_t Layout::checkGameOver() const {
    if (_tableau.isEmpty()) {
        return MoveResult::WIN;
    }
    if (_pack.length() == 0) {
        for (const auto& card : _tableau.collectOpens()) {
            if (card->isLegal(_activeCard.get())) {
                return MoveResult::NONE;
            }
        }
        return MoveResult::SURRENDER;
    }
    return MoveResult::NONE;
}

// --- Undo --------------------------------------------------------------------------------

bool Layout::canUndo() const {
    // Once the stage is won or has ended there is nothing to go back to: an undo after the
    // winning move would put a card back on a stage already marked won.
    if (GameState::instance().inPlay() != GameState::INPLAY_MIDLEVEL) {
        return false;
    }
    if (!_oldMoveResult || !_oldActiveCard || !_oldMoveResult->legal()) {
        return false;
    }
    if (_oldMoveResult->card() && _oldMoveResult->card()->isContainer()) {
        return false;
    }
    const std::int32_t type = _oldMoveResult->move().type();
    return type == Move::STOCK || type == Move::NORMAL;
}

players::Purse Layout::getUndoCost() const { return players::Purse(0, Params::UNDO_DIAMONDS_COST); }

std::shared_ptr<MoveResult> Layout::undoMove() {
    GameState& game = GameState::instance();
    players::Player& player = game.player();
    if (!canUndo()) {
        return std::make_shared<MoveResult>();
    }
    const players::Purse cost = getUndoCost();
    if (player.canAfford(cost) != players::Player::AFFORD_OK) {
        return std::make_shared<MoveResult>();
    }
    player.purse().subtract(cost);

    std::shared_ptr<MoveResult> result = _oldMoveResult;
    result->setUndoMove(true);
    switch (result->move().type()) {
    case Move::STOCK:
        undoStock(*result);
        break;
    case Move::NORMAL:
        undoPlay(*result);
        break;
    default:
        throw std::logic_error("Illegal undo");
    }
    if (tracing()) {
        Tracer::x().tr("undoMove", result->toString());
        display();
    }
    game.writeSaveGame();
    return result;
}

void Layout::undoStock(MoveResult& result) {
    const cards::CardPtr& card = result.card();
    _pack.pushCard(card);
    // The card goes back exactly as it lay in the stock, depth included.
    card->state().assign(result.stateBefore());
    // Undo restores the previous active card directly; setActiveCard would send the card just
    // put back to the waste.
    _activeCard = _oldActiveCard;
    _activeCard->state().setActive();
    _oldActiveCard.reset();
}

void Layout::undoPlay(MoveResult& result) {
    const cards::CardPtr& card = result.move().card();
    card->state().assign(result.stateBefore());
    if (!isOnBoard(card)) {
        // Nothing lay over the card when it was played, so it returns on top.
        _tableau.addCard(card);
        // Placing brings it to depth 0; the depth it had keeps the board exactly as it was.
        card->state().assign(result.stateBefore());
    }
    _tableau.doOpenSweep();
    _activeCard = _oldActiveCard;
    _activeCard->state().setActive();
    _oldActiveCard.reset();
    for (const auto& flip : result.flips()) {
        flip->setFaceUp(false);
        flip->setOpen(false);
    }
    players::Player& player = GameState::instance().player();
    player.undoStreak();
    player.setRunningStreakTotal(_runningStreakTotalBeforePlay);
}

// --- Salvage -----------------------------------------------------------------------------

players::Purse Layout::getSalvageCost(std::int32_t) const {
    const std::string& partner = GameState::instance().partnerKey();
    const bool byTable = std::find(TABLE_SALVAGE_PARTNERS.begin(), TABLE_SALVAGE_PARTNERS.end(), partner) !=
                         TABLE_SALVAGE_PARTNERS.end();
    if (byTable) {
        const auto last = TABLE_SALVAGE_PRICES.size() - 1;
        const auto position = std::min(static_cast<std::size_t>(std::max(_salvageCount, 0)), last);
        return players::Purse(0, TABLE_SALVAGE_PRICES[position]);
    }
    return players::Purse(0, 1 + _salvageCount);
}

bool Layout::salvage(std::int32_t numCards) {
    GameState& game = GameState::instance();
    players::Player& player = game.player();
    const players::Purse cost = getSalvageCost(numCards);
    // The price is tested before anything moves, so that a refused salvage leaves the stock as
    // it was.
    if (player.canAfford(cost) != players::Player::AFFORD_OK) {
        return false;
    }
    // Turned over, the stock's bottom card comes next after the extra cards.
    _pack.reverse();
    player.purse().subtract(cost);
    _pack.addExtras(getExtras(numCards));
    ++_salvageCount;
    game.incAcademy();
    Tracer::x().tr("salvage", numCards, _salvageCount, _pack.length());
    return true;
}

// --- Saving ------------------------------------------------------------------------------

void Layout::writeBytes(platform::storage::ByteArray& bytes) const {
    if (!_activeCard) {
        throw std::logic_error("a stage in play has no active card");
    }
    bytes.writeInt(SAVE_VERSION);
    _activeCard->writeBytes(bytes);
    _pack.writeBytes(bytes);
    _tableau.writeBytes(bytes);
    bytes.writeInt(_salvageCount);
    bytes.writeInt(static_cast<std::int32_t>(_foundItems.size()));
    for (const auto& item : _foundItems) {
        items::Item::writeItemOrEmpty(bytes, item.get());
    }
}

void Layout::readBytes(platform::storage::ByteArray& bytes) {
    levelReset();
    bytes.readInt(); // version: only one has ever been written
    // The active card is set directly, not through setActiveCard: a restored stage has no
    // previous active card and so nothing to undo.
    _activeCard = cards::Card::byteReader(bytes);
    _pack.readBytes(bytes);
    _tableau.readBytes(bytes);
    _salvageCount = bytes.readInt();
    const std::int32_t count = bytes.readInt();
    for (std::int32_t i = 0; i < count; ++i) {
        if (auto item = items::Item::byteReader(bytes, true)) {
            _foundItems.push_back(std::move(item));
        }
    }
    restoreEffectOrder();
}

void Layout::restoreEffectOrder() const {
    // The readers append the effects in block order (stock, board, found items), but the player
    // saw them in the order they joined: the packed items by crate slot at the deal, then each
    // chest's prize as it was found. The item panel shows them in that order.
    const auto rank = [this](const effects::EffectPtr& effect) -> std::size_t {
        const items::Item* item = effect->item();
        if (item == nullptr) {
            return SIZE_MAX;
        }
        if (!item->isTreasure()) {
            return static_cast<std::size_t>(std::max(item->slotIndex(), 0));
        }
        for (std::size_t i = 0; i < _foundItems.size(); ++i) {
            if (_foundItems[i].get() == item) {
                return TREASURE_RANKS + i;
            }
        }
        return SIZE_MAX;
    };
    auto& effects = GameState::instance().player().effectList();
    std::stable_sort(effects.begin(), effects.end(),
                     [&rank](const effects::EffectPtr& a, const effects::EffectPtr& b) { return rank(a) < rank(b); });
}

void Layout::display() const {
    if (!tracing()) {
        return;
    }
    _tableau.display();
    Tracer::x().tr("Pack: [" + std::to_string(_pack.length()) + "] " +
                   (_activeCard ? _activeCard->getDebugName() : std::string()));
}

} // namespace kestrin
