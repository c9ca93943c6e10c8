#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testservices {

// A browser for the tests: it opens the page it is given, and follows its "allow" or "cancel"
// link as a person would, or leaves the page without an answer; redirects are followed to
// wherever they lead (the game's loopback address). Installed as the platform's browser while
// it lives.
class ScriptedBrowser {
public:
    enum class Choice { ALLOW, CANCEL, IGNORE };

    explicit ScriptedBrowser(Choice choice = Choice::ALLOW);
    ~ScriptedBrowser();
    ScriptedBrowser(const ScriptedBrowser&) = delete;
    ScriptedBrowser& operator=(const ScriptedBrowser&) = delete;

    void setChoice(Choice choice) { _choice = choice; }
    // The addresses it was asked to open.
    std::vector<std::string> opened() const;
    // The visits that have ended, each with the last page's status.
    int visitsEnded() const { return _ended; }

private:
    void visit(std::string address);

    std::atomic<Choice> _choice;
    mutable std::mutex _mutex;
    std::vector<std::string> _opened;
    std::vector<std::thread> _visits;
    std::atomic<int> _ended{0};
};

} // namespace testservices
