/*
 * Stores a move's parts as given, without checking that they suit its type, and renders the move
 * as the short text that MoveResult::toString embeds.
 */
#include "kestrin/Move.h"

namespace kestrin {

Move::Move(std::int32_t type, cards::CardPtr card, effects::EffectPtr effect, cards::CardPtr target)
    : _type(type), _card(std::move(card)), _target(std::move(target)), _effect(std::move(effect)) {}

std::string Move::toString() const {
    if (_type == NONE) {
        return "none";
    }
    if (_type == STOCK) {
        return "Stock+";
    }
    // The target is left out, so uses of one effect on different targets can read the same.
    std::string text;
    if (_card) {
        text += _card->getDebugName();
    }
    if (_effect) {
        text += _effect->getName();
    }
    if (_type == NORMAL || _type == CRATE_TAKE || _type == CHEST_TAKE) {
        text += "+";
    } else if (_type == EFFECT_USE) {
        text += "!";
    }
    return text;
}

} // namespace kestrin
