/*
 * Runs the score-service client against a local HTTPS service through its whole chain: login,
 * score submission, filling the boards, loading pictures, then a dialog or an unlock. A Launch
 * bundles a new model and hub over stores that outlive it, so replacing it acts as a restart of
 * the app. Answers are handed over while a test pumps the main thread, and time limits run on a
 * clock the tests move by hand. A derived fixture skips the network and gives literal answers to
 * saveScores, to show how records are merged into the model and the local scores.
 */
#include "controller/ServiceController.h"

#include "controller/BatchLoader.h"
#include "controller/ControllerHub.h"
#include "controller/FacebookController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/Bundle.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "lib/AssetsLib.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "model/Model.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"
#include "platform/runtime/MainThread.h"
#include "platform/storage/LocalStore.h"
#include "platform/tween/Clock.h"
#include "support/AnalyticsLog.h"
#include "support/HubJournal.h"
#include "support/TempDir.h"

#include "TestAuthority.h"
#include "TestScoreService.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using controller::FacebookController;
using controller::ServiceController;
using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using lib::LockLib;
using lib::Settings;
using nlohmann::json;
using testservices::TestScoreService;

namespace {

// The journal writes "lock" lines of its own among these events, so the order of locking and
// dialogs can be checked in a single list.
const std::vector<std::string> WATCHED = {
    GameEvent::REFRESH_CONTROLS,          CoreEvent::PLEASE_WAIT,
    CoreEvent::HIDE_ALERTS,               CoreEvent::SHOW_SERVICE_SUCCESS_ALERT,
    CoreEvent::SHOW_SERVICE_FAIL_ALERT,   GameEvent::REFRESH_SCORES_BOXES,
    ControllerEvent::SAVE_DATA,           ControllerEvent::CREDIT_SPECIAL_BUNDLE,
    ControllerEvent::LOAD_SCORES_THUMBNAILS};

// The player's own id. The sign-in, the token and the own record in the answers must all agree on
// it; the ids from 20001 to 20003 are the friends.
constexpr const char* ME = "10001";

// One instance for the whole process: scores set here outlive a Launch and last until the next
// init.
kestrin::GameState& game() { return kestrin::GameState::instance(); }
// The result is dereferenced unchecked, so the name must be one that the current world has.
kestrin::maps::Expedition& expedition(const char* name) { return *game().world().getExpedition(name); }

// The app's model and hub, made again for each launch on the same stores.
struct Launch {
    // The members are built before this body runs, so the journal may already hold lines from the
    // loading; chain() clears it before it starts.
    Launch() {
        hub.dispatchEvent(ControllerEvent(ControllerEvent::LOAD_AND_POPULATE_DATA));
        // The payload is itself a pointer, so there are two levels: an event without such data is
        // skipped, while a null bundle is noted as "none".
        hub.addEventListener(ControllerEvent::CREDIT_SPECIAL_BUNDLE, [this](const events::Event& e) {
            if (const auto* b = static_cast<const ControllerEvent&>(e).dataAs<const kestrin::bundles::Bundle*>())
                credited.push_back(*b ? (*b)->id() : "none");
        });
        // Noted as true only when the event carries a bool that is true; an event without one
        // counts as false.
        hub.addEventListener(CoreEvent::SHOW_SERVICE_SUCCESS_ALERT, [this](const events::Event& e) {
            const bool* firstTime = static_cast<const CoreEvent&>(e).dataAs<bool>();
            successFlags.push_back(firstTime && *firstTime);
        });
    }
    // The order matters: the hub takes the model and the journal takes both, so they are built in
    // this order and destroyed in reverse.
    model::Model model;
    controller::ControllerHub hub{model};
    testsupport::HubJournal journal{hub, model, WATCHED};
    std::vector<std::string> credited;
    std::vector<bool> successFlags;
};

// The score-service client against the test score service on 127.0.0.1, over HTTPS with the
// test authority's certificate, with the platform's loader fetching the pictures.
class ServiceControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the Launch below, whose constructor loads the saved data.
        platform::storage::LocalStore::setDataDirectory(dataDir);
        platform::tween::Clock::main().clear();
        Settings::restoreDefaults();
        Settings::SCORE_SERVICE_HOST = "127.0.0.1";
        Settings::SCORE_SERVICE_PORT = std::to_string(service.port());
        // The service and the client are given the same partner key, which the login sends along.
        service.setPartnerKey(Settings::PARTNER_KEY);
        // The service's certificate comes from the test authority, which the client would not
        // otherwise accept.
        platform::net::HttpClient::setExtraCaFile(authority.caFile());
        controller::BatchLoader::setInstance({});
        lib::AssetsLib::setFactory({});
        lib::AssetsLib::init();
        lib::AssetsLib::setupAssetManager(lib::AssetsLib::PERMANENT);
        // Starts a new game in the shared instance, so that no high score of an earlier test is
        // submitted.
        game().init(Settings::PARTNER_KEY);
        FacebookController::USER_ID = ME;
        FacebookController::ACCESS_TOKEN = "token-of-" + std::string(ME);
        // Comes last, because the constructor already loads data and needs the stores, settings
        // and sign-in above.
        launch = std::make_unique<Launch>();
    }
    void TearDown() override {
        // The model and hub go first, while the service and the data directory still exist.
        launch.reset();
        // Answers still on their way are handed back before the stores go.
        platform::runtime::MainThread::runUntil([] { return false; }, std::chrono::milliseconds(50));
        // These settings are static and would otherwise carry over into the next test.
        platform::net::HttpClient::setExtraCaFile({});
        FacebookController::USER_ID.reset();
        FacebookController::ACCESS_TOKEN.reset();
        platform::tween::Clock::main().clear();
        lib::AssetsLib::init();
        Settings::restoreDefaults();
    }

    // The answers that have arrived are handed over until `done` or a minute. The app's clock
    // stands meanwhile, so that no request's time limit runs out however long a loaded
    // machine takes; the test that wants one moves the clock itself.
    bool until(const std::function<bool()>& done) {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            // Measured in real time, apart from the app's clock; the false makes the caller's
            // assertion fail instead of leaving the test hanging.
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) return false;
            platform::runtime::MainThread::runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The chain has ended: in a dialog, or unlocked.
    bool ended() const {
        // Tests for a prefix, since the failure line goes on with a colon and the message.
        for (const auto& line : launch->journal.seen)
            if (line.rfind("show service success alert", 0) == 0 || line.rfind("show service fail alert", 0) == 0)
                return true;
        const auto& seen = launch->journal.seen;
        // Both lines are needed: "hide alerts" also occurs in mid-chain, but is followed there by
        // "lock 0". The size check keeps the index from wrapping around on a short journal.
        return seen.size() >= 2 && seen[seen.size() - 2] == "hide alerts" && seen.back() == "lock 1";
    }
    bool chain() {
        // Without clearing, the dialog line of an earlier chain would make ended() true at once,
        // before the new answers have come.
        launch->journal.clear();
        launch->hub.serviceController().login();
        return until([this] { return ended(); });
    }
    const std::vector<std::string>& seen() const { return launch->journal.seen; }
    model::Model& model() const { return launch->model; }
    // Loaded pictures are kept as textures of the permanent set, under the user's id.
    bool hasPicture(const std::string& userId) const {
        return lib::AssetsLib::getAssetManager(lib::AssetsLib::PERMANENT)->hasTexture(userId);
    }

    // Each of these members serves the next: the authority writes below the data directory and the
    // service uses the authority. The launch is declared last, so it would also be destroyed
    // first.
    std::filesystem::path dataDir = testsupport::freshTestDir("score-service");
    testservices::TestAuthority authority{dataDir / "authority"};
    // The service accepts one token per user, so "token-of-10001" is good for 10001 and for no
    // other id.
    TestScoreService service{authority, [](const std::string& userId, const std::string& token) {
                                 return token == "token-of-" + userId;
                             }};
    std::unique_ptr<Launch> launch;
};

} // namespace

