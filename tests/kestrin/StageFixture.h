/*
 * Captures a stage of the game as text, compares two such captures, and gives tests helpers to
 * build a stage and make moves on it. A test usually sets a stage up with makeStages and deal, or
 * with clearStage followed by place and stock, and then moves through play or draw. Both routes
 * act on the fixture's game, while a snapshot reads the global GameState instance. Taking one
 * snapshot before a move and one after, then passing both to sameStage, shows what the move
 * changed.
 */
#pragma once

#include "kestrin/GameFixture.h"

#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Random.h"
#include "kestrin/cards/Card.h"
#include "kestrin/cards/SupplyCrate.h"
#include "kestrin/cards/TreasureChest.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Level.h"
#include "kestrin/maps/Map.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Tableau.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace kestrin::testing {

// Everything a move may change, written out one field to a line so that a comparison names
// the fields that differ.
struct StageSnapshot {
    // Cards are held as text, not pointers, so a snapshot keeps its old values when the cards
    // later change or go away.
    std::vector<std::string> board;
    std::vector<std::string> stock;
    std::string active;
    std::int32_t streak = 0;
    std::int32_t bonus = 0;
    std::int32_t runningStreakTotal = 0;
    std::int32_t gold = 0;
    std::int32_t diamonds = 0;
    std::int32_t salvageCount = 0;
    std::int32_t inPlay = 0;
    bool canUndo = false;
    std::vector<std::string> foundItems;
    std::vector<std::string> extras;
    std::vector<std::int32_t> effectStatuses;
    std::vector<std::int32_t> nextDraws;

    // The address comes first so that identity counts as well as value: replacing a card with an
    // equal copy shows up as a difference. Such text can therefore be compared only between
    // snapshots from the same run, with the same card objects.
    static std::string describe(const cards::Card& card) {
        std::ostringstream text;
        text << &card << " " << card.getDebugName() << " #" << card.index() << " " << card.state().toString();
        return text.str();
    }

    static StageSnapshot take() {
        GameState& game = GameState::instance();
        Layout& layout = game.layout();
        players::Player& player = game.player();
        StageSnapshot shot;
        // The tableau key goes into the text, so a card that moves to another key differs even if
        // its own state is unchanged.
        for (const auto& [key, card] : layout.tableau().dict()) {
            shot.board.push_back(std::to_string(key) + ": " + describe(*card));
        }
        for (const auto& card : layout.pack().cards()) {
            shot.stock.push_back(describe(*card));
        }
        // Having no active card is a valid state and is written as "none"; the cards in the
        // tableau, stock and extras are dereferenced without a check.
        shot.active = layout.activeCard() ? describe(*layout.activeCard()) : "none";
        shot.streak = player.streak();
        shot.bonus = player.bonus();
        shot.runningStreakTotal = player.runningStreakTotal();
        shot.gold = player.purse().gold();
        shot.diamonds = player.purse().diamonds();
        shot.salvageCount = layout.salvageCount();
        shot.inPlay = game.inPlay();
        shot.canUndo = layout.canUndo();
        for (const auto& item : layout.foundItems()) {
            // A found item slot may be null, and it still gets an entry so that later slots keep
            // their positions.
            shot.foundItems.push_back(item ? item->name() : "empty");
        }
        for (const auto& card : layout.extrasDeck()) {
            shot.extras.push_back(describe(*card));
        }
        for (const auto& effect : player.effectList()) {
            shot.effectStatuses.push_back(effect->status());
        }
        // A copy of the generator shows whether anything drew from it.
        Random copy = game.random();
        // Drawing from the copy leaves the game's generator where it was, so taking a snapshot
        // doesn't disturb the test. If the coming values are a, b, c, d, e and a move draws once,
        // the snapshot before holds a, b, c, d and the one after holds b, c, d, e.
        for (int i = 0; i < 4; ++i) {
            shot.nextDraws.push_back(copy.nextMax(1000000));
        }
        return shot;
    }

