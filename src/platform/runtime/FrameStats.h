#pragma once

#include <cstdint>
#include <string>

namespace platform::runtime {

// Frames per second and draw calls a frame, measured over windows of about half a second of
// the millisecond clock, as the debug build's statistics display shows them.
class FrameStats {
public:
    static constexpr std::int64_t WINDOW_MS = 500;

    // Counts one drawn frame at `nowMs` that took `drawCalls`; true when the window closed and
    // a new reading stands. The first call only starts the window.
    bool addFrame(std::int64_t nowMs, int drawCalls);

    // The last reading; 0 until one stands.
    double fps() const { return _fps; }
    double drawCallsPerFrame() const { return _drawCalls; }
    // The reading as the display shows it: frames per second, draw calls and, where the system
    // reports it, the resident memory in megabytes.
    std::string text() const;

    // The process's resident memory in megabytes; negative where the system does not say.
    static double residentMegabytes();

private:
    bool _started = false;
    std::int64_t _windowStart = 0;
    int _frames = 0;
    long long _calls = 0;
    double _fps = 0;
    double _drawCalls = 0;
    double _memory = -1;
};

} // namespace platform::runtime