TEST_F(ServiceControllerTest, TheFirstChainLogsInSubmitsFillsTheBoardsAndPaysTheRewardOnceAcrossRestarts) {
    auto& analytics = testsupport::AnalyticsLog::get();
    analytics.lines.clear();
    expedition("Athens").setHighScore(1, 3000);
    expedition("Olympia").setHighScore(2, 100);
    // Better than the local 100, so the submit sends 100 while the answer is expected to bring
    // 7777 back.
    service.setStoredScores(ME, {{"Greece_Olympia_2", 7777}});
    ASSERT_TRUE(chain());
    // The waiting sequence appears twice, in step with the two requests. Saving and the reward
    // come after the boards are filled, and the dialog closes the chain.
    EXPECT_EQ(seen(), (std::vector<std::string>{"save data", "hide alerts", "lock 0", "please wait", "hide alerts",
                                                "lock 0", "please wait", "refresh scores boxes", "load scores thumbnails",
                                                "save data", "credit special bundle", "show service success alert"}));
    EXPECT_EQ(launch->credited, (std::vector<std::string>{"special003"}));
    EXPECT_EQ(launch->successFlags, (std::vector<bool>{true}));
    EXPECT_EQ(model().lockDown(), LockLib::LOCKED) << "until the thanks are acknowledged";
    EXPECT_TRUE(model().serviceAvailable());
    EXPECT_TRUE(model().hasFacebookSignIn());
    EXPECT_EQ(model().lastFacebookId(), std::optional<std::string>(ME));
    // The lines are compared only where analytics are being recorded; elsewhere the list would say
    // nothing.
    if (analytics.recording()) {
        EXPECT_EQ(analytics.lines, (std::vector<std::string>{"User Action/Facebook first-time sign-in/-/-"}));
    }

    // What went out: the social identity, then the scores above 0 within the login's session.
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].formValue("userId"), ME);
    EXPECT_EQ(requests[0].formValue("partnerKey"), Settings::PARTNER_KEY);
    EXPECT_EQ(requests[0].formValue("accessToken"), "token-of-10001");
    // Both sides are parsed, so that spacing and the order of keys make no difference.
    EXPECT_EQ(json::parse(requests[1].formValue("scores")),
              json::parse(R"([{"userId": "10001", "stages": {"Greece_Athens_1": 3000, "Greece_Olympia_2": 100}}])"));
    // Shows that the submit goes out with the cookie of the session opened by the login.
    EXPECT_NE(requests[1].headers.at("cookie").find("session="), std::string::npos);

    // The boards: every stage key, best first; the player's own record among the friends'.
    ASSERT_TRUE(model().playerScores() && model().highScores());
    // The player and three friends.
    EXPECT_EQ(model().playerScores()->size(), 4u);
    std::vector<std::pair<std::string, int>> athens;
    for (const auto& entry : model().highScores()->at("Greece_Athens_1")) athens.emplace_back(entry.userId(), entry.score());
    EXPECT_EQ(athens, (std::vector<std::pair<std::string, int>>{{"20002", 6100}, {"20001", 5400}, {"20003", 4700}, {ME, 3000}}));
    // Four expeditions in each country and three difficulties give twelve boards per country. A
    // stage nobody has played has a board as well, an empty one, as Egypt_Cairo_3 shows.
    EXPECT_EQ(model().highScores()->size(), game().world().countries().size() * 4 * 3);
    EXPECT_TRUE(model().highScores()->at("Egypt_Cairo_3").empty());
    // Countries are counted from 0: Greece is 0 and Egypt 1.
    EXPECT_EQ(model().playerScores()->at("20002").furthestCountry(), 1) << "Egypt";
    // The service held a better score of the player's: it is the local one now.
    EXPECT_EQ(expedition("Olympia").getHighScore(2), 7777);
    for (const char* id : {ME, "20001", "20002", "20003"}) EXPECT_TRUE(hasPicture(id)) << id;

    // The next launch on this machine: signed in before, so no reward and no thanks.
    launch = std::make_unique<Launch>();
    // The model is a new one, so the sign-in can only have been read back from the stores.
    ASSERT_TRUE(model().hasFacebookSignIn());
    ASSERT_TRUE(chain());
    EXPECT_TRUE(launch->credited.empty());
    EXPECT_TRUE(launch->successFlags.empty());
    EXPECT_EQ(model().lockDown(), LockLib::UNLOCKED);
    // Asked for by a sign-in tap, the thanks come, without the reward.
    model().setFacebookShowSuccessMessage(true);
    ASSERT_TRUE(chain());
    EXPECT_EQ(launch->successFlags, (std::vector<bool>{false}));
    // The request for thanks is used up by the dialog, so a later chain would be silent again.
    EXPECT_FALSE(model().facebookShowSuccessMessage());
    EXPECT_TRUE(launch->credited.empty());

    // The map's submit after a stage: the boards are filled again and nothing is said.
    launch->journal.clear();
    expedition("Delphi").setHighScore(3, 50);
    // Goes straight to the submit without a login. The journal was cleared just above, because
    // ended() would otherwise find the last dialog.
    launch->hub.dispatchEvent(ControllerEvent(ControllerEvent::SUBMIT_SCORES));
    ASSERT_TRUE(until([this] { return ended(); }));
    // The first chain began with "save data"; here the waiting for the submit comes first.
    EXPECT_EQ(seen().front(), "hide alerts");
    EXPECT_EQ(seen().back(), "lock 1");
    EXPECT_EQ(json::parse(service.requests().back().formValue("scores"))[0]["stages"]["Greece_Delphi_3"], 50);
}

