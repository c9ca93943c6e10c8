#pragma once

#include "controller/ControllerHub.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace model {
class Model;
}
namespace kestrin::maps {
class Expedition;
}
namespace platform::social {
class SocialClient;
struct SignInEvent;
enum class DialogResult;
}

namespace controller {

// The app's side of the social network: it sets the client up once a run, signs the player
// in with the game's permissions, fetches the own profile for the user id and the token,
// retries one cancelled sign-in of a player who never signed in, signs out, notices a
// different id on this device, and opens the invite and share dialogs. Once it has a
// profile it hands over to the score service ("hmn login"). Messages to the player go out as
// "general error" dialogs; outside words in them are escaped.
class FacebookController {
public:
    using ClientFactory = std::function<std::unique_ptr<platform::social::SocialClient>()>;

    static constexpr const char* PERMISSIONS = "public_profile,email,user_friends";
    static constexpr const char* PROFILE_FIELDS = "email";
    static constexpr const char* INVITE_OFFER = "special004";
    static constexpr const char* INVITE_PREVIEW_PATH = "/images/ss02_framed.png";
    static constexpr const char* SHARE_PICTURE_PATH = "/share/";
    static constexpr double MESSAGE_DELAY = 0.1;
    static constexpr double RETRY_DELAY = 5;
    // Cancelled sign-ins below this count are retried for a player who never signed in.
    static constexpr int RETRY_BELOW = 2;

    static constexpr const char* CANCELLED_TEXT = "Facebook session cancelled. Please try again.";
    static constexpr const char* FAILED_TEXT = "Facebook session could not be opened/closed: ";
    static constexpr const char* FAILED_TEXT_END = "<br><br>Please try again.";
    static constexpr const char* CLOSED_TEXT = "Facebook session closed.";
    static constexpr const char* INVITE_CANCELLED_TEXT = "Facebook Invite was cancelled.";
    static constexpr const char* INVITE_FAILED_TEXT =
        "Facebook Invite failed. Please make sure you have the Facebook App installed and try again.";
    static constexpr const char* INVITE_FIRST_TEXT =
        "Facebook Invite has been successfully completed, thank you.<br><br>Your diamond balance has been updated.";
    static constexpr const char* INVITE_AGAIN_TEXT = "Facebook Invite has been successfully completed, thank you.";

    // The signed-in player's social id and access token; none while signed out. The score
    // service sends them, and the leaderboards find the player's own row by the id.
    static inline std::optional<std::string> USER_ID;
    static inline std::optional<std::string> ACCESS_TOKEN;

    FacebookController(model::Model& model, ControllerHub& cHub);
    ~FacebookController();
    FacebookController(const FacebookController&) = delete;
    FacebookController& operator=(const FacebookController&) = delete;

    // The social menu's "Sign-In" and "Sign-Out" (the latter also the new-id alert's Cancel and
    // the OK of the score service's failure alert).
    void signInClicked();
    void signOutClicked();
    // "Invite Friends" of the social menu and of the sign-in thanks.
    void inviteFriendsClicked();
    // "Share" of the expedition-complete dialog.
    void shareExpeditionClicked(const kestrin::maps::Expedition* expedition);

    // Whether the social network can be offered here: the client works on this machine (the
    // provider's addresses are set and a browser is found) and the score service has a host.
    bool isNetworkAvailable();

    // The client the controller uses, made on first use after the settings are read: by
    // default the web client on the settings' addresses. Tests put their own in its place.
    static void setClientFactory(ClientFactory factory);

    // The texts the share dialog carries.
    static std::string shareHeadline(int score);
    static std::string shareText(const kestrin::maps::Expedition& expedition, int score);
    static std::string sharePictureAddress(const std::string& expeditionName);

private:
    platform::social::SocialClient& client();
    void initialise();
    void onSignInEvent(const platform::social::SignInEvent& event);
    void loggedIn();
    void finishSignIn(const std::string& id);
    void signInCancelled();
    void signInFailed(const std::string& error);
    void loggedOut();
    void inviteResult(platform::social::DialogResult result);
    void setLockdown(int lockType);
    void later(double seconds, std::function<void()> fn);
    void message(const std::string& text);

    model::Model& _model;
    ControllerHub& _cHub;
    std::unique_ptr<platform::social::SocialClient> _client;
    ControllerHub::ListenerId _initialiseListener = 0;
    bool _ready = false;
    int _retryCount = 0;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

} // namespace controller
