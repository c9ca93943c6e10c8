/*
 * Counts progress on a fixed set of achievements and turns each target crossed into an alert
 * event. The event's callback key comes back through clientComplete, which decodes it, marks the
 * target paid and credits the diamonds. The counters and paid marks form the saved state, and
 * loading raises every reached but unpaid target again. Dispatching goes through the base class,
 * which holds alerts until a listener is attached.
 */
#include "kestrin/quests/AchieveEngine.h"

#include "kestrin/GameState.h"
#include "kestrin/Tracer.h"
#include "kestrin/players/Player.h"

#include <stdexcept>
#include <string>

namespace kestrin::quests {

namespace {

// Targets must ascend, because reachedCount stops at the first one above the counter, and each
// list must be as long as PRIZES or the Achievement constructor throws.
const std::vector<std::int32_t> COUNT_TARGETS = {1, 10, 25, 50, 100, 250, 500, 1000, 2000, 5000};
const std::vector<std::int32_t> EXPEDITION_TARGETS = {1, 5, 10, 25, 50, 100, 250, 500, 1000, 2000};
// The n-th target of every list pays n diamonds.
const std::vector<std::int32_t> PRIZES = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

} // namespace

AchieveEngine::AchieveEngine() { createAchievements(); }

// Clears first, so a second call, as in readBytes, starts from zero counters and empty marks.
// Pointers from getAchievement do not survive it.
void AchieveEngine::createAchievements() {
    _achievements.clear();
    _achievements.emplace_back(LEVELS, COUNT_TARGETS, PRIZES, "Complete # Stage@");
    _achievements.emplace_back(BUY_ITEMS, COUNT_TARGETS, PRIZES, "Purchase # Item@ from the shop");
    _achievements.emplace_back(EXPEDITIONS, EXPEDITION_TARGETS, PRIZES, "Complete # Expedition@");
}

Achievement* AchieveEngine::getAchievement(std::int32_t key) {
    for (Achievement& a : _achievements) {
        if (a.key() == key) {
            return &a;
        }
    }
    return nullptr;
}

// Shares the lookup of the non-const overload, which changes nothing itself; the result is const
// again for the caller.
const Achievement* AchieveEngine::getAchievement(std::int32_t key) const {
    return const_cast<AchieveEngine*>(this)->getAchievement(key);
}

// The index counts from 0 but the key's number from 1, since number 0 means "no particular target"
// in clientComplete. Index 3 of LEVELS gives key 104 and the text for 50 stages.
void AchieveEngine::raise(const Achievement& achievement, std::size_t index) {
    dispatchEvent(QuestEvent(QuestEvent::ALERT_ACHIEVEMENT, achievement.getText(index),
                             alertKey(achievement.key(), static_cast<std::int32_t>(index) + 1)));
}

void AchieveEngine::increment(std::int32_t key, std::int32_t amount) {
    // Tested before the lookup, so in the academy even an unknown key passes silently and no save
    // is written.
    if (GameState::instance().isAcademy()) {
        return;
    }
    Achievement* achievement = getAchievement(key);
    if (achievement == nullptr) {
        throw std::invalid_argument("unknown achievement key=" + std::to_string(key));
    }
    const std::int32_t before = achievement->add(amount);
    const std::int32_t after = achievement->counter();
    const auto& targets = achievement->targets();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Half-open test: a target equal to the new value counts as crossed, one equal to the old
        // value was crossed earlier. Going from 9 to 29 alerts 10 and 25 in one call.
        if (before < targets[i] && targets[i] <= after) {
            Tracer::x().tr("Achievement reached", key, targets[i]);
            raise(*achievement, i);
        }
    }
    // Saves even when no target was crossed, as the counter has changed. It runs after the alerts,
    // so a mark set by a listener that acknowledges at once is already in place.
    GameState::instance().writeSaveGame();
}

bool AchieveEngine::clientComplete(std::int32_t callbackKey) {
    // Splits the key: 203 is achievement 2, target number 3, hence index 2. A value below 100 is a
    // bare achievement key with number 0.
    const std::int32_t key = callbackKey < ALERT_KEY_FACTOR ? callbackKey : callbackKey / ALERT_KEY_FACTOR;
    const std::int32_t number = callbackKey < ALERT_KEY_FACTOR ? 0 : callbackKey % ALERT_KEY_FACTOR;
    Achievement* achievement = getAchievement(key);
    if (achievement == nullptr) {
        return false;
    }
    const std::size_t reached = achievement->reachedCount();
    std::size_t index = 0;
    if (number == 0) {
        // Stops at the first unpaid target, or at `reached` when all are paid, which the check
        // below rejects.
        while (index < reached && achievement->isPaid(index)) {
            ++index;
        }
    } else {
        index = static_cast<std::size_t>(number - 1);
    }
    // The order matters: `index` is known to be below `reached`, at most 32, before isPaid shifts
    // by it. Numbers beyond the list, such as 99, end here.
    if (index >= reached || achievement->isPaid(index)) {
        return false;
    }
    achievement->markPaid(index);
    GameState::instance().player().purse().incDiamonds(achievement->prizes()[index]);
    Tracer::x().tr("Achievement paid", key, achievement->targets()[index], achievement->prizes()[index]);
    return true;
}

void AchieveEngine::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeInt(SAVE_VERSION);
    bytes.writeInt(static_cast<std::int32_t>(_achievements.size()));
    for (const Achievement& a : _achievements) {
        bytes.writeInt(a.key());
        bytes.writeInt(a.counter());
        bytes.writeInt(static_cast<std::int32_t>(a.paidMask()));
    }
}

void AchieveEngine::readBytes(platform::storage::ByteArray& bytes) {
    createAchievements();
    const std::int32_t version = bytes.readInt();
    if (version != 1 && version != 2) {
        throw std::runtime_error("unrecognised achievements saveVersion:" + std::to_string(version));
    }
    const std::int32_t count = bytes.readInt();
    if (count < 0) {
        throw std::runtime_error("achievements block: negative entry count " + std::to_string(count));
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t key = bytes.readInt();
        const std::int32_t counter = bytes.readInt();
        // The mask is read before the key is looked up, so an unknown entry still consumes its
        // three integers and the next one starts in the right place. Version 1 entries have only
        // two.
        const std::uint32_t mask = version >= 2 ? static_cast<std::uint32_t>(bytes.readInt()) : 0;
        // The game never writes a key it does not know; such an entry is skipped whole.
        if (Achievement* a = getAchievement(key)) {
            // The counter goes in first because reachedMask is computed from it.
            a->setCounter(counter);
            // Saves without marks were paid on the spot when alerted: count every reached
            // target as paid, so that loading them alerts nothing.
            a->setPaidMask(version >= 2 ? mask : a->reachedMask());
        }
    }
    // Targets reached but never acknowledged come again; they are held until the app listens.
    for (const Achievement& a : _achievements) {
        for (std::size_t t = 0; t < a.reachedCount(); ++t) {
            if (!a.isPaid(t)) {
                raise(a, t);
            }
        }
    }
}

} // namespace kestrin::quests
