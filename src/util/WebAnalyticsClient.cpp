/*
 * Turns screen views and events into key and value pairs and sends them to an endpoint. start has
 * to come first: it copies the endpoint and the tracking id, and until then send drops reports
 * because the URL is empty. Both tracking methods go through send, which passes the list to the
 * injected sender or the default HTTP one.
 */
#include "util/WebAnalyticsClient.h"

#include "lib/Settings.h"
#include "platform/net/HttpClient.h"
#include "util/TraceUtil.h"

#include <cmath>

namespace util {

namespace {

void postReport(const std::string& url, const EndpointWebAnalyticsClient::Fields& fields) {
    platform::net::HttpRequest request;
    request.method = platform::net::HttpRequest::Method::POST;
    request.url = url;
    request.fields = fields;
    // A failed report is only logged; it is not sent again and the caller is not told.
    platform::net::HttpClient::send(request, [](const platform::net::HttpResponse& response) {
        if (!response.ok())
            TraceUtil::tr("web analytics:", response.error);
    });
}

// Writes whole values without decimals, 3.0 as "3"; others get the six decimals of std::to_string,
// 2.5 as "2.500000".
std::string numberText(double value) {
    return value == std::floor(value) ? std::to_string(static_cast<long long>(value)) : std::to_string(value);
}

} // namespace

EndpointWebAnalyticsClient::EndpointWebAnalyticsClient(Sender sender)
    : _sender(sender ? std::move(sender) : Sender(postReport)) {}

bool EndpointWebAnalyticsClient::isSupported() const { return !lib::Settings::ANALYTICS_ENDPOINT.empty(); }

void EndpointWebAnalyticsClient::start(const std::string& trackingId) {
    _url = lib::Settings::ANALYTICS_ENDPOINT;
    _trackingId = trackingId;
}

void EndpointWebAnalyticsClient::trackScreenView(const std::string& screen) {
    send({{"t", "screenview"}, {"cd", screen}});
}

void EndpointWebAnalyticsClient::trackEvent(const std::string& category, const std::string& action,
                                            const std::optional<std::string>& label,
                                            const std::optional<double>& value) {
    Fields fields = {{"t", "event"}, {"ec", category}, {"ea", action}};
    // A missing label or value leaves its key out altogether, while an empty label is still sent.
    if (label)
        fields.emplace_back("el", *label);
    if (value)
        fields.emplace_back("ev", numberText(*value));
    send(std::move(fields));
}

void EndpointWebAnalyticsClient::send(Fields fields) {
    if (_url.empty())
        return;
    // The tracking id goes in front, so it is the first field of every report.
    fields.insert(fields.begin(), {"tid", _trackingId});
    _sender(_url, fields);
}

} // namespace util
