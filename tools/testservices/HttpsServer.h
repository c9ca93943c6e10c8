#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace testservices {

class TestAuthority;

// One request as the services see it.
struct Request {
    std::string method;
    // The path without its query.
    std::string path;
    std::vector<std::pair<std::string, std::string>> query;
    // Header names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
    // The body's fields when it is form-encoded.
    std::vector<std::pair<std::string, std::string>> form;

    std::string queryValue(const std::string& name) const;
    std::string formValue(const std::string& name) const;
};

struct Response {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Seconds to wait before answering.
    double delaySeconds = 0;

    static Response redirect(const std::string& location);
    static Response json(const std::string& body, int status = 200);
};

// A small web server on 127.0.0.1 for the test services: HTTPS with a certificate of the test
// authority, or plain HTTP. It listens on a port the system picks (so two never collide), and
// answers each connection on a thread of its own, so that a slow answer holds up no other.
class HttpsServer {
public:
    using Handler = std::function<Response(const Request&)>;

    // `authority` none serves plain HTTP.
    HttpsServer(Handler handler, const TestAuthority* authority);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    int port() const { return _port; }
    // "https://127.0.0.1:<port>" (or http) + path.
    std::string url(const std::string& path) const;

private:
    void acceptLoop();
    void serve(int client);

    Handler _handler;
    SSL_CTX* _tls = nullptr;
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _acceptor;
    std::mutex _mutex;
    std::vector<std::thread> _connections;
};

} // namespace testservices
