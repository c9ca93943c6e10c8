#pragma once

#include <cstdint>
#include <string>

namespace kestrin::quests {

// The one event the game core sends out: a tutorial message or an achievement alert, with the
// key that the app hands back when the player acknowledges it. A plain value: the app re-sends
// a copy on its hub, which keeps type, text and key.
class QuestEvent {
public:
    static constexpr const char* ALERT_TUTORIAL = "alertTutorial";
    static constexpr const char* ALERT_ACHIEVEMENT = "alertAchievement";

    QuestEvent(std::string type, std::string questText, std::int32_t callbackKey = 0)
        : _type(std::move(type)), _questText(std::move(questText)), _callbackKey(callbackKey) {}

    const std::string& type() const { return _type; }
    const std::string& questText() const { return _questText; }
    // 0 when there is nothing to hand back.
    std::int32_t callbackKey() const { return _callbackKey; }

    bool operator==(const QuestEvent& rhs) const = default;

private:
    std::string _type;
    std::string _questText;
    std::int32_t _callbackKey;
};

} // namespace kestrin::quests