// Each way the service fails ends the chain with the failure dialog and forgets its results;
// none counts as a success, and none pays the reward.
TEST_F(ServiceControllerTest, ErrorStatusesBrokenAnswersAndAnswersThatAreNoListFailTheChain) {
    // The step says which answer the mode spoils, and the last field how many requests the chain
    // sends before it gives up.
    struct Case {
        const char* name;
        TestScoreService::Mode mode;
        TestScoreService::Step step;
        std::size_t requests;
    };
    // Two rows spoil both answers and still expect two requests: a login answer with an unusable
    // body does not stop the chain, whereas an error status does.
    const Case cases[] = {
        {"login answered 500", TestScoreService::Mode::ERROR_STATUS, TestScoreService::Step::LOGIN, 1},
        {"submit answered 500", TestScoreService::Mode::ERROR_STATUS, TestScoreService::Step::SUBMIT, 2},
        {"submit answer not JSON", TestScoreService::Mode::INVALID_JSON, TestScoreService::Step::BOTH, 2},
        {"submit answer not a list", TestScoreService::Mode::NOT_AN_ARRAY, TestScoreService::Step::BOTH, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new model, so a result cannot be left over from the row before.
        launch = std::make_unique<Launch>();
        // The service keeps its requests over the whole loop, so a row is judged by the
        // difference: the second row starts at 1 and ends at 3.
        const std::size_t before = service.requests().size();
        service.setMode(c.mode, c.step);
        ASSERT_TRUE(chain());
        EXPECT_EQ(service.requests().size() - before, c.requests) << "a refused login sends no scores";
        EXPECT_EQ(seen().back(), std::string("show service fail alert: ") + ServiceController::REQUEST_ERROR_TEXT);
        // With no usable records, the pictures are not asked for either.
        EXPECT_EQ(std::count(seen().begin(), seen().end(), "load scores thumbnails"), 0);
        EXPECT_FALSE(model().serviceAvailable());
        EXPECT_FALSE(model().playerScores());
        EXPECT_FALSE(model().highScores());
        // The sign-in does not count as done, so a later success is still the first one.
        EXPECT_FALSE(model().hasFacebookSignIn());
        EXPECT_TRUE(launch->credited.empty());
        EXPECT_EQ(model().lockDown(), LockLib::LOCKED) << "the dialog's OK signs out";
        // The id is remembered even when the login itself is refused.
        EXPECT_EQ(model().lastFacebookId(), std::optional<std::string>(ME));
    }
}

TEST_F(ServiceControllerTest, AnAnswerAfterTheTimeLimitChangesNothing) {
    service.setMode(TestScoreService::Mode::DELAY, TestScoreService::Step::SUBMIT, 2);
    // Called directly, because chain() would wait for an end that comes here only once the clock
    // is moved.
    launch->hub.serviceController().login();
    // The login's answer comes, then ten seconds of the clock pass before the submit's.
    ASSERT_TRUE(until([this] { return service.requests().size() == 2; }));
    const std::string timedOut = "show service fail alert: " + std::string(ServiceController::REQUEST_TIMEOUT_TEXT);
    // Stops one second short of the limit, then goes on by 1.1: with a limit of ten seconds that
    // is 9, where nothing may happen yet, and 10.1, just past it.
    platform::tween::Clock::main().advance(ServiceController::REQUEST_TIME_LIMIT - 1);
    EXPECT_EQ(std::count(seen().begin(), seen().end(), timedOut), 0);
    platform::tween::Clock::main().advance(1.1);
    EXPECT_EQ(seen().back(), timedOut);
    // A copy, not a reference: seen() refers to the living journal, which would otherwise be
    // compared with itself.
    const auto atTimeOut = seen();
    // The late answer arrives, and counts for nothing.
    platform::runtime::MainThread::runUntil([] { return false; }, std::chrono::milliseconds(3500));
    // Moves the clock once more, so that anything still scheduled on it would show up in the
    // journal.
    platform::tween::Clock::main().advance(1);
    EXPECT_EQ(seen(), atTimeOut);
    EXPECT_FALSE(model().playerScores());
    EXPECT_FALSE(model().serviceAvailable());
    EXPECT_TRUE(launch->credited.empty());
}

// A friend without a picture, or whose picture fails, keeps the placeholder; the others' come.
TEST_F(ServiceControllerTest, OneMissingOrFailingPictureSpoilsNoOther) {
    for (const auto mode : {TestScoreService::Mode::MISSING_PICTURE, TestScoreService::Mode::PICTURE_FAILS}) {
        // Empties the permanent set for each mode; textures from the first round would otherwise
        // pass for pictures loaded in the second.
        lib::AssetsLib::init();
        lib::AssetsLib::setupAssetManager(lib::AssetsLib::PERMANENT);
        launch = std::make_unique<Launch>();
        service.setMode(mode);
        ASSERT_TRUE(chain());
        // Counts by prefix, so a failure dialog with any message is caught.
        EXPECT_EQ(std::count_if(seen().begin(), seen().end(),
                                [](const std::string& line) { return line.rfind("show service fail alert", 0) == 0; }),
                  0);
        EXPECT_TRUE(model().serviceAvailable());
        // Both modes take away the picture of this one friend.
        EXPECT_FALSE(hasPicture("20001"));
        for (const char* id : {ME, "20002", "20003"}) EXPECT_TRUE(hasPicture(id)) << id;
    }
}

TEST_F(ServiceControllerTest, TheSubmitCarriesEveryLocalHighScoreAboveZero) {
    struct Case {
        const char* name;
        // Expedition, difficulty and score, in that order.
        std::vector<std::tuple<const char*, int, int>> scores;
        const char* expected;
    };
    // A key is made of country, expedition and difficulty, joined by underscores, with the names
    // unchanged: "Mt. Olympus" at difficulty 2 becomes "Greece_Mt. Olympus_2". Without a score
    // above 0 the stages are an empty object, not a missing one.
    const Case cases[] = {
        {"a new game", {}, R"({})"},
        {"zero is no score", {{"Athens", 1, 0}, {"Athens", 2, 0}}, R"({})"},
        {"every difficulty and country",
         {{"Athens", 1, 120}, {"Athens", 3, 9}, {"Mt. Olympus", 2, 40000}, {"Cairo", 1, 7}},
         R"({"Greece_Athens_1": 120, "Greece_Athens_3": 9, "Greece_Mt. Olympus_2": 40000, "Egypt_Cairo_1": 7})"},
    };
    for (const Case& c : cases) {
        // A new game for each row, or the scores of one row would be sent along with the next.
        game().init(Settings::PARTNER_KEY);
        for (const auto& [name, difficulty, score] : c.scores) expedition(name).setHighScore(difficulty, score);
        const json sent = json::parse(ServiceController::scoresJson("u-1", game().world()));
        ASSERT_TRUE(sent.is_array()) << c.name;
        // The list holds the player's record alone.
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0]["userId"], "u-1") << c.name;
        EXPECT_EQ(sent[0]["stages"], json::parse(c.expected)) << c.name;
    }
}

