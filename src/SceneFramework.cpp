#include "SceneFramework.h"

#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StatsDisplay.h"
#include "platform/tween/Clock.h"
#include "view/SceneView.h"

namespace {
// The root is reported on the frame after the start, never inside it.
constexpr double ROOT_REPORT_DELAY = 0;
constexpr double STATS_SCALE = 2;
} // namespace

SceneFramework::SceneFramework(platform::runtime::Runtime& runtime, int viewportWidth, int viewportHeight)
    : _runtime(runtime), _viewportWidth(viewportWidth), _viewportHeight(viewportHeight) {}

SceneFramework::~SceneFramework() {
    // The scene goes before whatever the main class releases after it (the hub, the model),
    // which its views still refer to.
    if (_root) _runtime.stage().removeChild(_root);
    if (_stats) _runtime.stage().removeChild(_stats);
}

void SceneFramework::showStats() {
    if (_stats) return;
    auto stats = std::make_unique<platform::runtime::StatsDisplay>(_runtime);
    stats->setScale(STATS_SCALE);
    stats->setPosition(0, _viewportHeight - STATS_SCALE * platform::runtime::StatsDisplay::BOX_HEIGHT);
    _stats = _runtime.stage().addChild(std::move(stats));
}

void SceneFramework::start(std::function<void(view::SceneView&)> onRootCreated) {
    if (_root) {
        resume();
        return;
    }
    auto root = std::make_unique<view::SceneView>();
    root->setClipRect(platform::geom::Rectangle{0, 0, double(_viewportWidth), double(_viewportHeight)});
    // The GPU scene lies below everything the classic display list draws.
    _root = _runtime.stage().addChildAt(std::move(root), 0);
    resume();
    platform::tween::Clock::main().delayedCall(
        ROOT_REPORT_DELAY,
        [this, onRootCreated = std::move(onRootCreated)] {
            if (_root) onRootCreated(*_root);
        },
        _alive);
}

void SceneFramework::stop() {
    _started = false;
    _runtime.setRenderingEnabled(false);
}

void SceneFramework::resume() {
    _started = true;
    _runtime.setRenderingEnabled(true);
}
