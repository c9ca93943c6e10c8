/*
 * Puts one decision, taken in init, in front of all analytics reports. Screen and event reports
 * reach the client only while the tracker is active and are otherwise dropped silently. A client
 * can be replaced only before init, as init is what starts it.
 */
#include "util/WebAnalyticsTracker.h"

#include "util/TraceUtil.h"

namespace util {

WebAnalyticsTracker& WebAnalyticsTracker::getWebAnalyticsTracker() {
    static WebAnalyticsTracker instance;
    return instance;
}

WebAnalyticsTracker::WebAnalyticsTracker(std::unique_ptr<WebAnalyticsClient> client)
    : _client(client ? std::move(client) : std::make_unique<EndpointWebAnalyticsClient>()) {}

void WebAnalyticsTracker::setClient(std::unique_ptr<WebAnalyticsClient> client) {
    if (_initialised) {
        TraceUtil::tr("WebAnalyticsTracker: a client installed after init is ignored");
        return;
    }
    _client = client ? std::move(client) : std::make_unique<EndpointWebAnalyticsClient>();
}

void WebAnalyticsTracker::init(model::Model& model, bool isEnabled, const std::string& id) {
    if (_initialised)
        return;
    // Set before the outcome is known, so an init that leaves the tracker inactive is final too.
    _initialised = true;
    _model = &model;
    // The client is asked for support only when analytics is enabled.
    _isActive = isEnabled && _client->isSupported();
    if (!_isActive)
        return;
    _client->start(id);
    // This passes the active check because the flag is already set, and the client has been
    // started just above.
    sendEventTracking(CATEGORY_TIMING, ACTION_START_UP);
}

void WebAnalyticsTracker::sendScreenTracking(const std::string& screen) {
    if (_isActive)
        _client->trackScreenView(screen);
}

void WebAnalyticsTracker::sendEventTracking(const std::string& category, const std::string& action,
                                            const std::optional<std::string>& label,
                                            const std::optional<double>& value) {
    if (_isActive)
        _client->trackEvent(category, action, label, value);
}

} // namespace util
