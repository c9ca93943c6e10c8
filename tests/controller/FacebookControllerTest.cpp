/*
 * Exercises the social sign-in, sign-out, invite and share flows against a scripted client. The
 * hub's controller gets its client from a factory that the fixture installs; the client writes
 * each request to a log and keeps the callbacks, and the test answers through them when it
 * chooses. Delays run on the manually advanced tween clock, so a test can check both sides of a
 * deadline without waiting. Each test starts with the client set up and the journal empty, and the
 * static identity, factory and settings are reset after it.
 */
#include "controller/FacebookController.h"

#include "controller/ControllerHub.h"
#include "controller/MainController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/Bundle.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "lib/SourceLib.h"
#include "model/Model.h"
#include "platform/social/SocialClient.h"
#include "platform/storage/LocalStore.h"
#include "platform/tween/Clock.h"
#include "support/AnalyticsLog.h"
#include "support/HubJournal.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using controller::FacebookController;
using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using lib::LockLib;
using platform::social::DialogResult;
using platform::social::SignInEvent;

namespace {

// The social network as the test plays it: it records what the controller asks and gives
// the outcomes the test chooses, when the test chooses.
class FakeSocialClient : public platform::social::SocialClient {
public:
    // The log lives outside the client because the factory hands the client over as a unique_ptr;
    // the test keeps access to the requests and callbacks through this struct.
    struct Log {
        int setUps = 0;
        std::string appId;
        std::vector<std::string> signIns;
        int signOuts = 0;
        std::vector<std::string> profileFields;
        std::vector<std::string> invites;
        std::vector<std::vector<std::string>> shares;
        SignInListener listener;
        ProfileDone profileDone;
        // Invites and shares use the same slot, so a second dialog replaces the callback of one
        // still unanswered.
        DialogDone dialogDone;
        // Read on each isSupported call, so a test can withdraw support after the client has been
        // set up.
        bool supported = true;
    };
    explicit FakeSocialClient(Log& log) : _log(log) {}
    bool isSupported() const override { return _log.supported; }
    void setUp(const std::string& appId, SignInListener listener) override {
        ++_log.setUps;
        _log.appId = appId;
        _log.listener = std::move(listener);
    }
    void signIn(const std::string& permissions) override { _log.signIns.push_back(permissions); }
    void signOut() override { ++_log.signOuts; }
    void requestProfile(const std::string& fields, ProfileDone done) override {
        _log.profileFields.push_back(fields);
        _log.profileDone = std::move(done);
    }
    std::string accessToken() const override { return "token-1"; }
    void appInviteDialog(const std::string& link, const std::string& preview, DialogDone done) override {
        _log.invites.push_back(link + " " + preview);
        _log.dialogDone = std::move(done);
    }
    void shareDialog(const std::string& headline, const std::string& text, const std::string& link,
                     const std::string& picture, DialogDone done) override {
        _log.shares.push_back({headline, text, link, picture});
        _log.dialogDone = std::move(done);
    }

private:
    Log& _log;
};

const std::vector<std::string> WATCHED = {
    GameEvent::REFRESH_CONTROLS,          CoreEvent::PLEASE_WAIT,           CoreEvent::HIDE_ALERTS,
    CoreEvent::GENERAL_ERROR,             CoreEvent::SHOW_FACEBOOK_NEW_ID_ALERT, ControllerEvent::HMN_LOGIN,
    ControllerEvent::CLEAR_SERVICE,       ControllerEvent::SAVE_DATA,       ControllerEvent::CREDIT_SPECIAL_BUNDLE};

class FacebookControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::storage::LocalStore::setDataDirectory(dataDir);
        platform::tween::Clock::main().clear();
        // The defaults come first because they would undo the settings made below.
        lib::Settings::restoreDefaults();
        // A host but no usable port: the score service's login that follows a sign-in fails
        // at once, before any transfer starts, so none is left running when the test ends.
        lib::Settings::SCORE_SERVICE_HOST = "127.0.0.1";
        lib::Settings::SCORE_SERVICE_PORT = "0";
        lib::Settings::WEB_SITE_URL = "https://velloran.example.test/";
        lib::Settings::FACEBOOK_APP_LINK_URL = "https://social.example.test/velloran";
        lib::Settings::FACEBOOK_APP_ID = "417";
        kestrin::GameState::instance().init(lib::Settings::PARTNER_KEY);
        // The identity is static and outlives a controller, so one left by an earlier test has to
        // go.
        FacebookController::USER_ID.reset();
        FacebookController::ACCESS_TOKEN.reset();
        hub.addEventListener(ControllerEvent::CREDIT_SPECIAL_BUNDLE, [this](const events::Event& e) {
            // The payload is itself a pointer: dataAs gives null when the type differs, and then
            // nothing is recorded, while a null bundle of the right type is recorded as "none".
            if (const auto* bundle = static_cast<const ControllerEvent&>(e).dataAs<const kestrin::bundles::Bundle*>())
                credited.push_back(*bundle ? (*bundle)->id() : "none");
        });
        // Set-up is requested here, after the application id is in the settings, since the client
        // receives the id at this moment. Clearing the journal then leaves each test with its own
        // events alone.
        hub.dispatchEvent(ControllerEvent(ControllerEvent::INITIALISE_FACEBOOK));
        journal.clear();
    }
    void TearDown() override {
        // The factory captures this fixture, so it must not stay installed after the fixture is
        // destroyed.
        FacebookController::setClientFactory({});
        FacebookController::USER_ID.reset();
        FacebookController::ACCESS_TOKEN.reset();
        platform::tween::Clock::main().clear();
        lib::Settings::restoreDefaults();
    }

    static void wait(double seconds) { platform::tween::Clock::main().advance(seconds); }
    FacebookController& facebook() { return hub.facebookController(); }
    // Plays a result through the listener that the client received at set-up, so it needs set-up
    // to have run.
    void outcome(SignInEvent::Kind kind, std::string error = {}) { log.listener({kind, std::move(error)}); }
    void profile(bool ok, std::string idOrError) {
        // Taking the callback out of the log means that one request can be answered once; a second
        // answer without a new request fails the assertion. That failure leaves only this helper,
        // not the calling test.
        auto done = std::exchange(log.profileDone, {});
        ASSERT_TRUE(done);
        done(ok ? platform::social::ProfileResponse{true, idOrError, {}}
                : platform::social::ProfileResponse{false, {}, idOrError});
    }

    std::filesystem::path dataDir = testsupport::freshTestDir("social");
    FakeSocialClient::Log log;
    // A member initialiser rather than a line in SetUp, because members are built in declaration
    // order and the factory must be installed before the hub is constructed. The log stands above
    // it for the same reason, and as members are destroyed in reverse, the log also outlives the
    // hub and any client that refers to it.
    bool factorySet = [this] {
        FacebookController::setClientFactory([this] { return std::make_unique<FakeSocialClient>(log); });
        return true;
    }();
    model::Model model;
    controller::ControllerHub hub{model};
    testsupport::HubJournal journal{hub, model, WATCHED};
    std::vector<std::string> credited;
};

} // namespace

