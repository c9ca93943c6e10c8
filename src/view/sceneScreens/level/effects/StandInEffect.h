#pragma once

#include "view/sceneScreens/level/effects/EmptyEffect.h"

#include <memory>
#include <optional>
#include <string>

namespace view::sceneScreens::level {
class CardSprite;
}

namespace view::sceneScreens::level::effects {

// A timed wait in place of a move animation that is not drawn yet. It reports under the kind
// of the animation it stands for, so the gate's follow-ups run as they will for the real one,
// and it holds and shows the card sprite that animation would carry, where the move put it.
class StandInEffect : public EmptyEffect {
public:
    StandInEffect(std::string kind, double duration, std::unique_ptr<CardSprite> sprite = nullptr,
                  std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                  bool stay = false);
    ~StandInEffect() override;

    void clearUp() override;
    std::string effectName() const override { return _kind; }
    // None once a follow-up has taken the sprite over.
    CardSprite* cardSprite() const override;

protected:
    void finish() override;

private:
    std::string _kind;
    CardSprite* _sprite = nullptr;
    bool _stay;
};

} // namespace view::sceneScreens::level::effects
