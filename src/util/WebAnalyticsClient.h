#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace util {

// The web-analytics service as the app sees it.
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

// The built-in client: it posts each report, form-encoded, to the endpoint that the build
// settings name ("analyticsEndpoint"), and reports itself unsupported when they name none.
class EndpointWebAnalyticsClient : public WebAnalyticsClient {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // Hands one report to the network; the default posts it with the platform's HTTP client
    // and logs a failure.
    using Sender = std::function<void(const std::string& url, const Fields& fields)>;

    explicit EndpointWebAnalyticsClient(Sender sender = {});

    bool isSupported() const override;
    void start(const std::string& trackingId) override;
    void trackScreenView(const std::string& screen) override;
    void trackEvent(const std::string& category, const std::string& action, const std::optional<std::string>& label,
                    const std::optional<double>& value) override;

private:
    void send(Fields fields);

    Sender _sender;
    std::string _url;
    std::string _trackingId;
};

} // namespace util
