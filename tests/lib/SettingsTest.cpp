/*
 * Checks how the settings and server XML files become the static fields of Settings, and how
 * SourceLib's feature switches follow from them. A typical test feeds XML through the parser into
 * configureSettings or configureServer and then reads the fields. These fields and the version
 * text are shared by the whole program, so the fixture resets them before and after a test. The
 * online switches need both: the file turns a feature on, and a Windows version text turns it off
 * again.
 */
#include "lib/Settings.h"
#include "lib/SourceLib.h"
#include "lib/UIConfig.h"
#include "utils/XmlUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using lib::Settings;
using lib::SourceLib;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::restoreDefaults();
        // This version text names a platform other than Windows, so the online features follow the
        // file alone until a test changes it.
        SourceLib::setVersionText("LNX 1,0");
    }
    void TearDown() override {
        Settings::restoreDefaults();
        SourceLib::setVersionText("");
    }

    static void apply(const std::string& xml) {
        std::string error;
        // ASSERT_TRUE leaves this helper and not the test that called it: after a parse failure
        // the caller goes on with the settings it had before.
        auto doc = utils::XmlUtil::parse(xml, Settings::SETTINGS_FILE, Settings::SETTINGS_ROOT, error);
        ASSERT_TRUE(doc) << error;
        Settings::configureSettings(doc->document_element());
    }
};

// A file that cannot be opened gives an empty string, which the parser refuses, so a wrong path
// shows up as a failure in apply and not as a set of empty settings.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(SettingsTest, TheShippedFileConfiguresTheStandardEdition) {
    apply(readFile(std::string(VELLORAN_ASSETS) + "/settings.xml"));
    EXPECT_EQ(Settings::APP_PLATFORM, "android");
    EXPECT_EQ(Settings::PARTNER_KEY, "quarlin");
    EXPECT_EQ(Settings::SIM_CURRENCY, "GBP");
    EXPECT_EQ(Settings::LANGUAGE, "en");
    EXPECT_EQ(Settings::LOCATION_ID, "1001");
    EXPECT_EQ(Settings::SLOTS_LINK_URL, "http://");
    EXPECT_FALSE(Settings::SLOTS_LINK_ENABLED || Settings::RATE_THIS_APP_ENABLED ||
                 Settings::FACEBOOK_WEB_SHARE_ENABLED || Settings::FACEBOOK_LOGIN_ENABLED);
    EXPECT_TRUE(Settings::APPS_FLYER_ENABLED && Settings::GOOGLE_ANALYTICS_ENABLED);
    EXPECT_EQ(Settings::APPLE_APP_ID, "") << "absent from the shipped file";
    EXPECT_FALSE(Settings::APP_ID.empty());
    EXPECT_FALSE(Settings::GOOGLE_ANALYTICS_ID.empty());
    EXPECT_TRUE(SourceLib::shouldGoogleAnalytics() && SourceLib::shouldAppsFlyer());
    EXPECT_FALSE(SourceLib::shouldFacebook());
    EXPECT_FALSE(SourceLib::showIAPMenu());
    EXPECT_TRUE(SourceLib::hasPhysicalBackButton());
}

TEST_F(SettingsTest, EveryKeyIsAssignedSoAMissingOneReadsEmptyOrOff) {
    apply("<settings><facebookEnabled>true</facebookEnabled></settings>");
    // configureSettings overwrites a text field even when its key is missing, so the default does
    // not show through. The base address keeps its default because it belongs to configureServer.
    EXPECT_EQ(Settings::PARTNER_KEY, "");
    EXPECT_EQ(Settings::LANGUAGE, "");
    EXPECT_EQ(Settings::APP_PLATFORM, "");
    EXPECT_EQ(Settings::FACEBOOK_APP_ID, "");
    EXPECT_TRUE(Settings::FACEBOOK_LOGIN_ENABLED);
    EXPECT_TRUE(SourceLib::showIAPMenu()) << "the empty partner key takes no partner branch";
    EXPECT_EQ(Settings::BASE_URL, "http://dev.velloran.test/") << "the server file's keys are not touched";
}

