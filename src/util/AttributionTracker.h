#pragma once

#include "util/AttributionClient.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace util {

// Starts install attribution and reports each launch. Static: the app holds at most one
// link to the attribution client, made by the first `init`.
class AttributionTracker {
public:
    using ClientFactory = std::function<std::unique_ptr<AttributionClient>()>;

    // The first call makes the link with the developer key and the store identifier (none
    // except on "ios"); later calls do nothing.
    static void init(const std::string& devKey, const std::optional<std::string>& appleID);
    // Reports the launch. Raises std::logic_error when `init` has not run.
    static void sendTracking();

    // Where the link's client comes from: the deployment's client, or a double in tests.
    // Drops an existing link, so the next `init` is a first one again.
    static void setClientFactory(ClientFactory factory);

private:
    static std::unique_ptr<AttributionClient>& link();
    static ClientFactory& factory();
};

} // namespace util
