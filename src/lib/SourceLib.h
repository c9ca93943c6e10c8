#pragma once

#include <functional>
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

    // Whether the social network can work here (its client's addresses set, a browser found,
    // a score service named); `shouldFacebook` asks it at every call. The composition root
    // installs it; without one the switch follows the settings and the platform alone.
    static void setSocialNetworkTest(std::function<bool()> test);

private:
    static bool isWindowsDesktop();
};

} // namespace lib
