/*
 * Draws a bolt to a card's centre under a strobing white quad, redrawing on each tick until a
 * delayed call reports the end. The card is either a child of the strike or a sprite left on the
 * board, watched through its life token; img hides that difference from the rest of the code.
 * Clear-up stops the clock work before it drops the children.
 */
#include "view/sceneScreens/level/effects/LightningStrike.h"

#include "lib/UIConfig.h"
#include "platform/display/Quad.h"
#include "platform/lightning/LightningBolt.h"
#include "platform/tween/Clock.h"
#include "util/VisualRandom.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"

#include <algorithm>

namespace view::sceneScreens::level::effects {

using platform::display::Event;
using platform::tween::Clock;
using util::VisualRandom;

namespace {
// The bolt comes down from the right edge, this share of the stage's height above the card.
constexpr double START_ABOVE_OF_STAGE = 0.3;
} // namespace

LightningStrike::LightningStrike(double duration, std::uint32_t colour, double thickness)
    : _duration(duration), _colour(colour), _thickness(thickness) {
    setName("LightningStrike");
    setTouchable(false);
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { start(); });
}

LightningStrike::LightningStrike(std::unique_ptr<CardSprite> carried, double duration, std::uint32_t colour,
                                 double thickness)
    : LightningStrike(duration, colour, thickness) {
    // A null sprite is accepted: the strike then has no card and start aims at the middle of the
    // stage.
    if (carried) {
        carried->setVisible(true);
        _carried = addChild(std::move(carried));
    }
}

LightningStrike::LightningStrike(CardSprite& staying, double duration, std::uint32_t colour, double thickness)
    : LightningStrike(duration, colour, thickness) {
    _staying = &staying;
    // The board owns this sprite and may destroy it during the strike, so the token is tested
    // before the raw pointer is handed out.
    _stayingAlive = staying.lifeToken();
}

LightningStrike::~LightningStrike() { clearUp(); }

CardSprite* LightningStrike::img() const {
    if (_carried) return _carried;
    return _staying && !_stayingAlive.expired() ? _staying : nullptr;
}

void LightningStrike::start() {
    // Building twice would add a second bolt and ticker; after a clear-up nothing may be built at
    // all.
    if (_started || _clearedUp) return;
    _started = true;
    const double w = lib::UIConfig::STAGE_WIDTH, h = lib::UIConfig::STAGE_HEIGHT;
    const CardSprite* card = img();
    // The card's centre on the stage: a staying card lies on the board, not inside the strike.
    const platform::geom::Point end =
        card ? (card == _carried ? platform::geom::Point{card->x(), card->y()}
                                 : card->parent() ? card->parent()->localToGlobal({card->x(), card->y()})
                                                  : platform::geom::Point{card->x(), card->y()})
             : platform::geom::Point{w / 2, h / 2};
    auto bolt = std::make_unique<platform::lightning::LightningBolt>(_colour, _thickness, VisualRandom::seedValue());
    bolt->setSteps(STEPS);
    bolt->setChildProbability(CHILD_PROBABILITY);
    bolt->setMaxChildren(MAX_CHILDREN);
    bolt->setChildCountDecay(CHILD_COUNT_DECAY);
    bolt->setChildLife(CHILD_LIFE_MIN, CHILD_LIFE_MAX);
    bolt->setChildEndsDetached(false);
    // The start height is held at the top edge. On a stage 1000 high, a card centred at 700 gives
    // a start at 400, while one at 200 would give -100 and starts at 0.
    bolt->setStartPoint({w, std::max(0.0, end.y - START_ABOVE_OF_STAGE * h)});
    bolt->setEndPoint(end);
    bolt->redraw();
    // The bolt goes below the carried card, so that it strikes the card.
    _bolt = addChildAt(std::move(bolt), 0);
    // Added last, the strobe covers both the bolt and a carried card.
    _strobe = addChild(std::make_unique<platform::display::Quad>(w, h, 0xFFFFFF));
    _strobe->setTouchable(false);
    _ticker = Clock::main().addTicker(lifeToken(), [this](double) { frame(); });
    Clock::main().delayedCall(
        _duration,
        [this] {
            if (_ended) return;
            _ended = true;
            reportEnd(*this);
        },
        lifeToken(), this);
}

void LightningStrike::frame() {
    // The redraw on each tick makes the bolt flicker, and flipping the quad's visibility makes the
    // strobe.
    if (_bolt) _bolt->redraw();
    if (_strobe) _strobe->setVisible(!_strobe->visible());
}

// From here on img gives null. The layer calls its end listener before it clears an ended effect,
// so the listener can still read the struck card.
void LightningStrike::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    removeEventListeners();
    if (_ticker) _ticker->kill();
    _ticker.reset();
    Clock::main().killOwnedBy(this);
    Clock::main().killChildTweensOf(*this);
    removeChildren();
    _bolt = nullptr;
    _strobe = nullptr;
    _carried = nullptr;
    _staying = nullptr;
}

std::string LightningStrike::effectName() const { return EffectsLayer::LIGHTNING_STRIKE; }

} // namespace view::sceneScreens::level::effects
