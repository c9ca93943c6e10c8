/*
 * Keeps the cards on the board in a map keyed by location and works out from their depths which
 * card covers which. Depth 0 is the top, and of two neighbours the one with the smaller depth lies
 * over the other, so neighbours must never share a depth. addCard puts a card on top and pushes
 * down what it covers; removeCard opens what it uncovers. Both, like the sweep and the checks,
 * rest on collectNeighbours. The collect methods filter the map, and a saved board replaces it
 * whole.
 */
#include "kestrin/players/Tableau.h"

#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Params.h"
#include "kestrin/Tracer.h"
#include "kestrin/cards/SupplyCrate.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kestrin::players {

using cards::Card;
using cards::CardPtr;

namespace {

// The picture of the board covers the rows and columns a sound board uses.
constexpr std::int32_t PICTURE_MAX_ROW = 10;
constexpr std::int32_t PICTURE_MAX_COLUMN = 20;
constexpr std::size_t PICTURE_CHARS_PER_COLUMN = 2;

} // namespace

void Tableau::init() { _dict.clear(); }

CardPtr Tableau::lookupCard(std::int32_t location) const {
    const auto it = _dict.find(location);
    return it == _dict.end() ? nullptr : it->second;
}

// The new card starts at -1, above everything, so that each neighbour counts as lying under it;
// pushCardDown then brings it to 0. Adding a card again at its own place is allowed and lifts it
// to the top, but another card there is an error.
void Tableau::addCard(const CardPtr& card) {
    const std::int32_t location = card->getLocation();
    if (const auto taken = lookupCard(location); taken && taken != card) {
        throw std::logic_error("location taken in addCard: " + taken->toString() + " by " + card->toString());
    }
    card->setDepth(-1);
    pushCardDown(*card);
    _dict[location] = card;
}

void Tableau::pushCardDown(Card& card) {
    const auto unders = collectUnders(card);
    for (const auto& under : unders) {
        // Deeper cards move first, so that two neighbours never share a depth on the way.
        if (under->depth() == card.depth() + 1) {
            // Only a card directly below in depth has to give way; a larger gap absorbs the move.
            // Adding over a chain at depths 0 and 1 moves the 1 to 2, then the 0 to 1, and last
            // the new card from -1 to 0. The depth is read afresh for each card, so one already
            // pushed through a neighbour is not pushed twice.
            pushCardDown(*under);
        }
    }
    card.incDepth();
    if (card.depth() > MAX_DEPTH) {
        throw std::runtime_error("maxDepth exceeded in pushCardDown " + card.toString() + "," +
                                 std::to_string(card.depth()) + "," + std::to_string(MAX_DEPTH));
    }
}

std::vector<CardPtr> Tableau::removeCard(const CardPtr& card) {
    // Only the card itself is taken off; a stale card must not remove whatever now lies there.
    if (const auto it = _dict.find(card->getLocation()); it != _dict.end() && it->second == card) {
        _dict.erase(it);
    }
    // The card must be off the map by now, or it would still count as lying over its unders. Its
    // own location and depth still serve to find them.
    std::vector<CardPtr> flips;
    for (const auto& under : collectUnders(*card)) {
        if (hasNeighbour(*under, Direction::Over)) {
            continue;
        }
        // Every uncovered card is opened, but only those that were face down are returned, as the
        // ones that turned over. Depths stay as they are, so gaps may remain.
        if (!under->faceUp()) {
            flips.push_back(under);
        }
        under->setFaceUp(true);
        under->setOpen(true);
    }
    return flips;
}

bool Tableau::forceReplaceCard(const CardPtr& oldCard, const CardPtr& newCard) {
    const auto it = _dict.find(oldCard->getLocation());
    if (it == _dict.end() || it->second != oldCard) {
        return false;
    }
    // The map key is not changed, so the copied state has to carry the old card's location. No
    // neighbour is pushed or opened.
    newCard->state().assign(oldCard->state());
    it->second = newCard;
    return true;
}

