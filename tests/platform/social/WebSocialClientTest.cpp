/*
 * Drives WebSocialClient through sign-in, sign-out, profile requests and dialogs, and compares
 * what the client reports with what the test provider was asked. Results come back through
 * callbacks, so the fixture's helpers start a request and then run MainThread until the callback
 * has stored something. Sign-in events gather in one list shared by the clients of a test. The
 * browser's choice and the provider's mode are set before the call they are meant to steer. The
 * last test checks which addresses are accepted, without signing in.
 */
#include "platform/social/WebSocialClient.h"

#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"
#include "platform/runtime/MainThread.h"

#include "ScriptedBrowser.h"
#include "TestAuthority.h"
#include "TestSocialProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <unistd.h>

using platform::net::HttpClient;
using platform::net::Url;
using platform::runtime::MainThread;
using platform::social::DialogResult;
using platform::social::ProfileResponse;
using platform::social::ProviderAddresses;
using platform::social::SignInEvent;
using platform::social::WebSocialClient;
using testservices::ScriptedBrowser;
using testservices::TestSocialProvider;

namespace {

constexpr const char* APP_ID = "velloran-test";
// An upper bound for a test that has gone wrong: a wait ends as soon as its condition holds, so a
// passing test does not spend this time.
constexpr auto WAIT = std::chrono::seconds(60);

// The client against the test social network, with a scripted browser in the person's place.
class WebSocialClientTest : public ::testing::Test {
protected:
    // The setting is static, not part of a client, so it is made before a test creates one and
    // cleared in TearDown, or it would carry over into later tests.
    void SetUp() override { HttpClient::setExtraCaFile(authority.caFile()); }
    void TearDown() override { HttpClient::setExtraCaFile({}); }

    // Named after the process, so that test programs running side by side do not share it. Tests
    // within one process do share it, and creating it again when it exists does nothing.
    static std::filesystem::path folder() {
        const auto dir = std::filesystem::temp_directory_path() / ("velloran-social-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }

    ProviderAddresses addresses() const {
        return {provider.authorizeUrl(), provider.tokenUrl(), provider.profileUrl(), provider.inviteDialogUrl(),
                provider.shareDialogUrl()};
    }

    // The callback writes into this fixture's events, so a client must not outlive the fixture;
    // the tests hold it in a local variable, which ends first. Tests pass short limits when they
    // need a request to run out of time.
    std::unique_ptr<WebSocialClient> makeClient(double signInLimit = WebSocialClient::SIGN_IN_TIME_LIMIT,
                                                double dialogLimit = WebSocialClient::DIALOG_TIME_LIMIT) {
        auto client = std::make_unique<WebSocialClient>(addresses(), signInLimit, dialogLimit);
        client->setUp(APP_ID, [this](const SignInEvent& e) { events.push_back(e); });
        return client;
    }

    // Counts events before the call and waits for one more, so that it also works when earlier
    // sign-ins have left events in the list. The FAILED event made here stands in when nothing
    // ever arrived, because back() on an empty vector is undefined.
    SignInEvent signIn(WebSocialClient& client) {
        const std::size_t before = events.size();
        client.signIn("public_profile,email,user_friends");
        EXPECT_EQ(events.size(), before) << "never inside the call";
        EXPECT_TRUE(MainThread::runUntil([&] { return events.size() > before; }, WAIT));
        return events.empty() ? SignInEvent{SignInEvent::Kind::FAILED, "nothing came"} : events.back();
    }

    ProfileResponse profile(WebSocialClient& client) {
        std::optional<ProfileResponse> answer;
        client.requestProfile("email", [&](const ProfileResponse& p) { answer = p; });
        EXPECT_TRUE(MainThread::runUntil([&] { return answer.has_value(); }, WAIT));
        return answer.value_or(ProfileResponse{});
    }

    // FAILED as the fallback matches none of the results the tests expect, so a dialog that never
    // reports cannot pass for one that finished or was cancelled.
    DialogResult invite(WebSocialClient& client) {
        std::optional<DialogResult> result;
        client.appInviteDialog("https://velloran.test/app", "https://velloran.test/images/ss02_framed.png",
                               [&](DialogResult r) { result = r; });
        EXPECT_TRUE(MainThread::runUntil([&] { return result.has_value(); }, WAIT));
        return result.value_or(DialogResult::FAILED);
    }

    // The order of these members matters: the provider is constructed from the authority, so the
    // authority must be declared before it, and is then also destroyed after it.
    testservices::TestAuthority authority{folder()};
    TestSocialProvider provider{authority, APP_ID};
    ScriptedBrowser browser;
    std::vector<SignInEvent> events;
};

} // namespace

TEST_F(WebSocialClientTest, APersonWhoConsentsIsSignedInWithTokenAndProfile) {
    auto client = makeClient();
    ASSERT_TRUE(client->isSupported());
    provider.setUser("10042", "ada@example.test");
    const SignInEvent event = signIn(*client);
    ASSERT_EQ(event.kind, SignInEvent::Kind::LOGGED_IN) << event.error;
    EXPECT_TRUE(provider.tokenBelongsTo("10042", client->accessToken()));

    // What the sign-in page was asked: a code for this app, with PKCE, back to the loopback.
    const auto asked = provider.signInRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("scope"), "public_profile,email,user_friends");
    EXPECT_EQ(asked[0].queryValue("code_challenge_method"), "S256");
    // 22 characters are what 16 bytes take in unpadded base64url: 128 bits / 6, rounded up.
    EXPECT_EQ(asked[0].queryValue("state").size(), 22u);
    const auto redirect = Url::parse(asked[0].queryValue("redirect_uri"));
    ASSERT_TRUE(redirect);
    EXPECT_EQ(redirect->host, "127.0.0.1");
    // The verifier went only to the token address, never through the browser.
    const auto exchanged = provider.tokenRequests();
    ASSERT_EQ(exchanged.size(), 1u);
    EXPECT_EQ(browser.opened()[0].find(exchanged[0].formValue("code_verifier")), std::string::npos);

