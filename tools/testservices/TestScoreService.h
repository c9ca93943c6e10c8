#pragma once

#include "HttpsServer.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testservices {

// A score service for the tests and for trying the game out: the login and submit requests
// on 127.0.0.1 over HTTPS, the friends' profile pictures, and the ways such a service goes
// wrong, each a mode.
class TestScoreService {
public:
    enum class Mode {
        NORMAL,
        // The request of the step is answered "500" with a body.
        ERROR_STATUS,
        // The submit's answer is not JSON.
        INVALID_JSON,
        // The submit's answer is a JSON object, not a list of records.
        NOT_AN_ARRAY,
        // The request of the step is answered after `delaySeconds`.
        DELAY,
        // The first friend's record has no picture address.
        MISSING_PICTURE,
        // The first friend's picture address answers "404".
        PICTURE_FAILS,
    };
    enum class Step { LOGIN, SUBMIT, BOTH };

    struct Friend {
        std::string userId;
        std::string firstName;
        // Stage key to score, as the service holds it.
        std::map<std::string, int> stages;
        unsigned colour = 0x6A9AD0;
    };

    // `tokenCheck` says whether an access token belongs to a user id; none takes any token.
    TestScoreService(const TestAuthority& authority,
                     std::function<bool(const std::string& userId, const std::string& token)> tokenCheck = {});

    int port() const { return _server->port(); }
    void setMode(Mode mode, Step step = Step::BOTH, double delaySeconds = 0);
    void setPartnerKey(std::string key);
    // The friends of every signed-in player, in answer order after the player's own record.
    void setFriends(std::vector<Friend> friends);
    // Scores the service holds for a player before any submit; a submit keeps the best of each.
    void setStoredScores(const std::string& userId, std::map<std::string, int> stages);
    // What the submits and logins carried, in order.
    std::vector<Request> requests() const;
    int picturesServed() const;

    // Three friends with scores in Greece and Egypt.
    static std::vector<Friend> sampleFriends();

private:
    Response handle(const Request& request);
    Response login(const Request& request);
    Response submit(const Request& request);
    bool applies(Step step) const;
    std::string pictureUrl(const std::string& userId) const;

    std::function<bool(const std::string&, const std::string&)> _tokenCheck;
    mutable std::mutex _mutex;
    Mode _mode = Mode::NORMAL;
    Step _step = Step::BOTH;
    double _delay = 0;
    std::string _partnerKey = "quarlin";
    std::vector<Friend> _friends;
    std::map<std::string, std::map<std::string, int>> _stored;
    // Session cookie to the user id it was given to.
    std::map<std::string, std::string> _sessions;
    std::vector<Request> _requests;
    int _pictures = 0;
    int _nextSession = 1;
    std::unique_ptr<HttpsServer> _server;
};

} // namespace testservices
