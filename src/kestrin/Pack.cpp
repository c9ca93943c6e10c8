/*
 * Builds a stage's stock in a vector whose back is the top card, so drawing and pushing both work
 * at its end. In a normal stage init makes the regular cards, then jokers, then crates, and
 * shuffles them together with the game's shared generator; in the academy it hands over to a fixed
 * deck that stays unshuffled. Building can also change the player, whose packed items and effect
 * list are filled to match the crates. The other methods take from, add to, reorder or save that
 * same vector.
 */
#include "kestrin/Pack.h"

#include "kestrin/GameState.h"
#include "kestrin/Params.h"
#include "kestrin/Random.h"
#include "kestrin/cards/SupplyCrate.h"
#include "kestrin/cards/TreasureChest.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Level.h"
#include "kestrin/players/Player.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kestrin {

using cards::Card;
using cards::CardPtr;
using cards::SupplyCrate;

namespace {

// Listed bottom first: 7h is pushed first and td last, so the deck starts with td on top.
constexpr std::array<const char*, 14> ACADEMY_FIRST_DECK = {"7h", "4c", "8d", "jd", "ts", "3s", "9d",
                                                            "th", "2h", "kd", "ah", "qc", "js", "td"};
// Crates sit in the second deck where the empty and the packed crate are named.
constexpr const char* EMPTY_CRATE = "";
constexpr const char* PACKED_CRATE = "*";
constexpr std::array<const char*, 14> ACADEMY_SECOND_DECK = {"2d", "as", "3d", "6h",        "jh", "ks", "8c",
                                                             "7h", EMPTY_CRATE, "qc", "9s", PACKED_CRATE, "7c", "5s"};

} // namespace

void Pack::init(std::int32_t difficulty) {
    GameState& game = GameState::instance();
    if (game.isAcademy()) {
        academyInit();
        return;
    }
    // Checked before the old cards are cleared, so an illegal difficulty leaves the stock as it
    // was. The academy branch above ignores the difficulty.
    if (difficulty < 0 || difficulty >= Params::NUM_DIFFICULTIES) {
        throw std::out_of_range("illegal difficulty=" + std::to_string(difficulty));
    }
    const auto d = static_cast<std::size_t>(difficulty);
    _cards.clear();
    for (std::int32_t index = 0; index < Card::NUM_REGULAR; ++index) {
        auto card = std::make_shared<Card>(index);
        pushCard(card);
        // Drawn for every card, also at 0 percent, so the draws of a build never depend on the
        // difficulty.
        if (game.random().percentBool(Params::ARMOUR_PERCENT[d])) {
            card->state().setArmour(1);
        }
    }
    std::int32_t jokers = Params::NUM_JOKERS[d];
    if (const maps::Level* level = game.currentLevel(); level && level->extraJokers() > 0) {
        // The level's bonus shrinks as difficulty rises: with 2 extra jokers, difficulties 0, 1, 2
        // and 3 add 3, 2, 1 and 0. The floor of zero keeps a small bonus from eating into the base
        // number: 1 extra joker at difficulty 3 would otherwise give -1.
        jokers += std::max(0, level->extraJokers() - (difficulty - 1));
    }
    for (std::int32_t i = 0; i < jokers; ++i) {
        pushCard(std::make_shared<Card>(Card::INDEX_JOKER));
    }
    addPackedCrates();
    // Comes last so that jokers and crates are mixed in too. It draws from the same generator as
    // the armour above, so swapping the two would deal another stage from the same generator
    // state.
    game.random().shuffleArray(_cards);
}

void Pack::addPackedCrates() {
    players::Player& player = GameState::instance().player();
    players::Depot& depot = player.depot();
    player.effectList().clear();
    player.packedItems().clear();
    for (const auto& item : depot.getAllItems()) {
        _cards.push_back(std::make_shared<SupplyCrate>(item));
        player.packedItems().push_back(item);
        for (const auto& effect : item->effects()) {
            // An effect is listed from the start but stays hidden while its item lies in a crate.
            effect->setStatus(effects::Effect::HIDDEN);
            player.effectList().push_back(effect);
        }
    }
    for (std::int32_t i = depot.getNumEmptyCrates(); i > 0; --i) {
        _cards.push_back(std::make_shared<SupplyCrate>(nullptr));
    }
    // The packed items now travel in the crates.
    depot.clearItemSlots();
}

