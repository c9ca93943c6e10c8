// Shared by every platform test program.

// Fontconfig, SDL's video and audio drivers, the X libraries and OpenSSL keep caches for the
// life of the process on purpose; they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libSDL2\n"
           "leak:libdbus\n"
           "leak:libX11\n"
           "leak:libasound\n"
           "leak:libpulse\n"
           "leak:libfreetype\n"
           "leak:libcrypto\n"
           "leak:libssl\n"
           "leak:libcurl\n";
}

// Those libraries are built without frame pointers, so the fast unwinder loses their frames
// and the suppressions above could not match them.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

#include <cstdlib>

namespace {

// Every platform test runs without devices: offscreen video, silent audio, software drawing,
// whatever the test runner passed on.
struct HeadlessDevices {
    HeadlessDevices() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
    }
} headlessDevices;

} // namespace
