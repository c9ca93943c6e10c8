/*
 * Reports an app launch by POST and passes the outcome to callbacks. setUp copies the endpoint
 * from the settings, and trackAppLaunch builds the fields and gives them to the injected sender
 * or, without one, to the default HTTP sender. Call setUp first, because a launch without a URL is
 * dropped without any answer.
 */
#include "util/AttributionClient.h"

#include "lib/Settings.h"
#include "platform/net/HttpClient.h"

namespace util {

namespace {

void postLaunch(const std::string& url, const EndpointAttributionClient::Fields& fields,
                std::function<void(bool, const std::string&)> done) {
    platform::net::HttpRequest request;
    request.method = platform::net::HttpRequest::Method::POST;
    request.url = url;
    request.fields = fields;
    // The callback is moved into the response handler, which keeps it until the response comes. On
    // failure the error text takes the place of the body.
    platform::net::HttpClient::send(request, [done = std::move(done)](const platform::net::HttpResponse& response) {
        done(response.ok(), response.ok() ? response.body : response.error);
    });
}

} // namespace

EndpointAttributionClient::EndpointAttributionClient(Sender sender)
    : _sender(sender ? std::move(sender) : Sender(postLaunch)) {}

bool EndpointAttributionClient::isSupported() const { return !lib::Settings::ATTRIBUTION_ENDPOINT.empty(); }

void EndpointAttributionClient::setUp(const std::string& devKey, const std::optional<std::string>& appleID) {
    _url = lib::Settings::ATTRIBUTION_ENDPOINT;
    _devKey = devKey;
    _appleID = appleID;
}

void EndpointAttributionClient::onAnswers(Answer attributionData, Answer conversionData, Answer conversionFailure) {
    _attributionData = std::move(attributionData);
    _conversionData = std::move(conversionData);
    _conversionFailure = std::move(conversionFailure);
}

void EndpointAttributionClient::trackAppLaunch() {
    if (_url.empty())
        return;
    Fields fields = {{"devKey", _devKey}, {"event", "launch"}};
    if (_appleID)
        fields.emplace_back("appId", *_appleID);
    _sender(_url, fields, [this](bool ok, const std::string& bodyOrError) {
        // The callback is chosen when the outcome arrives, so the one installed at that moment is
        // used; an empty one is skipped.
        const Answer& answer = ok ? _attributionData : _conversionFailure;
        if (answer)
            answer(bodyOrError);
    });
}

} // namespace util
