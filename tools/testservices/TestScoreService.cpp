/*
 * Answers logins, score submits and picture requests from state held in memory. Requests enter
 * through handle, which holds _mutex for its whole run, so the private methods it calls must not
 * lock again. A login hands out a session cookie, and a submit must send it back to be tied to a
 * player. The submit merges the scores into that player's stored ones and returns the player's
 * record followed by the friends. Failure modes mostly replace or mark the finished answer, after
 * the request has had its effect.
 */
#include "TestScoreService.h"

#include "PngPicture.h"
#include "TestAuthority.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace testservices {

namespace {

constexpr const char* LOGIN = "/reravudov/api/player/login";
constexpr const char* SUBMIT = "/reravudov/api/scores/submit";
constexpr const char* PICTURES = "/pictures/";
constexpr const char* SESSION = "session";
constexpr int PICTURE_SIZE = 96;

// Walks the "; " separated pairs of the cookie header. For "a=1; session=s2" the second pair is "
// session=s2", which loses its space and gives "s2". The "=" is part of the comparison, so a
// cookie whose name merely starts with this one is not taken.
std::string cookieValue(const Request& request, const std::string& name) {
    const auto found = request.headers.find("cookie");
    if (found == request.headers.end()) return {};
    const std::string& text = found->second;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string pair = text.substr(start, end - start);
        while (!pair.empty() && pair.front() == ' ') pair.erase(0, 1);
        if (pair.rfind(name + "=", 0) == 0) return pair.substr(name.size() + 1);
        start = end + 1;
    }
    return {};
}

} // namespace

TestScoreService::TestScoreService(const TestAuthority& authority,
                                   std::function<bool(const std::string&, const std::string&)> tokenCheck)
    : _tokenCheck(std::move(tokenCheck)), _friends(sampleFriends()) {
    // Made last, once the state its handler uses is ready. It is also the last member declared, so
    // it is destroyed first, while the mutex and the maps still exist.
    _server = std::make_unique<HttpsServer>([this](const Request& r) { return handle(r); }, &authority);
}

std::vector<TestScoreService::Friend> TestScoreService::sampleFriends() {
    return {
        {"20001", "Ada", {{"Greece_Athens_1", 5400}, {"Greece_Athens_2", 3900}, {"Greece_Olympia_1", 2600}}, 0xE0A040},
        {"20002", "Bruno", {{"Greece_Athens_1", 6100}, {"Egypt_Valley_1", 4800}}, 0x60A870},
        {"20003", "Chiara", {{"Greece_Athens_1", 4700}, {"Greece_Delphi_1", 3100}}, 0xC07090},
    };
}

void TestScoreService::setMode(Mode mode, Step step, double delaySeconds) {
    std::lock_guard lock(_mutex);
    _mode = mode;
    _step = step;
    _delay = delaySeconds;
}

void TestScoreService::setPartnerKey(std::string key) {
    std::lock_guard lock(_mutex);
    _partnerKey = std::move(key);
}

void TestScoreService::setFriends(std::vector<Friend> friends) {
    std::lock_guard lock(_mutex);
    _friends = std::move(friends);
}

// Replaces everything held for the player, including what earlier submits added; later submits
// merge into this map.
void TestScoreService::setStoredScores(const std::string& userId, std::map<std::string, int> stages) {
    std::lock_guard lock(_mutex);
    _stored[userId] = std::move(stages);
}

std::vector<Request> TestScoreService::requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

int TestScoreService::picturesServed() const {
    std::lock_guard lock(_mutex);
    return _pictures;
}

// Reads _step without locking, so the caller must hold _mutex.
bool TestScoreService::applies(Step step) const { return _step == Step::BOTH || _step == step; }

std::string TestScoreService::pictureUrl(const std::string& userId) const {
    return _server->url(PICTURES + userId + ".png");
}