void Pack::academyInit() {
    GameState& game = GameState::instance();
    _cards.clear();
    if (game.academyStep() < ACADEMY_SECOND_DECK_STEP) {
        for (const char* code : ACADEMY_FIRST_DECK) {
            pushCard(Card::create(code));
        }
    } else {
        players::Player& player = game.player();
        // The stock is already cleared here, so a throw below leaves it empty, but the player's
        // lists and the academy step are still untouched.
        const auto packed = player.depot().getAllItems();
        if (packed.empty()) {
            throw std::logic_error("the academy's second deck needs an item packed in a crate slot");
        }
        // The last item listed fills the packed crate; any others play no part in this deck.
        const items::ItemPtr& item = packed.back();
        auto prize = game.itemRegister().cloneItem(ACADEMY_CHEST_ITEM);
        if (!prize) {
            throw std::logic_error(std::string("the item catalogue lacks ") + ACADEMY_CHEST_ITEM);
        }
        for (const char* code : ACADEMY_SECOND_DECK) {
            const std::string_view name = code;
            if (name == EMPTY_CRATE) {
                pushCard(std::make_shared<SupplyCrate>(nullptr));
            } else if (name == PACKED_CRATE) {
                pushCard(std::make_shared<SupplyCrate>(item));
            } else {
                pushCard(Card::create(name));
            }
        }
        auto chest = std::make_shared<cards::TreasureChest>();
        chest->setItem(std::move(prize));
        // Pushed after the whole list, so the chest lies on top, above 5s.
        pushCard(chest);
        player.packedItems().push_back(item);
        if (!item->effects().empty()) {
            player.effectList().push_back(item->effects().front());
        }
    }
    // Reached only once a deck is complete, so a failed build does not advance the academy.
    game.incAcademy();
}

CardPtr Pack::popCard() {
    if (_cards.empty()) {
        return nullptr;
    }
    CardPtr top = std::move(_cards.back());
    _cards.pop_back();
    return top;
}

CardPtr Pack::peekTopCard() const { return _cards.empty() ? nullptr : _cards.back(); }

// Resets where and how the card lies but sets no armour; init adds that after the push. The card
// must not be null.
void Pack::pushCard(const CardPtr& card) {
    card->setRow(Card::ROW_STOCK);
    card->setColumn(0);
    card->setFaceUp(false);
    card->setOpen(false);
    card->setDepth(0);
    _cards.push_back(card);
}

// The argument must not be this pack's own cards(), since a vector cannot insert a range of
// itself.
void Pack::addExtras(const std::vector<CardPtr>& cards) { _cards.insert(_cards.end(), cards.begin(), cards.end()); }

void Pack::reverse() { std::reverse(_cards.begin(), _cards.end()); }

void Pack::clearArmour() {
    for (const auto& card : _cards) {
        card->state().setArmour(0);
    }
}

void Pack::ensureTopCardIsntCrate() {
    if (_cards.size() < 2 || !_cards.back()->isSupplyCrate()) {
        return;
    }
    // The test runs before the decrement, so i goes from the second card from the top down to 1.
    // From bottom to top, A, B, crate, crate becomes A, crate, crate, B. If only A were not a
    // crate, nothing would move.
    for (std::size_t i = _cards.size() - 1; i-- > 1;) {
        if (!_cards[i]->isSupplyCrate()) {
            // Holds its own pointer, because the erase shifts later cards into this slot.
            CardPtr card = _cards[i];
            _cards.erase(_cards.begin() + static_cast<std::ptrdiff_t>(i));
            _cards.push_back(std::move(card));
            return;
        }
    }
}

std::vector<items::ItemPtr> Pack::collectRemainingItems() const {
    std::vector<items::ItemPtr> items;
    for (const auto& card : _cards) {
        if (const auto* crate = dynamic_cast<const SupplyCrate*>(card.get()); crate && !crate->isEmpty()) {
            items.push_back(crate->item());
        }
    }
    return items;
}

std::string Pack::toString() const {
    std::string text = "pack: ";
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        if (i > 0) {
            text += ",";
        }
        text += _cards[i]->getDebugName();
    }
    return text + " [" + std::to_string(_cards.size()) + "]";
}

void Pack::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeInt(SAVE_VERSION);
    // The count goes ahead of the cards because readBytes needs it to know how many to read; both
    // methods must keep the same order.
    bytes.writeInt(length());
    for (const auto& card : _cards) {
        if constexpr (Params::DEBUG_VERIFY) {
            card->verify();
        }
        card->writeBytes(bytes);
    }
}

void Pack::readBytes(platform::storage::ByteArray& bytes) {
    bytes.readInt(); // version: only one has ever been written
    const std::int32_t count = bytes.readInt();
    if (count < 0) {
        throw std::runtime_error("stock block: negative card count " + std::to_string(count));
    }
    // Cards gather in a local list and replace the stock only at the end, so a throw halfway keeps
    // the old stock, although the read position has moved on. A count of zero gives an empty
    // stock.
    std::vector<CardPtr> cards;
    for (std::int32_t i = 0; i < count; ++i) {
        cards.push_back(Card::byteReader(bytes));
        if constexpr (Params::DEBUG_VERIFY) {
            cards.back()->verify();
        }
    }
    _cards = std::move(cards);
}

} // namespace kestrin
