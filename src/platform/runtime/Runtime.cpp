#include "platform/runtime/Runtime.h"

#include "platform/display/Painter.h"
#include "platform/headless/Screenshot.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Spawn.h"
#include "platform/storage/LocalStore.h"
#include "platform/textures/TextureSource.h"
#include "platform/tween/Clock.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <malloc.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::runtime {

namespace {

enum ListenerKind { ACTIVATE, DEACTIVATE, INVOKE, KEY_DOWN };

Runtime* current = nullptr;

std::int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t processStartMs() {
    static const std::int64_t start = steadyMs();
    return start;
}

// Longest step the clock takes in one frame, so that a stall (a debugger, a slow disk) does
// not throw every animation to its end; the background rate's 10 s frames still fit.
constexpr double MAX_FRAME_STEP = 10.5;

constexpr int LARGE_BLOCK_BYTES = 256 * 1024;

// Whether the machine has a graphics device that OpenGL can drive. Without one the system's
// OpenGL is itself a software rasteriser, which costs a great deal more memory and start-up
// time than SDL's software renderer with the display layer's own fast paths.
bool hasGraphicsDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

} // namespace

Runtime::Runtime(const RuntimeOptions& options, const std::string& title) : _options(options) {
    if (current) throw std::logic_error("Only one runtime can run at a time");
    // Pictures are large blocks: with a fixed threshold each comes straight from the system and
    // goes straight back when freed. The allocator's own threshold would rise after the first
    // large block is freed and keep later pictures in its heap, resident long after they go.
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    if (_options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Without this SDL would back the window's pixels with an OpenGL texture, which
        // loads the system's GL driver for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // A render driver named in the environment is SDL's to honour.
    const char* namedDriver = SDL_getenv("SDL_RENDER_DRIVER");
    _softwareRendering = _options.headless || (!(namedDriver && *namedDriver) && !hasGraphicsDevice());
    if (_softwareRendering) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!_options.dataDir.empty()) storage::LocalStore::setDataDirectory(_options.dataDir);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot start SDL: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                               _options.height, _options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (!_window) {
        const std::string error = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("Cannot open the window: " + error);
    }
    resetRenderer();
    float ddpi = 0;
    if (_options.dpi)
        _dpi = *_options.dpi;
    else if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        _dpi = ddpi;
    _deviceInfo = DeviceInfo::detect(_dpi);
    _stage = std::make_unique<display::Stage>(_options.width, _options.height);
    _startTicks = steadyMs();
    // Work handed back by the workers (a decoded picture, a file read) wakes the wait between
    // frames and runs at once: a chain of loads then takes a frame less for each of its steps.
    _postedEvent = SDL_RegisterEvents(1);
    if (_postedEvent != static_cast<Uint32>(-1) && !_options.headless)
        MainThread::setWakeUp([type = _postedEvent] {
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);
        });
    current = this;
}

Runtime::~Runtime() {
    MainThread::setWakeUp({});
    _stage.reset();
    // The workers end before anything they use goes: the renderer's textures they decode into
    // and the tables of pictures and sounds, which the process's end would destroy under a task
    // still running. What they handed back is not run any more, but let go here, where its
    // textures live, while the renderer stands.
    WorkerPool::finish();
    MainThread::discardPending();
    if (_renderer) {
        textures::TextureSource::releaseAll(_renderer);
        SDL_DestroyRenderer(_renderer);
    }
    if (_window) SDL_DestroyWindow(_window);
    current = nullptr;
    // SDL stays initialised: its drivers are loaded once per process and kept.

}

Runtime* Runtime::instance() { return current; }

double Runtime::pixelRatio() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || stageWidth() <= 0 || stageHeight() <= 0) return 1;
    return std::max(double(w) / stageWidth(), double(h) / stageHeight());
}

void Runtime::reclaimMemory() { malloc_trim(0); }

void Runtime::resetRenderer() {
    if (_renderer) {
        textures::TextureSource::releaseAll(_renderer);
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
    }
    const Uint32 flags = _softwareRendering ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    _renderer = SDL_CreateRenderer(_window, -1, flags);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) throw std::runtime_error(std::string("Cannot create a renderer: ") + SDL_GetError());
    // Window pixels may differ from stage pixels on scaled desktops; input is mapped back.
    SDL_RenderSetLogicalSize(_renderer, _options.width, _options.height);
    // Pictures as they load become textures of this renderer at once.
    textures::TextureSource::setRenderer(_renderer);
}

void Runtime::setFrameRate(double fps) {
    if (!(fps > 0)) throw std::invalid_argument("Frame rate must be positive");
    _frameRate = fps;
}

Runtime::ListenerId Runtime::addListener(Listener listener) {
    listener.id = _nextListener++;
    _listeners.push_back(std::move(listener));
    return _listeners.back().id;
}

