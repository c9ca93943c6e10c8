/*
 * Fills a DeviceInfo from the SDL library in use at run time, the kernel's `uname` and the
 * machine's vendor file, with the dpi passed in by the caller.
 */
#include "platform/runtime/DeviceInfo.h"

#include <SDL.h>

#include <fstream>
#include <sys/utsname.h>

namespace platform::runtime {

namespace {

// A file that is missing or cannot be read gives an empty string, so `detect` then leaves the
// manufacturer empty.
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

DeviceInfo DeviceInfo::detect(double dpi) {
    DeviceInfo info;
    SDL_version v;
    SDL_GetVersion(&v);
    info.version = "LNX " + std::to_string(v.major) + "," + std::to_string(v.minor) + "," + std::to_string(v.patch) + ",0";
    info.runtimeVersion =
        "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
    utsname names{};
    if (uname(&names) == 0)
        info.operatingSystem = std::string(names.sysname) + " " + names.release;
    else
        info.operatingSystem = SDL_GetPlatform();
    info.manufacturer = firstLine("/sys/class/dmi/id/sys_vendor");
    info.dpi = dpi;
    return info;
}

} // namespace platform::runtime
