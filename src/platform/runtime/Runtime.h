#pragma once

#include "platform/display/Stage.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/KeyboardEvent.h"
#include "platform/runtime/RuntimeOptions.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform::runtime {

// The app runtime on SDL2: one landscape window with its stage, the frame loop that drives
// the tween clock and draws the stage through SDL_Renderer, focus and minimise as
// deactivate/activate, the back key, device information, URLs, the uncaught-error hook and
// the millisecond clock. Headless it draws offscreen in software with a fixed 60 fps clock.
// Exactly one exists at a time.
class Runtime {
public:
    static constexpr double FRAME_RATE = 60;
    static constexpr double BACKGROUND_FRAME_RATE = 0.1;
    static constexpr double DEFAULT_DPI = 96;

    explicit Runtime(const RuntimeOptions& options, const std::string& title = "Velloran");
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The one runtime, or none.
    static Runtime* instance();

    const RuntimeOptions& options() const { return _options; }
    bool isHeadless() const { return _options.headless; }
    display::Stage& stage() { return *_stage; }
    int stageWidth() const { return _stage->stageWidth(); }
    int stageHeight() const { return _stage->stageHeight(); }
    // Dots per inch: --dpi, else what the display reports, else DEFAULT_DPI.
    double dpi() const { return _dpi; }
    const DeviceInfo& deviceInfo() const { return _deviceInfo; }
    // Window pixels per stage pixel: above 1 where the desktop shows the window enlarged.
    double pixelRatio() const;

    double frameRate() const { return _frameRate; }
    void setFrameRate(double fps);
    // Stops and starts drawing (the display framework's stop and start); the clock runs on.
    void setRenderingEnabled(bool enabled) { _renderingEnabled = enabled; }
    bool isRenderingEnabled() const { return _renderingEnabled; }

    using ListenerId = std::uint64_t;
    ListenerId addActivateListener(std::function<void()> fn);
    ListenerId addDeactivateListener(std::function<void()> fn);
    // Called once the loop starts with the arguments that are not options.
    ListenerId addInvokeListener(std::function<void(const std::vector<std::string>&)> fn);
    ListenerId addKeyDownListener(std::function<void(KeyboardEvent&)> fn);
    void removeListener(ListenerId id);
    bool isActive() const { return _active; }

    // Receives every error thrown out of an event, frame or posted task; the app then goes
    // on with its next event. Without one the error is logged.
    void setUncaughtErrorHandler(std::function<void(const std::string&)> handler);

    // Opens an http(s) or mailto address in the desktop's browser or mail program. Headless
    // it only records the address.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return _openedUrls; }

    // Hands memory that was freed back to the system at once (after a texture set goes).
    static void reclaimMemory();

    // Milliseconds since the runtime started; headless, the fixed clock's.
    static std::int64_t getTimer();
    int frameCount() const { return _frameCount; }
    // The draw calls of the last frame drawn (the statistics display's figure).
    int lastDrawCalls() const { return _lastDrawCalls; }

    // Runs frames until quit; returns the exit code.
    int run();
    // One frame of `seconds`: input, posted work, the tween clock, "enterFrame", drawing.
    void runFrame(double seconds);
    void quit(int exitCode = 0);
    bool isQuitting() const { return _quitting; }
    int exitCode() const { return _exitCode; }

    // Called at the start of every frame with the frame number (the script player's hook).
    void setFrameHook(std::function<void(int)> hook) { _frameHook = std::move(hook); }
    // Input as if from the devices, for scripts and tests.
    void injectBackKey();
    // Any other key, by its key code and name.
    void injectKey(int keyCode, const std::string& keyName);
    void injectActivation(bool active);
    // Draws the stage now and writes it as a PNG; raises std::runtime_error on failure.
    // The SDL renderer drawing the stage ("software", "opengl", ...), for reports.
    std::string rendererName() const;
    void saveScreenshot(const std::filesystem::path& path);

    // Runs `fn`, handing anything it throws to the uncaught-error hook.
    void guard(const std::function<void()>& fn);

private:
    struct Listener {
        ListenerId id;
        int kind;
        std::function<void()> plain;
        std::function<void(const std::vector<std::string>&)> invoke;
        std::function<void(KeyboardEvent&)> key;
    };
    void handleEvent(const SDL_Event& event);
    void setActive(bool active);
    void dispatchKey(KeyboardEvent& event);
    void render();
    void resetRenderer();
    ListenerId addListener(Listener listener);

    RuntimeOptions _options;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<display::Stage> _stage;
    DeviceInfo _deviceInfo;
    double _dpi = DEFAULT_DPI;
    double _frameRate = FRAME_RATE;
    bool _softwareRendering = false;
    // The event that wakes the wait between frames when work is posted to the main thread.
    std::uint32_t _postedEvent = 0;
    bool _renderingEnabled = true;
    bool _active = true;
    bool _quitting = false;
    int _exitCode = 0;
    int _frameCount = 0;
    int _lastDrawCalls = 0;
    bool _invoked = false;
    std::vector<Listener> _listeners;
    ListenerId _nextListener = 1;
    std::function<void(const std::string&)> _errorHandler;
    std::function<void(int)> _frameHook;
    std::vector<std::string> _openedUrls;
    std::int64_t _startTicks = 0;
};

} // namespace platform::runtime
