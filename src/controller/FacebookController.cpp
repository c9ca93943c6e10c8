/*
 * Runs the player's sign-in, sign-out, invitations and shares through one social client, and turns
 * the client's answers into hub events, messages and analytics. INITIALISE_FACEBOOK has to come
 * first, since it registers the callback by which sign-in and sign-out results return. A click
 * then locks input, shows the wait alert and calls the client; the answer arrives in
 * `onSignInEvent`, which picks the next step. Dialog results come back through their own callbacks
 * instead. Messages follow after a short delay, through `later`.
 */
#include "controller/FacebookController.h"

#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/BundleRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/players/Player.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "lib/content/MessageLib.h"
#include "model/Model.h"
#include "platform/net/Url.h"
#include "platform/social/Browser.h"
#include "platform/social/WebSocialClient.h"
#include "platform/tween/Clock.h"
#include "util/TraceUtil.h"
#include "util/WebAnalyticsTracker.h"
#include "utils/StringUtil.h"

#include <algorithm>
#include <cctype>

namespace controller {

using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using lib::LockLib;
using lib::Settings;
using platform::social::DialogResult;
using platform::social::SignInEvent;
using util::TraceUtil;
using util::WebAnalyticsTracker;

namespace {

// A static inside a function is made on first use, so a factory can be set at any point of the
// start-up without depending on the order in which globals are initialised.
FacebookController::ClientFactory& clientFactory() {
    static FacebookController::ClientFactory factory;
    return factory;
}

// The settings are read when the client is made, so they have to be loaded before anything first
// calls `client`; changes to them afterwards do not rebuild it.
std::unique_ptr<platform::social::SocialClient> webClient() {
    platform::social::Browser::setCommand(Settings::BROWSER_COMMAND);
    return std::make_unique<platform::social::WebSocialClient>(platform::social::ProviderAddresses{
        Settings::SOCIAL_AUTHORIZE_URL, Settings::SOCIAL_TOKEN_URL, Settings::SOCIAL_PROFILE_URL,
        Settings::SOCIAL_INVITE_DIALOG_URL, Settings::SOCIAL_SHARE_DIALOG_URL});
}

// An address on the game's web site.
std::string onWebSite(const std::string& path) {
    // Trailing slashes are stripped so that a path with its own leading slash joins with exactly
    // one: "site//" and "/a.jpg" give "site/a.jpg".
    std::string site = Settings::WEB_SITE_URL;
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site + path;
}

// The lambda takes `unsigned char` because `std::toupper` is undefined for negative values, which
// a plain `char` above 127 can be. The text is converted byte by byte.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

void analyticsEvent(const std::string& action, const std::optional<std::string>& label = std::nullopt,
                    const std::optional<double>& value = std::nullopt) {
    WebAnalyticsTracker::getWebAnalyticsTracker().sendEventTracking(WebAnalyticsTracker::CATEGORY_USER_ACTION, action,
                                                                    label, value);
}

} // namespace

FacebookController::FacebookController(model::Model& model, ControllerHub& cHub) : _model(model), _cHub(cHub) {
    // The listener is tied to `_alive` as well as removed in the destructor: removal alone would
    // not stop a dispatch already under way, which works from its own snapshot of the listeners.
    _initialiseListener = _cHub.addEventListener(
        ControllerEvent::INITIALISE_FACEBOOK, [this](const events::Event&) { initialise(); }, _alive);
}

FacebookController::~FacebookController() { _cHub.removeEventListener(_initialiseListener); }

// A factory counts only if it is set before the first call of `client`, which keeps the client it
// has made.
void FacebookController::setClientFactory(ClientFactory factory) { clientFactory() = std::move(factory); }

// `isNetworkAvailable` can be the first caller, so the client may exist well before `initialise`
// sets it up.
platform::social::SocialClient& FacebookController::client() {
    if (!_client) _client = clientFactory() ? clientFactory()() : webClient();
    return *_client;
}

bool FacebookController::isNetworkAvailable() {
    // Signing in is only worth it with a score service to sign in to.
    return !Settings::SCORE_SERVICE_HOST.empty() && client().isSupported();
}

// The model changes before the event goes out, because dispatch is synchronous and a listener that
// reads the lock must find the new value.
void FacebookController::setLockdown(int lockType) {
    _model.setLockDown(lockType);
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_CONTROLS));
}

