/*
 * Answers whether a feature is on by combining the Settings fields with the stored version text,
 * the partner key and the layout type. Nothing is cached, so an answer can change once the
 * settings are read or the version text is set.
 */
#include "lib/SourceLib.h"

#include "lib/Settings.h"
#include "lib/UIConfig.h"

namespace lib {

namespace {

constexpr const char* WINDOWS_CODE = "WIN";
constexpr const char* ANDROID = "android";
// This edition ships without the offers menu.
constexpr const char* PARTNER_WITHOUT_OFFERS = "quarlin";

// Empty until setVersionText is called, and until then no platform counts as a Windows desktop.
std::string& storedVersionText() {
    static std::string text;
    return text;
}

std::function<bool()>& socialNetworkTest() {
    static std::function<bool()> test;
    return test;
}

} // namespace

void SourceLib::setSocialNetworkTest(std::function<bool()> test) { socialNetworkTest() = std::move(test); }

void SourceLib::setVersionText(std::string versionText) { storedVersionText() = std::move(versionText); }

const std::string& SourceLib::versionText() { return storedVersionText(); }

// Matches the capitals "WIN" anywhere in the text, not just at its start.
bool SourceLib::isWindowsDesktop() { return versionText().find(WINDOWS_CODE) != std::string::npos; }

bool SourceLib::hasPhysicalBackButton() { return Settings::APP_PLATFORM == ANDROID; }

bool SourceLib::shouldVibrate() { return !isWindowsDesktop(); }

bool SourceLib::shouldGoogleAnalytics() { return Settings::GOOGLE_ANALYTICS_ENABLED && !isWindowsDesktop(); }

bool SourceLib::shouldFacebook() {
    // Where the client cannot work, as on a Windows desktop, the social features are not offered.
    return Settings::FACEBOOK_LOGIN_ENABLED && !isWindowsDesktop() && (!socialNetworkTest() || socialNetworkTest()());
}

bool SourceLib::shouldAppsFlyer() { return Settings::APPS_FLYER_ENABLED && !isWindowsDesktop(); }

bool SourceLib::showIAPMenu() { return Settings::PARTNER_KEY != PARTNER_WITHOUT_OFFERS; }

bool SourceLib::hasSmallerAlerts() { return UIConfig::LAYOUT_TYPE == UIConfig::SIZE_BIG_TABLET; }

} // namespace lib
