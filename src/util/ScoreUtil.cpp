/*
 * Builds a text key from an expedition and a difficulty.
 */
#include "util/ScoreUtil.h"

#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"

namespace util {

std::string ScoreUtil::getExpShortName(const kestrin::maps::Expedition& expedition, std::int32_t difficulty) {
    // Without a country the key keeps its leading separator: "Delta" at difficulty 2 gives
    // "_Delta_2".
    const std::string country = expedition.country() ? expedition.country()->name() : std::string();
    return country + "_" + expedition.name() + "_" + std::to_string(difficulty);
}

} // namespace util