// The callbacks passed here capture a bare `this`, so each is scheduled with `_alive`, the token
// that ends with this controller.
void FacebookController::later(double seconds, std::function<void()> fn) {
    platform::tween::Clock::main().delayedCall(seconds, std::move(fn), _alive);
}

// GENERAL_ERROR carries every text from this class, good news such as the invitation reward
// included.
void FacebookController::message(const std::string& text) {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::GENERAL_ERROR, text));
}

// --- Set-up and sign-in ------------------------------------------------------------------

void FacebookController::initialise() {
    // A repeated INITIALISE_FACEBOOK is ignored, so the client is set up and its callback
    // registered once.
    if (_ready) return;
    _ready = true;
    _model.setFacebookShowSuccessMessage(true);
    client().setUp(Settings::FACEBOOK_APP_ID, [this](const SignInEvent& event) { onSignInEvent(event); });
}

void FacebookController::onSignInEvent(const SignInEvent& event) {
    switch (event.kind) {
    case SignInEvent::Kind::LOGGED_IN:
        return loggedIn();
    case SignInEvent::Kind::LOGGED_OUT:
        return loggedOut();
    case SignInEvent::Kind::CANCELLED:
        return signInCancelled();
    case SignInEvent::Kind::FAILED:
        return signInFailed(event.error);
    }
}

// The client is called last, so that an answer which hides the alerts cannot come before the wait
// alert is shown. The retry count starts again with each click, as nothing else here resets it.
void FacebookController::signInClicked() {
    setLockdown(LockLib::LOCKED);
    _cHub.dispatchEvent(CoreEvent(CoreEvent::PLEASE_WAIT));
    _model.setFacebookShowSuccessMessage(true);
    _retryCount = 0;
    client().signIn(PERMISSIONS);
}

// Being logged in is not yet enough: the player's id comes from the profile, and without it the
// sign-in ends as a failure. The id is copied into the delayed call, which runs after the response
// has gone.
void FacebookController::loggedIn() {
    client().requestProfile(PROFILE_FIELDS, [this](const platform::social::ProfileResponse& profile) {
        if (!profile.ok) return signInFailed(profile.error);
        later(MESSAGE_DELAY, [this, id = profile.id] { finishSignIn(id); });
    });
}

void FacebookController::finishSignIn(const std::string& id) {
    USER_ID = id;
    ACCESS_TOKEN = client().accessToken();
    TraceUtil::tr("social: signed in");
    // Only a stored id that differs from the new one raises the alert. With "12" stored, "34" asks
    // the player first, while "12" again, or no stored id, goes straight on to HMN_LOGIN.
    const auto& last = _model.lastFacebookId();
    if (last && *last != *USER_ID)
        _cHub.dispatchEvent(CoreEvent(CoreEvent::SHOW_FACEBOOK_NEW_ID_ALERT));
    else
        _cHub.dispatchEvent(ControllerEvent(ControllerEvent::HMN_LOGIN));
}

// Counting comes before the test, so if RETRY_BELOW were 3, the first two cancellations would each
// start another attempt and the third would give up. A player whom the model already knows as
// signed in gets no retry.
void FacebookController::signInCancelled() {
    ++_retryCount;
    if (!_model.hasFacebookSignIn() && _retryCount < RETRY_BELOW) {
        // Input stays locked under the spinner meanwhile.
        later(RETRY_DELAY, [this] { client().signIn(PERMISSIONS); });
        return;
    }
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::CLEAR_SERVICE));
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    later(MESSAGE_DELAY, [this] { message(CANCELLED_TEXT); });
}

// Also reached from `loggedIn` when the profile request fails. The message is put together before
// the delay and owns its text, so `error` need not outlive this call.
void FacebookController::signInFailed(const std::string& error) {
    TraceUtil::tr("social: sign-in failed:", error);
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::CLEAR_SERVICE));
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    // The client's and the provider's words are plain text in an HTML message.
    later(MESSAGE_DELAY, [this, text = std::string(FAILED_TEXT) + lib::content::MessageLib::escapeHTML(error) +
                                       FAILED_TEXT_END] { message(text); });
}

void FacebookController::signOutClicked() {
    setLockdown(LockLib::LOCKED);
    _cHub.dispatchEvent(CoreEvent(CoreEvent::PLEASE_WAIT));
    client().signOut();
}

