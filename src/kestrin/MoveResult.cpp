/*
 * Sorts out a result's mixed effect entries by their type, cards apart from numbers, and renders a
 * result as one line of text.
 */
#include "kestrin/MoveResult.h"

namespace kestrin {

std::vector<cards::CardPtr> MoveResult::effectCards() const {
    std::vector<cards::CardPtr> cards;
    for (const auto& entry : _effectResult) {
        if (const auto* card = std::get_if<cards::CardPtr>(&entry)) {
            cards.push_back(*card);
        }
    }
    return cards;
}

std::optional<std::int32_t> MoveResult::effectNumber() const {
    for (const auto& entry : _effectResult) {
        if (const auto* number = std::get_if<std::int32_t>(&entry)) {
            // The first number wins and later ones are ignored.
            return *number;
        }
    }
    return std::nullopt;
}

std::string MoveResult::toString() const {
    std::string flips;
    for (const auto& card : _flips) {
        if (!flips.empty()) {
            flips += ",";
        }
        // Flipped cards are used unchecked, so the list must hold no null; the drawn card below
        // may be absent and then prints as empty brackets.
        flips += card->toString();
    }
    return "[" + _move.toString() + "] legal=" + (_legal ? "true" : "false") + " Before:" + _stateBefore.toString() +
           " After:" + _stateAfter.toString() + " Flips:" + "[" + flips + "]" + " card:" + "[" +
           (_card ? _card->toString() : std::string()) + "]";
}

} // namespace kestrin
