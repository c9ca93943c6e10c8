#pragma once

#include "platform/social/SocialClient.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::net {
class LoopbackReceiver;
}

namespace platform::social {

// The social network's web addresses. The sign-in and dialog pages open in the person's
// browser; the token and profile addresses are fetched by the client itself.
struct ProviderAddresses {
    std::string authorizeUrl;
    std::string tokenUrl;
    std::string profileUrl;
    std::string inviteDialogUrl;
    std::string shareDialogUrl;
};

// The social network for a desktop application, as such applications sign in to web
// services: OAuth 2.0 authorisation code with PKCE. The sign-in page opens in the person's
// browser, whose answer comes back to a loopback address (127.0.0.1, a free port, one
// request, checked against the request's state, within a time limit); the code is then
// exchanged for the access token over HTTPS, and the profile fetched with it. The invite and
// share dialogs are the network's web dialogs, opened in the browser and answered the same
// way. The token is kept in memory only, so every run signs in afresh.
class WebSocialClient : public SocialClient {
public:
    static constexpr double SIGN_IN_TIME_LIMIT = 120;
    static constexpr double DIALOG_TIME_LIMIT = 300;
    static constexpr double REQUEST_TIME_LIMIT = 10;
    static constexpr std::size_t MAX_ANSWER_BYTES = 64 * 1024;
    // Provider texts longer than this are cut before they reach the player.
    static constexpr std::size_t MAX_ERROR_CHARS = 200;
    static constexpr const char* SIGN_IN_PATH = "/signin";
    static constexpr const char* DIALOG_PATH = "/dialog";

    // The time limits are the person's: how long the browser page may take to answer.
    explicit WebSocialClient(ProviderAddresses addresses, double signInTimeLimit = SIGN_IN_TIME_LIMIT,
                             double dialogTimeLimit = DIALOG_TIME_LIMIT);
    ~WebSocialClient() override;

    // Every address is set and well formed; what the client fetches itself, and every page that
    // carries the person's sign-in, is https (plain http only on the loopback); and a browser
    // can be started.
    bool isSupported() const override;
    void setUp(const std::string& appId, SignInListener listener) override;
    void signIn(const std::string& permissions) override;
    void signOut() override;
    void requestProfile(const std::string& fields, ProfileDone done) override;
    std::string accessToken() const override { return _accessToken; }
    void appInviteDialog(const std::string& appLinkUrl, const std::string& previewImageUrl, DialogDone done) override;
    void shareDialog(const std::string& headline, const std::string& text, const std::string& linkUrl,
                     const std::string& pictureUrl, DialogDone done) override;

    static bool addressesAreUsable(const ProviderAddresses& addresses);

private:
    // Hands an outcome to the listener on the main thread, later.
    void report(SignInEvent event);
    void exchangeCode(std::uint64_t generation, const std::string& code, const std::string& verifier,
                      const std::string& redirectUri);
    void openDialog(const std::string& address, std::vector<std::pair<std::string, std::string>> fields,
                    DialogDone done);

    ProviderAddresses _addresses;
    double _signInTimeLimit;
    double _dialogTimeLimit;
    std::string _appId;
    SignInListener _listener;
    std::string _accessToken;
    // A newer sign-in or a sign-out makes the answers of an older sign-in count for nothing.
    std::uint64_t _signInGeneration = 0;
    std::unique_ptr<net::LoopbackReceiver> _signInReceiver;
    std::unique_ptr<net::LoopbackReceiver> _dialogReceiver;
    DialogDone _dialogDone;
    std::uint64_t _dialogGeneration = 0;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

} // namespace platform::social
