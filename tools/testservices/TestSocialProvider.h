#pragma once

#include "HttpsServer.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testservices {

// A social network for the tests and for trying the game out: the sign-in page of an OAuth
// 2.0 provider with PKCE, its token and profile addresses, and the invite and share dialogs.
// The pages a person's browser opens are plain HTTP on 127.0.0.1 (a browser takes a loopback
// page as it is); the addresses the game fetches are HTTPS with the test authority's
// certificate. Every page asks the person to allow or cancel.
class TestSocialProvider {
public:
    enum class Mode {
        NORMAL,
        // The provider refuses the sign-in the person allowed (an OAuth error comes back).
        REFUSE,
        // The answer comes back with another request's state.
        WRONG_STATE,
        // The code is not taken in exchange for a token.
        BAD_CODE,
    };

    struct Dialog {
        // "invite" or "share".
        std::string kind;
        std::vector<std::pair<std::string, std::string>> query;
        std::string choice;
    };

    TestSocialProvider(const TestAuthority& authority, std::string appId);

    void setMode(Mode mode);
    // The person who signs in.
    void setUser(std::string userId, std::string email);

    std::string authorizeUrl() const;
    std::string tokenUrl() const;
    std::string profileUrl() const;
    std::string inviteDialogUrl() const;
    std::string shareDialogUrl() const;

    // Whether this token was given to this user id.
    bool tokenBelongsTo(const std::string& userId, const std::string& token) const;
    std::vector<Dialog> dialogs() const;
    // The sign-in requests as they arrived at the sign-in page.
    std::vector<Request> signInRequests() const;
    std::vector<Request> tokenRequests() const;

private:
    Response page(const Request& request);
    Response api(const Request& request);
    Response authorize(const Request& request);
    Response consent(const Request& request);
    Response dialog(const Request& request, const std::string& kind);
    Response dialogAnswer(const Request& request);
    Response token(const Request& request);
    Response profile(const Request& request);
    std::string newSecret(const char* prefix);

    std::string _appId;
    mutable std::mutex _mutex;
    Mode _mode = Mode::NORMAL;
    std::string _userId = "10001";
    std::string _email = "player@example.test";
    struct Pending {
        std::string redirectUri;
        std::string state;
        std::string challenge;
    };
    std::map<std::string, Pending> _pending;
    std::map<std::string, Pending> _codes;
    std::map<std::string, std::string> _tokens;
    std::map<std::string, Dialog> _openDialogs;
    std::map<std::string, std::string> _dialogRedirects;
    std::vector<Dialog> _dialogs;
    std::vector<Request> _signIns;
    std::vector<Request> _tokenRequests;
    int _next = 1;
    std::unique_ptr<HttpsServer> _pages;
    std::unique_ptr<HttpsServer> _api;
};

} // namespace testservices