void Tableau::collectNeighbours(const Card& card, Direction direction, bool recurse,
                                std::vector<CardPtr>& found) const {
    const std::int32_t location = card.getLocation();
    for (const std::int32_t offset : NEIGHBOUR_OFFSETS) {
        // The sum is made unsigned because signed overflow at the edge of the range would be
        // undefined; a wrapped sum is just looked up like any other location.
        const auto neighbour = lookupCard(static_cast<std::int32_t>(static_cast<std::uint32_t>(location) +
                                                                    static_cast<std::uint32_t>(offset)));
        if (!neighbour || neighbour.get() == &card) {
            continue;
        }
        // Equal depths leave it undecided which card covers the other. The test applies to every
        // neighbour, whichever direction is asked for.
        if (neighbour->depth() == card.depth()) {
            throw std::runtime_error(direction == Direction::Under ? "equal depths in findUnders"
                                                                   : "equal depths in findOvers");
        }
        const bool wanted = direction == Direction::Under ? neighbour->depth() > card.depth()
                                                          : neighbour->depth() < card.depth();
        // The result also serves as the list of visited cards, so a card reached by two paths is
        // listed and followed once. Depth changes strictly in one direction along each path, which
        // ends the recursion.
        if (!wanted || std::find(found.begin(), found.end(), neighbour) != found.end()) {
            continue;
        }
        found.push_back(neighbour);
        if (recurse) {
            collectNeighbours(*neighbour, direction, true, found);
        }
    }
}

bool Tableau::hasNeighbour(const Card& card, Direction direction) const {
    std::vector<CardPtr> found;
    collectNeighbours(card, direction, false, found);
    return !found.empty();
}

std::vector<CardPtr> Tableau::collectUnders(const Card& card, bool recurse) const {
    std::vector<CardPtr> found;
    collectNeighbours(card, Direction::Under, recurse, found);
    return found;
}

std::vector<CardPtr> Tableau::collectOvers(const Card& card, bool recurse) const {
    std::vector<CardPtr> found;
    collectNeighbours(card, Direction::Over, recurse, found);
    return found;
}

void Tableau::doOpenSweep() {
    for (const auto& [location, card] : _dict) {
        const bool open = !hasNeighbour(*card, Direction::Over);
        card->setOpen(open);
        if (open) {
            // A covered card keeps the side it shows; the sweep never turns a card face down.
            card->setFaceUp(true);
        }
    }
}

template <typename Keep>
std::vector<CardPtr> Tableau::collect(Keep keep) const {
    std::vector<CardPtr> list;
    for (const auto& [location, card] : _dict) {
        if (keep(*card)) {
            list.push_back(card);
        }
    }
    return list;
}

std::vector<CardPtr> Tableau::collectAllCards() const {
    return collect([](const Card&) { return true; });
}

std::vector<CardPtr> Tableau::collectRegulars() const {
    return collect([](const Card& c) { return c.isRegular(); });
}

std::vector<CardPtr> Tableau::collectOpens() const {
    return collect([](const Card& c) { return c.open(); });
}

std::vector<CardPtr> Tableau::collectOpenRegulars() const {
    return collect([](const Card& c) { return c.open() && c.isRegular(); });
}

std::vector<CardPtr> Tableau::collectLegals() const {
    // Should activeCard return a temporary pointer, it lives until this full expression ends, so
    // the raw pointer holds through the search.
    return collectLegals(GameState::instance().layout().activeCard().get());
}

std::vector<CardPtr> Tableau::collectLegals(const Card* target) const {
    return collect([target](const Card& c) { return c.open() && c.isLegal(target); });
}

std::vector<CardPtr> Tableau::collectAllFaceDownCards() const {
    return collect([](const Card& c) { return !c.faceUp(); });
}

std::vector<CardPtr> Tableau::collectRootCards() const {
    return collect([this](const Card& c) { return !hasNeighbour(c, Direction::Under); });
}

std::vector<items::ItemPtr> Tableau::collectRemainingItems() const {
    std::vector<items::ItemPtr> items;
    for (const auto& [location, card] : _dict) {
        if (const auto* crate = dynamic_cast<const cards::SupplyCrate*>(card.get()); crate && !crate->isEmpty()) {
            items.push_back(crate->item());
        }
    }
    return items;
}

std::vector<CardPtr> Tableau::collectCardsByDepth() const {
    auto cards = collectAllCards();
    std::sort(cards.begin(), cards.end(), orderDepthThenLocation);
    return cards;
}

