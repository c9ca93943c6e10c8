#pragma once

#include "platform/net/Url.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace platform::net {

// Catches the one answer that a web page hands back to a desktop application by sending the
// person's browser to a loopback address: it listens on 127.0.0.1 at a port the system
// picks, waits on its own thread for the first GET of its path, shows the browser a fixed
// page and reports the query of that request on the main thread. Other paths are answered
// "404" and it goes on waiting; nothing else reaches it from outside the machine.
class LoopbackReceiver {
public:
    struct Answer {
        Url::Fields query;
        // No request for the path came within the time limit.
        bool timedOut = false;
    };
    using Done = std::function<void(const Answer&)>;

    // The longest a connection may take to send its request line and headers.
    static constexpr double REQUEST_READ_SECONDS = 5;
    static constexpr std::size_t MAX_REQUEST_BYTES = 16 * 1024;

    LoopbackReceiver();
    // Stops waiting; `done` is not called after this.
    ~LoopbackReceiver();
    LoopbackReceiver(const LoopbackReceiver&) = delete;
    LoopbackReceiver& operator=(const LoopbackReceiver&) = delete;

    // False when no loopback port could be opened, and once the wait is over.
    bool isListening() const { return _socket >= 0; }
    int port() const { return _port; }
    // "http://127.0.0.1:<port>" + path.
    std::string addressOf(const std::string& path) const;

    // Waits for the path on its own thread, at most `timeLimitSeconds`; `done` runs once on
    // the main thread (runtime::MainThread), never inside this call. Called once.
    void start(std::string path, double timeLimitSeconds, std::string pageHtml, Done done);

private:
    void serve(std::string path, double timeLimitSeconds, std::string pageHtml, Done done);

    // Closed by the waiting thread once it has its answer, so that nothing else reaches it.
    std::atomic<int> _socket{-1};
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    // Shared with the posted answer, so that one arriving after the receiver went is dropped.
    std::shared_ptr<std::atomic<bool>> _alive = std::make_shared<std::atomic<bool>>(true);
};

} // namespace platform::net
