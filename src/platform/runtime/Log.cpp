/*
 * Passes warnings to one shared sink, or to standard error while none is set.
 */
#include "platform/runtime/Log.h"

#include <iostream>
#include <mutex>

namespace platform::runtime {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
} // namespace

void Log::warn(const std::string& text) {
    // Held while the sink runs, so a sink must not call `warn` or `setSink` itself: the mutex is
    // not recursive.
    std::lock_guard lock(sinkMutex());
    if (sink())
        sink()(text);
    else
        std::cerr << "velloran: " << text << '\n';
}

void Log::setSink(std::function<void(const std::string&)> s) {
    std::lock_guard lock(sinkMutex());
    sink() = std::move(s);
}

} // namespace platform::runtime
