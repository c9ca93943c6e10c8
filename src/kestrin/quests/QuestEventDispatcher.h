#pragma once

#include "kestrin/quests/QuestEvent.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kestrin::quests {

// Listeners by event type for the tutorial and the achievements. An event raised while no
// listener of its type is attached is held, and handed to the first listener of that type when
// it attaches: messages raised while the saved game loads (a won stage booked at start-up)
// come before the app has subscribed, and their rewards must not be lost.
class QuestEventDispatcher {
public:
    using Listener = std::function<void(const QuestEvent&)>;

    QuestEventDispatcher() = default;
    QuestEventDispatcher(const QuestEventDispatcher&) = delete;
    QuestEventDispatcher& operator=(const QuestEventDispatcher&) = delete;
    virtual ~QuestEventDispatcher() = default;

    // Attaches a listener and hands it, in order, every held event of its type. The answer is
    // the token that removes it again.
    int addEventListener(const std::string& type, Listener listener);
    // False when no listener has that token (detaching twice is harmless).
    bool removeEventListener(int token);
    bool hasEventListener(const std::string& type) const;

    // Events raised with no listener of their type, oldest first.
    const std::vector<QuestEvent>& heldEvents() const { return _held; }

protected:
    void dispatchEvent(const QuestEvent& event);

private:
    struct Entry {
        int token;
        std::string type;
        Listener listener;
    };

    std::vector<Entry> _listeners;
    std::vector<QuestEvent> _held;
    int _nextToken = 1;
};

} // namespace kestrin::quests
