/*
 * Plays the sign-in and dialog side of a social network, with browser pages on one server and the
 * token and profile calls on another. A sign-in moves through three maps: authorize stores a
 * pending request, consent turns it into a one-time code, and token exchanges the code for an
 * access token that profile accepts. Dialogs take a shorter path, from an open dialog to a
 * recorded answer. Both servers' entry points, page and api, hold the same _mutex for the whole
 * request, so the handlers behind them must not lock it again.
 */
#include "TestSocialProvider.h"

#include "platform/net/Url.h"
#include "platform/social/Pkce.h"

#include <nlohmann/json.hpp>

namespace testservices {

namespace {

using platform::net::Url;

constexpr const char* AUTHORIZE = "/dialog/oauth";
constexpr const char* CONSENT = "/dialog/consent";
constexpr const char* INVITE = "/dialog/apprequests";
constexpr const char* SHARE = "/dialog/share";
constexpr const char* DIALOG_ANSWER = "/dialog/answer";
constexpr const char* TOKEN = "/oauth/access_token";
constexpr const char* PROFILE = "/me";

// Works on one character at a time, so the "&" of an entity just written is never escaped a second
// time.
std::string escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The title is escaped here but the body goes in as it is, so callers must escape any request text
// they put into it.
Response html(const std::string& title, const std::string& body) {
    Response r;
    r.contentType = "text/html; charset=utf-8";
    r.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + escape(title) +
             "</title></head><body style=\"font-family:sans-serif;max-width:30em;margin:3em auto\">" + body + "</body></html>";
    return r;
}

// A page of the two choices a person has: allow (or send), or cancel.
Response choicePage(const std::string& title, const std::string& text, const std::string& answerPath,
                    const std::string& request, const std::string& allowCaption) {
    // The request id ties the answer to the stored state, and the choice is added at the end of
    // each link. ScriptedBrowser looks for the id attribute directly followed by href, so that
    // order in the markup has to stay.
    const std::string base = answerPath + "?request=" + Url::encodeComponent(request) + "&choice=";
    return html(title, "<h1>" + escape(title) + "</h1><p>" + text + "</p><p><a id=\"allow\" href=\"" + base +
                           "allow\">" + escape(allowCaption) + "</a> &nbsp; <a id=\"cancel\" href=\"" + base +
                           "cancel\">Cancel</a></p>");
}

// Accepts plain http to the local machine only. An address that cannot be parsed, an empty one
// included, is refused too.
bool isLoopbackRedirect(const std::string& address) {
    const auto parts = Url::parse(address);
    return parts && parts->scheme == "http" && Url::isLoopbackHost(parts->host);
}

} // namespace

TestSocialProvider::TestSocialProvider(const TestAuthority& authority, std::string appId) : _appId(std::move(appId)) {
    // The pages are served without the test authority's certificate; the token and profile calls
    // below are served with it.
    _pages = std::make_unique<HttpsServer>([this](const Request& r) { return page(r); }, nullptr);
    _api = std::make_unique<HttpsServer>([this](const Request& r) { return api(r); }, &authority);
}

void TestSocialProvider::setMode(Mode mode) {
    std::lock_guard lock(_mutex);
    _mode = mode;
}

// The id is copied into each token as it is issued, so older tokens keep their player, while the
// e-mail address is read at each profile request and changes for all of them.
void TestSocialProvider::setUser(std::string userId, std::string email) {
    std::lock_guard lock(_mutex);
    _userId = std::move(userId);
    _email = std::move(email);
}

std::string TestSocialProvider::authorizeUrl() const { return _pages->url(AUTHORIZE); }
std::string TestSocialProvider::inviteDialogUrl() const { return _pages->url(INVITE); }
std::string TestSocialProvider::shareDialogUrl() const { return _pages->url(SHARE); }
std::string TestSocialProvider::tokenUrl() const { return _api->url(TOKEN); }
std::string TestSocialProvider::profileUrl() const { return _api->url(PROFILE); }

// Takes _mutex itself, so it is for callers outside the handlers, such as a score service's token
// check.
bool TestSocialProvider::tokenBelongsTo(const std::string& userId, const std::string& token) const {
    std::lock_guard lock(_mutex);
    const auto found = _tokens.find(token);
    return found != _tokens.end() && found->second == userId;
}

std::vector<TestSocialProvider::Dialog> TestSocialProvider::dialogs() const {
    std::lock_guard lock(_mutex);
    return _dialogs;
}

std::vector<Request> TestSocialProvider::signInRequests() const {
    std::lock_guard lock(_mutex);
    return _signIns;
}

std::vector<Request> TestSocialProvider::tokenRequests() const {
    std::lock_guard lock(_mutex);
    return _tokenRequests;
}

// One counter serves all prefixes, so a sign-in may run r1, c2, t3, and no two values are equal
// even if their random parts were. The caller must hold _mutex.
std::string TestSocialProvider::newSecret(const char* prefix) {
    return prefix + std::to_string(_next++) + "-" + platform::social::Pkce::makeState();
}

Response TestSocialProvider::page(const Request& request) {
    std::lock_guard lock(_mutex);
    if (request.path == AUTHORIZE) return authorize(request);
    if (request.path == CONSENT) return consent(request);
    if (request.path == INVITE) return dialog(request, "invite");
    if (request.path == SHARE) return dialog(request, "share");
    if (request.path == DIALOG_ANSWER) return dialogAnswer(request);
    return {404, "text/plain", "no such page", {}, 0};
}

Response TestSocialProvider::api(const Request& request) {
    std::lock_guard lock(_mutex);
    if (request.path == TOKEN && request.method == "POST") return token(request);
    if (request.path == PROFILE) return profile(request);
    return Response::json("{\"error\": {\"message\": \"Unknown path.\"}}", 404);
}

Response TestSocialProvider::authorize(const Request& request) {
    // Recorded before the checks, so requests that are refused show up in signInRequests too.
    _signIns.push_back(request);
    const std::string redirectUri = request.queryValue("redirect_uri");
    // A bad request gets an error page and not a redirect, since the redirect address is itself
    // one of the things in doubt. Only the code flow with an S256 challenge is accepted.
    if (request.queryValue("client_id") != _appId || request.queryValue("response_type") != "code" ||
        request.queryValue("code_challenge_method") != "S256" || request.queryValue("code_challenge").empty() ||
        !isLoopbackRedirect(redirectUri))
        return html("Sign-in error", "<p>This sign-in request is not valid.</p>");
    const std::string id = newSecret("r");
    // Keeps what later steps need: where to send the answer, the state to return unchanged, and
    // the challenge that the verifier must match.
    _pending[id] = {redirectUri, request.queryValue("state"), request.queryValue("code_challenge")};
    return choicePage("Sign in to Velloran", "Velloran asks to see your public profile, e-mail address and friends list (" +
                                                 escape(request.queryValue("scope")) + ").",
                      CONSENT, id, "Allow");
}

Response TestSocialProvider::consent(const Request& request) {
    const auto found = _pending.find(request.queryValue("request"));
    if (found == _pending.end()) return html("Sign-in error", "<p>This sign-in has ended.</p>");
    // Copied before the erase, which destroys the entry. The request is used up whatever the
    // choice, so following a link on the same page again finds it ended.
    const Pending pending = found->second;
    _pending.erase(found);
    // Anything other than "allow" counts as a refusal, a missing choice included. The state goes
    // back with errors as well, so the client can match them to its request.
    if (request.queryValue("choice") != "allow")
        return Response::redirect(Url::withQuery(pending.redirectUri, {{"error", "access_denied"},
                                                                       {"error_reason", "user_denied"},
                                                                       {"error_description", "Permissions error"},
                                                                       {"state", pending.state}}));
    // Checked after the person's choice, so a cancel is still reported as a cancel in this mode.
    // The description contains "&" and angle brackets, which would split the query or be read as
    // markup if they were not encoded.
    if (_mode == Mode::REFUSE)
        return Response::redirect(Url::withQuery(
            pending.redirectUri, {{"error", "unauthorized_client"},
                                  {"error_description", "This <app> may not sign in now & then"},
                                  {"state", pending.state}}));
    const std::string code = newSecret("c");
    _codes[code] = pending;
    // The code is stored and could still be exchanged in this mode; only a client that compares
    // the state with its own will notice the difference.
    const std::string state = _mode == Mode::WRONG_STATE ? "another-request" : pending.state;
    return Response::redirect(Url::withQuery(pending.redirectUri, {{"code", code}, {"state", state}}));
}

Response TestSocialProvider::token(const Request& request) {
    _tokenRequests.push_back(request);
    const auto found = _codes.find(request.formValue("code"));
    // The lookup result is tested first, because the comparisons after it read the entry. The
    // redirect address must be the one used at authorize, and the hash of the verifier must equal
    // the challenge sent there, which shows that the same client is asking.
    const bool valid = found != _codes.end() && _mode != Mode::BAD_CODE &&
                       request.formValue("grant_type") == "authorization_code" &&
                       request.formValue("client_id") == _appId &&
                       request.formValue("redirect_uri") == found->second.redirectUri &&
                       platform::social::Pkce::challengeOf(request.formValue("code_verifier")) == found->second.challenge;
    // This happens on failure too, so one attempt with a wrong verifier uses up the code. It must
    // follow the checks, which read the entry.
    if (found != _codes.end()) _codes.erase(found); // a code is taken once
    if (!valid)
        return Response::json("{\"error\": \"invalid_grant\", \"error_description\": \"The code is not valid.\"}", 400);
    const std::string token = newSecret("t");
    // Bound to the user set at this moment, not at the time the person consented.
    _tokens[token] = _userId;
    return Response::json(nlohmann::json{{"access_token", token}, {"token_type", "bearer"}, {"expires_in", 3600}}.dump());
}

Response TestSocialProvider::profile(const Request& request) {
    const auto header = request.headers.find("authorization");
    const std::string bearer = "Bearer ";
    // The scheme must match exactly, with its single space: "Bearer t3-x" gives "t3-x", which is
    // then looked up whole.
    const std::string token =
        header != request.headers.end() && header->second.rfind(bearer, 0) == 0 ? header->second.substr(bearer.size()) : "";
    const auto found = _tokens.find(token);
    if (found == _tokens.end()) return Response::json("{\"error\": {\"message\": \"Invalid OAuth access token.\"}}", 401);
    return Response::json(nlohmann::json{{"id", found->second}, {"email", _email}}.dump());
}

Response TestSocialProvider::dialog(const Request& request, const std::string& kind) {
    const std::string redirectUri = request.queryValue("redirect_uri");
    if (request.queryValue("app_id") != _appId || !isLoopbackRedirect(redirectUri))
        return html("Dialog error", "<p>This dialog request is not valid.</p>");
    const std::string id = newSecret("d");
    // The whole query is kept, so dialogs can report every parameter sent and dialogAnswer can
    // find the state in it. The redirect address goes into a second map under the same id, and the
    // two entries are added and removed together.
    _openDialogs[id] = {kind, request.query, {}};
    _dialogRedirects[id] = redirectUri;
    if (kind == "invite")
        return choicePage("Invite friends", "Invite your friends to play Velloran.", DIALOG_ANSWER, id, "Send");
    // The text of this page is markup, so the two values from the request are escaped before they
    // are put between the tags.
    return choicePage("Share", "<b>" + escape(request.queryValue("title")) + "</b><br>" + escape(request.queryValue("quote")),
                      DIALOG_ANSWER, id, "Post");
}

Response TestSocialProvider::dialogAnswer(const Request& request) {
    const std::string id = request.queryValue("request");
    const auto found = _openDialogs.find(id);
    if (found == _openDialogs.end()) return html("Dialog error", "<p>This dialog has ended.</p>");
    // Copied before the entry is erased, then completed with the choice.
    Dialog dialog = found->second;
    dialog.choice = request.queryValue("choice");
    _openDialogs.erase(found);
    const std::string redirectUri = _dialogRedirects[id];
    _dialogRedirects.erase(id);
    // Taken from the query that opened the dialog, not from the answer link, which carries only
    // the id and the choice. A dialog opened without a state gets an empty one back.
    const std::string state = Url::field(dialog.query, "state").value_or("");
    // Dialogs are listed once answered, in the order of the answers and whether sent or cancelled;
    // one left open is not listed.
    _dialogs.push_back(dialog);
    if (dialog.choice != "allow")
        return Response::redirect(
            Url::withQuery(redirectUri, {{"error_code", "4201"}, {"error_message", "User canceled the Dialog flow"}, {"state", state}}));
    // The post id is made from the dialog's own id, so "d4-x" becomes "1_d4-x" and differs for
    // each dialog.
    return Response::redirect(Url::withQuery(redirectUri, {{"post_id", "1_" + id}, {"state", state}}));
}

} // namespace testservices
