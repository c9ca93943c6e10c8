#include "platform/runtime/FrameStats.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace platform::runtime {

bool FrameStats::addFrame(std::int64_t nowMs, int drawCalls) {
    if (!_started) {
        _started = true;
        _windowStart = nowMs;
        return false;
    }
    ++_frames;
    _calls += drawCalls;
    const std::int64_t elapsed = nowMs - _windowStart;
    if (elapsed < WINDOW_MS) return false;
    _fps = _frames * 1000.0 / static_cast<double>(elapsed);
    _drawCalls = static_cast<double>(_calls) / _frames;
    // Read only when a reading closes, so the display costs a file read twice a second.
    _memory = residentMegabytes();
    _windowStart = nowMs;
    _frames = 0;
    _calls = 0;
    return true;
}

std::string FrameStats::text() const {
    char line[96];
    if (_memory >= 0)
        std::snprintf(line, sizeof line, "FPS: %.1f\nDRW: %.0f\nMEM: %.0f MB", _fps, _drawCalls, _memory);
    else
        std::snprintf(line, sizeof line, "FPS: %.1f\nDRW: %.0f", _fps, _drawCalls);
    return line;
}

double FrameStats::residentMegabytes() {
    // The second figure of statm is the resident set, in pages.
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return -1;
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<double>(resident) * static_cast<double>(page) / (1024.0 * 1024.0) : -1;
}

} // namespace platform::runtime