TEST_F(FacebookControllerTest, TheClientIsSetUpOnceWithTheGamesApplicationId) {
    EXPECT_EQ(log.setUps, 1);
    EXPECT_EQ(log.appId, "417");
    EXPECT_TRUE(model.facebookShowSuccessMessage());
    // The first set-up turned this flag on; turning it off by hand shows whether a second request
    // would run the set-up again.
    model.setFacebookShowSuccessMessage(false);
    hub.dispatchEvent(ControllerEvent(ControllerEvent::INITIALISE_FACEBOOK));
    EXPECT_EQ(log.setUps, 1);
    EXPECT_FALSE(model.facebookShowSuccessMessage()) << "a later set-up request does nothing";

    // Offered only with a client that works here and a score service to sign in to.
    EXPECT_TRUE(facebook().isNetworkAvailable());
    lib::Settings::SCORE_SERVICE_HOST.clear();
    EXPECT_FALSE(facebook().isNetworkAvailable());
    lib::Settings::SCORE_SERVICE_HOST = "127.0.0.1";
    log.supported = false;
    EXPECT_FALSE(facebook().isNetworkAvailable());
}

TEST_F(FacebookControllerTest, ASignInFetchesTheProfileThenHandsOverToTheScoreService) {
    facebook().signInClicked();
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"lock 0", "please wait"}));
    ASSERT_EQ(log.signIns, (std::vector<std::string>{"public_profile,email,user_friends"}));
    outcome(SignInEvent::Kind::LOGGED_IN);
    EXPECT_EQ(log.profileFields, (std::vector<std::string>{"email"}));
    profile(true, "10042");
    // The answer to the profile request is acted on after a delay of 0.1 s, so nothing is stored
    // yet.
    EXPECT_FALSE(FacebookController::USER_ID) << "0.1 s later";
    wait(0.1);
    EXPECT_EQ(FacebookController::USER_ID, std::optional<std::string>("10042"));
    EXPECT_EQ(FacebookController::ACCESS_TOKEN, std::optional<std::string>("token-1"));
    EXPECT_EQ(journal.seen.back(), "hmn login");

    // The same id as last time goes on without asking; another id asks first.
    for (const auto& [last, expected] : std::vector<std::pair<std::string, std::string>>{
             {"10042", "hmn login"}, {"99", "show facebook new id alert"}}) {
        // The profile is 10042 in both rounds and just the remembered id changes: 10042 matches
        // and goes straight to the login, 99 differs and brings up the question.
        model.setLastFacebookId(last);
        journal.clear();
        facebook().signInClicked();
        outcome(SignInEvent::Kind::LOGGED_IN);
        profile(true, "10042");
        wait(0.1);
        EXPECT_EQ(journal.seen.back(), expected) << last;
        // Input stays locked in both cases, as the login or the player's answer is still to come.
        EXPECT_EQ(model.lockDown(), LockLib::LOCKED);
    }
}

