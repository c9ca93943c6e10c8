#pragma once

namespace platform::runtime {

// The device-vibration client. A desktop has no vibration motor of its own; a connected game
// controller that can rumble stands in for one. Headless runs never vibrate, so tests and
// scripted reviews leave a controller on the desk alone.
class Vibration {
public:
    // Whether there is something to vibrate: a rumbling controller, outside headless runs.
    static bool isSupported();
    // Vibrates for `milliseconds`; false, doing nothing, where there is nothing to vibrate.
    static bool vibrate(int milliseconds);
};

} // namespace platform::runtime
