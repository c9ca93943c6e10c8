/*
 * Initialises libcurl behind one process-wide once-flag.
 */
#include "platform/net/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace platform::net {

void CurlGlobal::setUp() {
    static std::once_flag once;
    // Callers arriving meanwhile block until the first call's initialisation has finished.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace platform::net
