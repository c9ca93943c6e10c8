/*
 * Copies the two XML configuration files into the static fields of Settings, one element per
 * field. Small readers turn an element into text, a switch or a number and settle what a missing,
 * repeated or malformed one means. configureSettings and configureServer write separate fields, so
 * either may run first, but both must have run before other code relies on the values.
 * restoreDefaults undoes both.
 */
#include "lib/Settings.h"

#include "util/TraceUtil.h"
#include "utils/XmlUtil.h"

#include <exception>
#include <iterator>
#include <string>

namespace lib {

namespace {

// Counts direct children of that name only; nested elements are not seen. A null node has no
// children, so an empty root counts 0.
int countChildren(const pugi::xml_node& root, const char* key) {
    const auto children = root.children(key);
    return static_cast<int>(std::distance(children.begin(), children.end()));
}

// A text key reads the element's trimmed text; a missing element gives the empty text. A
// key written twice keeps its first value: the file format allows one.
std::string readText(const pugi::xml_node& root, const char* key) {
    // The trace is only a notice: child() returns the first match either way.
    if (countChildren(root, key) > 1)
        util::TraceUtil::tr("settings: key", key, "occurs more than once; the first is used");
    return utils::XmlUtil::trimmedText(root.child(key));
}

// A switch is on only when its one element reads exactly "true".
bool readSwitch(const pugi::xml_node& root, const char* key) {
    // Unlike a text key, a switch written twice is off, even if both elements say "true". "True"
    // and "1" are off as well, while spaces around "true" are trimmed away.
    if (countChildren(root, key) != 1)
        return false;
    return utils::XmlUtil::trimmedText(root.child(key)) == "true";
}

// A whole decimal number; anything else (or no element) gives 0, the release mode.
int readMode(const pugi::xml_node& root, const char* key) {
    const std::string text = readText(root, key);
    // An absent or empty element is the normal case and gives 0 without a trace.
    if (text.empty()) return 0;
    std::size_t used = 0;
    try {
        // stoi stops at the first character that is no digit, so the length check is what rejects
        // trailing text: "2x" parses as 2 with one character used out of two. Text without digits,
        // or a number too large for int, throws and ends in the same trace and 0. Signed numbers
        // such as "-1" are accepted.
        const int value = std::stoi(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    util::TraceUtil::tr("settings: key", key, "is not a whole number:", text);
    return 0;
}

} // namespace

// Decided at compile time by the macro, so no settings file can change the answer.
bool Settings::debugModeReadable() {
#ifdef VELLORAN_DEBUG_TOOLS
    return true;
#else
    return false;
#endif
}

// Every field here is assigned on each call, so a shortened file clears values that an earlier
// call or the defaults had set. A new key needs a line here and a reset in restoreDefaults.
void Settings::configureSettings(const pugi::xml_node& root) {
    APP_ID = readText(root, "appId");
    APP_PLATFORM = readText(root, "appPlatform");
    PARTNER_KEY = readText(root, "partnerKey");
    SIM_CURRENCY = readText(root, "simCurrency");
    LANGUAGE = readText(root, "language");
    LOCATION_ID = readText(root, "locationId");
    SLOTS_LINK_ENABLED = readSwitch(root, "slotsLinkEnabled");
    SLOTS_LINK_URL = readText(root, "slotsLinkURL");
    RATE_THIS_APP_ENABLED = readSwitch(root, "rateThisAppEnabled");
    RATE_THIS_APP_URL = readText(root, "rateThisAppURL");
    APPLE_APP_ID = readText(root, "appleAppId");
    FACEBOOK_WEB_SHARE_ENABLED = readSwitch(root, "facebookWebShareEnabled");
    // The element is named "facebookEnabled", without the "Login" of the field;
    // "facebookWebShareEnabled" is a separate switch.
    FACEBOOK_LOGIN_ENABLED = readSwitch(root, "facebookEnabled");
    FACEBOOK_APP_ID = readText(root, "facebookAppId");
    GOOGLE_ANALYTICS_ENABLED = readSwitch(root, "googleAnalyticsEnabled");
    GOOGLE_ANALYTICS_ID = readText(root, "googleAnalyticsId");
    APPS_FLYER_ENABLED = readSwitch(root, "appsflyerEnabled");
    ANALYTICS_ENDPOINT = readText(root, "analyticsEndpoint");
    ATTRIBUTION_ENDPOINT = readText(root, "attributionEndpoint");
    SOCIAL_AUTHORIZE_URL = readText(root, "socialAuthorizeURL");
    SOCIAL_TOKEN_URL = readText(root, "socialTokenURL");
    SOCIAL_PROFILE_URL = readText(root, "socialProfileURL");
    SOCIAL_INVITE_DIALOG_URL = readText(root, "socialInviteDialogURL");
    SOCIAL_SHARE_DIALOG_URL = readText(root, "socialShareDialogURL");
    FACEBOOK_APP_LINK_URL = readText(root, "facebookAppLinkURL");
    WEB_SITE_URL = readText(root, "webSiteURL");
    SUPPORT_EMAIL = readText(root, "supportEmail");
    SCORE_SERVICE_HOST = readText(root, "scoreServiceHost");
    SCORE_SERVICE_PORT = readText(root, "scoreServicePort");
    EXTRA_CA_FILE = readText(root, "extraCaFile");
    BROWSER_COMMAND = readText(root, "browserCommand");
    // Reset first, so that a build which ignores the key ends at 0 whatever the field held before.
    DEBUG_MODE = 0;
    if (debugModeReadable())
        DEBUG_MODE = readMode(root, "debugMode");
    else if (root.child("debugMode"))
        util::TraceUtil::tr("settings: debugMode is ignored by a release build");
}

void Settings::configureServer(const pugi::xml_node& root) {
    LOGO_URL = readText(root, "logoURL");
    BASE_URL = readText(root, "baseURL");
}

// Before configureServer has run, the address shown is still the built-in default.
std::string Settings::getInfoString() {
    return std::string(QA_VERSION) + " " + APP_PLATFORM + " . " + BASE_URL + " . " + APP_ID;
}

// Must cover every field that the two configure methods write, or a value from one test would leak
// into the next. Fields with a DEFAULT_ constant return to it rather than to the empty text that a
// missing element gives.
void Settings::restoreDefaults() {
    DEBUG_MODE = 0;
    PARTNER_KEY = DEFAULT_PARTNER_KEY;
    LANGUAGE = DEFAULT_LANGUAGE;
    APP_PLATFORM = DEFAULT_APP_PLATFORM;
    APP_ID = DEFAULT_APP_ID;
    APPLE_APP_ID = DEFAULT_APPLE_APP_ID;
    SLOTS_LINK_ENABLED = false;
    SLOTS_LINK_URL = DEFAULT_SLOTS_LINK_URL;
    RATE_THIS_APP_ENABLED = false;
    RATE_THIS_APP_URL = DEFAULT_RATE_THIS_APP_URL;
    FACEBOOK_WEB_SHARE_ENABLED = false;
    FACEBOOK_LOGIN_ENABLED = false;
    FACEBOOK_APP_ID = DEFAULT_FACEBOOK_APP_ID;
    GOOGLE_ANALYTICS_ENABLED = false;
    GOOGLE_ANALYTICS_ID = DEFAULT_GOOGLE_ANALYTICS_ID;
    APPS_FLYER_ENABLED = false;
    SIM_CURRENCY = DEFAULT_SIM_CURRENCY;
    LOCATION_ID = DEFAULT_LOCATION_ID;
    LOGO_URL = DEFAULT_LOGO_URL;
    BASE_URL = DEFAULT_BASE_URL;
    ANALYTICS_ENDPOINT.clear();
    ATTRIBUTION_ENDPOINT.clear();
    // These fields start out empty and have no default constant, so they are cleared through their
    // addresses in one loop.
    for (std::string* text : {&SOCIAL_AUTHORIZE_URL, &SOCIAL_TOKEN_URL, &SOCIAL_PROFILE_URL, &SOCIAL_INVITE_DIALOG_URL,
                              &SOCIAL_SHARE_DIALOG_URL, &FACEBOOK_APP_LINK_URL, &WEB_SITE_URL, &SUPPORT_EMAIL,
                              &SCORE_SERVICE_HOST, &SCORE_SERVICE_PORT, &EXTRA_CA_FILE, &BROWSER_COMMAND})
        text->clear();
}

} // namespace lib