// The online services' addresses: none in the shipped file, so the social client reports
// itself unsupported there; each key, when given, is read as text.
TEST_F(SettingsTest, TheOnlineServicesAreNamedByTheirOwnKeys) {
    apply(readFile(std::string(VELLORAN_ASSETS) + "/settings.xml"));
    for (const std::string* text : {&Settings::SOCIAL_AUTHORIZE_URL, &Settings::SOCIAL_TOKEN_URL,
                                    &Settings::SOCIAL_PROFILE_URL, &Settings::SCORE_SERVICE_HOST, &Settings::EXTRA_CA_FILE})
        EXPECT_EQ(*text, "");
    // Element names are paired with the addresses of their fields, so one table serves to write
    // the XML and to check the fields after each step.
    const std::pair<const char*, std::string*> keys[] = {
        {"socialAuthorizeURL", &Settings::SOCIAL_AUTHORIZE_URL},   {"socialTokenURL", &Settings::SOCIAL_TOKEN_URL},
        {"socialProfileURL", &Settings::SOCIAL_PROFILE_URL},       {"socialInviteDialogURL", &Settings::SOCIAL_INVITE_DIALOG_URL},
        {"socialShareDialogURL", &Settings::SOCIAL_SHARE_DIALOG_URL}, {"facebookAppLinkURL", &Settings::FACEBOOK_APP_LINK_URL},
        {"webSiteURL", &Settings::WEB_SITE_URL},                   {"supportEmail", &Settings::SUPPORT_EMAIL},
        {"scoreServiceHost", &Settings::SCORE_SERVICE_HOST},       {"scoreServicePort", &Settings::SCORE_SERVICE_PORT},
        {"extraCaFile", &Settings::EXTRA_CA_FILE},                 {"browserCommand", &Settings::BROWSER_COMMAND}};
    std::string body;
    // The value contains the key's own name, so two keys wired to each other's fields would fail.
    // The blanks around it are trimmed, those inside stay, and the port is kept as text like the
    // rest.
    for (const auto& [key, field] : keys) body += std::string("<") + key + "> value of " + key + " </" + key + ">";
    apply("<settings>" + body + "</settings>");
    for (const auto& [key, field] : keys) EXPECT_EQ(*field, std::string("value of ") + key);
    Settings::restoreDefaults();
    for (const auto& [key, field] : keys) EXPECT_EQ(*field, "") << key;
}

TEST_F(SettingsTest, SwitchAndTextRules) {
    // A switch is on for exactly "true" in lower case, after trimming. The same element given
    // twice counts as off, even though both say true.
    struct Case {
        const char* body;
        bool analytics;
    } cases[] = {
        {"<googleAnalyticsEnabled>true</googleAnalyticsEnabled>", true},
        {"<googleAnalyticsEnabled>  true \n</googleAnalyticsEnabled>", true},
        {"<googleAnalyticsEnabled>True</googleAnalyticsEnabled>", false},
        {"<googleAnalyticsEnabled>yes</googleAnalyticsEnabled>", false},
        {"<googleAnalyticsEnabled/>", false},
        {"<googleAnalyticsEnabled>true</googleAnalyticsEnabled><googleAnalyticsEnabled>true</googleAnalyticsEnabled>",
         false},
        {"<!-- off --><other>true</other>", false},
    };
    // The cases run one after another without a reset, so an off case that follows an on case also
    // shows that the old value is replaced.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        apply(std::string("<settings>") + c.body + "</settings>");
        EXPECT_EQ(Settings::GOOGLE_ANALYTICS_ENABLED, c.analytics);
    }
    apply("<settings>\n  <partnerKey>\n    ambertoft\n  </partnerKey><!-- note --></settings>");
    EXPECT_EQ(Settings::PARTNER_KEY, "ambertoft");
}

TEST_F(SettingsTest, TheServerFileSetsOnlyItsTwoAddresses) {
    std::string error;
    auto doc = utils::XmlUtil::parse("<server><baseURL> https://h/ </baseURL><x>1</x></server>",
                                     Settings::SERVER_FILE, Settings::SERVER_ROOT, error);
    ASSERT_TRUE(doc);
    // Set by hand so that it can be seen to survive: the server file writes its two addresses, the
    // missing logo as empty text, and leaves the partner key alone.
    Settings::PARTNER_KEY = "vinto";
    Settings::configureServer(doc->document_element());
    EXPECT_EQ(Settings::BASE_URL, "https://h/");
    EXPECT_EQ(Settings::LOGO_URL, "");
    EXPECT_EQ(Settings::PARTNER_KEY, "vinto");
}