// A player who never signed in gets one retry per tap; one who did gets the message at once.
TEST_F(FacebookControllerTest, ACancelledSignInIsRetriedOnceForANewPlayerOnly) {
    // What a player sees once a cancellation is final: the service is cleared, the spinner is
    // hidden and then the message comes.
    const std::vector<std::string> cancelled = {"clear service", "hide alerts",
                                                "general error: Facebook session cancelled. Please try again."};
    facebook().signInClicked();
    journal.clear();
    outcome(SignInEvent::Kind::CANCELLED);
    // The retry is due at 5 s; at 4.9 s there must still be just the one sign-in from the tap.
    wait(4.9);
    EXPECT_EQ(log.signIns.size(), 1u);
    wait(0.1);
    EXPECT_EQ(log.signIns.size(), 2u) << "5 s later the sign-in starts again";
    EXPECT_TRUE(journal.seen.empty()) << "input stays locked under the spinner";
    outcome(SignInEvent::Kind::CANCELLED);
    wait(5);
    EXPECT_EQ(log.signIns.size(), 2u);
    EXPECT_EQ(journal.seen, cancelled);

    // The next tap counts afresh.
    facebook().signInClicked();
    outcome(SignInEvent::Kind::CANCELLED);
    wait(5);
    // Two sign-ins came from the first tap and its retry; this tap and its own retry make four.
    EXPECT_EQ(log.signIns.size(), 4u);

    // With an earlier sign-in on record, the message comes after 0.1 s and the 5 s retry does not
    // happen: the count goes from four to five through the tap alone.
    model.setHasFacebookSignIn(true);
    facebook().signInClicked();
    journal.clear();
    outcome(SignInEvent::Kind::CANCELLED);
    wait(0.1);
    EXPECT_EQ(journal.seen, cancelled);
    wait(5);
    EXPECT_EQ(log.signIns.size(), 5u);
}

