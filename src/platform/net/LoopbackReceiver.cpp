/*
 * Serves a single HTTP answer on a loopback socket. The constructor opens the socket and learns
 * its port, start() moves the wait to a thread running serve(), and the outcome, a query or a
 * time-out, goes back as a task posted to the main thread. serve() polls the listening socket and
 * the open connections in one loop, and leaves it on an answer, at the time limit, or when the
 * destructor sets _stopping.
 */
#include "platform/net/LoopbackReceiver.h"

#include "platform/runtime/MainThread.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace platform::net {

namespace {

using Clock = std::chrono::steady_clock;

// One browser connection: what it has sent so far and how long it may take.
struct Connection {
    int fd;
    std::string received;
    // Fixed when the connection is accepted and not extended by later bytes, so a client that
    // trickles its request is still dropped in time.
    Clock::time_point deadline;
};

void reply(int fd, const std::string& status, const std::string& body) {
    const std::string response = "HTTP/1.1 " + status +
                                 "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                                 "Content-Length: " +
                                 std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    std::size_t sent = 0;
    // send() may take only part of the text, so the rest is offered again from `sent`.
    // MSG_NOSIGNAL turns a connection the browser has closed into an error result instead of a
    // SIGPIPE, which would end the process.
    while (sent < response.size()) {
        const ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
}

// The target of "GET <target> HTTP/1.x", or none when the request line is not such a GET.
std::optional<std::string> getTarget(const std::string& request) {
    const auto lineEnd = request.find("\r\n");
    const std::string line = request.substr(0, lineEnd);
    if (line.rfind("GET ", 0) != 0) return std::nullopt;
    // In "GET /cb?x=1 HTTP/1.1" the blank is found at index 11, so the target is the 7 characters
    // from index 4: "/cb?x=1".
    const auto targetEnd = line.find(' ', 4);
    if (targetEnd == std::string::npos || line.compare(targetEnd + 1, 5, "HTTP/") != 0) return std::nullopt;
    return line.substr(4, targetEnd - 4);
}

} // namespace

LoopbackReceiver::LoopbackReceiver() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0; // the system picks a free port
    socklen_t length = sizeof addr;
    // getsockname() replaces the 0 in addr with the port the system chose. If a step fails,
    // _socket stays -1 and _port stays 0.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        ::close(fd);
        return;
    }
    _port = ntohs(addr.sin_port);
    _socket = fd;
}

// The flag in _alive is cleared first, so an answer already posted is dropped. The thread is then
// stopped and joined before the members serve() uses go away; the loop notices _stopping after at
// most one 100 ms poll.
LoopbackReceiver::~LoopbackReceiver() {
    *_alive = false;
    _stopping = true;
    if (_thread.joinable()) _thread.join();
    if (const int fd = _socket.exchange(-1); fd >= 0) ::close(fd);
}

std::string LoopbackReceiver::addressOf(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LoopbackReceiver::start(std::string path, double timeLimitSeconds, std::string pageHtml, Done done) {
    // A finished thread stays joinable until the destructor joins it, so a second call does
    // nothing, even after the first wait is over.
    if (_thread.joinable()) return;
    _thread = std::thread([this, path = std::move(path), timeLimitSeconds, page = std::move(pageHtml),
                           done = std::move(done)]() mutable { serve(path, timeLimitSeconds, page, std::move(done)); });
}

void LoopbackReceiver::serve(std::string path, double timeLimitSeconds, std::string pageHtml, Done done) {
    const int listening = _socket;
    const auto endAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeLimitSeconds));
    std::vector<Connection> connections;
    Answer answer;
    bool answered = false;
    // Browsers open spare connections that may never send anything, so every connection is
    // watched at once and none can hold up the others.
    while (!_stopping && !answered && listening >= 0) {
        const auto now = Clock::now();
        if (now >= endAt) {
            // A time-out counts as answered so that it is posted like a real answer. Only a stop,
            // or having no socket to wait on, leaves `answered` false, and then `done` is not
            // called.
            answer.timedOut = true;
            answered = true;
            break;
        }
        std::vector<pollfd> fds;
        // Entry 0 is the listening socket and entry i + 1 belongs to connections[i]; the loop
        // below relies on this pairing.
        fds.push_back({listening, POLLIN, 0});
        for (const auto& c : connections) fds.push_back({c.fd, POLLIN, 0});
        // Short waits, so that the receiver notices when it is stopped.
        ::poll(fds.data(), fds.size(), 100);
        if (fds[0].revents & POLLIN) {
            const int client = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0)
                connections.push_back({client, {}, Clock::now() + std::chrono::milliseconds(
                                                                      static_cast<int>(REQUEST_READ_SECONDS * 1000))});
        }
        for (std::size_t i = 0; i < connections.size() && !answered;) {
            Connection& c = connections[i];
            bool finished = false;
            // A connection accepted in this pass has no entry in fds yet, hence the bounds check.
            // It cannot finish in this pass either, having no bytes and a deadline still ahead, so
            // the erase below finds an entry for each connection it removes.
            if (i + 1 < fds.size() && (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) {
                char buffer[4096];
                const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
                if (n <= 0) finished = true;
                else c.received.append(buffer, static_cast<std::size_t>(n));
            }
            // Tested before the end of the headers, so a complete but oversized request is refused
            // too. With reads of 4096 bytes, `received` can reach at most 16384 + 4096 = 20480.
            if (!finished && c.received.size() > MAX_REQUEST_BYTES) {
                reply(c.fd, "431 Request Header Fields Too Large", "");
                finished = true;
            } else if (!finished && c.received.find("\r\n\r\n") != std::string::npos) {
                const auto target = getTarget(c.received);
                const std::string targetPath = target ? target->substr(0, target->find('?')) : "";
                if (target && targetPath == path) {
                    const auto query = target->find('?');
                    answer.query = query == std::string::npos ? Url::Fields{} : Url::parseQuery(target->substr(query + 1));
                    reply(c.fd, "200 OK", pageHtml);
                    answered = true;
                } else {
                    reply(c.fd, target ? "404 Not Found" : "400 Bad Request", "");
                }
                finished = true;
            } else if (!finished && Clock::now() > c.deadline) {
                finished = true;
            }
            if (finished) {
                ::close(c.fd);
                connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
                // Removed together with its connection: the next one moves down to index i, and
                // its poll result must move to i + 1 with it.
                fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            } else {
                ++i;
            }
        }
    }
    for (const auto& c : connections) ::close(c.fd);
    // exchange() hands the descriptor to one caller only, so this thread and the destructor cannot
    // both close it.
    if (const int fd = _socket.exchange(-1); fd >= 0) ::close(fd);
    if (!answered || _stopping) return;
    // The task holds its own share of _alive and no pointer to the receiver, so it can run after
    // the receiver is gone.
    runtime::MainThread::post([alive = _alive, answer = std::move(answer), done = std::move(done)] {
        if (*alive && done) done(answer);
    });
}

} // namespace platform::net
