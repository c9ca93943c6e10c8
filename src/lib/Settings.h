#pragma once

#include <pugixml.hpp>

#include <string>

#ifndef VELLORAN_APPS_FLYER_DEV_KEY
#define VELLORAN_APPS_FLYER_DEV_KEY ""
#endif

namespace lib {

// The build settings: a few constants of the build, and values that "settings.xml" and
// "server.xml" overwrite once at start-up. Everything else reads them as static values and
// nothing writes them after start-up.
class Settings {
private:
    // Built-in defaults of the text fields, held until the files are read.
    static constexpr const char* DEFAULT_PARTNER_KEY = "hollimark";
    static constexpr const char* DEFAULT_LANGUAGE = "it";
    static constexpr const char* DEFAULT_APP_PLATFORM = "uknown";
    static constexpr const char* DEFAULT_APP_ID = "com.velloran.unknown";
    static constexpr const char* DEFAULT_APPLE_APP_ID = "test";
    static constexpr const char* DEFAULT_SLOTS_LINK_URL = "http://";
    static constexpr const char* DEFAULT_RATE_THIS_APP_URL = "http://";
    static constexpr const char* DEFAULT_FACEBOOK_APP_ID = "test";
    static constexpr const char* DEFAULT_GOOGLE_ANALYTICS_ID = "test";
    static constexpr const char* DEFAULT_SIM_CURRENCY = "EUR";
    static constexpr const char* DEFAULT_LOCATION_ID = "0000";
    static constexpr const char* DEFAULT_LOGO_URL = "http://dev.velloran.test/logo/";
    static constexpr const char* DEFAULT_BASE_URL = "http://dev.velloran.test/";

public:
    // The build mode; 0 is the release build. A build made for testing (any CMake build type
    // but Release and MinSizeRel) takes it from the settings file's `debugMode`, so that one
    // edition's file turns the debug tools on; a release build ignores that key and stays 0.
    static inline int DEBUG_MODE = 0;
    static constexpr const char* QA_VERSION = "QA v0.36";
    // Supplied by each edition's build configuration (-DVELLORAN_APPS_FLYER_DEV_KEY=...).
    static inline const std::string APPS_FLYER_DEV_KEY = VELLORAN_APPS_FLYER_DEV_KEY;

    static constexpr const char* SETTINGS_FILE = "settings.xml";
    static constexpr const char* SETTINGS_ROOT = "settings";
    static constexpr const char* SERVER_FILE = "server.xml";
    static constexpr const char* SERVER_ROOT = "server";

    static inline std::string PARTNER_KEY = DEFAULT_PARTNER_KEY;
    static inline std::string LANGUAGE = DEFAULT_LANGUAGE;
    static inline std::string APP_PLATFORM = DEFAULT_APP_PLATFORM;
    static inline std::string APP_ID = DEFAULT_APP_ID;
    static inline std::string APPLE_APP_ID = DEFAULT_APPLE_APP_ID;
    static inline bool SLOTS_LINK_ENABLED = false;
    static inline std::string SLOTS_LINK_URL = DEFAULT_SLOTS_LINK_URL;
    static inline bool RATE_THIS_APP_ENABLED = false;
    static inline std::string RATE_THIS_APP_URL = DEFAULT_RATE_THIS_APP_URL;
    static inline bool FACEBOOK_WEB_SHARE_ENABLED = false;
    static inline bool FACEBOOK_LOGIN_ENABLED = false;
    static inline std::string FACEBOOK_APP_ID = DEFAULT_FACEBOOK_APP_ID;
    static inline bool GOOGLE_ANALYTICS_ENABLED = false;
    static inline std::string GOOGLE_ANALYTICS_ID = DEFAULT_GOOGLE_ANALYTICS_ID;
    static inline bool APPS_FLYER_ENABLED = false;
    static inline std::string SIM_CURRENCY = DEFAULT_SIM_CURRENCY;
    static inline std::string LOCATION_ID = DEFAULT_LOCATION_ID;
    static inline std::string LOGO_URL = DEFAULT_LOGO_URL;
    static inline std::string BASE_URL = DEFAULT_BASE_URL;
    // Where web-analytics reports and install-attribution launches are sent. No edition has
    // such a service yet: empty, the two clients report themselves unsupported.
    static inline std::string ANALYTICS_ENDPOINT;
    static inline std::string ATTRIBUTION_ENDPOINT;

    // The social network's web addresses: its sign-in page, the token and profile addresses
    // the client fetches, and its invite and share dialogs. Until every one is set the social
    // client reports itself unsupported and the social features stay off.
    static inline std::string SOCIAL_AUTHORIZE_URL;
    static inline std::string SOCIAL_TOKEN_URL;
    static inline std::string SOCIAL_PROFILE_URL;
    static inline std::string SOCIAL_INVITE_DIALOG_URL;
    static inline std::string SOCIAL_SHARE_DIALOG_URL;
    // The game's app-link address on the social network, which the invite dialog passes on.
    static inline std::string FACEBOOK_APP_LINK_URL;
    // The game's web page, which shares link to and under which the invite preview and the
    // share pictures lie.
    static inline std::string WEB_SITE_URL;
    // Where the support mail goes.
    static inline std::string SUPPORT_EMAIL;
    // The score service's host and port; an empty port is the service's usual one.
    static inline std::string SCORE_SERVICE_HOST;
    static inline std::string SCORE_SERVICE_PORT;
    // A PEM file of one more certificate authority to trust beside the system's (a test
    // authority); relative to the app's folder. TLS is verified all the same.
    static inline std::string EXTRA_CA_FILE;
    // The program that opens web pages in the person's browser; empty for the desktop's own.
    static inline std::string BROWSER_COMMAND;

    // Assigns every key of the settings file from its root element `settings`: a missing
    // element gives the empty text or off, so the built-in defaults hold only until then.
    static void configureSettings(const pugi::xml_node& settingsRoot);
    // Whether this build reads `debugMode` from the settings file at all.
    static bool debugModeReadable();
    // Assigns LOGO_URL and BASE_URL from the root element `server`.
    static void configureServer(const pugi::xml_node& serverRoot);

    // The loading screen's info line of a debug build.
    static std::string getInfoString();

    // Back to the built-in defaults of a fresh launch (tests and the headless driver).
    static void restoreDefaults();
};

} // namespace lib
