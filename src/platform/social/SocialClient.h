#pragma once

#include <functional>
#include <string>

namespace platform::social {

// What a sign-in reports, once per sign-in or sign-out asked for.
struct SignInEvent {
    enum class Kind { LOGGED_IN, LOGGED_OUT, CANCELLED, FAILED };
    Kind kind;
    // Why a sign-in failed; the provider's words may be in it, so it is plain text to escape.
    std::string error;
};

// The answer to the own-profile request: the profile's id, or why there is none.
struct ProfileResponse {
    bool ok = false;
    std::string id;
    std::string error;
};

// How a dialog of the social network ended.
enum class DialogResult { FINISHED, CANCELLED, FAILED };

// The social network as the app sees it: set up once with the game's application id, then
// sign-in, sign-out, the own profile, the access token, and the invite and share dialogs.
// Every result arrives later on the main thread, never inside the call that asked for it.
class SocialClient {
public:
    using SignInListener = std::function<void(const SignInEvent&)>;
    using ProfileDone = std::function<void(const ProfileResponse&)>;
    using DialogDone = std::function<void(DialogResult)>;

    virtual ~SocialClient() = default;

    // Whether the client can work here at all; asked before `setUp`.
    virtual bool isSupported() const = 0;
    // From now on every sign-in and sign-out outcome goes to `listener`.
    virtual void setUp(const std::string& appId, SignInListener listener) = 0;
    // Asks for the permissions (a comma-separated list); one outcome follows: logged in,
    // cancelled or failed.
    virtual void signIn(const std::string& permissions) = 0;
    // Forgets the sign-in; "logged out" follows.
    virtual void signOut() = 0;
    // The signed-in person's profile with these fields (comma-separated); one answer follows.
    virtual void requestProfile(const std::string& fields, ProfileDone done) = 0;
    // The current access token; empty when signed out.
    virtual std::string accessToken() const = 0;
    // The app-invite dialog; one result follows.
    virtual void appInviteDialog(const std::string& appLinkUrl, const std::string& previewImageUrl,
                                 DialogDone done) = 0;
    // The share dialog; one result follows.
    virtual void shareDialog(const std::string& headline, const std::string& text, const std::string& linkUrl,
                             const std::string& pictureUrl, DialogDone done) = 0;
};

} // namespace platform::social
