/*
 * Signs the player in to the score service, sends the local high scores and spreads the returned
 * player records over the expeditions and the model. The steps form a chain: a good login answer
 * starts the submit, a good submit answer asks the hub for the players' pictures, and the report
 * on those ends the chain. One request counts at a time, told by a running number that its timer
 * and its answer both carry. Cookies from the login go along with later requests. A failed
 * request, answer or picture load drops the session and shows an alert.
 */
#include "controller/ServiceController.h"

#include "controller/FacebookController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/BundleRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "model/Model.h"
#include "platform/net/HttpClient.h"
#include "platform/tween/Clock.h"
#include "util/ScoreUtil.h"
#include "util/TraceUtil.h"
#include "util/WebAnalyticsTracker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace controller {

using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using lib::LockLib;
using lib::Settings;
using util::TraceUtil;

namespace {

// Difficulties are numbered from 1, so they run from 1 to 3. The key reader below takes a single
// digit, so this cannot go past 9 without changing it.
constexpr int DIFFICULTIES = 3;
constexpr const char* KEY_SEPARATOR = "_";

kestrin::GameState& game() { return kestrin::GameState::instance(); }

// The whole-number part of a stage score: a JSON number, or a text that holds one.
std::optional<std::int32_t> scoreOf(const nlohmann::json& value) {
    double number = 0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text.empty()) return std::nullopt;
        // The whole text must be a number, with white space allowed behind it: "12.7 " is read as
        // 12.7, while "12x" stops at the x and gives none.
        char* end = nullptr;
        number = std::strtod(text.c_str(), &end);
        while (end && std::isspace(static_cast<unsigned char>(*end))) ++end;
        if (!end || *end != '\0') return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The text form can yield an infinity or a NaN, for instance from "inf", and neither has a
    // whole-number part.
    if (!std::isfinite(number)) return std::nullopt;
    number = std::trunc(number);
    // Converting a double beyond the target's range is undefined, so the value is held to the
    // limits first: 3000000000 becomes 2147483647.
    number = std::clamp(number, double(std::numeric_limits<std::int32_t>::min()),
                        double(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(number);
}

// A missing member and one that is not a string both give an empty text, so a record without a
// name or picture is still usable.
std::string textMember(const nlohmann::json& record, const char* name) {
    const auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// "Country_Expedition_Difficulty" in its three parts; none for another shape.
struct StageKey {
    std::string expedition;
    // None when the third part is not a known difficulty; the expedition part still counts then.
    std::optional<int> difficulty;
};
// Exactly two separators are required: "A_B_2" gives expedition B and difficulty 2, while "A_B"
// and "A_B_C_2" give none.
std::optional<StageKey> splitKey(const std::string& key) {
    const auto first = key.find(KEY_SEPARATOR);
    if (first == std::string::npos) return std::nullopt;
    const auto second = key.find(KEY_SEPARATOR, first + 1);
    if (second == std::string::npos || key.find(KEY_SEPARATOR, second + 1) != std::string::npos) return std::nullopt;
    StageKey parts{key.substr(first + 1, second - first - 1), std::nullopt};
    const std::string difficulty = key.substr(second + 1);
    // '1' + 3 is '4', so the digits 1 to 3 pass; "0", "4" and "12" leave the difficulty empty.
    if (difficulty.size() == 1 && difficulty[0] >= '1' && difficulty[0] < '1' + DIFFICULTIES)
        parts.difficulty = difficulty[0] - '0';
    return parts;
}

// The host is pasted into an address, so characters that would end or split the host part, such as
// a slash, a colon or an at sign, are refused.
bool isPlainHost(const std::string& host) {
    if (host.empty() || host.front() == '-' || host.front() == '.') return false;
    return std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; });
}

// A redirect status counts as a failure here, in line with the requests, which do not follow
// redirects.
bool isSuccess(const platform::net::HttpResponse& response) {
    return response.ok() && response.status >= 200 && response.status < 300;
}

} // namespace

ServiceController::ServiceController(model::Model& model, ControllerHub& cHub) : _model(model), _cHub(cHub) {
    const auto on = [this](const char* type, std::function<void()> handler) {
        // The id is kept so that the destructor can take the listener off again. The event itself
        // is dropped, as none of the handlers needs its contents.
        _listeners.push_back(_cHub.addEventListener(type, [handler](const events::Event&) { handler(); }, _alive));
    };
    on(ControllerEvent::HMN_LOGIN, [this] { login(); });
    on(ControllerEvent::SUBMIT_SCORES, [this] { submit(); });
    on(ControllerEvent::LOAD_SCORES_THUMBNAILS_COMPLETE, [this] { picturesLoaded(); });
    on(ControllerEvent::LOAD_SCORES_THUMBNAILS_FAIL, [this] { picturesFailed(); });
    on(ControllerEvent::CLEAR_SERVICE, [this] { clear(); });
}