    std::vector<std::string> lines() const {
        // The order of the groups is fixed, because sameStage pairs lines by position. A new field
        // needs a line here as well as in take, or a change in it goes unnoticed.
        std::vector<std::string> out;
        for (const auto& line : board) {
            out.push_back("board " + line);
        }
        for (std::size_t i = 0; i < stock.size(); ++i) {
            out.push_back("stock[" + std::to_string(i) + "] " + stock[i]);
        }
        out.push_back("active " + active);
        out.push_back("streak " + std::to_string(streak));
        out.push_back("bonus " + std::to_string(bonus));
        out.push_back("runningStreakTotal " + std::to_string(runningStreakTotal));
        out.push_back("gold " + std::to_string(gold));
        out.push_back("diamonds " + std::to_string(diamonds));
        out.push_back("salvageCount " + std::to_string(salvageCount));
        out.push_back("inPlay " + std::to_string(inPlay));
        out.push_back(std::string("canUndo ") + (canUndo ? "true" : "false"));
        for (const auto& name : foundItems) {
            out.push_back("found " + name);
        }
        for (std::size_t i = 0; i < extras.size(); ++i) {
            out.push_back("extras[" + std::to_string(i) + "] " + extras[i]);
        }
        for (std::size_t i = 0; i < effectStatuses.size(); ++i) {
            out.push_back("effect[" + std::to_string(i) + "] " + std::to_string(effectStatuses[i]));
        }
        for (const auto draw : nextDraws) {
            out.push_back("draw " + std::to_string(draw));
        }
        return out;
    }
};

// Reports every line in which two snapshots differ.
inline ::testing::AssertionResult sameStage(const StageSnapshot& expected, const StageSnapshot& actual) {
    const auto a = expected.lines();
    const auto b = actual.lines();
    std::ostringstream diff;
    // Runs to the longer list, so extra lines on either side are reported against "(missing)".
    // Lines are not realigned: if expected has two board cards and actual has one, expected's
    // second board line is paired with actual's first stock line, and the lines after it are
    // shifted too. The first difference reported is then the one to trust.
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string left = i < a.size() ? a[i] : "(missing)";
        const std::string right = i < b.size() ? b[i] : "(missing)";
        if (left != right) {
            diff << "\n  expected: " << left << "\n  actual:   " << right;
        }
    }
    if (diff.str().empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "stage differs:" << diff.str();
}

// A game core with a stage that tests lay out card by card, or deal from a level of their own.
class StageFixture : public GameFixture {
public:
    Layout& layout() { return game().layout(); }
    players::Tableau& board() { return layout().tableau(); }

    // A country holding one expedition of `stages` stages, each laid out as given, put in focus
    // at the difficulty. Returns the stage at `index`.
    maps::Level& makeStages(const std::vector<std::int32_t>& tableauArray, std::int32_t stages = 1,
                            std::int32_t index = 0, std::int32_t difficulty = maps::Map::DIFF_NORMAL,
                            bool partner = false, std::int32_t foundFragments = 0,
                            std::int32_t expeditionPosition = 0, std::int32_t extraJokers = 0) {
        // Each call adds another country to the world and leaves those from earlier calls in
        // place.
        auto& world = game().world();
        auto* country = world.addCountry(std::make_unique<maps::Country>("Stageland"));
        country->setFoundFragments(foundFragments);
        country->setPartner(partner);
        maps::Expedition* chosen = nullptr;
        // Builds expeditionPosition + 1 expeditions and keeps the last. With position 2 the
        // country gets "Run 0", "Run 1" and "Run 2", and "Run 2" is chosen. The position must be
        // at least 0, or chosen stays null.
        for (std::int32_t e = 0; e <= expeditionPosition; ++e) {
            auto* expedition = country->addExpedition(
                std::make_unique<maps::Expedition>("Run " + std::to_string(e), country, 1));
            for (std::int32_t s = 0; s < stages; ++s) {
                expedition->addLevel(std::make_unique<maps::Level>("Stage " + std::to_string(s + 1), expedition,
                                                                   tableauArray, extraJokers));
            }
            chosen = expedition;
        }
        // The difficulty is set after the reset, so the requested value stands whatever the reset
        // does to it.
        chosen->reset();
        chosen->setCurrentDifficulty(difficulty);
        world.setCurrentExpedition(chosen);
        // The index counts from 0 and must be below stages; index 1 returns "Stage 2". The level
        // belongs to its expedition, so the caller gets just a reference.
        return *chosen->levels()[static_cast<std::size_t>(index)];
    }