TEST_F(FacebookControllerTest, AFailureSaysWhyInEscapedWordsAndSigningOutForgetsTheIdentity) {
    facebook().signInClicked();
    journal.clear();
    // The network's own words go into a message that holds markup, so &, < and > in them must be
    // escaped while the controller's <br> tags stay. This player is new as well, yet the message
    // comes after 0.1 s: the 5 s retry is for cancellations.
    outcome(SignInEvent::Kind::FAILED, "The sign-in was refused: <b>no</b> & never");
    wait(0.1);
    EXPECT_EQ(journal.seen, (std::vector<std::string>{
                                "clear service", "hide alerts",
                                "general error: Facebook session could not be opened/closed: The sign-in was refused: "
                                "&lt;b&gt;no&lt;/b&gt; &amp; never<br><br>Please try again."}));

    // A profile that cannot be read fails the same way.
    facebook().signInClicked();
    outcome(SignInEvent::Kind::LOGGED_IN);
    journal.clear();
    profile(false, "Invalid <token>");
    wait(0.1);
    EXPECT_EQ(journal.seen.back(),
              "general error: Facebook session could not be opened/closed: Invalid &lt;token&gt;<br><br>Please try again.");
    EXPECT_FALSE(FacebookController::USER_ID);

    // The identity is set by hand so that the sign-out has something to forget.
    FacebookController::USER_ID = "10042";
    FacebookController::ACCESS_TOKEN = "token-1";
    journal.clear();
    facebook().signOutClicked();
    EXPECT_EQ(log.signOuts, 1);
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"lock 0", "please wait"}));
    outcome(SignInEvent::Kind::LOGGED_OUT);
    // The identity goes as soon as the client reports the sign-out; just the closing message waits
    // 0.1 s.
    EXPECT_FALSE(FacebookController::USER_ID);
    EXPECT_FALSE(FacebookController::ACCESS_TOKEN);
    wait(0.1);
    // Reading on from "hide alerts" skips the lock and wait entries of the click. The alerts are
    // hidden before the service is cleared here, the reverse of the order after a failure.
    EXPECT_EQ(journal.from("hide alerts"),
              (std::vector<std::string>{"hide alerts", "clear service", "general error: Facebook session closed."}));
}

TEST_F(FacebookControllerTest, OnlyTheFirstFinishedInviteCreditsItsOffer) {
    auto& analytics = testsupport::AnalyticsLog::get();
    analytics.lines.clear();
    // Runs one whole invite and returns what it put in the journal. The journal must be empty
    // after the click and again right after the result, so the entries returned are those of the
    // 0.1 s delay.
    const auto invite = [&](DialogResult result) {
        journal.clear();
        facebook().inviteFriendsClicked();
        EXPECT_TRUE(journal.seen.empty()) << "an invite locks nothing";
        auto done = std::exchange(log.dialogDone, {});
        done(result);
        EXPECT_TRUE(journal.seen.empty()) << "0.1 s later";
        wait(0.1);
        return journal.seen;
    };
    EXPECT_EQ(invite(DialogResult::CANCELLED), (std::vector<std::string>{"general error: Facebook Invite was cancelled."}));
    EXPECT_EQ(invite(DialogResult::FAILED).back(),
              "general error: Facebook Invite failed. Please make sure you have the Facebook App installed and try again.");
    // The client's log joins the link and the preview picture with a space; the picture's address
    // starts with the web site's.
    EXPECT_EQ(log.invites[0],
              "https://social.example.test/velloran https://velloran.example.test/images/ss02_framed.png");
    EXPECT_FALSE(model.hasInvitedFriends());
    EXPECT_TRUE(credited.empty());

    EXPECT_EQ(invite(DialogResult::FINISHED),
              (std::vector<std::string>{"save data", "credit special bundle",
                                        "general error: Facebook Invite has been successfully completed, thank "
                                        "you.<br><br>Your diamond balance has been updated."}));
    EXPECT_TRUE(model.hasInvitedFriends());
    // The first finished invite has set the model's flag, so this one brings thanks but no save
    // and no credit; the list below still holds a single bundle.
    EXPECT_EQ(invite(DialogResult::FINISHED),
              (std::vector<std::string>{"general error: Facebook Invite has been successfully completed, thank you."}));
    EXPECT_EQ(credited, (std::vector<std::string>{"special004"}));
    // The analytics lines are compared only when the log is recording; the checks above hold
    // either way.
    if (analytics.recording()) {
        EXPECT_EQ(analytics.lines, (std::vector<std::string>{"User Action/Facebook first-time invited friends./-/-",
                                                             "User Action/Facebook subsequent invited friends./-/-"}));
    }
}

