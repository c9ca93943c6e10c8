#pragma once

#include <cstddef>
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
    // A body longer than this fails the request ("Answer too large"); 0 is no limit. For
    // what comes from outside, such as pictures named by a server.
    std::size_t maxBodyBytes = 0;
    // Redirects are followed (at most five, http and https only) unless this is false; a
    // redirect that is not followed is answered with its own status.
    bool followRedirects = true;
};

struct HttpResponse {
    // 0 when no answer came (see `error`).
    int status = 0;
    std::string body;
    // The headers of the final answer, names in lower case, in the order they came.
    std::vector<std::pair<std::string, std::string>> headers;
    // Empty on success; otherwise why the request failed (time-out, refused, TLS, HTTP status).
    std::string error;
    // The failure was a certificate or TLS check.
    bool security = false;
    // The request's own time limit ran out.
    bool timedOut = false;

    bool ok() const { return error.empty(); }
};

} // namespace platform::net
