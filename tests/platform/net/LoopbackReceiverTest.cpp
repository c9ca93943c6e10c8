#include "platform/net/LoopbackReceiver.h"

#include "platform/net/HttpClient.h"
#include "platform/runtime/MainThread.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

using platform::net::HttpClient;
using platform::net::HttpRequest;
using platform::net::HttpResponse;
using platform::net::LoopbackReceiver;
using platform::runtime::MainThread;

namespace {

HttpResponse get(const std::string& address) {
    HttpRequest request;
    request.url = address;
    request.timeoutSeconds = 20;
    return HttpClient::perform(request);
}

// A connection that opens and says nothing, as browsers' spare connections do.
int silentConnection(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    return s;
}

} // namespace

TEST(LoopbackReceiverTest, TheFirstRequestForItsPathIsTheAnswer) {
    LoopbackReceiver receiver;
    ASSERT_TRUE(receiver.isListening());
    EXPECT_GT(receiver.port(), 0);
    EXPECT_EQ(receiver.addressOf("/signin"), "http://127.0.0.1:" + std::to_string(receiver.port()) + "/signin");
    std::optional<LoopbackReceiver::Answer> answer;
    receiver.start("/signin", 30, "<p>done</p>", [&](const LoopbackReceiver::Answer& a) { answer = a; });

    // Opened before the real requests and kept open: a receiver that read its connections strictly
    // in turn would be stuck on this one, and both requests below would fail.
    const int idle = silentConnection(receiver.port());
    // Another path is no answer: it is turned away and the receiver goes on waiting.
    EXPECT_EQ(get(receiver.addressOf("/favicon.ico")).status, 404);
    // "%2B" must be decoded exactly once, to "+"; a second decoding would turn that plus into a
    // space and the check on "code" would fail.
    const HttpResponse page = get(receiver.addressOf("/signin?code=a%2Bb&state=s1"));
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<p>done</p>");
    ::close(idle);

    // The page has already been served, but nothing has run the main thread since start, so the
    // callback must still be waiting.
    EXPECT_FALSE(answer) << "only on the main thread";
    ASSERT_TRUE(MainThread::runUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->timedOut);
    EXPECT_EQ(platform::net::Url::field(answer->query, "code"), std::optional<std::string>("a+b"));
    EXPECT_EQ(platform::net::Url::field(answer->query, "state"), std::optional<std::string>("s1"));
    // One request only: nothing answers the path again.
    EXPECT_FALSE(get(receiver.addressOf("/signin?code=2")).ok());
}

TEST(LoopbackReceiverTest, NoAnswerWithinTheTimeLimitIsReportedAndAGoneReceiverReportsNothing) {
    std::optional<LoopbackReceiver::Answer> answer;
    {
        LoopbackReceiver receiver;
        receiver.start("/signin", 0.3, "", [&](const LoopbackReceiver::Answer& a) { answer = a; });
        ASSERT_TRUE(MainThread::runUntil([&] { return answer.has_value(); }));
        EXPECT_TRUE(answer->timedOut);
        EXPECT_TRUE(answer->query.empty());
    }
    bool called = false;
    // Kept outside the block because the port is tried again once the receiver is gone.
    int port = 0;
    {
        LoopbackReceiver receiver;
        port = receiver.port();
        receiver.start("/signin", 30, "", [&](const LoopbackReceiver::Answer&) { called = true; });
    }
    // The condition is never true, so the main thread runs for the whole 200 ms and a callback
    // left behind would get its chance to show up.
    MainThread::runUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(called);
    EXPECT_FALSE(get("http://127.0.0.1:" + std::to_string(port) + "/signin?code=1").ok()) << "the port is closed";
}
