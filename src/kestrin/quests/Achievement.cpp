/*
 * Keeps one saturating counter and derives from it which of the ascending targets are reached.
 * Paid marks are stored separately as a bit mask, so reached and paid can differ until the owner
 * marks a prize.
 */
#include "kestrin/quests/Achievement.h"

#include <limits>
#include <stdexcept>

namespace kestrin::quests {

Achievement::Achievement(std::int32_t key, std::vector<std::int32_t> targets, std::vector<std::int32_t> prizes,
                         std::string pattern)
    : _key(key), _targets(std::move(targets)), _prizes(std::move(prizes)), _pattern(std::move(pattern)) {
    // The paid marks are one bit per target in a 32-bit mask.
    if (_targets.size() != _prizes.size() || _targets.size() > 32) {
        throw std::invalid_argument("achievement needs one prize per target, at most 32");
    }
}

// Sums in 64 bits, so the addition cannot overflow before it is clamped to 0 and the 32-bit
// maximum. The old value lets the caller find the targets crossed.
std::int32_t Achievement::add(std::int32_t amount) {
    const std::int32_t before = _counter;
    const std::int64_t after = std::int64_t{_counter} + amount;
    if (after > std::numeric_limits<std::int32_t>::max()) {
        _counter = std::numeric_limits<std::int32_t>::max();
    } else if (after < 0) {
        _counter = 0;
    } else {
        _counter = static_cast<std::int32_t>(after);
    }
    return before;
}

// A counter of 30 against 1, 10, 25, 50 gives 3; the indexes below the result are the reached
// ones.
std::size_t Achievement::reachedCount() const {
    std::size_t n = 0;
    while (n < _targets.size() && _targets[n] <= _counter) {
        ++n;
    }
    return n;
}

// Target 1 drops the "@" and gives "Complete 1 Stage". An index past the list throws
// std::out_of_range.
std::string Achievement::getText(std::size_t index) const {
    const std::int32_t target = _targets.at(index);
    std::string text = _pattern;
    if (const auto hash = text.find('#'); hash != std::string::npos) {
        text.replace(hash, 1, std::to_string(target));
    }
    if (const auto at = text.find('@'); at != std::string::npos) {
        text.replace(at, 1, target > 1 ? "s" : "");
    }
    return text + "\nReward " + std::to_string(_prizes.at(index)) + " diamond(s)";
}

std::uint32_t Achievement::reachedMask() const {
    const std::size_t n = reachedCount();
    // Three reached targets give binary 111. Shifting a 32-bit value by 32 is undefined, hence the
    // separate case.
    return n >= 32 ? 0xFFFFFFFFU : (1U << n) - 1U;
}

std::uint32_t Achievement::allTargetsMask() const {
    return _targets.size() >= 32 ? 0xFFFFFFFFU : (1U << _targets.size()) - 1U;
}

} // namespace kestrin::quests
