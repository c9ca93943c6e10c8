#pragma once

#include "model/Model.h"
#include "util/WebAnalyticsTracker.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The events the app's one web-analytics tracker reports, as "category/action/label/value".
// The tracker decides on its client once a process, so the log is installed at the first
// call; `recording()` is false when another test had already started the tracker.
class AnalyticsLog {
public:
    static AnalyticsLog& get() {
        static AnalyticsLog log;
        return log;
    }
    bool recording() const { return _recording; }
    std::vector<std::string> lines;

private:
    class Client : public util::WebAnalyticsClient {
    public:
        explicit Client(std::vector<std::string>& lines) : _lines(lines) {}
        bool isSupported() const override { return true; }
        void start(const std::string&) override {}
        void trackScreenView(const std::string&) override {}
        void trackEvent(const std::string& category, const std::string& action, const std::optional<std::string>& label,
                        const std::optional<double>& value) override {
            _lines.push_back(category + "/" + action + "/" + label.value_or("-") + "/" +
                             (value ? std::to_string(static_cast<long long>(*value)) : std::string("-")));
        }

    private:
        std::vector<std::string>& _lines;
    };

    AnalyticsLog() {
        auto& tracker = util::WebAnalyticsTracker::getWebAnalyticsTracker();
        tracker.setClient(std::make_unique<Client>(lines));
        static model::Model model;
        tracker.init(model, true, "test");
        _recording = tracker.isActive() && !lines.empty();
        lines.clear();
    }
    bool _recording = false;
};

} // namespace testsupport
