#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrin::quests {

// One counter with ascending targets, a diamond prize per target and a text pattern in which
// the first "#" stands for the target and the first "@" for a plural "s". It also remembers
// which targets' prizes have been paid, so that an alert raised but never acknowledged is not
// lost and no prize is paid twice.
class Achievement {
public:
    Achievement(std::int32_t key, std::vector<std::int32_t> targets, std::vector<std::int32_t> prizes,
                std::string pattern);

    std::int32_t key() const { return _key; }
    std::int32_t counter() const { return _counter; }
    void setCounter(std::int32_t counter) { _counter = counter; }
    const std::vector<std::int32_t>& targets() const { return _targets; }
    const std::vector<std::int32_t>& prizes() const { return _prizes; }
    const std::string& pattern() const { return _pattern; }

    // Adds to the counter, stopping at the largest 32-bit value; the answer is the value before.
    std::int32_t add(std::int32_t amount);
    // How many targets the counter has reached.
    std::size_t reachedCount() const;
    // The alert text of the target at `index`: "Complete 50 Stages\nReward 4 diamond(s)".
    std::string getText(std::size_t index) const;

    // One bit per target, bit i for the target at index i.
    std::uint32_t paidMask() const { return _paidMask; }
    void setPaidMask(std::uint32_t mask) { _paidMask = mask & allTargetsMask(); }
    bool isPaid(std::size_t index) const { return (_paidMask >> index & 1U) != 0; }
    void markPaid(std::size_t index) { _paidMask |= 1U << index; }
    // The mask with every reached target marked, for saves that kept no marks.
    std::uint32_t reachedMask() const;

private:
    std::uint32_t allTargetsMask() const;

    std::int32_t _key;
    std::int32_t _counter = 0;
    std::vector<std::int32_t> _targets;
    std::vector<std::int32_t> _prizes;
    std::string _pattern;
    std::uint32_t _paidMask = 0;
};

} // namespace kestrin::quests