TEST_F(ServiceControllerTest, TheServicesAddressComesFromHostAndPort) {
    // With the port left empty, the address falls back to 45454.
    Settings::SCORE_SERVICE_PORT.clear();
    EXPECT_EQ(ServiceController::serviceAddress("/a"), std::optional<std::string>("https://127.0.0.1:45454/a"));
    Settings::SCORE_SERVICE_HOST = "scores.example.test";
    Settings::SCORE_SERVICE_PORT = "8443";
    EXPECT_EQ(ServiceController::serviceAddress("/a"), std::optional<std::string>("https://scores.example.test:8443/a"));
    // Refused are an empty host, characters that would end the host part of an address early, a
    // leading hyphen, ports just outside 1 to 65535, and a port that is not all digits.
    for (const auto& [host, port] : std::vector<std::pair<const char*, const char*>>{
             {"", ""}, {"evil.test/x?", ""}, {"user@host", ""}, {"-host", ""}, {"host", "0"}, {"host", "65536"}, {"host", "80a"}}) {
        Settings::SCORE_SERVICE_HOST = host;
        Settings::SCORE_SERVICE_PORT = port;
        EXPECT_FALSE(ServiceController::serviceAddress("/a")) << host << ":" << port;
    }
}

// The answer's records against the current world, in the cases that matter.
class SaveScoresTest : public ServiceControllerTest {
protected:
    // The text must be valid JSON, since parse throws on anything else; what is tested is the
    // shape of the value, not its syntax.
    bool save(const char* answer) { return launch->hub.serviceController().saveScores(json::parse(answer)); }
    std::vector<std::pair<std::string, int>> board(const std::string& key) const {
        std::vector<std::pair<std::string, int>> out;
        // at() throws when a key has no board, so a missing board cannot pass for an empty one.
        for (const auto& entry : model().highScores()->at(key)) out.emplace_back(entry.userId(), entry.score());
        return out;
    }
};

