#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <utility>

namespace util {

// The app's debug log. Every layer writes its developer lines through `tr`; the release
// build installs no sink, so a line costs one test and goes nowhere. Development runs and
// tests install a sink to see (or check) the lines.
class TraceUtil {
public:
    using Sink = std::function<void(const std::string&)>;

    template <typename... Args>
    static void tr(const Args&... args) {
        if (!sink())
            return;
        std::ostringstream line;
        const char* separator = "";
        ((line << separator << args, separator = " "), ...);
        sink()(line.str());
    }

    // Installs the place the lines go; an empty sink silences the log again.
    static void setSink(Sink sink) { TraceUtil::sink() = std::move(sink); }

private:
    static Sink& sink();
};

} // namespace util
