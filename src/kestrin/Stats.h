#pragma once

#include <cstdint>

namespace kestrin {

// Counters for the trace channel, kept from one start of the game core to the next; never saved.
class Stats {
public:
    std::int32_t totalStreakBonus() const { return _totalStreakBonus; }
    void setTotalStreakBonus(std::int32_t v) { _totalStreakBonus = v; }
    std::int32_t totalExpeditionBonus() const { return _totalExpeditionBonus; }
    void setTotalExpeditionBonus(std::int32_t v) { _totalExpeditionBonus = v; }
    std::int32_t totalCountryBonus() const { return _totalCountryBonus; }
    void setTotalCountryBonus(std::int32_t v) { _totalCountryBonus = v; }
    std::int32_t treasuresFound() const { return _treasuresFound; }
    void setTreasuresFound(std::int32_t v) { _treasuresFound = v; }

    // Writes the summary line to the trace channel.
    void display() const;

private:
    std::int32_t _totalStreakBonus = 0;
    std::int32_t _totalExpeditionBonus = 0;
    std::int32_t _totalCountryBonus = 0;
    std::int32_t _treasuresFound = 0;
};

} // namespace kestrin
