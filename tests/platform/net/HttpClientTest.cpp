#include "platform/net/HttpClient.h"

#include "platform/runtime/MainThread.h"

#include "HttpsServer.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace platform;
using net::HttpClient;
using net::HttpRequest;
using net::HttpResponse;
using runtime::MainThread;
using runtime::WorkerPool;

namespace {

// Binds the socket to a port of the loopback that the system picks, and gives that port.
int bindToLoopback(int fd) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// A one-request-at-a-time HTTP server on the loopback: it answers "/echo" with what it
// received, "/missing" with 404, and "/slow" after a second.
class LocalServer {
public:
    LocalServer() {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        _port = bindToLoopback(_socket);
        ::listen(_socket, 8);
        _thread = std::thread([this] { serve(); });
    }
    ~LocalServer() {
        _stopping = true;
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        _thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    void serve() {
        while (!_stopping) {
            const int client = ::accept(_socket, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[4096];
            std::size_t expected = std::string::npos;
            while (true) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
                const auto headerEnd = request.find("\r\n\r\n");
                if (headerEnd == std::string::npos) continue;
                if (expected == std::string::npos) {
                    std::size_t length = 0;
                    const auto cl = request.find("Content-Length: ");
                    if (cl != std::string::npos && cl < headerEnd) length = std::stoul(request.substr(cl + 16));
                    expected = headerEnd + 4 + length;
                }
                if (request.size() >= expected) break;
            }
            const std::string path = request.substr(request.find(' ') + 1, request.find(' ', request.find(' ') + 1) - request.find(' ') - 1);
            std::string status = "200 OK", body = request;
            if (path.rfind("/missing", 0) == 0) {
                status = "404 Not Found";
                body = "no such page";
            }
            if (path.rfind("/slow", 0) == 0) std::this_thread::sleep_for(std::chrono::seconds(1));
            const std::string response = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                                         "\r\nConnection: close\r\n\r\n" + body;
            ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

HttpResponse sendAndWait(const HttpRequest& request) {
    HttpResponse answer;
    bool done = false;
    HttpClient::send(request, [&](const HttpResponse& r) {
        answer = r;
        done = true;
    });
    EXPECT_FALSE(done); // never inside the call
    // Only a safety net against a hang, past any request's own time limit.
    EXPECT_TRUE(MainThread::runUntil([&] { return done; }, std::chrono::seconds(static_cast<int>(request.timeoutSeconds) + 60)));
    return answer;
}

int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    const int port = bindToLoopback(s);
    ::close(s);
    return port;
}

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

bool acceptsConnections(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool up = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(s);
    return up;
}

bool stillRunning(pid_t child) { return ::waitpid(child, nullptr, WNOHANG) == 0; }

// Starts `openssl s_server` on the port and gives its process once it listens there, or -1
// when it exited first (the port was taken) or did not listen within a generous wait (a
// loaded machine starts it slowly).
pid_t startTlsServer(int port, const std::string& cert, const std::string& key) {
    const pid_t server = fork();
    if (server == 0) {
        const std::string accept = std::to_string(port);
        execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert.c_str(), "-key", key.c_str(),
               "-www", "-quiet", static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 1000 && stillRunning(server); ++i) {
        if (acceptsConnections(port)) {
            // A listener that is not ours would leave our server to fail its bind and exit.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (stillRunning(server)) return server;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (stillRunning(server)) ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    return -1;
}

constexpr const char* EXIT_CHILD_ENV = "VELLORAN_HTTP_EXIT_CHILD";

// Started again as the child, this program sends HTTPS requests to a server of its own on the
// loopback that takes the connections and never answers, and ends while the requests wait
// inside OpenSSL for the server's hello. It never reaches the tests. The worker's own request
// writes its outcome to stderr for the test to read.
[[maybe_unused]] const bool exitChildRan = [] {
    if (std::getenv(EXIT_CHILD_ENV) == nullptr) return false;
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int port = bindToLoopback(listener);
    ::listen(listener, 8);
    HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(port) + "/";
    // Far past the test's wait: only cutting the requests short lets the program end in time.
    request.timeoutSeconds = 3600;
    HttpClient::send(request, [](const HttpResponse&) {
        const std::string line = "answered on the main thread\n";
        [[maybe_unused]] const auto n = ::write(STDERR_FILENO, line.data(), line.size());
    });
    WorkerPool::run([request] {
        const HttpResponse response = HttpClient::perform(request);
        const std::string line = response.ok() ? "request succeeded\n" : "request failed: " + response.error + "\n";
        [[maybe_unused]] const auto n = ::write(STDERR_FILENO, line.data(), line.size());
    });
    for (int connected = 0; connected < 2; ++connected) {
        const int client = ::accept(listener, nullptr, nullptr);
        // The client's hello has arrived: the request is inside the TLS handshake.
        char byte = 0;
        ::recv(client, &byte, 1, MSG_PEEK);
    }
    std::exit(0);
}();

} // namespace

TEST(HttpClientTest, PostsFormEncodedFieldsAndReportsStatus) {
    LocalServer server;
    HttpRequest post;
    post.method = HttpRequest::Method::POST;
    post.url = server.url("/echo");
    post.fields = {{"userId", "a b&c"}, {"scores", "{\"x\":1}"}};
    const HttpResponse r = sendAndWait(post);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body.rfind("POST /echo ", 0), 0u);
    EXPECT_NE(r.body.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_NE(r.body.find("\r\n\r\nuserId=a%20b%26c&scores=%7B%22x%22%3A1%7D"), std::string::npos) << r.body;

    HttpRequest get;
    get.url = server.url("/echo");
    get.fields = {{"q", "1"}};
    EXPECT_EQ(sendAndWait(get).body.rfind("GET /echo?q=1 ", 0), 0u);
}

TEST(HttpClientTest, FailuresCarryAReason) {
    LocalServer server;
    HttpRequest missing;
    missing.url = server.url("/missing");
    const HttpResponse notFound = sendAndWait(missing);
    EXPECT_EQ(notFound.status, 404);
    EXPECT_EQ(notFound.error, "HTTP status 404");
    EXPECT_EQ(notFound.body, "no such page");

    HttpRequest slow;
    slow.url = server.url("/slow");
    slow.timeoutSeconds = 0.3;
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse timedOut = sendAndWait(slow);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    EXPECT_EQ(timedOut.error.rfind("Timed out", 0), 0u) << timedOut.error;
    EXPECT_FALSE(timedOut.security);

    HttpRequest refused;
    refused.url = "http://127.0.0.1:" + std::to_string(freePort()) + "/";
    const HttpResponse noServer = sendAndWait(refused);
    EXPECT_FALSE(noServer.ok());
    EXPECT_EQ(noServer.status, 0);

    HttpRequest otherScheme;
    otherScheme.url = "file:///etc/hostname";
    EXPECT_FALSE(sendAndWait(otherScheme).ok());
}

// A server whose certificate is signed by a CA made for the test: trusted only once that CA is
// set as the extra authority.
TEST(HttpClientTest, VerifiesCertificatesAgainstTheExtraAuthority) {
    if (!run("command -v openssl >/dev/null 2>&1")) GTEST_SKIP() << "openssl is not installed";
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("velloran-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string d = dir.string();
    {
        std::ofstream ext(dir / "ext.cnf");
        ext << "subjectAltName=DNS:localhost,IP:127.0.0.1\n";
    }
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
    ASSERT_TRUE(run("openssl req -x509" + ec + "-keyout " + d + "/ca.key -out " + d +
                    "/ca.pem -days 2 -subj '/CN=Velloran Test CA' 2>/dev/null"));
    ASSERT_TRUE(run("openssl req" + ec + "-keyout " + d + "/srv.key -out " + d + "/srv.csr -subj /CN=localhost 2>/dev/null"));
    ASSERT_TRUE(run("openssl x509 -req -in " + d + "/srv.csr -CA " + d + "/ca.pem -CAkey " + d + "/ca.key -CAcreateserial -out " +
                    d + "/srv.pem -days 2 -extfile " + d + "/ext.cnf 2>/dev/null"));
    // The port is free when picked but may be taken by another test before the server binds
    // it; then the server exits and we try another one, rather than talk to a stranger.
    int port = 0;
    pid_t server = -1;
    for (int attempt = 0; attempt < 5 && server < 0; ++attempt) {
        port = freePort();
        server = startTlsServer(port, d + "/srv.pem", d + "/srv.key");
    }
    ASSERT_GT(server, 0) << "the local TLS server did not start";
    HttpRequest request;
    request.url = "https://localhost:" + std::to_string(port) + "/";
    // A handshake under the sanitizers on a loaded machine can take many seconds; the limit is
    // not under test.
    request.timeoutSeconds = 300;
    HttpClient::setExtraCaFile({});
    const HttpResponse untrusted = sendAndWait(request);
    EXPECT_FALSE(untrusted.ok());
    EXPECT_TRUE(untrusted.security) << untrusted.error;
    HttpClient::setExtraCaFile(dir / "ca.pem");
    const HttpResponse trusted = sendAndWait(request);
    EXPECT_TRUE(trusted.ok()) << trusted.error;
    EXPECT_EQ(trusted.status, 200);
    HttpClient::setExtraCaFile({});
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    std::filesystem::remove_all(dir);
}

// Requests still waiting on a server when the program ends are cut short: the program ends at
// once and cleanly, without touching OpenSSL after its clean-up, and the cut request fails.
TEST(HttpClientTest, TheProgramEndsPromptlyWithRequestsInFlight) {
    // Only a bound that tells a hang from a loaded machine; the requests' own limit is an hour.
    const testsupport::ChildRun run = testsupport::runSelf(std::string(EXIT_CHILD_ENV) + "=1", std::chrono::seconds(120));
    ASSERT_TRUE(testsupport::endedCleanly(run));
    EXPECT_NE(run.stderrText.find("request failed: Cancelled: the app is ending"), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("answered"), std::string::npos) << run.stderrText;
}

// What the score service and the social client rely on: an answer's size can be bounded, a
// redirect need not be followed, and the answer's headers can be read.
TEST(HttpClientTest, AnswersCanBeBoundedKeptToTheirAddressAndTheirHeadersRead) {
    testservices::HttpsServer server(
        [](const testservices::Request& r) -> testservices::Response {
            if (r.path == "/big") return {200, "text/plain", std::string(5000, 'x'), {}, 0};
            if (r.path == "/moved") return testservices::Response::redirect("/big");
            return {200, "text/plain", "small", {{"Set-Cookie", "session=s1; Path=/"}}, 0};
        },
        nullptr);
    HttpRequest big;
    big.url = server.url("/big");
    big.maxBodyBytes = 1000;
    const HttpResponse tooLarge = sendAndWait(big);
    EXPECT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.error.rfind("Answer too large", 0), 0u) << tooLarge.error;
    EXPECT_TRUE(tooLarge.body.empty());
    big.maxBodyBytes = 5000;
    EXPECT_TRUE(sendAndWait(big).ok());

    HttpRequest moved;
    moved.url = server.url("/moved");
    moved.followRedirects = false;
    const HttpResponse stayed = sendAndWait(moved);
    EXPECT_EQ(stayed.status, 302);
    moved.followRedirects = true;
    EXPECT_EQ(sendAndWait(moved).body.size(), 5000u);

    HttpRequest plain;
    plain.url = server.url("/");
    const HttpResponse answer = sendAndWait(plain);
    EXPECT_NE(std::find(answer.headers.begin(), answer.headers.end(),
                        std::pair<std::string, std::string>("set-cookie", "session=s1; Path=/")),
              answer.headers.end());
}
