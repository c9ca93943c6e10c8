/*
 * Answers HTTP requests on a loopback socket with whatever the caller's handler returns, one
 * request per connection. An acceptor thread polls the listening socket and starts a thread for
 * each client; that thread wraps the client in a Channel, parses the request, runs the handler,
 * waits out the response's delay and writes the answer. Handler calls can therefore overlap, and a
 * handler must guard the state it shares between calls. Both kinds of thread watch the stopping
 * flag, while the mutex guards the list of connection threads.
 */
#include "HttpsServer.h"

#include "TestAuthority.h"

#include "platform/net/Url.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testservices {

namespace {

using platform::net::Url;

// Checked before each read of up to 8192 bytes, so the collected data can end slightly above it.
constexpr std::size_t MAX_REQUEST = 1024 * 1024;
// Limits each wait for incoming data, not the request as a whole.
constexpr int READ_SECONDS = 10;

const char* reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Reads and writes one connection, with or without TLS.
class Channel {
public:
    // The handshake runs here, on the connection's thread, so a slow client does not hold up
    // accepting. After a failed one `_ssl` is null and read() would fall back to plain recv, so
    // callers check broken() first.
    Channel(int fd, SSL_CTX* tls) : _fd(fd) {
        if (tls) {
            _ssl = SSL_new(tls);
            SSL_set_fd(_ssl, fd);
            if (SSL_accept(_ssl) != 1) {
                SSL_free(_ssl);
                _ssl = nullptr;
                _broken = true;
            }
        }
    }
    // Needs the descriptor still open to send the TLS close; the descriptor itself belongs to
    // serve().
    ~Channel() {
        if (_ssl) {
            SSL_shutdown(_ssl);
            SSL_free(_ssl);
        }
    }
    bool broken() const { return _broken; }
    int read(char* buffer, int size) {
        if (_ssl) return SSL_read(_ssl, buffer, size);
        return static_cast<int>(::recv(_fd, buffer, static_cast<std::size_t>(size), 0));
    }
    // One call may take only part of the data, so it repeats from the first unsent byte. An error
    // ends it silently, as there is nobody left to answer.
    void write(const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const int n = _ssl ? SSL_write(_ssl, data.data() + sent, static_cast<int>(data.size() - sent))
                               : static_cast<int>(::send(_fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL));
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

private:
    int _fd;
    SSL* _ssl = nullptr;
    bool _broken = false;
};

// Collects bytes until the header block and the body length it announces have arrived. Yields
// nothing when the connection ends or times out before that, or when the request line lacks its
// two spaces.
std::optional<Request> readRequest(Channel& channel) {
    std::string data;
    char buffer[8192];
    std::size_t headerEnd = std::string::npos;
    std::size_t expected = std::string::npos;
    while (data.size() < MAX_REQUEST) {
        const int n = channel.read(buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        data.append(buffer, static_cast<std::size_t>(n));
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd == std::string::npos) continue;
            std::size_t length = 0;
            // Skips the request line. Without headers this lands beyond headerEnd, and the loop
            // does not run.
            std::size_t lineStart = data.find("\r\n") + 2;
            while (lineStart < headerEnd) {
                // The last header's line break is the first half of the blank-line marker, so this
                // finds headerEnd itself and the loop then stops.
                const std::size_t lineEnd = data.find("\r\n", lineStart);
                std::string line = data.substr(lineStart, lineEnd - lineStart);
                for (std::size_t i = 0; i < line.size() && line[i] != ':'; ++i) line[i] = static_cast<char>(std::tolower(line[i]));
                if (line.rfind("content-length:", 0) == 0) length = std::stoul(line.substr(15));
                lineStart = lineEnd + 2;
            }
            // The 4 is the blank-line marker. "POST /a HTTP/1.1" with only "Content-Length: 5"
            // puts headerEnd at 16 + 2 + 17 = 35, so the request is complete at 35 + 4 + 5 = 44
            // bytes.
            expected = headerEnd + 4 + length;
        }
        if (data.size() >= expected) break;
    }
    if (headerEnd == std::string::npos) return std::nullopt;
    Request request;
    const std::string line = data.substr(0, data.find("\r\n"));
    const auto space = line.find(' ');
    // If no space was found, space + 1 wraps to 0 and the search is harmless; the next line
    // rejects both cases.
    const auto space2 = line.find(' ', space + 1);
    if (space == std::string::npos || space2 == std::string::npos) return std::nullopt;
    request.method = line.substr(0, space);
    const std::string target = line.substr(space + 1, space2 - space - 1);
    const auto question = target.find('?');
    // Without a question mark the length is npos, which keeps the whole target.
    request.path = target.substr(0, question);
    if (question != std::string::npos) request.query = Url::parseQuery(target.substr(question + 1));
    std::size_t lineStart = data.find("\r\n") + 2;
    while (lineStart < headerEnd) {
        const std::size_t lineEnd = data.find("\r\n", lineStart);
        const std::string header = data.substr(lineStart, lineEnd - lineStart);
        const auto colon = header.find(':');
        if (colon != std::string::npos) {
            std::string name = header.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::size_t valueStart = colon + 1;
            while (valueStart < header.size() && header[valueStart] == ' ') ++valueStart;
            // A repeated header replaces the earlier value.
            request.headers[name] = header.substr(valueStart);
        }
        lineStart = lineEnd + 2;
    }
    // Bytes received past the announced length are dropped.
    request.body = data.substr(headerEnd + 4, expected - headerEnd - 4);
    // Matching only the start accepts a trailing charset parameter. The lookup also adds an empty
    // content-type entry when the client sent none.
    if (request.headers["content-type"].rfind("application/x-www-form-urlencoded", 0) == 0)
        request.form = Url::parseQuery(request.body);
    return request;
}

} // namespace

