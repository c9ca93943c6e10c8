#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace util {

// The install-attribution service as the app sees it.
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

// The built-in client: it posts the launch, form-encoded, to the endpoint that the build
// settings name ("attributionEndpoint"), and reports itself unsupported when they name none.
// The service's answer is handed to the data answer, a failure to the failure answer.
class EndpointAttributionClient : public AttributionClient {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    using Sender = std::function<void(const std::string& url, const Fields& fields,
                                      std::function<void(bool ok, const std::string& bodyOrError)> done)>;

    explicit EndpointAttributionClient(Sender sender = {});

    bool isSupported() const override;
    void setUp(const std::string& devKey, const std::optional<std::string>& appleID) override;
    void onAnswers(Answer attributionData, Answer conversionData, Answer conversionFailure) override;
    void trackAppLaunch() override;

private:
    Sender _sender;
    std::string _url;
    std::string _devKey;
    std::optional<std::string> _appleID;
    Answer _attributionData;
    Answer _conversionData;
    Answer _conversionFailure;
};

} // namespace util