    const ProfileResponse me = profile(*client);
    ASSERT_TRUE(me.ok) << me.error;
    EXPECT_EQ(me.id, "10042");

    client->signOut();
    // Calling back() is valid here because the sign-in above has already put a LOGGED_IN event in
    // the list; the wait ends when a LOGGED_OUT event follows it.
    ASSERT_TRUE(MainThread::runUntil([&] { return events.back().kind == SignInEvent::Kind::LOGGED_OUT; }, WAIT));
    EXPECT_EQ(client->accessToken(), "");
    // Without a token the request must still be answered, with ok false: the helper itself fails
    // the test if no callback comes.
    EXPECT_FALSE(profile(*client).ok);
}

// Every way a sign-in can end without a token, and what it reports.
TEST_F(WebSocialClientTest, ACancelARefusalAForeignAnswerAndSilenceEachEndTheSignIn) {
    struct Case {
        const char* name;
        ScriptedBrowser::Choice choice;
        TestSocialProvider::Mode mode;
        SignInEvent::Kind expected;
        const char* errorHas;
    };
    // The refusal text contains <, > and &, which have a meaning of their own in HTML and, for &,
    // in a query, yet must reach the error unchanged. Running out of time counts as a cancel, not
    // as a failure.
    const Case cases[] = {
        {"cancelled", ScriptedBrowser::Choice::CANCEL, TestSocialProvider::Mode::NORMAL, SignInEvent::Kind::CANCELLED, ""},
        {"refused", ScriptedBrowser::Choice::ALLOW, TestSocialProvider::Mode::REFUSE, SignInEvent::Kind::FAILED,
         "This <app> may not sign in now & then"},
        {"wrong state", ScriptedBrowser::Choice::ALLOW, TestSocialProvider::Mode::WRONG_STATE,
         SignInEvent::Kind::FAILED, "does not belong to this sign-in"},
        {"code refused", ScriptedBrowser::Choice::ALLOW, TestSocialProvider::Mode::BAD_CODE, SignInEvent::Kind::FAILED,
         "The sign-in was refused: The code is not valid."},
        {"no answer in time", ScriptedBrowser::Choice::IGNORE, TestSocialProvider::Mode::NORMAL,
         SignInEvent::Kind::CANCELLED, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        browser.setChoice(c.choice);
        provider.setMode(c.mode);
        // Each case gets a new client, so no token or pending sign-in carries over. The short
        // limit matters to the ignored case, where nothing else would end the sign-in.
        auto client = makeClient(1.5);
        const SignInEvent event = signIn(*client);
        EXPECT_EQ(event.kind, c.expected) << event.error;
        EXPECT_NE(event.error.find(c.errorHas), std::string::npos) << event.error;
        EXPECT_EQ(client->accessToken(), "");
        // Nothing more arrives for that sign-in.
        const std::size_t count = events.size();
        // The condition never holds, so this runs the main thread for the whole 100 ms and gives a
        // late event the chance to be delivered. Merely sleeping would leave it waiting unseen.
        MainThread::runUntil([] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(events.size(), count);
    }
}

TEST_F(WebSocialClientTest, TheDialogsOpenInTheBrowserAndReportHowTheyEnded) {
    auto client = makeClient(WebSocialClient::SIGN_IN_TIME_LIMIT, 1.5);
    EXPECT_EQ(invite(*client), DialogResult::FINISHED);
    browser.setChoice(ScriptedBrowser::Choice::CANCEL);
    EXPECT_EQ(invite(*client), DialogResult::CANCELLED);
    browser.setChoice(ScriptedBrowser::Choice::IGNORE);
    EXPECT_EQ(invite(*client), DialogResult::CANCELLED) << "left without an answer";

    browser.setChoice(ScriptedBrowser::Choice::ALLOW);
    std::optional<DialogResult> shared;
    // The curly apostrophe is not ASCII, and the picture address already contains %20. Both must
    // survive one encoding and one decoding: the % has to be encoded as %25, or %20 would arrive
    // as a space.
    client->shareDialog("High Score: 12", "I\u2019ve just completed 'Athens'", "https://velloran.test",
                        "https://velloran.test/share/Mt.%20Olympus.jpg", [&](DialogResult r) { shared = r; });
    ASSERT_TRUE(MainThread::runUntil([&] { return shared.has_value(); }, WAIT));
    EXPECT_EQ(*shared, DialogResult::FINISHED);
    const auto dialogs = provider.dialogs();
    // Four dialogs were started but the provider lists three, so the share, started last, is at
    // index 2.
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0].kind, "invite");
    EXPECT_EQ(Url::field(dialogs[0].query, "app_link_url"), std::optional<std::string>("https://velloran.test/app"));
    EXPECT_EQ(dialogs[2].kind, "share");
    EXPECT_EQ(Url::field(dialogs[2].query, "quote"), std::optional<std::string>("I\u2019ve just completed 'Athens'"));
    EXPECT_EQ(Url::field(dialogs[2].query, "picture"),
              std::optional<std::string>("https://velloran.test/share/Mt.%20Olympus.jpg"));
}

TEST(WebSocialClientAddressesTest, OnlySafeAddressesMakeTheClientUsable) {
    // The share dialog uses plain http on the loopback and is still accepted: that exception holds
    // for a page opened in the browser, not for the token address tested below.
    const ProviderAddresses good{"https://social.test/dialog/oauth", "https://graph.social.test/oauth/access_token",
                                 "https://graph.social.test/me", "https://social.test/dialog/apprequests",
                                 "http://127.0.0.1:9000/dialog/share"};
    EXPECT_TRUE(WebSocialClient::addressesAreUsable(good));
    // Changes one field, chosen by a member pointer, in a new copy of the good set, so a refusal
    // can come from that field alone.
    const auto with = [&](std::string ProviderAddresses::*field, const char* value) {
        ProviderAddresses a = good;
        a.*field = value;
        return WebSocialClient::addressesAreUsable(a);
    };
    EXPECT_FALSE(with(&ProviderAddresses::authorizeUrl, ""));
    EXPECT_FALSE(with(&ProviderAddresses::authorizeUrl, "http://social.test/dialog/oauth"));
    // What the client fetches with a code or a token is always verified TLS, loopback or not.
    EXPECT_FALSE(with(&ProviderAddresses::tokenUrl, "http://127.0.0.1:9000/token"));
    EXPECT_FALSE(with(&ProviderAddresses::profileUrl, "http://graph.social.test/me"));
    EXPECT_FALSE(with(&ProviderAddresses::shareDialogUrl, "javascript:alert(1)"));
    // Construction with default addresses must succeed, so that a caller can ask isSupported
    // instead of catching an error.
    EXPECT_FALSE(WebSocialClient(ProviderAddresses{}).isSupported());
}