// An absent field and an empty one read the same here.
std::string Request::queryValue(const std::string& name) const { return Url::field(query, name).value_or(""); }
std::string Request::formValue(const std::string& name) const { return Url::field(form, name).value_or(""); }

Response Response::redirect(const std::string& location) {
    Response r;
    r.status = 302;
    r.headers.emplace_back("Location", location);
    return r;
}

Response Response::json(const std::string& body, int status) {
    Response r;
    r.status = status;
    r.contentType = "application/json";
    r.body = body;
    return r;
}

HttpsServer::HttpsServer(Handler handler, const TestAuthority* authority) : _handler(std::move(handler)) {
    if (authority) _tls = authority->newServerContext();
    _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed port asks the system for a free one; getsockname below then overwrites addr with
    // the port chosen.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(_socket, 64) != 0 || ::getsockname(_socket, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
        throw std::runtime_error("test service: cannot listen on the loopback");
    _port = ntohs(addr.sin_port);
    // Started last, because the loop uses the listening socket and its connections use the TLS
    // context.
    _acceptor = std::thread([this] { acceptLoop(); });
}

HttpsServer::~HttpsServer() {
    // The order matters: once the acceptor has ended, no new connection thread can appear, and the
    // TLS context is freed only after the last of them has finished.
    _stopping = true;
    _acceptor.join();
    ::close(_socket);
    std::vector<std::thread> connections;
    {
        // Taken out under the lock but joined outside it.
        std::lock_guard lock(_mutex);
        connections.swap(_connections);
    }
    for (auto& t : connections) t.join();
    if (_tls) SSL_CTX_free(_tls);
}

std::string HttpsServer::url(const std::string& path) const {
    return std::string(_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) + path;
}

void HttpsServer::acceptLoop() {
    while (!_stopping) {
        pollfd fd{_socket, POLLIN, 0};
        // The 100 ms timeout lets the loop notice stopping even when no client comes.
        if (::poll(&fd, 1, 100) <= 0) continue;
        const int client = ::accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        timeval limit{READ_SECONDS, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        std::lock_guard lock(_mutex);
        _connections.emplace_back([this, client] { serve(client); });
    }
}

void HttpsServer::serve(int client) {
    {
        // The inner scope destroys the channel, and so ends TLS, before the descriptor is closed.
        Channel channel(client, _tls);
        if (!channel.broken()) {
            if (const auto request = readRequest(channel)) {
                Response response;
                try {
                    response = _handler(*request);
                } catch (const std::exception& e) {
                    // A handler's exception becomes a 500 with its message as the body, instead of
                    // ending the process from this thread.
                    response = {500, "text/plain", e.what(), {}, 0};
                }
                // A delay is waited out in small steps, so that stopping the server is quick.
                const auto until = std::chrono::steady_clock::now() +
                                   std::chrono::milliseconds(static_cast<int>(response.delaySeconds * 1000));
                while (!_stopping && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) +
                                   "\r\nContent-Type: " + response.contentType +
                                   "\r\nContent-Length: " + std::to_string(response.body.size()) +
                                   "\r\nConnection: close\r\n";
                for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
                // When the server is stopping, the client sees the connection close without an
                // answer.
                if (!_stopping) channel.write(head + "\r\n" + response.body);
            }
        }
    }
    ::close(client);
}

} // namespace testservices