TEST_F(SaveScoresTest, EveryStageKeyGetsItsBoardBestFirst) {
    // Three degrees of having no score: an empty stages object, a stage with 0, and no stages at
    // all. Only the 0 gets onto a board.
    ASSERT_TRUE(save(R"([{"userId": "10001", "firstName": "Me", "pictureURL": "https://p/1", "stages": {}},
                         {"userId": "7", "firstName": "Zoe", "stages": {"Greece_Athens_1": 0}},
                         {"userId": "8", "firstName": "Yan"}])"));
    EXPECT_EQ(board("Greece_Athens_1"), (std::vector<std::pair<std::string, int>>{{"7", 0}})) << "a 0 is a score";
    EXPECT_TRUE(board("Greece_Athens_2").empty());
    EXPECT_EQ(model().highScores()->size(), game().world().countries().size() * 4 * 3);
    EXPECT_EQ(model().playerScores()->at("8").furthestCountry(), 0) << "no stage keys: the first country";
    // A record without a picture address is accepted and gives an empty text.
    EXPECT_TRUE(model().playerScores()->at("8").pictureUrl().empty());
    EXPECT_EQ(model().playerScores()->at("10001").pictureUrl(), "https://p/1");
}

TEST_F(SaveScoresTest, TheOwnScoresReplaceTheLocalOnesHigherOrLower) {
    // Three local scores to be met by a lower one, a higher one and a text that is no number.
    expedition("Athens").setHighScore(1, 9000);
    expedition("Athens").setHighScore(2, 10);
    expedition("Athens").setHighScore(3, 500);
    ASSERT_TRUE(save(R"([{"userId": "10001", "stages": {"Greece_Athens_1": 4000, "Greece_Athens_2": "6000.9",
                                                          "Greece_Athens_3": "lots", "Greece_Athens_4": 77,
                                                          "Atlantis_Athens_3": 1.5}},
                         {"userId": "7", "stages": {"Greece_Olympia_1": 999999}}])"));
    EXPECT_EQ(expedition("Athens").getHighScore(1), 4000) << "lower than the local score, and taken";
    EXPECT_EQ(expedition("Athens").getHighScore(2), 6000) << "a text that holds a number; its whole part";
    // The 1.5 sent under Atlantis_Athens_3 is cut to 1 and replaces the 500, although the country
    // is not the expedition's; the text "lots" for the same stage has no effect.
    EXPECT_EQ(expedition("Athens").getHighScore(3), 1) << "found by the expedition's name alone";
    EXPECT_EQ(expedition("Olympia").getHighScore(1), 0) << "a friend's score is not the player's";
    EXPECT_EQ(model().playerScores()->at("10001").stages().count("Greece_Athens_3"), 0u) << "not a number";
}

