/*
 * Keeps one attribution client for the whole process and sends launch reports through it. The
 * client and the factory that makes it live in function-local statics, created on first use. init
 * makes and configures the client, sendTracking needs it to exist, and setClientFactory drops it,
 * so init has to run again before the next report.
 */
#include "util/AttributionTracker.h"

#include "util/TraceUtil.h"

#include <stdexcept>

namespace util {

std::unique_ptr<AttributionClient>& AttributionTracker::link() {
    static std::unique_ptr<AttributionClient> client;
    return client;
}

AttributionTracker::ClientFactory& AttributionTracker::factory() {
    static ClientFactory made = [] { return std::make_unique<EndpointAttributionClient>(); };
    return made;
}

void AttributionTracker::init(const std::string& devKey, const std::optional<std::string>& appleID) {
    if (link())
        return;
    link() = factory() ? factory()() : nullptr;
    // An empty factory and one that returns null both end here, so the link is set from this point
    // on.
    if (!link())
        link() = std::make_unique<EndpointAttributionClient>();
    link()->setUp(devKey, appleID);
    // The answers serve no feature; they only reach the debug log.
    link()->onAnswers([](const std::string& data) { TraceUtil::tr("attribution data:", data); },
                      [](const std::string& data) { TraceUtil::tr("install conversion data:", data); },
                      [](const std::string& error) { TraceUtil::tr("install conversion failure:", error); });
}

void AttributionTracker::sendTracking() {
    if (!link())
        throw std::logic_error("AttributionTracker.sendTracking: the attribution client is not initialised");
    link()->trackAppLaunch();
}

void AttributionTracker::setClientFactory(ClientFactory factory) {
    AttributionTracker::factory() = std::move(factory);
    link().reset();
}

} // namespace util