ServiceController::~ServiceController() {
    abandon();
    for (const auto id : _listeners) _cHub.removeEventListener(id);
}

// The model changes before the event goes out, so that listeners refreshing the controls read the
// new lock.
void ServiceController::setLockdown(int lockType) {
    _model.setLockDown(lockType);
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_CONTROLS));
}

std::optional<std::string> ServiceController::serviceAddress(const std::string& path) {
    if (!isPlainHost(Settings::SCORE_SERVICE_HOST)) return std::nullopt;
    int port = DEFAULT_PORT;
    const std::string& text = Settings::SCORE_SERVICE_PORT;
    if (!text.empty()) {
        // At most five digits get through, which keeps std::stoi from throwing on a value out of
        // range. "70000" passes this test and is refused by the range test below.
        if (text.size() > 5 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        port = std::stoi(text);
        if (port < 1 || port > 65535) return std::nullopt;
    }
    return "https://" + Settings::SCORE_SERVICE_HOST + ":" + std::to_string(port) + path;
}

// Builds a list with one player record, such as [{"userId":"u","stages":{"A_B_2":1200}}]. Scores
// of zero or below are left out.
std::string ServiceController::scoresJson(const std::string& userId, const kestrin::maps::World& world) {
    nlohmann::json stages = nlohmann::json::object();
    for (const auto& country : world.countries())
        for (const auto& expedition : country->expeditions())
            for (int difficulty = 1; difficulty <= DIFFICULTIES; ++difficulty) {
                const std::int32_t score = expedition->getHighScore(difficulty);
                if (score > 0) stages[util::ScoreUtil::getExpShortName(*expedition, difficulty)] = score;
            }
    return nlohmann::json::array({{{"userId", userId}, {"stages", stages}}}).dump();
}

// --- The chain -------------------------------------------------------------------------------

void ServiceController::login() {
    // Without an id the chain does not start: no lock, no alert, only a trace.
    if (!FacebookController::USER_ID) {
        TraceUtil::tr("score service: no social sign-in to log in with");
        return;
    }
    // Stored before the save is asked for, so that the save can include the new id.
    _model.setLastFacebookId(FacebookController::USER_ID);
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::SAVE_DATA));
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    setLockdown(LockLib::LOCKED);
    _cHub.dispatchEvent(CoreEvent(CoreEvent::PLEASE_WAIT));
    // A new login starts a new session.
    _cookies.clear();
    post(Step::LOGIN, LOGIN_PATH,
         {{"userId", *FacebookController::USER_ID},
          {"partnerKey", Settings::PARTNER_KEY},
          {"accessToken", FacebookController::ACCESS_TOKEN.value_or("")}});
}

// Goes straight to the submit, without a login and with whatever cookies the last one left.
void ServiceController::updateScores() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    setLockdown(LockLib::LOCKED);
    _cHub.dispatchEvent(CoreEvent(CoreEvent::PLEASE_WAIT));
    submit();
}

void ServiceController::submit() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    setLockdown(LockLib::LOCKED);
    _cHub.dispatchEvent(CoreEvent(CoreEvent::PLEASE_WAIT));
    // Tested again although login did so too: the submit can also be asked for directly, and the
    // id may have gone while the login was under way.
    if (!FacebookController::USER_ID) return fail(REQUEST_ERROR_TEXT);
    post(Step::SUBMIT, SUBMIT_PATH,
         {{"partnerKey", Settings::PARTNER_KEY}, {"scores", scoresJson(*FacebookController::USER_ID, game().world())}});
}

