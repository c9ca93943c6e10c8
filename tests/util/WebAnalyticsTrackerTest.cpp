/*
 * Drives the analytics and attribution trackers with recording clients that write each call into a
 * log owned by the test, so one comparison checks both what was reported and in which order. The
 * endpoint clients are then run with a lambda in place of the real sender, first to show that they
 * are unsupported while the settings name no address, then to check the exact fields they post.
 * The settings and the attribution tracker hold static state, so what a test changes there it puts
 * back before it ends.
 */
#include "lib/GamePhase.h"
#include "model/Model.h"
#include "util/AttributionTracker.h"
#include "util/WebAnalyticsTracker.h"

#include <gtest/gtest.h>

#include <stdexcept>

using util::AttributionTracker;
using util::WebAnalyticsTracker;

namespace {

// Records what the tracker hands to the service.
class RecordingAnalytics : public util::WebAnalyticsClient {
public:
    // The log is held by reference and must outlive the client, so the tests declare it before the
    // tracker that takes the client over.
    explicit RecordingAnalytics(std::vector<std::string>& log, bool supported = true)
        : _log(log), _supported(supported) {}
    bool isSupported() const override { return _supported; }
    void start(const std::string& id) override { _log.push_back("start " + id); }
    void trackScreenView(const std::string& screen) override { _log.push_back("screen " + screen); }
    void trackEvent(const std::string& category, const std::string& action, const std::optional<std::string>& label,
                    const std::optional<double>& value) override {
        // A missing label or value is written as a dash and a value is cut to a whole number, so
        // an event with neither ends in "/-/-".
        std::string line = "event " + category + "/" + action;
        line += "/" + (label ? *label : std::string("-"));
        line += "/" + (value ? std::to_string(static_cast<int>(*value)) : std::string("-"));
        _log.push_back(line);
    }

private:
    std::vector<std::string>& _log;
    bool _supported;
};

TEST(WebAnalyticsTrackerTest, ReportsOnlyOnceEnabledAndSupported) {
    struct Case {
        bool enabled, supported;
        std::vector<std::string> expected;
    } cases[] = {
        {true, true,
         {"start UA-1", "event Timing/Start-up/-/-", "screen start screen",
          "event User Action/Salvage Cards/3/3", "event User Action/Rate This App Click/-/-"}},
        {false, true, {}},
        {true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.enabled) + std::to_string(c.supported));
        std::vector<std::string> log;
        WebAnalyticsTracker tracker(std::make_unique<RecordingAnalytics>(log, c.supported));
        model::Model model;
        tracker.sendScreenTracking(lib::GamePhase::LOAD_SCREEN); // before init: dropped
        // A successful init sends the Start-up timing event itself, which is why that event stands
        // between the start call and the first screen.
        tracker.init(model, c.enabled, "UA-1");
        tracker.sendScreenTracking(lib::GamePhase::START_SCREEN);
        tracker.sendEventTracking(WebAnalyticsTracker::CATEGORY_USER_ACTION, "Salvage Cards", "3", 3);
        tracker.sendEventTracking(WebAnalyticsTracker::CATEGORY_USER_ACTION, "Rate This App Click");
        // An inactive tracker leaves the log empty: it does not even call start on the client.
        EXPECT_EQ(log, c.expected);
    }
}

// Being enabled is not enough: a tracker built without a client stays inactive after init. The
// shared tracker, which this test does not initialise, is inactive too.
TEST(WebAnalyticsTrackerTest, TheBuiltInClientReportsNothing) {
    WebAnalyticsTracker tracker;
    model::Model model;
    tracker.init(model, true, "UA-1");
    EXPECT_FALSE(tracker.isActive());
    EXPECT_FALSE(WebAnalyticsTracker::getWebAnalyticsTracker().isActive());
}

class RecordingAttribution : public util::AttributionClient {
public:
    explicit RecordingAttribution(std::vector<std::string>& log) : _log(log) {}
    bool isSupported() const override { return true; }
    void setUp(const std::string& key, const std::optional<std::string>& appleID) override {
        _log.push_back("setUp " + key + " " + appleID.value_or("none"));
    }
    // Answers before returning, so the three callbacks run while they are still being registered,
    // and the log shows "answers" ahead of "launch".
    void onAnswers(Answer a, Answer b, Answer c) override {
        _log.push_back("answers");
        a("data");
        b("conversion");
        c("failure");
    }
    void trackAppLaunch() override { _log.push_back("launch"); }

private:
    std::vector<std::string>& _log;
};

