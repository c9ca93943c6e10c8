#pragma once

#include "platform/net/HttpRequest.h"

#include <filesystem>
#include <functional>
#include <string>

namespace platform::net {

// HTTP on libcurl. Certificates are always verified against the system's authorities, plus
// an extra CA file when one is set. Requests run on worker threads; answers are delivered on
// the main thread (runtime::MainThread), so the frame loop never waits.
class HttpClient {
public:
    // Fields as application/x-www-form-urlencoded text (every reserved byte percent-encoded).
    static std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

    // Trusts the authorities in this PEM file as well as the system's. Empty to stop.
    static void setExtraCaFile(const std::filesystem::path& pemFile);
    static std::filesystem::path extraCaFile();

    // Runs the request on a worker and calls `done` on the main thread. A status of 400 or
    // more is reported with the body and an error text naming the status. A request still
    // running when the app ends is cut short, and `done` is not called: the main thread no
    // longer runs posted work.
    static void send(const HttpRequest& request, std::function<void(const HttpResponse&)> done);
    // The same, blocking the calling thread; for worker threads. Once the app is ending a
    // transfer gives up within about a second, with the error "Cancelled: the app is ending".
    static HttpResponse perform(const HttpRequest& request);
};

} // namespace platform::net
