#pragma once

#include <string>

namespace platform::runtime {

// What the app logs and keys its switches on.
struct DeviceInfo {
    // The platform code, then the runtime's version: "LNX 2,26,5,0" on Linux. "WIN" would
    // mark a Windows desktop.
    std::string version;
    // The runtime library the app runs on, with its version: "SDL 2.26.5".
    std::string runtimeVersion;
    std::string operatingSystem;
    std::string manufacturer;
    std::string deviceType = "desktop";
    double dpi = 0;
    bool debugger = false;

    static DeviceInfo detect(double dpi);
};

} // namespace platform::runtime
