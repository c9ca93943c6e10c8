#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kestrin {
class MoveResult;
}
namespace kestrin::cards {
class Card;
}
namespace kestrin::items {
class Item;
}

namespace kestrin::effects {

// An item's power-up during a stage. Effects are made only through Item.createEffect, which
// goes through EffectFactory; each kind overrides getName, activate and, when it is aimed at a
// card, needsTarget.
class Effect {
public:
    static constexpr std::int32_t HIDDEN = 1;
    static constexpr std::int32_t AVAILABLE = 2;
    static constexpr std::int32_t ACTIVE = 3;
    static constexpr std::int32_t USED = 4;

    static constexpr std::int32_t TARGET_NONE = 0;
    static constexpr std::int32_t TARGET_OPEN = 1;
    static constexpr std::int32_t TARGET_REGULAR_OPEN = 2;
    static constexpr std::int32_t TARGET_FACEDOWN = 3;

    static bool isValidStatus(std::int32_t status) { return status >= HIDDEN && status <= USED; }

    explicit Effect(items::Item* item, std::string code = {});
    virtual ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // The two-letter effect code; "error" for an effect made without one.
    virtual std::string getName() const;
    // Uses the effect on the target (none: the effect needs none, or picks one itself). An
    // illegal result means nothing changed.
    virtual std::shared_ptr<MoveResult> activate(const std::shared_ptr<cards::Card>& target);
    virtual std::int32_t needsTarget() const;

    bool isAvailable() const { return _status == AVAILABLE; }
    bool isActive() const { return _status == ACTIVE; }

    const std::string& code() const { return _code; }

    // The item that carries the effect. It is cleared when that item is destroyed, so an effect
    // kept longer than its item (in an old effect list) never points at freed memory.
    items::Item* item() const { return _item; }
    void setItem(items::Item* item) { _item = item; }
    std::int32_t status() const { return _status; }
    void setStatus(std::int32_t status) { _status = status; }
    std::int32_t strength() const { return _strength; }
    void setStrength(std::int32_t strength) { _strength = strength; }
    bool instant() const { return _instant; }
    void setInstant(bool instant) { _instant = instant; }

private:
    items::Item* _item;
    std::string _code;
    std::int32_t _status = HIDDEN;
    std::int32_t _strength = 0;
    bool _instant = false;
};

using EffectPtr = std::shared_ptr<Effect>;

} // namespace kestrin::effects
