#include "kestrin/effects/EffectFactory.h"

#include <stdexcept>
#include <string>

namespace kestrin::effects {

bool EffectFactory::isKnownCode(std::string_view code) {
    for (const auto known : CODES) {
        if (known == code) {
            return true;
        }
    }
    return false;
}

EffectPtr EffectFactory::create(std::string_view code, items::Item* item) {
    if (!isKnownCode(code)) {
        throw std::invalid_argument("Illegal item effectString: " + std::string(code));
    }
    // Every kind gets its own class as the effects are written; until then the base carries the
    // code and plays nothing.
    return std::make_shared<Effect>(item, std::string(code));
}

} // namespace kestrin::effects
