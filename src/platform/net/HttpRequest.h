#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform::net {

// One HTTP request. A POST with form fields sends them form-encoded
// (application/x-www-form-urlencoded); a GET appends them to the address.
struct HttpRequest {
    enum class Method { GET, POST };

    Method method = Method::GET;
    std::string url;
    std::vector<std::pair<std::string, std::string>> fields;
    double timeoutSeconds = 10;
    std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpResponse {
    // 0 when no answer came (see `error`).
    int status = 0;
    std::string body;
    // Empty on success; otherwise why the request failed (time-out, refused, TLS, HTTP status).
    std::string error;
    // The failure was a certificate or TLS check.
    bool security = false;

    bool ok() const { return error.empty(); }
};

} // namespace platform::net
