#pragma once

#include <string>

namespace lib {

// The feature switches that depend on the build settings together with the platform, the
// partner edition or the layout class. Each is evaluated at every call.
class SourceLib {
public:
    static bool hasPhysicalBackButton();
    static bool shouldVibrate();
    static bool shouldGoogleAnalytics();
    static bool shouldFacebook();
    static bool shouldAppsFlyer();
    static bool showIAPMenu();
    static bool hasSmallerAlerts();

    // The runtime's version text, which begins with a platform code ("WIN" marks a Windows
    // desktop). The entry hands it over from the platform before anything asks a switch.
    static void setVersionText(std::string versionText);
    static const std::string& versionText();

private:
    static bool isWindowsDesktop();
};

} // namespace lib
