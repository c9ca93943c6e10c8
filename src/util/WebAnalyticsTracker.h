#pragma once

#include "util/WebAnalyticsClient.h"

#include <memory>
#include <optional>
#include <string>

namespace model {
class Model;
}

namespace util {

// Reports screen views and user actions to web analytics. Until `init` has found the
// client enabled and working, every report is dropped; nothing ever reaches the player.
class WebAnalyticsTracker {
public:
    static constexpr const char* CATEGORY_USER_ACTION = "User Action";
    static constexpr const char* CATEGORY_TIMING = "Timing";
    static constexpr const char* ACTION_START_UP = "Start-up";

    // The app's one tracker, created on the first call.
    static WebAnalyticsTracker& getWebAnalyticsTracker();

    // A tracker on the given client; none gives the built-in endpoint client.
    explicit WebAnalyticsTracker(std::unique_ptr<WebAnalyticsClient> client = nullptr);

    // Installs the deployment's client; only before `init`, which decides on the client.
    void setClient(std::unique_ptr<WebAnalyticsClient> client);

    // Decides once whether reports go out: `isEnabled` and the client's own report that it
    // works here. When active, starts the client and reports "Timing", "Start-up".
    void init(model::Model& model, bool isEnabled, const std::string& id);
    void sendScreenTracking(const std::string& screen);
    void sendEventTracking(const std::string& category, const std::string& action,
                           const std::optional<std::string>& label = std::nullopt,
                           const std::optional<double>& value = std::nullopt);

    bool isActive() const { return _isActive; }

private:
    std::unique_ptr<WebAnalyticsClient> _client;
    model::Model* _model = nullptr;
    bool _isActive = false;
    bool _initialised = false;
};

} // namespace util
