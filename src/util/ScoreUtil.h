#pragma once

#include <cstdint>
#include <string>

namespace kestrin::maps {
class Expedition;
}

namespace util {

class ScoreUtil {
public:
    // The stage key under which the score service keeps an expedition's scores at a
    // difficulty: country, expedition and difficulty joined by "_".
    static std::string getExpShortName(const kestrin::maps::Expedition& expedition, std::int32_t difficulty);
};

} // namespace util
