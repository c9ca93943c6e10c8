/*
 * Prepares a mail by building an argument list for a desktop program and starting it, or by giving
 * the list to a replaceable launcher. compose picks the program, command checks the recipient and
 * builds the list, and the outcome is posted to the main thread. An empty list is the sign of a
 * refused recipient, so nothing is started for it.
 */
#include "platform/social/MailComposer.h"

#include "platform/net/Url.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Spawn.h"

#include <mutex>

namespace platform::social {

namespace {

constexpr const char* XDG_EMAIL = "xdg-email";
constexpr const char* XDG_OPEN = "xdg-open";

std::mutex& launcherMutex() {
    static std::mutex m;
    return m;
}
MailComposer::Launcher& launcher() {
    static MailComposer::Launcher l;
    return l;
}

MailComposer::Launcher currentLauncher() {
    std::lock_guard lock(launcherMutex());
    return launcher();
}

} // namespace

void MailComposer::setLauncher(Launcher l) {
    std::lock_guard lock(launcherMutex());
    launcher() = std::move(l);
}

bool MailComposer::isPlainAddress(const std::string& recipient) {
    const auto at = recipient.find('@');
    // Needs exactly one '@' with something on both sides: "a@b" passes, while "@b", "a@" and
    // "a@b@c" do not.
    if (at == std::string::npos || at == 0 || at + 1 >= recipient.size() || recipient.find('@', at + 1) != std::string::npos)
        return false;
    // The recipient is an argument of its own for xdg-email, where a leading dash would read as an
    // option.
    if (recipient.front() == '-') return false;
    for (const char c : recipient) {
        // The cast keeps bytes above 0x7F, as in UTF-8 names, from turning negative where char is
        // signed and being refused as controls.
        const auto u = static_cast<unsigned char>(c);
        // Blanks, controls and the characters that separate recipients or start headers.
        if (u <= 0x20 || u == 0x7F || c == ',' || c == ';' || c == '?' || c == '&' || c == '<' || c == '>' ||
            c == '"' || c == '\\' || c == '%' || c == '#' || c == ':' || c == '/')
            return false;
    }
    return true;
}

std::string MailComposer::mailtoAddress(const std::string& recipient, const std::string& subject,
                                        const std::string& body) {
    // Line feeds in a mailto body are written as CR LF.
    std::string lines;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A line feed that already follows a carriage return is left alone: "a\nb" and "a\r\nb"
        // both become "a\r\nb".
        if (body[i] == '\n' && (i == 0 || body[i - 1] != '\r')) lines += '\r';
        lines += body[i];
    }
    // The recipient goes in unencoded, so the caller must have checked it with isPlainAddress, as
    // command does.
    return "mailto:" + recipient + "?subject=" + net::Url::encodeComponent(subject) +
           "&body=" + net::Url::encodeComponent(lines);
}

std::vector<std::string> MailComposer::command(const std::string& subject, const std::string& recipient,
                                               const std::string& body, bool useXdgEmail) {
    if (!isPlainAddress(recipient)) return {};
    if (useXdgEmail) return {XDG_EMAIL, "--utf8", "--subject", subject, "--body", body, recipient};
    return {XDG_OPEN, mailtoAddress(recipient, subject, body)};
}

bool MailComposer::isAvailable() {
    if (currentLauncher()) return true;
    return runtime::Spawn::findProgram(XDG_EMAIL) || runtime::Spawn::findProgram(XDG_OPEN);
}

void MailComposer::compose(const std::string& subject, const std::string& recipient, const std::string& body,
                           bool /*bodyIsHtml: the desktop composers take plain text*/, std::function<void(Result)> done) {
    const Launcher custom = currentLauncher();
    // A custom launcher gets the xdg-email form whatever is installed, so its arguments do not
    // depend on the machine.
    const bool useXdgEmail = custom ? true : runtime::Spawn::findProgram(XDG_EMAIL).has_value();
    const auto argv = command(subject, recipient, body, useXdgEmail);
    bool started = false;
    if (!argv.empty()) started = custom ? custom(argv) : runtime::Spawn::detached(argv);
    // Posted even on failure, so the caller never gets its answer inside compose. HANDED_OVER says
    // only that the program was started, not that a mail was sent.
    runtime::MainThread::post([done = std::move(done), started] {
        if (done) done(started ? Result::HANDED_OVER : Result::FAILED);
    });
}

} // namespace platform::social
