#pragma once

#include <optional>
#include <string>

namespace util {

// The web-analytics service as the app sees it. A deployment with a service installs its
// own client; the built-in one says that nothing works here.
class WebAnalyticsClient {
public:
    virtual ~WebAnalyticsClient() = default;

    // Whether the client works on this device; asked once, before `start`.
    virtual bool isSupported() const = 0;
    virtual void start(const std::string& trackingId) = 0;
    virtual void trackScreenView(const std::string& screen) = 0;
    virtual void trackEvent(const std::string& category, const std::string& action,
                            const std::optional<std::string>& label, const std::optional<double>& value) = 0;
};

// The client of a build without a web-analytics service.
class UnsupportedWebAnalyticsClient : public WebAnalyticsClient {
public:
    bool isSupported() const override { return false; }
    void start(const std::string&) override {}
    void trackScreenView(const std::string&) override {}
    void trackEvent(const std::string&, const std::string&, const std::optional<std::string>&,
                    const std::optional<double>&) override {}
};

} // namespace util
