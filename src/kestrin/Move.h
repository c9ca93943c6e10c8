#pragma once

#include "kestrin/cards/Card.h"
#include "kestrin/effects/Effect.h"

#include <cstdint>
#include <string>

namespace kestrin {

// A request to the stage engine: play or take a tableau card, draw from the stock, or use an
// item effect. It is the one game-core type that the app builds itself.
class Move {
public:
    static constexpr std::int32_t NONE = 0;
    static constexpr std::int32_t NORMAL = 1;
    static constexpr std::int32_t STOCK = 2;
    static constexpr std::int32_t CRATE_TAKE = 3;
    static constexpr std::int32_t CHEST_TAKE = 4;
    static constexpr std::int32_t EFFECT_USE = 5;

    explicit Move(std::int32_t type = NONE, cards::CardPtr card = nullptr, effects::EffectPtr effect = nullptr,
                  cards::CardPtr target = nullptr);

    std::int32_t type() const { return _type; }
    void setType(std::int32_t type) { _type = type; }
    const cards::CardPtr& card() const { return _card; }
    void setCard(cards::CardPtr card) { _card = std::move(card); }
    const cards::CardPtr& target() const { return _target; }
    void setTarget(cards::CardPtr target) { _target = std::move(target); }
    const effects::EffectPtr& effect() const { return _effect; }
    void setEffect(effects::EffectPtr effect) { _effect = std::move(effect); }

    std::string toString() const;

private:
    std::int32_t _type;
    cards::CardPtr _card;
    cards::CardPtr _target;
    effects::EffectPtr _effect;
};

} // namespace kestrin
