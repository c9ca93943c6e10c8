#pragma once

namespace platform::net {

// libcurl's process-wide set-up, and OpenSSL's under it. The worker pool does it before it
// starts its threads: curl_global_init must not race a transfer, and OpenSSL's clean-up at
// exit, registered by that call, must run after the pool has joined its threads (exit
// handlers run in the reverse order of their registration), not under a transfer still going.
class CurlGlobal {
public:
    // Once a process; later calls return at once. Thread-safe.
    static void setUp();
};

} // namespace platform::net
