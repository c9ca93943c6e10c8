/*
 * Signs a person in through the web browser with OAuth's authorization code flow and PKCE, and
 * runs the invite and share dialogs in the browser too. For each, a loopback receiver waits on
 * this machine, the browser opens an address that names it, and the answer comes back as a query.
 * signIn leads through that answer to exchangeCode, which stores the token that requestProfile
 * later sends. Generation counters let callbacks notice that a newer request or a sign-out has
 * overtaken them, and weak pointers to _alive that the client is gone. setUp comes first, as it
 * gives the application id and the listener.
 */
#include "platform/social/WebSocialClient.h"

#include "platform/net/HttpClient.h"
#include "platform/net/LoopbackReceiver.h"
#include "platform/net/Url.h"
#include "platform/runtime/MainThread.h"
#include "platform/social/Browser.h"
#include "platform/social/Pkce.h"

#include <nlohmann/json.hpp>

namespace platform::social {

namespace {

using net::Url;

// Handed to the receiver before any answer is known, so the same words must suit success, refusal
// and failure.
constexpr const char* ANSWER_PAGE =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Done</title></head>"
    "<body><p>You can close this page and return to the game.</p></body></html>";
// The OAuth error a person's refusal or cancel gives.
constexpr const char* ACCESS_DENIED = "access_denied";
// The code the social network's dialogs give when the person closes them.
constexpr const char* DIALOG_CANCELLED_CODE = "4201";

std::string cut(std::string text) {
    if (text.size() > WebSocialClient::MAX_ERROR_CHARS) {
        // The limit counts bytes, and the dots come on top of it. If text[end] is the second byte
        // of a two-byte character, end moves back by one and the whole character is left out.
        std::size_t end = WebSocialClient::MAX_ERROR_CHARS;
        // Never in the middle of a UTF-8 character.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text = text.substr(0, end) + "...";
    }
    return text;
}

// The words of an OAuth error answer: its description, else its code.
std::string errorWords(const std::optional<std::string>& code, const std::optional<std::string>& description) {
    if (description && !description->empty()) return cut(*description);
    return cut(code.value_or("unknown error"));
}

// The error text of a JSON answer ({"error": "...", "error_description": "..."} or
// {"error": {"message": "..."}}), or none.
std::optional<std::string> jsonError(const nlohmann::json& answer) {
    // Also the way out for a body that was not JSON, so the caller can fall back to
    // transportError.
    if (!answer.is_object() || !answer.contains("error")) return std::nullopt;
    const auto& error = answer["error"];
    if (answer.contains("error_description") && answer["error_description"].is_string())
        return cut(answer["error_description"].get<std::string>());
    if (error.is_string()) return cut(error.get<std::string>());
    if (error.is_object() && error.contains("message") && error["message"].is_string())
        return cut(error["message"].get<std::string>());
    // An "error" of some other shape still counts as an error; only its words are unknown.
    return std::string("unknown error");
}

nlohmann::json parseJson(const std::string& body) {
    // With exceptions switched off, broken JSON gives a discarded value for which is_object() is
    // false, so callers must test the type before they read a field.
    return nlohmann::json::parse(body, nullptr, false);
}

bool isSuccess(const net::HttpResponse& response) {
    return response.ok() && response.status >= 200 && response.status < 300;
}

// Used when the body holds no error words: the client's own error text if there is one, else for
// example "HTTP status 500".
std::string transportError(const net::HttpResponse& response) {
    if (!response.error.empty()) return cut(response.error);
    return "HTTP status " + std::to_string(response.status);
}

} // namespace

WebSocialClient::WebSocialClient(ProviderAddresses addresses, double signInTimeLimit, double dialogTimeLimit)
    : _addresses(std::move(addresses)), _signInTimeLimit(signInTimeLimit), _dialogTimeLimit(dialogTimeLimit) {}

// Releases _alive, after which pending callbacks find their weak pointer expired and return before
// they touch a member.
WebSocialClient::~WebSocialClient() = default;

// The token and profile addresses are requested by this client and receive the code, the verifier
// or the token, so they must be https. The three pages that the browser opens may also pass as
// loopback addresses. One unusable address makes the whole client unsupported.
bool WebSocialClient::addressesAreUsable(const ProviderAddresses& a) {
    const auto fetched = [](const std::string& address) {
        const auto parts = Url::parse(address);
        return parts && parts->scheme == "https";
    };
    return fetched(a.tokenUrl) && fetched(a.profileUrl) && Url::isSecureOrLoopback(a.authorizeUrl) &&
           Url::isSecureOrLoopback(a.inviteDialogUrl) && Url::isSecureOrLoopback(a.shareDialogUrl);
}

bool WebSocialClient::isSupported() const { return addressesAreUsable(_addresses) && Browser::isAvailable(); }

void WebSocialClient::setUp(const std::string& appId, SignInListener listener) {
    _appId = appId;
    _listener = std::move(listener);
}

// Posts the event so that the listener never runs inside the call that caused it. The listener is
// looked up at delivery, so an event still waiting when setUp is called again goes to the new one.
void WebSocialClient::report(SignInEvent event) {
    runtime::MainThread::post([alive = std::weak_ptr<char>(_alive), this, event = std::move(event)] {
        if (alive.expired()) return;
        if (_listener) _listener(event);
    });
}

void WebSocialClient::signIn(const std::string& permissions) {
    // Raised first, so that callbacks of an earlier sign-in no longer match and return without a
    // report.
    const std::uint64_t generation = ++_signInGeneration;
    _signInReceiver = std::make_unique<net::LoopbackReceiver>();
    if (!_signInReceiver->isListening()) {
        _signInReceiver.reset();
        return report({SignInEvent::Kind::FAILED, "No loopback port could be opened for the sign-in."});
    }
    // The verifier stays in this process until exchangeCode posts it; the browser sees only its
    // hash. A code picked up on the way back is of no use without it.
    const std::string verifier = Pkce::makeVerifier();
    const std::string state = Pkce::makeState();
    // Kept for the token request as well, because OAuth wants the same redirect address there as
    // in the authorize request.
    const std::string redirectUri = _signInReceiver->addressOf(SIGN_IN_PATH);
    const std::string address = Url::withQuery(_addresses.authorizeUrl, {{"response_type", "code"},
                                                                         {"client_id", _appId},
                                                                         {"redirect_uri", redirectUri},
                                                                         {"scope", permissions},
                                                                         {"state", state},
                                                                         {"code_challenge", Pkce::challengeOf(verifier)},
                                                                         {"code_challenge_method", "S256"}});
    // The receiver starts before the browser opens, so that a quick answer finds it waiting. The
    // callback holds copies of the texts, since signIn has long returned when it runs.
    _signInReceiver->start(
        SIGN_IN_PATH, _signInTimeLimit, ANSWER_PAGE,
        [this, alive = std::weak_ptr<char>(_alive), generation, state, verifier,
         redirectUri](const net::LoopbackReceiver::Answer& answer) {
            if (alive.expired() || generation != _signInGeneration) return;
            // The receiver's thread has ended; its port is closed now so that nothing else
            // reaches it.
            _signInReceiver.reset();
            // The person left the page without an answer: as when the page is closed.
            if (answer.timedOut) return report({SignInEvent::Kind::CANCELLED, {}});
            const auto returnedState = Url::field(answer.query, "state");
            // Comes before the error and the code are looked at, so nothing else in an answer with
            // a missing or different state is used.
            if (!returnedState || !Pkce::sameText(*returnedState, state))
                return report({SignInEvent::Kind::FAILED, "The sign-in answer does not belong to this sign-in."});
            const auto error = Url::field(answer.query, "error");
            if (error) {
                // A refusal is the person's choice and counts as a cancel; any other error code is
                // a failure with the provider's words.
                if (*error == ACCESS_DENIED) return report({SignInEvent::Kind::CANCELLED, {}});
                return report({SignInEvent::Kind::FAILED,
                               errorWords(error, Url::field(answer.query, "error_description"))});
            }
            const auto code = Url::field(answer.query, "code");
            // A code that is present but empty is treated like a missing one, without troubling
            // the token service.
            if (!code || code->empty())
                return report({SignInEvent::Kind::FAILED, "The sign-in answer carries no code."});
            exchangeCode(generation, *code, verifier, redirectUri);
        });
    if (!Browser::open(address)) {
        // No answer can come without a browser, so the receiver is given up now instead of waiting
        // for its time limit.
        _signInReceiver.reset();
        report({SignInEvent::Kind::FAILED, "No web browser could be opened for the sign-in."});
    }
}

// Trades the code for an access token. The generation is the one signIn drew, so a sign-out or a
// newer sign-in during the request makes the reply stale, and a late token cannot undo a sign-out.
void WebSocialClient::exchangeCode(std::uint64_t generation, const std::string& code, const std::string& verifier,
                                   const std::string& redirectUri) {
    net::HttpRequest request;
    request.method = net::HttpRequest::Method::POST;
    request.url = _addresses.tokenUrl;
    // No client secret is sent; the verifier shows that the request comes from the one who started
    // the sign-in. The service hashes it and compares the result with the earlier challenge.
    request.fields = {{"grant_type", "authorization_code"},
                      {"code", code},
                      {"redirect_uri", redirectUri},
                      {"client_id", _appId},
                      {"code_verifier", verifier}};
    request.timeoutSeconds = REQUEST_TIME_LIMIT;
    request.maxBodyBytes = MAX_ANSWER_BYTES;
    // A secret goes out: it is posted to the one address named, never to where a redirect points.
    request.followRedirects = false;
    net::HttpClient::send(request, [this, alive = std::weak_ptr<char>(_alive), generation](const net::HttpResponse& r) {
        if (alive.expired() || generation != _signInGeneration) return;
        // Parsed before the status is checked, because a refusal usually explains itself in a JSON
        // body too.
        const nlohmann::json answer = parseJson(r.body);
        if (!isSuccess(r)) {
            const auto words = jsonError(answer);
            return report({SignInEvent::Kind::FAILED,
                           "The sign-in was refused: " + (words ? *words : transportError(r))});
        }
        // The order matters: contains finds keys only in an object, and get<std::string> throws on
        // a value that is not a string.
        if (!answer.is_object() || !answer.contains("access_token") || !answer["access_token"].is_string() ||
            answer["access_token"].get<std::string>().empty())
            return report({SignInEvent::Kind::FAILED, "The sign-in service gave no access token."});
        // Until here a token from an earlier sign-in stays in place, so a cancelled or failed
        // attempt does not sign the person out.
        _accessToken = answer["access_token"].get<std::string>();
        report({SignInEvent::Kind::LOGGED_IN, {}});
    });
}

void WebSocialClient::signOut() {
    // Makes a sign-in under way stale and lets a running profile request end with "The sign-in has
    // ended."
    ++_signInGeneration;
    _signInReceiver.reset();
    // The token is forgotten only here; no request tells the provider. "Logged out" is reported
    // even if nobody was signed in.
    _accessToken.clear();
    report({SignInEvent::Kind::LOGGED_OUT, {}});
}

void WebSocialClient::requestProfile(const std::string& fields, ProfileDone done) {
    // For answers known at once: posting them keeps the promise that done never runs inside
    // requestProfile.
    const auto answerLater = [alive = std::weak_ptr<char>(_alive), done](ProfileResponse response) {
        runtime::MainThread::post([alive, done, response = std::move(response)] {
            if (!alive.expired() && done) done(response);
        });
    };
    if (_accessToken.empty()) return answerLater({false, {}, "Not signed in."});
    net::HttpRequest request;
    request.url = Url::withQuery(_addresses.profileUrl, {{"fields", fields}});
    // The token travels in a header and not in the address, where it could end up in logs.
    request.headers = {{"Authorization", "Bearer " + _accessToken}};
    request.timeoutSeconds = REQUEST_TIME_LIMIT;
    request.maxBodyBytes = MAX_ANSWER_BYTES;
    // As with the token request, a redirect must not carry the secret to another address.
    request.followRedirects = false;
    const std::uint64_t generation = _signInGeneration;
    net::HttpClient::send(request, [this, alive = std::weak_ptr<char>(_alive), done, generation](const net::HttpResponse& r) {
        if (alive.expired() || !done) return;
        // Unlike a stale sign-in, a stale profile request still answers, since its caller waits
        // for one response. Profile data that belongs to an ended sign-in is not passed on.
        if (generation != _signInGeneration) return done({false, {}, "The sign-in has ended."});
        const nlohmann::json answer = parseJson(r.body);
        if (!isSuccess(r)) {
            const auto words = jsonError(answer);
            return done({false, {}, "The profile could not be read: " + (words ? *words : transportError(r))});
        }
        if (!answer.is_object() || !answer.contains("id")) return done({false, {}, "The profile has no id."});
        // The id may come as text or as a number: 12345 and "12345" both give "12345". The
        // unsigned test comes before the integer test, which is also true for unsigned values and
        // would misread those beyond the signed range.
        const auto& id = answer["id"];
        std::string text;
        if (id.is_string()) text = id.get<std::string>();
        else if (id.is_number_unsigned()) text = std::to_string(id.get<std::uint64_t>());
        else if (id.is_number_integer()) text = std::to_string(id.get<std::int64_t>());
        // Reached with empty text by an empty string and by other types such as null, an object or
        // a fraction.
        if (text.empty()) return done({false, {}, "The profile has no id."});
        done({true, text, {}});
    });
}

void WebSocialClient::openDialog(const std::string& address, std::vector<std::pair<std::string, std::string>> fields,
                                 DialogDone done) {
    // One dialog at a time: one still open counts as closed by the person.
    if (auto previous = std::exchange(_dialogDone, {}))
        runtime::MainThread::post([previous] { previous(DialogResult::CANCELLED); });
    // Closed before the new receiver is made, so the old dialog's page no longer has anything to
    // answer to.
    _dialogReceiver.reset();
    // From here on a late finish of the previous dialog fails the generation check and cannot end
    // this one.
    const std::uint64_t generation = ++_dialogGeneration;
    _dialogDone = std::move(done);
    // Ends this dialog with its one result, unless a newer dialog has taken its place.
    const auto finish = [this, alive = std::weak_ptr<char>(_alive), generation](DialogResult result) {
        if (alive.expired() || generation != _dialogGeneration) return;
        _dialogReceiver.reset();
        // The callback is taken out before it is called. It may therefore open another dialog
        // without being cancelled as the one still open, and a second finish finds nothing left to
        // call.
        if (auto callback = std::exchange(_dialogDone, {})) callback(result);
    };
    // For failures noticed while openDialog still runs, so that the result comes after it has
    // returned.
    const auto finishLater = [finish](DialogResult result) { runtime::MainThread::post([finish, result] { finish(result); }); };
    _dialogReceiver = std::make_unique<net::LoopbackReceiver>();
    if (!_dialogReceiver->isListening()) return finishLater(DialogResult::FAILED);
    const std::string state = Pkce::makeState();
    // Both dialogs need these three fields, so they are added here to the caller's own.
    fields.emplace_back("app_id", _appId);
    fields.emplace_back("redirect_uri", _dialogReceiver->addressOf(DIALOG_PATH));
    fields.emplace_back("state", state);
    _dialogReceiver->start(DIALOG_PATH, _dialogTimeLimit, ANSWER_PAGE,
                           [finish, state](const net::LoopbackReceiver::Answer& answer) {
                               // Closed or left without an answer: cancelled, as the network's own dialogs say.
                               if (answer.timedOut) return finish(DialogResult::CANCELLED);
                               const auto returnedState = Url::field(answer.query, "state");
                               // Here too the state decides first whether the answer belongs to
                               // this dialog; if not, the dialog fails whatever else the answer
                               // says.
                               if (!returnedState || !Pkce::sameText(*returnedState, state))
                                   return finish(DialogResult::FAILED);
                               const auto error = Url::field(answer.query, "error");
                               const auto errorCode = Url::field(answer.query, "error_code");
                               // A cancel can arrive in either of two fields, so both are tested
                               // before the remaining errors count as failures.
                               if ((error && *error == ACCESS_DENIED) || (errorCode && *errorCode == DIALOG_CANCELLED_CODE))
                                   return finish(DialogResult::CANCELLED);
                               if (error || errorCode) return finish(DialogResult::FAILED);
                               // An answer with the right state and no error field is enough;
                               // nothing else in it is read.
                               finish(DialogResult::FINISHED);
                           });
    // finish also drops the receiver, so a dialog without a browser does not wait for its time
    // limit.
    if (!Browser::open(Url::withQuery(address, fields))) finishLater(DialogResult::FAILED);
}

void WebSocialClient::appInviteDialog(const std::string& appLinkUrl, const std::string& previewImageUrl,
                                      DialogDone done) {
    openDialog(_addresses.inviteDialogUrl, {{"app_link_url", appLinkUrl}, {"preview_image_url", previewImageUrl}},
               std::move(done));
}

void WebSocialClient::shareDialog(const std::string& headline, const std::string& text, const std::string& linkUrl,
                                  const std::string& pictureUrl, DialogDone done) {
    // The headline travels as "title" and the text as "quote"; openDialog adds the application id,
    // the return address and the state.
    openDialog(_addresses.shareDialogUrl,
               {{"href", linkUrl}, {"title", headline}, {"quote", text}, {"picture", pictureUrl}}, std::move(done));
}

} // namespace platform::social
