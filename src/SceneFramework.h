#pragma once

#include <functional>
#include <memory>

namespace platform::display {
class Stage;
}
namespace platform::runtime {
class Runtime;
class StatsDisplay;
}
namespace view {
class SceneView;
}

// The GPU display framework as the main class runs it: it puts the scene's root, a
// `SceneView`, at the bottom of the stage, below the classic layer, reports once that the root
// exists, and stops and starts drawing.
class SceneFramework {
public:
    // The framework draws only inside this rectangle of the stage, from (0, 0).
    SceneFramework(platform::runtime::Runtime& runtime, int viewportWidth, int viewportHeight);
    ~SceneFramework();
    SceneFramework(const SceneFramework&) = delete;
    SceneFramework& operator=(const SceneFramework&) = delete;

    // Builds the root and reports it on the next frame, as a GPU context comes up after the
    // call that asked for it.
    void start(std::function<void(view::SceneView&)> onRootCreated);
    // Stops drawing (the app keeps running); `start` again resumes it.
    void stop();
    void resume();
    bool isStarted() const { return _started; }
    // The statistics display (frames per second, draw calls, memory) at the bottom left of the
    // viewport at scale 2, above everything else; the debug build's. Once is enough.
    void showStats();
    platform::runtime::StatsDisplay* stats() const { return _stats; }

    // None until `start` has built it.
    view::SceneView* root() const { return _root; }
    int viewportWidth() const { return _viewportWidth; }
    int viewportHeight() const { return _viewportHeight; }

private:
    platform::runtime::Runtime& _runtime;
    int _viewportWidth;
    int _viewportHeight;
    view::SceneView* _root = nullptr;
    platform::runtime::StatsDisplay* _stats = nullptr;
    bool _started = false;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};
