#pragma once

#include "kestrin/Move.h"
#include "kestrin/cards/Card.h"
#include "kestrin/cards/CardState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrin {

// The stage engine's answer to a move. It records what the move did to which card, so that
// the level screen can animate it and the engine can take it back.
class MoveResult {
public:
    // Game-over codes.
    static constexpr std::int32_t WIN = 1;
    static constexpr std::int32_t SURRENDER = -1;
    static constexpr std::int32_t NONE = 0;

    // What an effect touched: mostly cards, but the eyeglass reports the seconds it shows the
    // board for.
    using EffectEntry = std::variant<cards::CardPtr, std::int32_t>;

    MoveResult() = default;

    const Move& move() const { return _move; }
    void setMove(Move move) { _move = std::move(move); }
    bool legal() const { return _legal; }
    void setLegal(bool legal) { _legal = legal; }
    bool undoMove() const { return _undoMove; }
    void setUndoMove(bool undoMove) { _undoMove = undoMove; }
    std::int32_t gameover() const { return _gameover; }
    void setGameover(std::int32_t gameover) { _gameover = gameover; }

    // Owned by the result and filled by copying; readers never replace them.
    cards::CardState& stateBefore() { return _stateBefore; }
    const cards::CardState& stateBefore() const { return _stateBefore; }
    cards::CardState& stateAfter() { return _stateAfter; }
    const cards::CardState& stateAfter() const { return _stateAfter; }

    // The card drawn from the stock; none for every other kind of move.
    const cards::CardPtr& card() const { return _card; }
    void setCard(cards::CardPtr card) { _card = std::move(card); }

    std::vector<cards::CardPtr>& flips() { return _flips; }
    const std::vector<cards::CardPtr>& flips() const { return _flips; }
    std::vector<EffectEntry>& effectResult() { return _effectResult; }
    const std::vector<EffectEntry>& effectResult() const { return _effectResult; }
    std::vector<cards::CardPtr>& underBefore() { return _underBefore; }
    const std::vector<cards::CardPtr>& underBefore() const { return _underBefore; }
    std::vector<cards::CardPtr>& armourReduced() { return _armourReduced; }
    const std::vector<cards::CardPtr>& armourReduced() const { return _armourReduced; }

    // The cards of effectResult, in order.
    std::vector<cards::CardPtr> effectCards() const;
    // The number in effectResult, if it holds one.
    std::optional<std::int32_t> effectNumber() const;

    std::string toString() const;

private:
    Move _move;
    bool _legal = false;
    bool _undoMove = false;
    std::int32_t _gameover = NONE;
    cards::CardState _stateBefore;
    cards::CardState _stateAfter;
    cards::CardPtr _card;
    std::vector<cards::CardPtr> _flips;
    std::vector<EffectEntry> _effectResult;
    std::vector<cards::CardPtr> _underBefore;
    std::vector<cards::CardPtr> _armourReduced;
};

} // namespace kestrin
