#pragma once

#include "events/Event.h"
#include "kestrin/quests/QuestEvent.h"

namespace events {

// The game core's tutorial or achievement alert as the main controller re-sends it on the
// hub: the same type ("alertTutorial" or "alertAchievement"), text and callback key. The
// pop-up hands it back to `MainController::alertTutorialOK` when the player acknowledges it.
class QuestHubEvent : public Event {
public:
    explicit QuestHubEvent(kestrin::quests::QuestEvent questEvent)
        : Event(questEvent.type()), _questEvent(std::move(questEvent)) {}

    const kestrin::quests::QuestEvent& questEvent() const { return _questEvent; }

private:
    kestrin::quests::QuestEvent _questEvent;
};

} // namespace events