TEST_F(FacebookControllerTest, AShareCarriesTheBetterScoreAndAnEncodedPicture) {
    auto& game = kestrin::GameState::instance();
    auto* olympus = game.world().getExpedition("Mt. Olympus");
    ASSERT_NE(olympus, nullptr);
    olympus->setCurrentDifficulty(3);
    // The share takes the higher of the stored high score for the current difficulty and the
    // running streak total: 4100 against 3900 gives 4100, and after the total rises to 5200 the
    // second share gives 5200.
    olympus->setHighScore(3, 4100);
    game.player().setRunningStreakTotal(3900);
    facebook().shareExpeditionClicked(olympus);
    game.player().setRunningStreakTotal(5200);
    facebook().shareExpeditionClicked(olympus);
    ASSERT_EQ(log.shares.size(), 2u);
    EXPECT_EQ(log.shares[0], (std::vector<std::string>{
                                 "Velloran expedition complete! High Score: 4100",
                                 "I\u2019ve just completed 'Mt. Olympus' in Greece (EXPERT difficulty)! High Score: 4100.",
                                 "https://velloran.example.test/",
                                 "https://velloran.example.test/share/Mt.%20Olympus.jpg"}));
    EXPECT_EQ(log.shares[1][0], "Velloran expedition complete! High Score: 5200");
    journal.clear();
    log.dialogDone(DialogResult::CANCELLED);
    // Twice the delay after which an invite reports, so a message from the share would have shown
    // by now.
    wait(0.2);
    EXPECT_TRUE(journal.seen.empty()) << "a share says nothing";
    // Encoding works on UTF-8 bytes, so é becomes %C3%A9; the space and the brackets are encoded
    // too, while # stays as it is.
    EXPECT_EQ(FacebookController::sharePictureAddress("Nile [é]#1"),
              "https://velloran.example.test/share/Nile%20%5B%C3%A9%5D#1.jpg");
}

TEST_F(FacebookControllerTest, TheSocialFeaturesAreOfferedOnlyWhereTheClientWorks) {
    lib::Settings::FACEBOOK_LOGIN_ENABLED = true;
    // The test is a callback asked again on each query, so withdrawing support changes the next
    // answer without a new registration.
    lib::SourceLib::setSocialNetworkTest([this] { return facebook().isNetworkAvailable(); });
    EXPECT_TRUE(lib::SourceLib::shouldFacebook());
    log.supported = false;
    EXPECT_FALSE(lib::SourceLib::shouldFacebook());
    // The callback captures this fixture and has to be removed before the fixture goes. The client
    // is still unsupported at this point, which shows that its state no longer counts.
    lib::SourceLib::setSocialNetworkTest({});
    EXPECT_TRUE(lib::SourceLib::shouldFacebook()) << "without a test, the settings alone";
}
