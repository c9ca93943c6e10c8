#include "platform/runtime/Vibration.h"

#include "platform/runtime/Runtime.h"

#include <SDL.h>

namespace platform::runtime {

namespace {

constexpr Uint16 FULL_STRENGTH = 0xFFFF;

bool mayVibrate() {
    const Runtime* runtime = Runtime::instance();
    return runtime && !runtime->isHeadless();
}

// The first attached controller that can rumble, kept open while it stays attached; none
// when there is no such controller. SDL stays initialised for the process, so the handle
// outlives a runtime.
SDL_GameController* rumbleController() {
    static SDL_GameController* controller = nullptr;
    if (controller && SDL_GameControllerGetAttached(controller) && SDL_GameControllerHasRumble(controller))
        return controller;
    if (controller) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
        if (!SDL_IsGameController(i))
            continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(i);
        if (candidate && SDL_GameControllerHasRumble(candidate))
            controller = candidate;
        else if (candidate)
            SDL_GameControllerClose(candidate);
    }
    return controller;
}

} // namespace

bool Vibration::isSupported() { return mayVibrate() && rumbleController() != nullptr; }

bool Vibration::vibrate(int milliseconds) {
    if (milliseconds <= 0 || !mayVibrate())
        return false;
    SDL_GameController* controller = rumbleController();
    return controller &&
           SDL_GameControllerRumble(controller, FULL_STRENGTH, FULL_STRENGTH, static_cast<Uint32>(milliseconds)) == 0;
}

} // namespace platform::runtime
