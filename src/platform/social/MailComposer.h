#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::social {

// The desktop's mail composer: xdg-email when it is installed, otherwise a mailto: address
// handed to the desktop's opener. The message is only prepared; the person sends it.
class MailComposer {
public:
    enum class Result { HANDED_OVER, FAILED };
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // Whether a composer can be opened: xdg-email or xdg-open is installed (or a launcher set).
    static bool isAvailable();
    // Opens the composer; the result follows on the main thread, never inside this call. A
    // recipient that is not a plain address ("name@host", nothing that a composer could read
    // as an option or a second header) fails without opening anything.
    static void compose(const std::string& subject, const std::string& recipient, const std::string& body,
                        bool bodyIsHtml, std::function<void(Result)> done);

    // The command that opens the composer: xdg-email's arguments, or xdg-open with the mailto
    // address when xdg-email is missing. Empty for a refused recipient.
    static std::vector<std::string> command(const std::string& subject, const std::string& recipient,
                                            const std::string& body, bool useXdgEmail);
    // "mailto:" + recipient + "?subject=...&body=...", every reserved byte percent-encoded.
    static std::string mailtoAddress(const std::string& recipient, const std::string& subject, const std::string& body);
    static bool isPlainAddress(const std::string& recipient);

    // Replaces the program starter (tests); an empty launcher restores it.
    static void setLauncher(Launcher launcher);
};

} // namespace platform::social
