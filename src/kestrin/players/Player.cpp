/*
 * Holds a player's purse, level, experience and streak bonus, and moves items between the home and
 * the depot. A growing streak builds up a bonus, which awardBonus pays as gold and experience;
 * that experience can raise the level, which in turn brings diamonds and more depot weight and
 * crates. The effect list is derived from the depot's slots and rebuilt from them, not saved. Sums
 * that could pass 32 bits are made in 64 bits and clamped.
 */
#include "kestrin/players/Player.h"

#include "kestrin/GameState.h"
#include "kestrin/Params.h"
#include "kestrin/Stats.h"
#include "kestrin/Tracer.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kestrin::players {

namespace {

constexpr std::int32_t FIRST_LEVEL = 1;
constexpr std::int64_t INT32_LIMIT = std::numeric_limits<std::int32_t>::max();

// Holds a sum at the 32-bit limits instead of letting it wrap: 2147483000 + 1000 gives 2147483647.
std::int32_t clampInt(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), INT32_LIMIT));
}

} // namespace

// The first item is given here and not in init, because readBytes also calls init and a loaded
// player must get only what the save holds. It passes through the home so that it is an ordinary
// catalogue copy, then takes the depot's one slot.
Player::Player() : _depot(std::make_unique<Depot>(*this)), _home(std::make_unique<Home>()) {
    init();
    _home->createItem(FIRST_ITEM);
    if (items::ItemPtr first = _home->fetchItem(FIRST_ITEM)) {
        _depot->addItem(first);
    }
}

// Defined here, where Depot and Home are complete types, as their unique_ptr members need for
// deletion.
Player::~Player() = default;

void Player::init() {
    _purse = Purse();
    _purse.newGame();
    _prestige = FIRST_LEVEL;
    _experience = 0;
    _streak = 0;
    _bonus = 0;
    _runningStreakTotal = 0;
    _depot->init();
    _home->init();
    _effectList.clear();
    _packedItems.clear();
}

void Player::academyInit() {
    _purse = Purse(ACADEMY_GOLD, ACADEMY_DIAMONDS);
    _prestige = ACADEMY_LEVEL;
    _depot->init();
    _home->init();
    _effectList.clear();
    _packedItems.clear();
    refreshEffectList();
}

// Diamonds are tested first, so a player short of both is told NEED_DIAMONDS.
std::int32_t Player::canAfford(const Purse& cost) const {
    if (cost.diamonds() > _purse.diamonds()) {
        return NEED_DIAMONDS;
    }
    if (cost.gold() > _purse.gold()) {
        return NEED_GOLD;
    }
    return AFFORD_OK;
}

// Without a current expedition the factor is 0: the streak still counts, but the bonus does not
// grow.
std::int32_t Player::streakMultiplier() {
    const maps::Expedition* expedition = GameState::instance().currentExpedition();
    return expedition != nullptr ? expedition->requirement() : 0;
}

// The first success earns nothing; each further one adds the streak less one, times the
// requirement. With a requirement of 5 the bonus goes 0, 5, 15 and the running total 0, 1, 3.
void Player::doStreak() {
    ++_streak;
    if (_streak > 1) {
        _bonus = clampInt(std::int64_t{_bonus} + std::int64_t{_streak - 1} * streakMultiplier());
        _runningStreakTotal = clampInt(std::int64_t{_runningStreakTotal} + (_streak - 1));
    }
}

void Player::undoStreak() {
    if (_streak > 1) {
        // Uses the streak before it is lowered, to match what doStreak added last: with a
        // requirement of 5, streak 3 and bonus 15 go back to streak 2 and bonus 5.
        _bonus = clampInt(std::int64_t{_bonus} - std::int64_t{_streak - 1} * streakMultiplier());
        --_streak;
    } else {
        _streak = 0;
    }
}

// The bonus is paid twice over, as gold and as experience, so this call can raise the level.
// Without success it is forfeited; either way the streak starts again from 0.
void Player::awardBonus(bool success) {
    if (success) {
        const std::int32_t paid = _bonus;
        _purse.incGold(paid);
        incExperience(paid);
        Stats& stats = GameState::instance().stats();
        stats.setTotalStreakBonus(clampInt(std::int64_t{stats.totalStreakBonus()} + paid));
    }
    _bonus = 0;
    _streak = 0;
}

// The goal grows with the triangular numbers: level 3 gives 3 * 4 / 2 = 6, so 600 times the scale,
// and level 4 gives 1000 times the scale.
std::int32_t Player::expGoal(std::int32_t level) {
    const std::int64_t p = level;
    const std::int64_t triangle = p * (p + 1) / 2;
    // A level from a damaged save can be near the 32-bit limit; its goal is the largest one,
    // not a product past 64 bits.
    constexpr std::int64_t LARGEST = std::numeric_limits<std::int32_t>::max();
    if (triangle > LARGEST / (100 * Params::EXPERIENCE_GOAL_SCALE)) return static_cast<std::int32_t>(LARGEST);
    return clampInt(triangle * 100 * Params::EXPERIENCE_GOAL_SCALE);
}

std::int32_t Player::getExpGoal() const { return expGoal(_prestige); }

