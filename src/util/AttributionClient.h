#pragma once

#include <functional>
#include <optional>
#include <string>

namespace util {

// The install-attribution service as the app sees it. The built-in client, for a build
// without a service, accepts everything and reports nothing.
class AttributionClient {
public:
    using Answer = std::function<void(const std::string&)>;

    virtual ~AttributionClient() = default;

    virtual bool isSupported() const = 0;
    // The store identifier is given on "ios" only.
    virtual void setUp(const std::string& devKey, const std::optional<std::string>& appleID) = 0;
    // The three answers of the service: attribution data, install conversion data and the
    // failure of the install conversion.
    virtual void onAnswers(Answer attributionData, Answer conversionData, Answer conversionFailure) = 0;
    virtual void trackAppLaunch() = 0;
};

class UnsupportedAttributionClient : public AttributionClient {
public:
    bool isSupported() const override { return false; }
    void setUp(const std::string&, const std::optional<std::string>&) override {}
    void onAnswers(Answer, Answer, Answer) override {}
    void trackAppLaunch() override {}
};

} // namespace util
