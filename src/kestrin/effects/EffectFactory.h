#pragma once

#include "kestrin/effects/Effect.h"

#include <array>
#include <string_view>

namespace kestrin::effects {

// Makes the effect named by a two-letter code. The one place that knows which class serves
// which code.
class EffectFactory {
public:
    // In the order in which the item file's codes are matched.
    static constexpr std::array<std::string_view, 14> CODES = {"RK", "EG", "TN", "HS", "SL", "EC", "RR",
                                                               "TR", "TK", "PC", "NU", "ND", "SJ", "RC"};

    static bool isKnownCode(std::string_view code);
    // Raises "Illegal item effectString" for a code that names no effect.
    static EffectPtr create(std::string_view code, items::Item* item);
};

} // namespace kestrin::effects