// The id and token are cleared first, so listeners of the two events below already find the player
// signed out.
void FacebookController::loggedOut() {
    USER_ID.reset();
    ACCESS_TOKEN.reset();
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::CLEAR_SERVICE));
    later(MESSAGE_DELAY, [this] { message(CLOSED_TEXT); });
}

// --- Invite and share ----------------------------------------------------------------------

void FacebookController::inviteFriendsClicked() {
    client().appInviteDialog(Settings::FACEBOOK_APP_LINK_URL, onWebSite(INVITE_PREVIEW_PATH), [this](DialogResult result) {
        later(MESSAGE_DELAY, [this, result] { inviteResult(result); });
    });
}

// Only a finished dialog gets past the switch; a cancelled or failed one shows its text and leaves
// the first-time reward open for a later try.
void FacebookController::inviteResult(DialogResult result) {
    switch (result) {
    case DialogResult::CANCELLED:
        return message(INVITE_CANCELLED_TEXT);
    case DialogResult::FAILED:
        return message(INVITE_FAILED_TEXT);
    case DialogResult::FINISHED:
        break;
    }
    // The reward is given once. The flag is set and SAVE_DATA sent before the credit, so whatever
    // runs inside these synchronous dispatches already sees it as used, and the next finished
    // invitation takes the other branch.
    if (!_model.hasInvitedFriends()) {
        _model.setHasInvitedFriends(true);
        _cHub.dispatchEvent(ControllerEvent(ControllerEvent::SAVE_DATA));
        const kestrin::bundles::Bundle* offer = kestrin::GameState::instance().bundleRegister().getBundle(INVITE_OFFER);
        _cHub.dispatchEvent(ControllerEvent(ControllerEvent::CREDIT_SPECIAL_BUNDLE, offer));
        message(INVITE_FIRST_TEXT);
        analyticsEvent("Facebook first-time invited friends.");
    } else {
        message(INVITE_AGAIN_TEXT);
        analyticsEvent("Facebook subsequent invited friends.");
    }
}

std::string FacebookController::shareHeadline(int score) {
    return "Velloran expedition complete! High Score: " + std::to_string(score);
}

std::string FacebookController::shareText(const kestrin::maps::Expedition& expedition, int score) {
    const std::string country = expedition.country() ? expedition.country()->name() : std::string();
    const std::string difficulty = upper(lib::content::MessageLib::getDifficultyDesc(expedition.currentDifficulty()));
    // "I’ve" with the typographic apostrophe (U+2019).
    return "I\u2019ve just completed '" + expedition.name() + "' in " + country + " (" + difficulty +
           " difficulty)! High Score: " + std::to_string(score) + ".";
}

// The expedition's name is the picture's file name, so renaming an expedition also changes the
// address that is shared.
std::string FacebookController::sharePictureAddress(const std::string& expeditionName) {
    return utils::StringUtil::encodeURI(onWebSite(SHARE_PICTURE_PATH + expeditionName + ".jpg"));
}

void FacebookController::shareExpeditionClicked(const kestrin::maps::Expedition* expedition) {
    if (!expedition) return;
    auto& game = kestrin::GameState::instance();
    // The running streak may be ahead of the stored high score: with 900 stored and a streak of
    // 1200, the post says 1200.
    const int score = std::max(expedition->getHighScore(expedition->currentDifficulty()),
                               game.player().runningStreakTotal());
    client().shareDialog(shareHeadline(score), shareText(*expedition, score), Settings::WEB_SITE_URL,
                         sharePictureAddress(expedition->name()), [this](DialogResult result) {
                             later(MESSAGE_DELAY, [result] {
                                 if (result != DialogResult::FINISHED) return;
                                 // The expedition is looked up again rather than captured, so no
                                 // pointer is held through the dialog and the delay. The event
                                 // therefore names whichever expedition is current by then, with
                                 // its stored high score and not the larger figure that was
                                 // shared.
                                 const auto* current = kestrin::GameState::instance().currentExpedition();
                                 if (!current) return;
                                 analyticsEvent("Facebook Share Expedition Click", current->name(),
                                                current->getHighScore(current->currentDifficulty()));
                             });
                         });
}

} // namespace controller
