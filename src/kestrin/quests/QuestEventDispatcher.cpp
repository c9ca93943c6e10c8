/*
 * Delivers events synchronously to the listeners of their type, in order of attachment. Events
 * without a listener wait in a queue that the next matching addEventListener empties, so later
 * listeners do not see them again.
 */
#include "kestrin/quests/QuestEventDispatcher.h"

#include <algorithm>
#include <utility>

namespace kestrin::quests {

int QuestEventDispatcher::addEventListener(const std::string& type, Listener listener) {
    const int token = _nextToken++;
    // Attached before the held events are delivered, so an event of this type raised by the
    // listener meanwhile reaches it directly instead of being held.
    _listeners.push_back(Entry{token, type, listener});

    // Take the held events out before calling anything: the listener may raise new ones.
    std::vector<QuestEvent> due;
    // Other types move to the front, this type to the back, both in their old order: A1, T1, A2
    // becomes T1, A1, A2 when A attaches.
    auto keep = std::stable_partition(_held.begin(), _held.end(),
                                      [&type](const QuestEvent& e) { return e.type() != type; });
    due.assign(std::make_move_iterator(keep), std::make_move_iterator(_held.end()));
    _held.erase(keep, _held.end());
    for (const QuestEvent& event : due) {
        listener(event);
    }
    return token;
}

bool QuestEventDispatcher::removeEventListener(int token) {
    const auto it = std::find_if(_listeners.begin(), _listeners.end(),
                                 [token](const Entry& e) { return e.token == token; });
    if (it == _listeners.end()) {
        return false;
    }
    _listeners.erase(it);
    return true;
}

bool QuestEventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(_listeners.begin(), _listeners.end(), [&type](const Entry& e) { return e.type == type; });
}

void QuestEventDispatcher::dispatchEvent(const QuestEvent& event) {
    // A copy, so that a listener may attach or detach listeners while it runs.
    std::vector<Listener> targets;
    for (const Entry& entry : _listeners) {
        if (entry.type == event.type()) {
            targets.push_back(entry.listener);
        }
    }
    if (targets.empty()) {
        _held.push_back(event);
        return;
    }
    // Works on the copied list: a listener detached during this loop is still called, one attached
    // during it is not.
    for (const Listener& listener : targets) {
        listener(event);
    }
}

} // namespace kestrin::quests