TEST_F(SaveScoresTest, UnknownKeysStayInTheRecordAndTheLaterOfTwoRecordsCounts) {
    ASSERT_TRUE(save(R"([{"userId": "7", "firstName": "Old", "stages": {"Greece_Athens_1": 100}},
                         {"userId": "9", "stages": {"Vintoria_Casalta_1": 300, "Egypt_Nile_2": 20, "Bad key": 5}},
                         {"userId": "7", "firstName": "New", "stages": {"Greece_Athens_1": 200}}])"));
    EXPECT_EQ(model().playerScores()->at("7").firstName(), "New");
    // The board is built from the later record alone: one entry with 200, neither two entries nor
    // the old 100.
    EXPECT_EQ(board("Greece_Athens_1"), (std::vector<std::pair<std::string, int>>{{"7", 200}}));
    const auto& nine = model().playerScores()->at("9");
    EXPECT_EQ(nine.stages().at("Vintoria_Casalta_1"), 300) << "kept as received";
    EXPECT_EQ(nine.stages().at("Bad key"), 5);
    // Comes from Egypt_Nile_2; the other two keys do not count towards the furthest country.
    EXPECT_EQ(nine.furthestCountry(), 1) << "Egypt, the furthest recognised";
}

TEST_F(SaveScoresTest, AnAnswerThatIsNoListOfPlayerRecordsChangesNothing) {
    // Gives the model one known player, so that a change made by a refused answer would be
    // visible.
    ASSERT_TRUE(save(R"([{"userId": "7", "stages": {"Greece_Athens_1": 100}}])"));
    expedition("Athens").setHighScore(1, 55);
    // The second answer begins with a good record for the player and fails on the next, so the
    // list has to be checked whole before any of it is applied. An id must be a text that is not
    // empty: the number 10001 is refused.
    for (const char* answer : {R"({"userId": "10001", "stages": {"Greece_Athens_1": 1}})", R"("text")", "null",
                               R"([{"userId": "10001", "stages": {"Greece_Athens_1": 1}}, {"firstName": "No id"}])",
                               R"([{"userId": 10001, "stages": {"Greece_Athens_1": 1}}])", R"([{"userId": ""}])", "[5]"}) {
        EXPECT_FALSE(save(answer)) << answer;
        EXPECT_EQ(model().playerScores()->size(), 1u) << answer;
        // The refused answers offer 1 for this stage, so a partial save would show as 1 in place
        // of 55.
        EXPECT_EQ(expedition("Athens").getHighScore(1), 55) << answer;
    }
}