TEST_F(SettingsTest, MalformedFilesAreReportedByName) {
    // These are a wrong closing tag, empty text, no XML at all, and well-formed XML with the wrong
    // root. The rfind at position 0 tests that the error begins with the file name.
    const char* bad[] = {"<settings><partnerKey>x</settings>", "", "not xml at all", "<server></server>"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(utils::XmlUtil::parse(text, "settings.xml", Settings::SETTINGS_ROOT, error));
        EXPECT_EQ(error.rfind("settings.xml", 0), 0u) << error;
    }
}

// The test build reads the debug mode from the file; the shipped file has none, so the
// standard edition is a release build; a second file read without the key goes back to 0.
TEST_F(SettingsTest, TheDebugModeIsAWholeNumberOfTheFileAndZeroWithoutIt) {
    ASSERT_TRUE(Settings::debugModeReadable()) << "the tests are built for testing";
    struct Case {
        const char* element;
        int mode;
    };
    // Surrounding blanks are allowed, but the rest must be a whole number that fits the field:
    // "1x" and the eleven-digit value both give 0.
    const Case cases[] = {
        {"<debugMode>1</debugMode>", 1}, {"<debugMode> 2 </debugMode>", 2}, {"<debugMode>yes</debugMode>", 0},
        {"<debugMode>1x</debugMode>", 0}, {"<debugMode></debugMode>", 0},   {"", 0},
        {"<debugMode>99999999999</debugMode>", 0},
    };
    for (const auto& c : cases) {
        // 7 is none of the expected modes, so a result of 0 shows that the field was written and
        // not just left alone.
        Settings::DEBUG_MODE = 7;
        apply(std::string("<settings>") + c.element + "</settings>");
        EXPECT_EQ(Settings::DEBUG_MODE, c.mode) << c.element;
    }
    apply(readFile(std::string(VELLORAN_ASSETS) + "/settings.xml"));
    EXPECT_EQ(Settings::DEBUG_MODE, 0);
    Settings::DEBUG_MODE = 1;
    Settings::restoreDefaults();
    EXPECT_EQ(Settings::DEBUG_MODE, 0);
}

TEST_F(SettingsTest, InfoStringOfDebugBuilds) {
    Settings::APP_PLATFORM = "ios";
    Settings::BASE_URL = "https://b/";
    Settings::APP_ID = "com.x.y";
    EXPECT_EQ(Settings::getInfoString(), "QA v0.36 ios . https://b/ . com.x.y");
}

TEST_F(SettingsTest, WindowsDesktopSwitchesOffTheOnlineFeaturesWhateverTheFileSays) {
    apply("<settings><appPlatform>android</appPlatform><facebookEnabled>true</facebookEnabled>"
          "<googleAnalyticsEnabled>true</googleAnalyticsEnabled><appsflyerEnabled>true</appsflyerEnabled>"
          "</settings>");
    EXPECT_TRUE(SourceLib::shouldFacebook() && SourceLib::shouldGoogleAnalytics() && SourceLib::shouldAppsFlyer() &&
                SourceLib::shouldVibrate());
    // The settings are not applied again: SourceLib looks at the version text at the time of the
    // call, and the Windows mark outweighs the switches.
    SourceLib::setVersionText("WIN 32,0,0,100");
    EXPECT_FALSE(SourceLib::shouldFacebook() || SourceLib::shouldGoogleAnalytics() ||
                 SourceLib::shouldAppsFlyer() || SourceLib::shouldVibrate());
    EXPECT_TRUE(SourceLib::hasPhysicalBackButton()) << "the back key goes by the platform setting alone";
}

TEST_F(SettingsTest, SmallerAlertsOnBigTabletsOnly) {
    // 2048 x 1536 at 132 dpi is 19.39 inches, a big tablet, while 1280 x 800 at 213 dpi is 7.09
    // inches, a small one.
    lib::UIConfig::init(2048, 1536, 132);
    EXPECT_TRUE(SourceLib::hasSmallerAlerts());
    lib::UIConfig::init(1280, 800, 213);
    EXPECT_FALSE(SourceLib::hasSmallerAlerts());
}

} // namespace