    // Deals a stage of its own from a fresh reset; the stage is in play, as after its start.
    void deal(const maps::Level& level) {
        // The reset comes before the load so that nothing from an earlier stage mixes with the new
        // cards. The in-play state is set last, so neither call can override it.
        layout().levelReset();
        layout().loadLevel(level);
        game().setInPlay(GameState::INPLAY_MIDLEVEL);
    }

    // An empty board and stock with the given active card, in play; nothing to undo.
    void clearStage(const char* activeCode) {
        // The reset has to come first, since the active card and streak set below are the starting
        // state the test relies on.
        layout().levelReset();
        layout().setActiveCard(cards::Card::create(activeCode));
        player().setStreak(0);
        game().setInPlay(GameState::INPLAY_MIDLEVEL);
    }

    // Position and armour are set before the tableau receives the card. The armour argument
    // overwrites what the card had, so leaving it out sets armour to 0. The same pointer is
    // returned, ready to pass to play.
    cards::CardPtr place(const cards::CardPtr& card, std::int32_t row, std::int32_t column, std::int32_t armour = 0) {
        card->setRow(row);
        card->setColumn(column);
        card->state().setArmour(armour);
        board().addCard(card);
        return card;
    }
    cards::CardPtr place(const char* code, std::int32_t row, std::int32_t column, std::int32_t armour = 0) {
        return place(cards::Card::create(code), row, column, armour);
    }
    cards::CardPtr placeCrate(items::ItemPtr item, std::int32_t row, std::int32_t column) {
        return place(std::make_shared<cards::SupplyCrate>(std::move(item)), row, column);
    }
    cards::CardPtr placeChest(std::int32_t diamonds, std::int32_t row, std::int32_t column) {
        auto chest = std::make_shared<cards::TreasureChest>(true);
        // The reward is filled before the chest goes on the board, and place then treats it like
        // an ordinary card with armour 0.
        chest->reward()->purse().setDiamonds(diamonds);
        return place(chest, row, column);
    }
    // The place helpers don't call this themselves, so a test can lay out several cards and then
    // sweep once.
    void sweep() { board().doOpenSweep(); }

    // Puts a card on top of the stock.
    cards::CardPtr stock(const cards::CardPtr& card) {
        // Cards stack in call order: after stock(a) and stock(b), b is on top.
        layout().pack().pushCard(card);
        return card;
    }
    cards::CardPtr stock(const char* code) { return stock(cards::Card::create(code)); }

    // Takes the card object itself, so pass the pointer returned by place, not a new card with the
    // same code. Both play and draw go through the layout's makeMove.
    std::shared_ptr<MoveResult> play(const cards::CardPtr& card) { return layout().makeMove(Move(Move::NORMAL, card)); }
    std::shared_ptr<MoveResult> draw() { return layout().makeMove(Move(Move::STOCK)); }

    void setDiamonds(std::int32_t diamonds) { player().purse().setDiamonds(diamonds); }

    // An effect of a fresh catalogue item, found and ready to use.
    effects::EffectPtr availableEffect(const char* itemName, std::size_t which = 0) {
        // Each call makes its own item and appends another effect, so asking twice for one name
        // gives the player two separate effects.
        auto item = catalogueCopy(itemName);
        // The player's list receives just the effect, so the fixture holds on to the item it came
        // from until the test ends.
        _keptItems.push_back(item);
        // Counts from 0, so the default picks the item's first effect.
        auto effect = item->effects().at(which);
        effect->setStatus(effects::Effect::AVAILABLE);
        player().effectList().push_back(effect);
        return effect;
    }

    std::vector<items::ItemPtr> _keptItems;
};

} // namespace kestrin::testing
