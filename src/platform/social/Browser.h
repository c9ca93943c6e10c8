#pragma once

#include <functional>
#include <string>

namespace platform::social {

// The person's web browser, where sign-in pages and the social network's dialogs open. It is
// the program that `setCommand` names, or the desktop's opener (xdg-open). Tests put a
// scripted browser in its place.
class Browser {
public:
    using Opener = std::function<bool(const std::string& address)>;

    // Opens an http(s) address; false when nothing could be started (or the address is of
    // another kind). The address is the program's one argument, never read by a shell.
    static bool open(const std::string& address);
    // A program to run with the address, by name on PATH or by path; empty for xdg-open.
    static void setCommand(std::string command);
    // Replaces the browser (tests); an empty opener restores it.
    static void setOpener(Opener opener);
    // Whether an address would be handed to a browser at all.
    static bool isAvailable();
};

} // namespace platform::social