Runtime::ListenerId Runtime::addActivateListener(std::function<void()> fn) {
    return addListener({0, ACTIVATE, std::move(fn), {}, {}});
}
Runtime::ListenerId Runtime::addDeactivateListener(std::function<void()> fn) {
    return addListener({0, DEACTIVATE, std::move(fn), {}, {}});
}
Runtime::ListenerId Runtime::addInvokeListener(std::function<void(const std::vector<std::string>&)> fn) {
    return addListener({0, INVOKE, {}, std::move(fn), {}});
}
Runtime::ListenerId Runtime::addKeyDownListener(std::function<void(KeyboardEvent&)> fn) {
    return addListener({0, KEY_DOWN, {}, {}, std::move(fn)});
}
void Runtime::removeListener(ListenerId id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

void Runtime::setUncaughtErrorHandler(std::function<void(const std::string&)> handler) {
    _errorHandler = std::move(handler);
}

void Runtime::guard(const std::function<void()>& fn) {
    std::string message;
    try {
        fn();
        return;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    if (_errorHandler) {
        try {
            _errorHandler(message);
        } catch (...) {
            Log::warn("Error in the error handler after: " + message);
        }
    } else {
        Log::warn("Uncaught error: " + message);
    }
}

bool Runtime::openURL(const std::string& url) {
    const bool allowed = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    if (!allowed) return false;
    _openedUrls.push_back(url);
    if (_options.headless) return true;
    // The address goes to the opener as one argument, never through a shell.
    return Spawn::detached({"xdg-open", url});
}

std::int64_t Runtime::getTimer() {
    if (current) {
        if (current->_options.headless)
            return static_cast<std::int64_t>(std::llround(current->_frameCount * 1000.0 / FRAME_RATE));
        return steadyMs() - current->_startTicks;
    }
    return steadyMs() - processStartMs();
}

void Runtime::setActive(bool active) {
    if (active == _active) return;
    _active = active;
    const auto snapshot = _listeners;
    for (const Listener& l : snapshot)
        if (l.kind == (active ? ACTIVATE : DEACTIVATE) && l.plain) guard(l.plain);
}

void Runtime::injectActivation(bool active) { setActive(active); }

void Runtime::dispatchKey(KeyboardEvent& event) {
    const auto snapshot = _listeners;
    for (const Listener& l : snapshot)
        if (l.kind == KEY_DOWN && l.key) guard([&] { l.key(event); });
    if (event.isBack() && !event.isDefaultPrevented()) quit(0);
}

void Runtime::injectBackKey() { injectKey(KeyboardEvent::BACK, "Back"); }

void Runtime::injectKey(int keyCode, const std::string& keyName) {
    KeyboardEvent event(keyCode, keyName);
    dispatchKey(event);
}

void Runtime::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: quit(0); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!_options.headless) setActive(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (!_options.headless) setActive(true);
            break;
        default: break;
        }
        break;
    case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        const SDL_Keycode sym = e.key.keysym.sym;
        const bool back = sym == SDLK_ESCAPE || sym == SDLK_AC_BACK;
        KeyboardEvent event(back ? KeyboardEvent::BACK : static_cast<int>(sym),
                            back ? "Back" : SDL_GetKeyName(sym));
        dispatchKey(event);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
            guard([&] { _stage->touchBegan(e.button.x, e.button.y, double(getTimer()) / 1000); });
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.state & SDL_BUTTON_LMASK)
            guard([&] { _stage->touchMoved(e.motion.x, e.motion.y, double(getTimer()) / 1000); });
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            guard([&] { _stage->touchEnded(e.button.x, e.button.y, double(getTimer()) / 1000); });
        break;
    case SDL_RENDER_DEVICE_RESET:
        // The GPU context was lost: a new renderer, and every texture is made again from the
        // pixels kept in memory when next drawn.
        guard([&] { resetRenderer(); });
        break;
    default: break;
    }
}

void Runtime::render() {
    display::Painter painter(_renderer);
    painter.renderFrame(*_stage, _stage->colour());
    _lastDrawCalls = painter.drawCalls();
}

void Runtime::runFrame(double seconds) {
    if (!_invoked) {
        _invoked = true;
        const auto snapshot = _listeners;
        for (const Listener& l : snapshot)
            if (l.kind == INVOKE && l.invoke) guard([&] { l.invoke(_options.arguments); });
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    if (_frameHook) guard([&] { _frameHook(_frameCount); });
    guard([] { MainThread::runPending(); });
    guard([&] { tween::Clock::main().advance(seconds); });
    guard([&] { _stage->enterFrame(); });
    if (_renderingEnabled) {
        guard([&] { render(); });
        SDL_RenderPresent(_renderer);
    }
    ++_frameCount;
}

int Runtime::run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!_quitting) {
        if (_options.headless) {
            runFrame(1.0 / FRAME_RATE);
            continue;
        }
        const auto now = clock::now();
        const double step = std::min(std::chrono::duration<double>(now - last).count(), MAX_FRAME_STEP);
        last = now;
        runFrame(step);
        // Wait for the next frame, handling input as it comes so that a return to the
        // foreground is noticed at once even at the background rate.
        const auto next = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / _frameRate));
        while (!_quitting) {
            const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(next - clock::now()).count();
            if (remaining <= 0) break;
            SDL_Event e;
            const bool wasActive = _active;
            if (SDL_WaitEventTimeout(&e, static_cast<int>(remaining))) {
                if (e.type == _postedEvent)
                    guard([] { MainThread::runPending(); });
                else
                    handleEvent(e);
            }
            if (_active != wasActive) break;
        }
    }
    return _exitCode;
}

void Runtime::quit(int exitCode) {
    if (_quitting) return;
    _quitting = true;
    _exitCode = exitCode;
}

std::string Runtime::rendererName() const {
    SDL_RendererInfo info;
    return _renderer && SDL_GetRendererInfo(_renderer, &info) == 0 ? info.name : "";
}

void Runtime::saveScreenshot(const std::filesystem::path& path) {
    render();
    headless::Screenshot::write(_renderer, path);
}

} // namespace platform::runtime
