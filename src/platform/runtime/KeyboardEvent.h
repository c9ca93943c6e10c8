#pragma once

#include <string>

namespace platform::runtime {

// A key going down anywhere in the app. The back key (Escape, or a platform back key) is
// `BACK`; unless a listener calls preventDefault, the runtime's own handling follows, which
// for the back key is to quit.
class KeyboardEvent {
public:
    static constexpr int BACK = 0x4000010E; // the platform back key code; Escape maps to it
    static constexpr int SPACE = 0x20;

    KeyboardEvent(int keyCode, std::string keyName) : _keyCode(keyCode), _keyName(std::move(keyName)) {}

    int keyCode() const { return _keyCode; }
    const std::string& keyName() const { return _keyName; }
    bool isBack() const { return _keyCode == BACK; }
    void preventDefault() { _defaultPrevented = true; }
    bool isDefaultPrevented() const { return _defaultPrevented; }

private:
    int _keyCode;
    std::string _keyName;
    bool _defaultPrevented = false;
};

} // namespace platform::runtime
