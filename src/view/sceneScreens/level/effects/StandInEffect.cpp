/*
 * Keeps an optional card sprite in view for a set time, then reports its end together with the
 * stay flag. Other code may take the sprite away meanwhile, so it is checked against the child
 * list before it is handed out.
 */
#include "view/sceneScreens/level/effects/StandInEffect.h"

#include "view/sceneScreens/level/CardSprite.h"

namespace view::sceneScreens::level::effects {

StandInEffect::StandInEffect(std::string kind, double duration, std::unique_ptr<CardSprite> sprite,
                             std::optional<double> x, std::optional<double> y, bool stay)
    : EmptyEffect(duration), _kind(std::move(kind)), _stay(stay) {
    setName("StandInEffect");
    if (sprite) {
        sprite->setVisible(true);
        if (x) sprite->setX(*x);
        if (y) sprite->setY(*y);
        _sprite = addChild(std::move(sprite));
        _sprite->setTouchable(false);
    }
}

StandInEffect::~StandInEffect() = default;

CardSprite* StandInEffect::cardSprite() const {
    // The stored pointer is only compared, never followed, so a sprite that has left this parent
    // gives null.
    for (int i = 0; i < numChildren(); ++i)
        if (getChildAt(i) == _sprite) return _sprite;
    return nullptr;
}

void StandInEffect::finish() { reportEnd(*this, _stay); }

void StandInEffect::clearUp() {
    EmptyEffect::clearUp();
    // The sprite goes with the effect; a card that stays on the board has its own.
    removeChildren();
    _sprite = nullptr;
}

} // namespace view::sceneScreens::level::effects