bool Tableau::orderDepthThenLocation(const CardPtr& a, const CardPtr& b) {
    if (a->depth() != b->depth()) {
        return a->depth() < b->depth();
    }
    // Locations are unique on the board, so this second key leaves no ties and the sorted order is
    // repeatable.
    return a->getLocation() < b->getLocation();
}

void Tableau::rebuild() {
    const auto cards = collectCardsByDepth();
    _dict.clear();
    // Deepest first: each card lands after every card it covered and before those over it.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        (*it)->setDepth(0);
        // Adding anew also closes gaps: neighbours left at depths 1 and 3 come out at 0 and 1.
        addCard(*it);
    }
}

TableauBounds Tableau::calcBounds() const {
    TableauBounds bounds;
    for (const auto& [location, card] : _dict) {
        bounds.setNumCards(bounds.numCards() + 1);
        bounds.setMinRow(std::min(bounds.minRow(), card->row()));
        bounds.setMaxRow(std::max(bounds.maxRow(), card->row()));
        bounds.setMinColumn(std::min(bounds.minColumn(), card->column()));
        bounds.setMaxColumn(std::max(bounds.maxColumn(), card->column()));
        bounds.setMinDepth(std::min(bounds.minDepth(), card->depth()));
        bounds.setMaxDepth(std::max(bounds.maxDepth(), card->depth()));
    }
    return bounds;
}

void Tableau::display() const {
    if (Tracer::mode() < Tracer::MODE_TRACE) {
        return;
    }
    const std::int32_t top = std::min(calcBounds().maxRow(), PICTURE_MAX_ROW);
    for (std::int32_t row = top; row >= 1; --row) {
        std::string line;
        for (const auto& [location, card] : _dict) {
            if (card->row() != row || card->column() < 0 || card->column() > PICTURE_MAX_COLUMN) {
                continue;
            }
            // A card in column 3 starts at character 6. The line is padded with blanks up to the
            // end of the name, because replace needs its start to lie within the text.
            const std::size_t at = static_cast<std::size_t>(card->column()) * PICTURE_CHARS_PER_COLUMN;
            const std::string name = card->faceUp() ? card->getDebugName() : "**";
            if (line.size() < at + name.size()) {
                line.resize(at + name.size(), ' ');
            }
            line.replace(at, name.size(), name);
        }
        Tracer::x().tr(line);
    }
}

void Tableau::verify() const {
    for (const auto& [location, card] : _dict) {
        card->verify();
        if (card->getLocation() != location) {
            throw std::logic_error("card keyed at " + std::to_string(location) + " lies at " + card->toString());
        }
        // The result is dropped; the call is made for its throw when neighbours share a depth.
        collectUnders(*card);
        if (card->open() && hasNeighbour(*card, Direction::Over)) {
            throw std::logic_error("covered card is open: " + card->toString());
        }
    }
}

void Tableau::writeBytes(platform::storage::ByteArray& bytes) const {
    // Checking before the first write means that a broken board appends nothing to the buffer.
    if constexpr (Params::DEBUG_VERIFY) {
        verify();
    }
    bytes.writeInt(SAVE_VERSION);
    bytes.writeInt(countNumCards());
    for (const auto& [location, card] : _dict) {
        card->writeBytes(bytes);
    }
}

void Tableau::readBytes(platform::storage::ByteArray& bytes) {
    bytes.readInt(); // version: only one has ever been written
    const std::int32_t count = bytes.readInt();
    if (count < 0) {
        throw std::runtime_error("tableau block: negative card count " + std::to_string(count));
    }
    // The cards gather in a separate map, so a bad count or a doubled location throws while the
    // present board is still whole.
    Board board;
    for (std::int32_t i = 0; i < count; ++i) {
        auto card = Card::byteReader(bytes);
        // The location is kept apart because the message below needs it after the card has been
        // moved from.
        const std::int32_t location = card->getLocation();
        if (!board.emplace(location, std::move(card)).second) {
            throw std::runtime_error("tableau block: two cards at location " + std::to_string(location));
        }
    }
    _dict = std::move(board);
    if constexpr (Params::DEBUG_VERIFY) {
        verify();
    }
}

} // namespace kestrin::players
