#pragma once

#include <functional>
#include <string>

namespace platform::runtime {

// Where the platform reports what it skips or survives (a broken atlas, a failed restore).
// It goes to standard error unless the app sets its own sink.
class Log {
public:
    static void warn(const std::string& text);
    static void setSink(std::function<void(const std::string&)> sink);
};

} // namespace platform::runtime
