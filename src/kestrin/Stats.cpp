/*
 * Sums three bonus counters and traces them on one line.
 */
#include "kestrin/Stats.h"

#include "kestrin/Tracer.h"

#include <string>

namespace kestrin {

void Stats::display() const {
    // The first term is widened so that the additions run in 64 bits and cannot overflow.
    const std::int64_t total =
        std::int64_t{_totalStreakBonus} + _totalExpeditionBonus + _totalCountryBonus;
    Tracer::x().tr("Stats: sb=" + std::to_string(_totalStreakBonus) + " eb=" + std::to_string(_totalExpeditionBonus) +
                   " cb=" + std::to_string(_totalCountryBonus) + " tot=" + std::to_string(total));
}

} // namespace kestrin
