#pragma once

#include <functional>
#include <sstream>
#include <string>

namespace kestrin {

// The game core's debug log for developers. Lines go nowhere at MODE_NONE; at MODE_TRACE each
// call's values are joined by "," into one line for the sink (standard error unless the app
// routes them into its own log). Release builds drop the lines entirely.
class Tracer {
public:
    static constexpr int MODE_NONE = 0;
    static constexpr int MODE_TRACE = 1;

    using Sink = std::function<void(const std::string&)>;

    static Tracer& x();

    static int mode() { return _mode; }
    // Whether lines go anywhere, for callers whose values cost work to make.
    static bool enabled() {
#ifdef NDEBUG
        return false;
#else
        return _mode >= MODE_TRACE;
#endif
    }
    static void setMode(int mode) { _mode = mode; }
    // An empty sink restores the default, standard error.
    static void setSink(Sink sink);

    template <typename... Values>
    void tr(const Values&... values) {
#ifdef NDEBUG
        ((void)values, ...);
#else
        if (_mode < MODE_TRACE) {
            return;
        }
        std::ostringstream line;
        line << std::boolalpha;
        bool first = true;
        ((line << (first ? "" : ",") << values, first = false), ...);
        emit(line.str());
#endif
    }

private:
    Tracer() = default;
    void emit(const std::string& line);

    static inline int _mode = MODE_NONE;
    Sink _sink;
};

} // namespace kestrin
