#pragma once

#include "kestrin/quests/Achievement.h"
#include "kestrin/quests/QuestEventDispatcher.h"
#include "platform/storage/ByteArray.h"

#include <cstdint>
#include <vector>

namespace kestrin::quests {

// The three achievements. Each target the counter crosses raises one alert, whose callback key
// names the achievement and the target, so that its OK pays that target's prize exactly once.
// A prize is marked paid only on acknowledgement; the marks are saved, and a target reached but
// not yet acknowledged is alerted again after the next load.
class AchieveEngine : public QuestEventDispatcher {
public:
    // Version 1 kept only the counters; version 2 adds the paid marks.
    static constexpr std::int32_t SAVE_VERSION = 2;

    static constexpr std::int32_t LEVELS = 1;
    static constexpr std::int32_t BUY_ITEMS = 2;
    static constexpr std::int32_t EXPEDITIONS = 3;

    // An alert's callback key: achievement key × 100 + the target's number, counted from 1.
    static constexpr std::int32_t ALERT_KEY_FACTOR = 100;
    static std::int32_t alertKey(std::int32_t key, std::int32_t targetNumber) {
        return key * ALERT_KEY_FACTOR + targetNumber;
    }

    AchieveEngine();

    // Counts `amount` on an achievement, alerts every target crossed and saves; nothing in the
    // academy. Raises for a key that names no achievement.
    void increment(std::int32_t key, std::int32_t amount = 1);
    // Pays the prize of the target an alert names and marks it paid: false, paying nothing,
    // when that target is not reached or was paid before. A bare achievement key pays its
    // lowest reached target still unpaid. The caller saves.
    bool clientComplete(std::int32_t callbackKey);

    Achievement* getAchievement(std::int32_t key);
    const Achievement* getAchievement(std::int32_t key) const;
    const std::vector<Achievement>& achievements() const { return _achievements; }

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    void readBytes(platform::storage::ByteArray& bytes);

private:
    void createAchievements();
    void raise(const Achievement& achievement, std::size_t index);

    std::vector<Achievement> _achievements;
};

} // namespace kestrin::quests
