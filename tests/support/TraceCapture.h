/*
 * Redirects trace output into a list for as long as the object exists. The destructor installs an
 * empty sink instead of the previous one, so captures should not be nested.
 */
#pragma once

#include "util/TraceUtil.h"

#include <string>
#include <vector>

namespace testsupport {

// Collects the debug-log lines written while it lives.
class TraceCapture {
public:
    TraceCapture() {
        util::TraceUtil::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceCapture() { util::TraceUtil::setSink({}); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Matches the beginning of a line, not text further in.
    bool contains(const std::string& start) const {
        for (const auto& line : lines)
            if (line.rfind(start, 0) == 0)
                return true;
        return false;
    }

    std::vector<std::string> lines;
};

} // namespace testsupport
