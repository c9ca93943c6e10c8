#include "Velloran.h"

#include "SceneFramework.h"
#include "controller/ControllerHub.h"
#include "controller/FacebookController.h"
#include "controller/MainController.h"
#include "controller/SetupController.h"
#include "kestrin/GameState.h"
#include "kestrin/Tracer.h"
#include "events/ControllerEvent.h"
#include "events/GameEvent.h"
#include "lib/AssetsLib.h"
#include "lib/GamePhase.h"
#include "lib/Settings.h"
#include "lib/SourceLib.h"
#include "lib/UIConfig.h"
#include "model/Model.h"
#include "platform/loader/BatchLoader.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/LocalStore.h"
#include "platform/tween/Clock.h"
#include "util/TraceUtil.h"
#include "util/VisualRandom.h"
#include "view/SceneView.h"
#include "view/SoundView.h"
#include "view/View.h"
#include "view/elements/ClassicArt.h"

using platform::display::Event;
using platform::tween::Clock;

void Velloran::setAssetsDirectory(const std::filesystem::path& folder) {
    // The app's loader and texture sets stand on the platform's and read from its folder.
    platform::loader::BatchLoader::setBaseDirectory(folder);
}

Velloran::Velloran(platform::runtime::Runtime& runtime) : _runtime(runtime) {
    // The game core's trace joins the app's debug log.
    kestrin::Tracer::setSink([](const std::string& line) { util::TraceUtil::tr(line); });
    // The switches that depend on the platform read its version text.
    lib::SourceLib::setVersionText(_runtime.deviceInfo().version);
    // Headless, the game core takes its seed from the fixed clock and the screens draw their
    // staggers, swings and bolts from a fixed start, so that a script meets the same deals
    // and the same screens, and takes the same pictures, on every run.
    if (_runtime.isHeadless()) {
        kestrin::GameState::setClock([] { return platform::runtime::Runtime::getTimer(); });
        util::VisualRandom::seed(util::VisualRandom::HEADLESS_SEED);
    }
    _addedListener = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { onAddedToStage(); });
}

Velloran::~Velloran() {
    // The scene's views refer to the hub and the model, so they go first; the classic view is
    // a child of this object and goes with it, after the members below have been released in
    // reverse order.
    if (_view) {
        removeChild(_view);
        _view = nullptr;
    }
    _scene.reset();
    lib::SourceLib::setSocialNetworkTest({});
    if (_runtime.isHeadless()) kestrin::GameState::setClock({});
    _cHub.reset();
    _model.reset();
    view::SoundView::endDecodingAhead();
}

double Velloran::frameRate() const { return _runtime.frameRate(); }

void Velloran::setFrameRate(double fps) { _runtime.setFrameRate(fps); }

void Velloran::setUncaughtErrorHandler(std::function<void(const std::string&)> handler) {
    _runtime.setUncaughtErrorHandler(std::move(handler));
}

void Velloran::onAddedToStage() {
    removeEventListener(_addedListener);
    lib::AssetsLib::chooseResolution(_runtime.stageWidth(), _runtime.stageHeight(), _runtime.pixelRatio());
    // The window shows the loading screen's colour, not black, while the app waits to build;
    // reading the loading art now also has it ready when the loading screen first draws.
    view::elements::ClassicArt::preload([this, alive = lifeToken()](std::uint32_t rgb) {
        if (!alive.expired()) _runtime.stage().setColour(rgb);
    });
    // The splash set's pictures are read into their textures during the wait too, and the
    // store's file is checked (made, on a first run) so that the start-up's opens need not wait
    // for the disk.
    controller::SetupController::prefetchStartUpSets();
    platform::runtime::WorkerPool::run([] { platform::storage::LocalStore::checkAhead(); });
    // The built-in sounds too: the loading and start screens play them as soon as they show.
    view::SoundView::decodeAhead();
    Clock::main().delayedCall(SETUP_DELAY, [this] { setupStage(); }, lifeToken());
}

void Velloran::setupStage() {
    // The window delivers one pointer, shows the content unscaled from the top left and is
    // opened in landscape, so of the stage set-up only the frame rate is ours to set.
    setFrameRate(FRAME_RATE);
    testLandscape();
}

void Velloran::testLandscape() {
    // A square stage is not landscape; there is no limit on the number of tests.
    if (_runtime.stageWidth() > _runtime.stageHeight()) {
        build();
        return;
    }
    Clock::main().delayedCall(LANDSCAPE_RETRY, [this] { testLandscape(); }, lifeToken());
}

void Velloran::build() {
    const auto& device = _runtime.deviceInfo();
    util::TraceUtil::tr("Device type:", device.deviceType, "dpi:", _runtime.dpi(), "os:", device.operatingSystem,
                        "version:", device.version, "maker:", device.manufacturer, "quality: best", "stage:",
                        _runtime.stageWidth(), "x", _runtime.stageHeight());
    lib::UIConfig::init(_runtime.stageWidth(), _runtime.stageHeight(), _runtime.dpi());
    // The stage may have turned since the loading art was read.
    lib::AssetsLib::chooseResolution(_runtime.stageWidth(), _runtime.stageHeight(), _runtime.pixelRatio());
    _model = std::make_unique<model::Model>();
    _cHub = std::make_unique<controller::ControllerHub>(*_model);
    // The social features are offered only where the social client can work.
    lib::SourceLib::setSocialNetworkTest([hub = _cHub.get()] { return hub->facebookController().isNetworkAvailable(); });
    // Textures keep their pixels in memory, so the framework restores them itself after a
    // lost GPU context.
    _scene = std::make_unique<SceneFramework>(_runtime, lib::UIConfig::STAGE_WIDTH, lib::UIConfig::STAGE_HEIGHT);
    _scene->start([this](view::SceneView& root) { onRootCreated(root); });
}

void Velloran::onRootCreated(view::SceneView& root) {
    // Past the loading screen the screens cover the window, and anything they leave open
    // shows black as it always did.
    _loadingColourListener = _cHub->addEventListener(events::GameEvent::SHOW_CURRENT_SCREEN, [this](const events::Event&) {
        if (_model->gamePhase() == std::optional<std::string>(lib::GamePhase::LOAD_SCREEN)) return;
        _runtime.stage().setColour(WINDOW_COLOUR);
        _cHub->removeEventListener(_loadingColourListener);
    });
    // Whether this is a debug build is known once the settings file has loaded.
    _debugStatsListener =
        _cHub->addEventListener(events::ControllerEvent::LOAD_BASE_SETTINGS_COMPLETE, [this](const events::Event&) {
            _cHub->removeEventListener(_debugStatsListener);
            if (lib::Settings::DEBUG_MODE != 0) _scene->showStats();
        });
    _view = addChild(std::make_unique<view::View>(*_model, *_cHub));
    root.init(*_model, *_cHub);
    _cHub->mainController().begin(*this);
}