Response TestScoreService::handle(const Request& request) {
    std::lock_guard lock(_mutex);
    // Pictures come before the POST check and are not added to _requests, which holds logins and
    // submits only.
    if (request.path.rfind(PICTURES, 0) == 0) {
        const std::string name = request.path.substr(std::string(PICTURES).size());
        // "/pictures/20001.png" leaves "20001.png", and cutting at the first dot gives "20001".
        const std::string userId = name.substr(0, name.find('.'));
        if (_mode == Mode::PICTURE_FAILS && !_friends.empty() && userId == _friends.front().userId)
            return {404, "text/plain", "no such picture", {}, 0};
        // An id that is not among the friends, such as the player's own, keeps this colour and
        // still gets a picture.
        unsigned colour = 0x8090A0;
        for (const auto& f : _friends)
            if (f.userId == userId) colour = f.colour;
        // Only pictures really sent are counted; the 404 above returns before this.
        ++_pictures;
        return {200, "image/png", PngPicture::face(PICTURE_SIZE, colour), {}, 0};
    }
    if (request.method != "POST") return {404, "text/plain", "not here", {}, 0};
    if (request.path == LOGIN) {
        _requests.push_back(request);
        Response r = login(request);
        // The delay is noted in the answer and not waited for here, where it would hold _mutex and
        // block every other request.
        if (_mode == Mode::DELAY && applies(Step::LOGIN)) r.delaySeconds = _delay;
        // The login has already run, so its session exists, but the replacement answer drops the
        // cookie that names it.
        if (_mode == Mode::ERROR_STATUS && applies(Step::LOGIN)) r = {500, "text/plain", "the service is down", {}, 0};
        return r;
    }
    if (request.path == SUBMIT) {
        _requests.push_back(request);
        Response r = submit(request);
        if (_mode == Mode::DELAY && applies(Step::SUBMIT)) r.delaySeconds = _delay;
        // The submitted scores have been merged by now, so they are kept although the client is
        // told of a failure.
        if (_mode == Mode::ERROR_STATUS && applies(Step::SUBMIT)) r = {500, "text/plain", "the service is down", {}, 0};
        // This mode and the next ignore the step, and they replace refusals from submit as well as
        // its successes.
        if (_mode == Mode::INVALID_JSON) r = Response::json("[{\"userId\": \"20001\", ");
        if (_mode == Mode::NOT_AN_ARRAY) r = Response::json("{\"error\": \"no such table\"}");
        return r;
    }
    return {404, "text/plain", "not here", {}, 0};
}

Response TestScoreService::login(const Request& request) {
    const std::string userId = request.formValue("userId");
    if (userId.empty() || request.formValue("partnerKey") != _partnerKey)
        return Response::json("{\"error\": \"unknown player or edition\"}", 400);
    // Runs with _mutex held, so the check must not call this object's public methods that lock.
    // Without a check, any token passes.
    if (_tokenCheck && !_tokenCheck(userId, request.formValue("accessToken")))
        return Response::json("{\"error\": \"the access token is not this player's\"}", 401);
    // Appended rather than "s" + number, which GCC 12 misreads as an overlapping copy at -O2.
    std::string session = "s";
    session += std::to_string(_nextSession++);
    // Earlier sessions of the same player are left in place, so their cookies go on working after
    // a new login.
    _sessions[session] = userId;
    Response r = Response::json("{\"ok\": true}");
    r.headers.emplace_back("Set-Cookie", std::string(SESSION) + "=" + session + "; Path=/; HttpOnly; Secure");
    return r;
}

Response TestScoreService::submit(const Request& request) {
    const auto session = _sessions.find(cookieValue(request, SESSION));
    if (session == _sessions.end()) return Response::json("{\"error\": \"not logged in\"}", 401);
    if (request.formValue("partnerKey") != _partnerKey) return Response::json("{\"error\": \"unknown edition\"}", 400);
    // With exceptions turned off, broken JSON gives a discarded value, which is not an array and
    // so gets the 400 below.
    const nlohmann::json scores = nlohmann::json::parse(request.formValue("scores"), nullptr, false);
    if (!scores.is_array()) return Response::json("{\"error\": \"scores is not a list\"}", 400);
    const std::string& userId = session->second;
    // Creates an empty map on a player's first submit, so the answer then has an empty stages
    // object and not a null.
    auto& own = _stored[userId];
    for (const auto& record : scores) {
        // Only the logged-in player's own scores are taken.
        if (!record.is_object() || record.value("userId", "") != userId || !record.contains("stages")) continue;
        // Each stage keeps its best score: with 3900 stored, 4100 replaces it and 3500 does not. A
        // stage not seen before is compared with 0, so a negative score is stored as 0. Values
        // that are not integers are skipped.
        for (const auto& [key, value] : record["stages"].items())
            if (value.is_number_integer()) own[key] = std::max(own.count(key) ? own[key] : 0, value.get<int>());
    }
    nlohmann::json answer = nlohmann::json::array();
    // The player's own record goes first, with the merged scores and not just those sent in this
    // request.
    answer.push_back({{"userId", userId}, {"firstName", "Me"}, {"pictureURL", pictureUrl(userId)}, {"stages", own}});
    for (std::size_t i = 0; i < _friends.size(); ++i) {
        const Friend& f = _friends[i];
        nlohmann::json record = {{"userId", f.userId}, {"firstName", f.firstName}, {"stages", f.stages}};
        // The field is left out altogether, not sent empty, and only for the first friend.
        if (!(i == 0 && _mode == Mode::MISSING_PICTURE)) record["pictureURL"] = pictureUrl(f.userId);
        answer.push_back(record);
    }
    return Response::json(answer.dump());
}

} // namespace testservices