// Starting a request gives up the one before it. With no usable address the chain fails at once
// and nothing is sent.
void ServiceController::post(Step step, const std::string& path, std::vector<std::pair<std::string, std::string>> fields) {
    abandon();
    const auto address = serviceAddress(path);
    if (!address) {
        TraceUtil::tr("score service: no usable scoreServiceHost and scoreServicePort in the settings");
        return fail(REQUEST_ERROR_TEXT);
    }
    // The timer and the answer both carry this number. If it is 6 and another post follows,
    // abandoning makes it 7 and the new request 8, so whatever still arrives for 6 is ignored.
    const std::uint64_t request = ++_request;
    // Set before sending, because an answer that finds no pending step is dropped.
    _pending = step;
    platform::net::HttpRequest http;
    http.method = platform::net::HttpRequest::Method::POST;
    http.url = *address;
    http.fields = std::move(fields);
    http.timeoutSeconds = REQUEST_TIME_LIMIT;
    http.maxBodyBytes = MAX_ANSWER_BYTES;
    // The token goes to the service's own address only.
    http.followRedirects = false;
    std::string cookies;
    // Joined in the form of a Cookie header: "a=1" and "b=2" become "a=1; b=2".
    for (const auto& cookie : _cookies) cookies += (cookies.empty() ? "" : "; ") + cookie;
    if (!cookies.empty()) http.headers.emplace_back("Cookie", cookies);
    // Runs beside the client's own limit of the same length. Whichever reports first abandons the
    // request, which makes the other one stale.
    _timeout = platform::tween::Clock::main().delayedCall(REQUEST_TIME_LIMIT, [this, request] { timedOut(request); }, _alive);
    // Only a weak reference is captured, so a waiting answer does not prolong the life of the
    // token and does nothing once it has expired.
    platform::net::HttpClient::send(http, [this, alive = std::weak_ptr<char>(_alive), request](const platform::net::HttpResponse& r) {
        if (!alive.expired()) answered(request, r);
    });
}

// Does not stop the transfer itself; raising the number is what makes its answer count for
// nothing. Calling it with no request open is harmless, and fail relies on that.
void ServiceController::abandon() {
    ++_request;
    _pending = Step::NONE;
    if (_timeout) _timeout->kill();
    _timeout.reset();
}

void ServiceController::timedOut(std::uint64_t request) {
    if (request != _request || _pending == Step::NONE) return;
    abandon();
    fail(REQUEST_TIMEOUT_TEXT);
}

void ServiceController::answered(std::uint64_t request, const platform::net::HttpResponse& response) {
    // A request abandoned or timed out before: its answer counts for nothing.
    if (request != _request || _pending == Step::NONE) return;
    // Read before abandon resets it, since the step decides below how the answer is used.
    const Step step = _pending;
    abandon();
    if (!isSuccess(response)) {
        TraceUtil::tr("score service:", step == Step::LOGIN ? "login" : "submit", "failed:",
                      response.error.empty() ? "HTTP status " + std::to_string(response.status) : response.error);
        return fail(response.timedOut ? REQUEST_TIMEOUT_TEXT : REQUEST_ERROR_TEXT);
    }
    if (step == Step::LOGIN) {
        // Only the part before the first semicolon is sent back: "sid=x; Path=/" is kept as
        // "sid=x". The body of the login answer is not read.
        for (const auto& [name, value] : response.headers)
            if (name == "set-cookie") _cookies.push_back(value.substr(0, value.find(';')));
        return submit();
    }
    // With exceptions switched off, malformed text comes back as a discarded value, which is
    // tested next.
    const nlohmann::json scores = nlohmann::json::parse(response.body, nullptr, false);
    if (scores.is_discarded() || !saveScores(scores)) {
        TraceUtil::tr("score service: the submit answer is not a list of player records");
        return fail(REQUEST_ERROR_TEXT);
    }
    // Set before the event goes out, as a listener may report the pictures while the dispatch is
    // still running, and an unawaited report is dropped.
    _awaitingPictures = true;
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::LOAD_SCORES_THUMBNAILS));
}

