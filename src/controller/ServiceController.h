#pragma once

#include "controller/ControllerHub.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace model {
class Model;
}
namespace kestrin::maps {
class World;
}
namespace platform::net {
struct HttpResponse;
}
namespace platform::tween {
class DelayedCall;
}

namespace controller {

// The client of the score service: after a social sign-in it logs in with the social
// identity, uploads the local high scores, fills the model's leaderboard tables from the
// answer, writes the player's own scores from the service back into the game core, has the
// friends' pictures loaded and pays the one-time sign-in reward. Each request ends with the
// first of its answer, its transport error or its time-out; whatever it reports later is
// ignored. Only a 2xx answer counts as one.
class ServiceController {
public:
    static constexpr const char* LOGIN_PATH = "/reravudov/api/player/login";
    static constexpr const char* SUBMIT_PATH = "/reravudov/api/scores/submit";
    static constexpr int DEFAULT_PORT = 45454;
    static constexpr double REQUEST_TIME_LIMIT = 10;
    static constexpr std::size_t MAX_ANSWER_BYTES = 4 * 1024 * 1024;
    static constexpr const char* SIGN_IN_OFFER = "special003";

    static constexpr const char* REQUEST_ERROR_TEXT =
        "Service request error.<br><br>You will be signed-out of all active logins. Please try again later.";
    static constexpr const char* REQUEST_TIMEOUT_TEXT =
        "Service request timeout.<br><br>You will be signed-out of all active logins. Please try again later.";
    static constexpr const char* IMAGES_ERROR_TEXT =
        "Error loading profile images.<br><br>You will be signed-out of all active logins. Please try again later.";

    ServiceController(model::Model& model, ControllerHub& cHub);
    ~ServiceController();
    ServiceController(const ServiceController&) = delete;
    ServiceController& operator=(const ServiceController&) = delete;

    // The sign-in chain: login, then the submit. The new-id alert's OK calls it.
    void login();
    // The social menu's "Update Scores": the submit alone.
    void updateScores();
    // Fills the model from a submit answer: the records by user id, every stage key's list
    // best first, the player's own scores written into the game core; then "refresh scores
    // boxes". An answer that is not an array of records, each an object with a text
    // "userId", changes nothing and gives false.
    bool saveScores(const nlohmann::json& scores);

    // The submit's "scores" text: one record of the user id and every stage key whose local
    // high score is above 0.
    static std::string scoresJson(const std::string& userId, const kestrin::maps::World& world);
    // "https://" + host + ":" + port + path from the settings; none when the host is missing
    // or not a plain host name, or the port is not a port.
    static std::optional<std::string> serviceAddress(const std::string& path);

private:
    enum class Step { NONE, LOGIN, SUBMIT };

    void submit();
    void post(Step step, const std::string& path, std::vector<std::pair<std::string, std::string>> fields);
    void answered(std::uint64_t request, const platform::net::HttpResponse& response);
    void timedOut(std::uint64_t request);
    // Drops the request under way, so that nothing it reports later counts.
    void abandon();
    void fail(const char* text);
    void clear();
    void picturesLoaded();
    void picturesFailed();
    void setLockdown(int lockType);

    model::Model& _model;
    ControllerHub& _cHub;
    std::vector<ControllerHub::ListenerId> _listeners;
    std::uint64_t _request = 0;
    Step _pending = Step::NONE;
    std::shared_ptr<platform::tween::DelayedCall> _timeout;
    bool _awaitingPictures = false;
    // The session cookies the login answer set, sent with the submits that follow it.
    std::vector<std::string> _cookies;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

} // namespace controller