// Returns the last level reached, or 0 if there was no level-up. With a scale of 1, level 1 with
// 90 points gaining 350 has 440: less 100 leaves 340 at level 2, less 300 leaves 40 at level 3,
// and 3 is returned.
std::int32_t Player::incExperience(std::int32_t points) {
    std::int32_t reached = 0;
    std::int64_t experience = std::int64_t{_experience} + points;
    // One gain may cross several goals; each level-up pays its own rewards.
    while (experience >= getExpGoal() && _prestige < INT32_LIMIT) {
        // The goal must be taken off before levelUp, which raises the level and with it the goal.
        // The remainder is kept in the local, since levelUp sets _experience to 0.
        experience -= getExpGoal();
        levelUp();
        reached = _prestige;
    }
    _experience = clampInt(experience);
    return reached;
}

void Player::levelUp() {
    // Raised first, because the register, newCrateThisLevel and the trace all work from the new
    // level.
    ++_prestige;
    _experience = 0;
    GameState::instance().itemRegister().doNewScore(_prestige);
    _purse.incDiamonds(Params::LEVEL_UP_DIAMONDS);
    _depot->incMaxWeight(1);
    if (newCrateThisLevel()) {
        // Raises only the allowance; the slot itself is added by the depot's incNumCrates.
        _depot->incMaxCrates();
    }
    Tracer::x().tr("Player level up", _prestige);
}

bool Player::newCrateThisLevel() const {
    // Level 2 is an extra case beside the regular ones: with a frequency of 5, level-ups to 2, 6,
    // 11 and 16 would qualify.
    return _prestige == 2 || _prestige % Params::CRATE_INCREASE_FREQUENCY == 1;
}

items::ItemPtr Player::packItem(std::string_view name, std::int32_t slot) {
    // Decide before fetching: a refused packing must leave the home exactly as it was, and an
    // item fetched and put back would come back on a new shelf at the end.
    const Shelf* shelf = _home->findItemShelf(name);
    // Weight is not part of the test, so packing may leave the depot overweight.
    if (shelf == nullptr || !_depot->canPlace(*shelf->top(), slot)) {
        return nullptr;
    }
    items::ItemPtr item = _home->fetchItem(name);
    if (!_depot->addItem(item, slot)) {
        _home->replaceItem(item);
        return nullptr;
    }
    GameState& root = GameState::instance();
    // Reached only when the item has left the home and sits in its slot, so the save holds it in
    // one place; a refused packing writes nothing.
    root.writeSaveGame();
    root.incAcademy();
    return item;
}

bool Player::unpackItem(std::int32_t uniqueID) {
    const items::ItemPtr item = _depot->findItem(uniqueID);
    if (!item || !_depot->unpackItem(item)) {
        return false;
    }
    GameState::instance().writeSaveGame();
    return true;
}

bool Player::ownsItem(std::string_view name) const {
    if (_home->containsItem(name)) {
        return true;
    }
    for (const auto& slot : _depot->itemSlots()) {
        if (slot && slot->name() == name) {
            return true;
        }
    }
    return false;
}

// Follows slot order, and sets each effect back to HIDDEN, so any status gained since the last
// rebuild is lost. Call it after the slots have changed, not before.
void Player::refreshEffectList() {
    _effectList.clear();
    for (const auto& slot : _depot->itemSlots()) {
        if (!slot) {
            continue;
        }
        for (const auto& effect : slot->effects()) {
            effect->setStatus(effects::Effect::HIDDEN);
            _effectList.push_back(effect);
        }
    }
}

void Player::levelReset() {
    _bonus = 0;
    _streak = 0;
    _effectList.clear();
}

// The order is the format: readBytes takes the fields back in the same sequence, and purse, depot
// and home each write a block of their own.
void Player::writeBytes(platform::storage::ByteArray& bytes) const {
    bytes.writeInt(SAVE_VERSION);
    bytes.writeInt(_prestige);
    bytes.writeInt(_experience);
    bytes.writeInt(_streak);
    bytes.writeInt(_runningStreakTotal);
    bytes.writeInt(_bonus);
    _purse.writeBytes(bytes);
    _depot->writeBytes(bytes);
    _home->writeBytes(bytes);
    bytes.writeInt(static_cast<std::int32_t>(_packedItems.size()));
    for (const auto& item : _packedItems) {
        items::Item::writeItemOrEmpty(bytes, item.get());
    }
}

void Player::readBytes(platform::storage::ByteArray& bytes) {
    // Resets first, so that fields an older version does not hold keep their new-game values.
    init();
    const std::int32_t version = bytes.readInt();
    if (version < 1 || version > SAVE_VERSION) {
        throw std::runtime_error("unrecognised player saveVersion:" + std::to_string(version));
    }
    _prestige = bytes.readInt();
    _experience = bytes.readInt();
    _streak = bytes.readInt();
    // Versions 1 to 3 go straight from the streak to the bonus; reading a total there would shift
    // every later field, and it stays 0 from init.
    if (version >= 4) {
        _runningStreakTotal = bytes.readInt();
    }
    _bonus = bytes.readInt();
    if (version == 2) {
        bytes.readInt(); // a field that only version 2 wrote
    }
    _purse.readBytes(bytes);
    _depot->readBytes(bytes);
    _home->readBytes(bytes);
    const std::int32_t count = bytes.readInt();
    if (count < 0) {
        throw std::runtime_error("player block: negative packed item count " + std::to_string(count));
    }
    for (std::int32_t i = 0; i < count; ++i) {
        // Empty entries are read to move the cursor on but not kept, so the list can end up
        // shorter than the stored count.
        if (items::ItemPtr item = items::Item::byteReader(bytes, false)) {
            _packedItems.push_back(std::move(item));
        }
    }
}

} // namespace kestrin::players
