#pragma once

#include "kestrin/quests/QuestEventDispatcher.h"
#include "platform/storage/ByteArray.h"

#include <cstdint>
#include <set>
#include <string_view>

namespace kestrin::quests {

// The one-time tutorial messages, keyed by number. A message counts as shown once the player
// has acknowledged it: until then it is only pending, is not raised a second time in this run,
// and comes again on the next start if the app closed before its OK, so that its reward is not
// lost.
class Tutorial : public QuestEventDispatcher {
public:
    static constexpr std::int32_t SAVE_VERSION = 1;

    static constexpr std::int32_t INTRO = 2;
    static constexpr std::int32_t COUNTRY_SCREEN = 4;
    static constexpr std::int32_t INVENTORY_SCREEN = 6;
    static constexpr std::int32_t FIRST_TREASURE = 7;
    static constexpr std::int32_t FIRST_ARMOUR = 8;
    static constexpr std::int32_t FIRST_EMPTY_CRATE = 9;
    static constexpr std::int32_t FIRST_UNDO = 13;
    static constexpr std::int32_t INVENTORY_SCREEN_2 = 14;
    static constexpr std::int32_t INTRO_2 = 15;
    static constexpr std::int32_t INTRO_AMBERTOFT = 17;
    static constexpr std::int32_t NEED_DIAMONDS = 20;

    // The welcome messages pay for the first journey.
    static constexpr std::int32_t INTRO_REWARD_DIAMONDS = 10;

    // The text of a key; raises for a key that names no message.
    static std::string_view getText(std::int32_t key);

    // Raises the message of `key` unless it was shown or is pending: true when raised now.
    bool trigger(std::int32_t key);
    // The player acknowledged the message: it is shown from now on, and the intro pays its
    // diamonds. False, paying nothing, when it had been acknowledged before. The caller saves.
    bool clientComplete(std::int32_t key);

    bool isShown(std::int32_t key) const { return _shown.count(key) != 0; }
    bool isPending(std::int32_t key) const { return _pending.count(key) != 0; }
    const std::set<std::int32_t>& shownKeys() const { return _shown; }

    // Appends the block to `bytes`; the other form gives it in a buffer of its own.
    void writeBytes(platform::storage::ByteArray& bytes) const;
    platform::storage::ByteArray writeBytes() const { return platform::storage::blockBytes(*this); }
    void readBytes(platform::storage::ByteArray& bytes);

private:
    std::set<std::int32_t> _shown;
    std::set<std::int32_t> _pending;
};

} // namespace kestrin::quests