TEST(AttributionTrackerTest, FirstInitMakesTheOnlyLinkAndLaunchIsReported) {
    std::vector<std::string> log;
    AttributionTracker::setClientFactory([&log] { return std::make_unique<RecordingAttribution>(log); });
    EXPECT_THROW(
        {
            try {
                AttributionTracker::sendTracking();
            } catch (const std::logic_error& e) {
                EXPECT_NE(std::string(e.what()).find("sendTracking"), std::string::npos);
                EXPECT_NE(std::string(e.what()).find("not initialised"), std::string::npos);
                // Thrown on so that the enclosing EXPECT_THROW still sees the exception; it is
                // caught here just to read its message.
                throw;
            }
        },
        std::logic_error);
    AttributionTracker::init("Ab3dEf6hIj9lMn2pQr5tUv", std::nullopt);
    // The second init must leave no trace: the log holds a single setUp with the first key, and
    // "none" because the first call gave no ID.
    AttributionTracker::init("Other0key0of0twenty0two", std::string("12345"));
    AttributionTracker::sendTracking();
    EXPECT_EQ(log, (std::vector<std::string>{"setUp Ab3dEf6hIj9lMn2pQr5tUv none", "answers", "launch"}));
    // The factory captures the local log by reference, so it must not stay registered after this
    // test.
    AttributionTracker::setClientFactory(nullptr);
}

} // namespace

#include "lib/Settings.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

TEST(EndpointClientsTest, UnsupportedUntilTheSettingsNameAnEndpoint) {
    // The settings are static and may carry changes from elsewhere, so the test starts from the
    // defaults.
    lib::Settings::restoreDefaults();
    EXPECT_FALSE(util::EndpointWebAnalyticsClient().isSupported());
    EXPECT_FALSE(util::EndpointAttributionClient().isSupported());
    model::Model model;
    WebAnalyticsTracker tracker;
    tracker.init(model, true, "UA-1");
    EXPECT_FALSE(tracker.isActive()) << "the shipped edition names no endpoint";
}

TEST(EndpointClientsTest, ReportsArePostedToTheNamedEndpoint) {
    lib::Settings::restoreDefaults();
    lib::Settings::ANALYTICS_ENDPOINT = "https://stats.example/collect";
    std::vector<std::pair<std::string, Fields>> sent;
    auto client = std::make_unique<util::EndpointWebAnalyticsClient>(
        [&](const std::string& url, const Fields& fields) { sent.emplace_back(url, fields); });
    WebAnalyticsTracker tracker(std::move(client));
    model::Model model;
    tracker.init(model, true, "UA-9");
    tracker.sendScreenTracking("map screen");
    tracker.sendEventTracking("User Action", "Crate Purchased", "10", 10);
    // Three reports for two calls, because init posts the Start-up event first. Absent parts are
    // left out rather than sent empty: Start-up has no "el" or "ev", while the purchase carries
    // both, its value 10 written as "10".
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].first, "https://stats.example/collect");
    EXPECT_EQ(sent[0].second, (Fields{{"tid", "UA-9"}, {"t", "event"}, {"ec", "Timing"}, {"ea", "Start-up"}}));
    EXPECT_EQ(sent[1].second, (Fields{{"tid", "UA-9"}, {"t", "screenview"}, {"cd", "map screen"}}));
    EXPECT_EQ(sent[2].second, (Fields{{"tid", "UA-9"}, {"t", "event"}, {"ec", "User Action"},
                                      {"ea", "Crate Purchased"}, {"el", "10"}, {"ev", "10"}}));
    lib::Settings::restoreDefaults();
}

TEST(EndpointClientsTest, TheLaunchIsPostedAndItsAnswerHandedOn) {
    lib::Settings::restoreDefaults();
    lib::Settings::ATTRIBUTION_ENDPOINT = "https://attribution.example/launch";
    std::vector<Fields> sent;
    std::vector<std::string> answers;
    util::EndpointAttributionClient client(
        [&](const std::string&, const Fields& fields, std::function<void(bool, const std::string&)> done) {
            sent.push_back(fields);
            // The current fields are already in the list, so its size is 1 on the first post,
            // which succeeds, and 2 on the second, which fails with "time-out".
            done(sent.size() == 1, sent.size() == 1 ? "{\"af_status\":\"Organic\"}" : "time-out");
        });
    EXPECT_TRUE(client.isSupported());
    client.setUp("Ab3dEf6hIj9lMn2pQr5tUv", std::string("12345"));
    client.onAnswers([&](const std::string& d) { answers.push_back("data " + d); },
                     [&](const std::string& d) { answers.push_back("conversion " + d); },
                     [&](const std::string& e) { answers.push_back("failure " + e); });
    client.trackAppLaunch();
    client.trackAppLaunch();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Fields{{"devKey", "Ab3dEf6hIj9lMn2pQr5tUv"}, {"event", "launch"}, {"appId", "12345"}}));
    // A successful post reaches the data callback and a failed one the failure callback; neither
    // calls the conversion callback.
    EXPECT_EQ(answers, (std::vector<std::string>{"data {\"af_status\":\"Organic\"}", "failure time-out"}));
    lib::Settings::restoreDefaults();
}

} // namespace
