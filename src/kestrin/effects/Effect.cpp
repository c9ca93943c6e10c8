/*
 * Supplies the fallbacks for effect kinds that override nothing: activate hands back a fresh
 * result without touching the game, and no target is asked for.
 */
#include "kestrin/effects/Effect.h"

#include "kestrin/MoveResult.h"

namespace kestrin::effects {

Effect::Effect(items::Item* item, std::string code) : _item(item), _code(std::move(code)) {}

Effect::~Effect() = default;

std::string Effect::getName() const { return _code.empty() ? "error" : _code; }

std::shared_ptr<MoveResult> Effect::activate(const std::shared_ptr<cards::Card>&) {
    return std::make_shared<MoveResult>();
}

std::int32_t Effect::needsTarget() const { return TARGET_NONE; }

} // namespace kestrin::effects
