#include "view/sceneScreens/level/effects/EffectsLayer.h"

#include "platform/tween/Clock.h"
#include "view/sceneScreens/level/effects/EffectEndEvent.h"

#include <algorithm>

namespace view::sceneScreens::level::effects {

using platform::display::DisplayObject;

namespace {
EffectsLayer* theLayer = nullptr;
}

EffectsLayer::EffectsLayer() {
    setName("EffectsLayer");
    theLayer = this;
}

EffectsLayer::~EffectsLayer() {
    if (_flush) _flush->kill();
    if (theLayer == this) theLayer = nullptr;
}

EffectsLayer* EffectsLayer::getEffectsLayer() { return theLayer; }

void EffectsLayer::setListeners(StartListener onStart, EndListener onEnd) {
    _onStart = std::move(onStart);
    _onEnd = std::move(onEnd);
}

void EffectsLayer::removeListeners() {
    _onStart = {};
    _onEnd = {};
}

void EffectsLayer::add(std::unique_ptr<DisplayObject> object, ISolEffect& effect) {
    if (Sprite* owner = parent(); owner && owner->getChildIndex(this) != owner->numChildren() - 1)
        owner->raiseToTop(this);
    DisplayObject* raw = object.get();
    _effects.push_back({raw, &effect});
    // The effect builds itself and starts as it enters the stage, here.
    addChild(std::move(object));
    ISolEffect* protocol = &effect;
    raw->addEventListener(platform::display::Event::COMPLETE, [this, raw, protocol](platform::display::Event& e) {
        const auto* end = dynamic_cast<const EffectEndEvent*>(&e);
        onEffectEnd(*raw, *protocol, end && end->stay());
    });
    if (_onStart) {
        // A listener may drop the layer's listeners while it runs.
        const StartListener onStart = _onStart;
        onStart();
    }
}

void EffectsLayer::onEffectEnd(DisplayObject& object, ISolEffect& effect, bool stay) {
    // An effect is counted off once: a kept effect hears no report after its first.
    object.removeEventListeners(platform::display::Event::COMPLETE);
    const std::weak_ptr<void> alive = lifeToken();
    if (_onEnd) {
        const EndListener onEnd = _onEnd;
        onEnd(effect);
    }
    // The report may have closed the gate and cleared everything, this layer included.
    if (alive.expired() || stay || !isListed(effect)) return;
    release(object, effect);
}

bool EffectsLayer::isListed(const ISolEffect& effect) const {
    return std::any_of(_effects.begin(), _effects.end(), [&](const Entry& e) { return e.effect == &effect; });
}

std::vector<ISolEffect*> EffectsLayer::effects() const {
    std::vector<ISolEffect*> listed;
    for (const Entry& e : _effects) listed.push_back(e.effect);
    return listed;
}

void EffectsLayer::release(DisplayObject& object, ISolEffect& effect) {
    std::erase_if(_effects, [&](const Entry& e) { return e.effect == &effect; });
    object.removeEventListeners();
    effect.clearUp();
    if (auto taken = removeChild(&object)) {
        taken->setVisible(false);
        _released.push_back(std::move(taken));
        scheduleFlush();
    }
}

void EffectsLayer::scheduleFlush() {
    if (_flush && !_flush->isComplete() && !_flush->isKilled()) return;
    _flush = platform::tween::Clock::main().delayedCall(0, [this] { _released.clear(); }, lifeToken());
}

void EffectsLayer::clearAll() {
    // The list is taken first: an effect's clear-up may not add or end others, but the
    // order of clearing stays the order added whatever it does.
    const std::vector<Entry> listed = std::move(_effects);
    _effects.clear();
    for (const Entry& e : listed) {
        e.object->removeEventListeners();
        e.effect->clearUp();
        if (auto taken = removeChild(e.object)) {
            taken->setVisible(false);
            _released.push_back(std::move(taken));
        }
    }
    if (!_released.empty()) scheduleFlush();
}

void EffectsLayer::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    removeListeners();
    clearAll();
    if (theLayer == this) theLayer = nullptr;
    // Whatever else was put on the layer goes with the effects.
    while (numChildren() > 0)
        if (auto taken = removeChildAt(0)) _released.push_back(std::move(taken));
}

} // namespace view::sceneScreens::level::effects
