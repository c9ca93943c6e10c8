/*
 * Hands a web address to a replaceable opener or, when none is set, to a detached desktop program.
 * The opener and the command share one mutex, held only while they are read or changed.
 */
#include "platform/social/Browser.h"

#include "platform/net/Url.h"
#include "platform/runtime/Spawn.h"

#include <mutex>

namespace platform::social {

namespace {

constexpr const char* DESKTOP_OPENER = "xdg-open";

struct State {
    std::mutex mutex;
    std::string command;
    Browser::Opener opener;
};

State& state() {
    static State s;
    return s;
}

std::string program() {
    std::lock_guard lock(state().mutex);
    return state().command.empty() ? DESKTOP_OPENER : state().command;
}

} // namespace

void Browser::setCommand(std::string command) {
    std::lock_guard lock(state().mutex);
    state().command = std::move(command);
}

void Browser::setOpener(Opener opener) {
    std::lock_guard lock(state().mutex);
    state().opener = std::move(opener);
}

bool Browser::isAvailable() {
    {
        // The block releases the lock before program() takes the same mutex, which is not
        // recursive.
        std::lock_guard lock(state().mutex);
        if (state().opener) return true;
    }
    return runtime::Spawn::findProgram(program()).has_value();
}

bool Browser::open(const std::string& address) {
    if (!net::Url::parse(address)) return false;
    Opener opener;
    {
        std::lock_guard lock(state().mutex);
        // Works on a copy, so the opener runs unlocked and may itself call setOpener or setCommand
        // without a deadlock.
        opener = state().opener;
    }
    if (opener) return opener(address);
    return runtime::Spawn::detached({program(), address});
}

} // namespace platform::social