bool ServiceController::saveScores(const nlohmann::json& scores) {
    if (!scores.is_array()) return false;
    // All records are checked before anything is changed, so a refused answer leaves the
    // expeditions and the model as they were. An empty list passes and yields no players.
    for (const auto& record : scores)
        if (!record.is_object() || !record.contains("userId") || !record["userId"].is_string() ||
            record["userId"].get<std::string>().empty())
            return false;

    auto& world = game().world();
    const auto& countries = world.countries();
    // A country that is not in the list counts as index 0, the same as the first one.
    const auto countryIndex = [&countries](const kestrin::maps::Country* country) {
        for (std::size_t i = 0; i < countries.size(); ++i)
            if (countries[i].get() == country) return static_cast<std::int32_t>(i);
        return std::int32_t{0};
    };
    model::Model::PlayerScores players;
    for (const auto& record : scores) {
        const std::string userId = record["userId"].get<std::string>();
        const bool own = FacebookController::USER_ID && *FacebookController::USER_ID == userId;
        std::map<std::string, std::int32_t> stages;
        // The highest country index among the player's stages with a known expedition; 0 when
        // there is none.
        std::int32_t furthest = 0;
        const auto found = record.find("stages");
        if (found != record.end() && found->is_object()) {
            for (const auto& [key, value] : found->items()) {
                const auto score = scoreOf(value);
                // An unreadable score loses only its own stage, not the record.
                if (!score) continue;
                // Kept under the key as received, before its shape is tested, so a key that
                // matches no expedition still stays with the player.
                stages[key] = *score;
                const auto parts = splitKey(key);
                if (!parts) continue;
                // By the expedition's name alone; the country part is not consulted.
                kestrin::maps::Expedition* expedition = world.getExpedition(parts->expedition);
                if (!expedition) continue;
                furthest = std::max(furthest, countryIndex(expedition->country()));
                // Scores of other players go no further than the model; only the signed-in
                // player's own reach the expeditions.
                if (own && parts->difficulty) expedition->setHighScore(*parts->difficulty, *score);
            }
        }
        // When an id occurs twice, the later record replaces the earlier one.
        players.insert_or_assign(userId, model::PlayerScore(userId, textMember(record, "firstName"),
                                                            textMember(record, "pictureURL"), std::move(stages), furthest));
    }

    model::Model::HighScores highScores;
    for (const auto& country : countries)
        for (const auto& expedition : country->expeditions())
            for (int difficulty = 1; difficulty <= DIFFICULTIES; ++difficulty) {
                // Built by the same function as the keys sent out, so the lookup matches what
                // scoresJson wrote. A stage nobody has a score for still gets an empty list.
                const std::string key = util::ScoreUtil::getExpShortName(*expedition, difficulty);
                std::vector<model::ExpeditionScore> list;
                for (const auto& [userId, player] : players) {
                    const auto score = player.stages().find(key);
                    if (score != player.stages().end()) list.emplace_back(userId, score->second);
                }
                // Highest first, with ties in the order the players were visited: 50, 80, 50
                // becomes 80, 50, 50.
                std::stable_sort(list.begin(), list.end(),
                                 [](const auto& a, const auto& b) { return a.score() > b.score(); });
                highScores[key] = std::move(list);
            }
    // Handed over only now, since the lists above are built from the players. Both are in place
    // before the refresh event.
    _model.setPlayerScores(std::move(players));
    _model.setHighScores(std::move(highScores));
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_SCORES_BOXES));
    return true;
}

void ServiceController::picturesLoaded() {
    // Clears the flag as it tests it, so a report no submit waits for, or a second one, does
    // nothing.
    if (!std::exchange(_awaitingPictures, false)) return;
    _model.setServiceAvailable(true);
    if (!_model.hasFacebookSignIn()) {
        _model.setHasFacebookSignIn(true);
        // Cleared so that the next completed chain ends quietly instead of showing the success
        // alert again.
        _model.setFacebookShowSuccessMessage(false);
        _cHub.dispatchEvent(ControllerEvent(ControllerEvent::SAVE_DATA));
        const kestrin::bundles::Bundle* offer = game().bundleRegister().getBundle(SIGN_IN_OFFER);
        _cHub.dispatchEvent(ControllerEvent(ControllerEvent::CREDIT_SPECIAL_BUNDLE, offer));
        _cHub.dispatchEvent(CoreEvent(CoreEvent::SHOW_SERVICE_SUCCESS_ALERT, {}, true));
        util::WebAnalyticsTracker::getWebAnalyticsTracker().sendEventTracking(
            util::WebAnalyticsTracker::CATEGORY_USER_ACTION, "Facebook first-time sign-in");
    } else if (_model.facebookShowSuccessMessage()) {
        _cHub.dispatchEvent(CoreEvent(CoreEvent::SHOW_SERVICE_SUCCESS_ALERT, {}, false));
        _model.setFacebookShowSuccessMessage(false);
    } else {
        // The only ending that unlocks input here; the two above leave the lock on behind their
        // alert.
        _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
        setLockdown(LockLib::UNLOCKED);
    }
}

void ServiceController::picturesFailed() {
    if (!std::exchange(_awaitingPictures, false)) return;
    fail(IMAGES_ERROR_TEXT);
}

void ServiceController::clear() {
    abandon();
    // Without this, pictures reported after the clearing would mark the service as available
    // again.
    _awaitingPictures = false;
    _cookies.clear();
    _model.clearServiceVars();
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_SCORES_BOXES));
}

// Clears first, so the session is gone by the time the alert shows. A later submit carries no
// cookies until a login brings new ones.
void ServiceController::fail(const char* text) {
    clear();
    _cHub.dispatchEvent(CoreEvent(CoreEvent::SHOW_SERVICE_FAIL_ALERT, text));
}

} // namespace controller
