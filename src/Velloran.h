#pragma once

#include "platform/display/Sprite.h"

#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::runtime {
class Runtime;
}
namespace model {
class Model;
}
namespace controller {
class ControllerHub;
}
namespace view {
class SceneView;
class View;
}
class SceneFramework;

// The app's entry and composition root, an object of the classic display list that the
// runtime places on its stage. Once it is on the stage it waits, sets the stage up, waits for
// landscape, computes the UI configuration, creates the model and the hub, starts the GPU
// display framework with a `SceneView` root and, once that root exists, adds the classic
// `View` above the scene and hands over to the main controller's start-up chain.
class Velloran : public platform::display::Sprite {
public:
    static constexpr double SETUP_DELAY = 0.4;
    static constexpr double LANDSCAPE_RETRY = 0.1;
    static constexpr double FRAME_RATE = 60;
    // What the window shows where no screen draws, once the loading screen has gone.
    static constexpr std::uint32_t WINDOW_COLOUR = 0x000000;

    explicit Velloran(platform::runtime::Runtime& runtime);
    ~Velloran() override;

    // The app's folder, from which every file beside the app is read. Called before the main
    // class is made.
    static void setAssetsDirectory(const std::filesystem::path& folder);

    // The running GPU display framework; none before the build step.
    SceneFramework* scene() const { return _scene.get(); }
    double frameRate() const;
    void setFrameRate(double fps);
    // Every error that no code catches reaches `handler` with its text.
    void setUncaughtErrorHandler(std::function<void(const std::string&)> handler);
    platform::runtime::Runtime& runtime() const { return _runtime; }

    // Read by tests and the headless runs; none before they are built.
    model::Model* model() const { return _model.get(); }
    controller::ControllerHub* hub() const { return _cHub.get(); }
    view::View* classicView() const { return _view; }

private:
    void onAddedToStage();
    void setupStage();
    void testLandscape();
    void build();
    void onRootCreated(view::SceneView& root);

    platform::runtime::Runtime& _runtime;
    platform::display::ListenerId _addedListener = 0;
    std::uint64_t _loadingColourListener = 0;
    std::uint64_t _debugStatsListener = 0;
    std::unique_ptr<model::Model> _model;
    std::unique_ptr<controller::ControllerHub> _cHub;
    std::unique_ptr<SceneFramework> _scene;
    view::View* _view = nullptr;
};
