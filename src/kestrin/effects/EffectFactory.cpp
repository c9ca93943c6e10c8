/*
 * Turns an effect code into a new effect object bound to the item passed in. isKnownCode searches
 * the CODES table, while create walks its own chain of comparisons against each class's CODE. The
 * two do not consult each other, so a new effect needs an entry in both.
 */
#include "kestrin/effects/EffectFactory.h"

#include "kestrin/effects/RandomKill.h"
#include "kestrin/effects/EyeGlass.h"
#include "kestrin/effects/Tornado.h"
#include "kestrin/effects/Horseshoe.h"
#include "kestrin/effects/ShowLegals.h"
#include "kestrin/effects/ExtraCards.h"
#include "kestrin/effects/RandomReveal.h"
#include "kestrin/effects/TargetReveal.h"
#include "kestrin/effects/TargetKill.h"
#include "kestrin/effects/Precognition.h"
#include "kestrin/effects/NudgeUp.h"
#include "kestrin/effects/NudgeDown.h"
#include "kestrin/effects/SummonJoker.h"
#include "kestrin/effects/RandomChange.h"

#include <stdexcept>
#include <string>

namespace kestrin::effects {

// Matches the whole code and its case exactly: "RK" is found, "rk" is not. It reports an unknown
// code as false, where create throws.
bool EffectFactory::isKnownCode(std::string_view code) {
    for (const auto known : CODES) {
        if (known == code) {
            return true;
        }
    }
    return false;
}

// The item pointer goes straight to the effect's constructor and is not owned here. Strength and
// status are not set by the factory, so a caller that needs other values than the effect starts
// with must set them afterwards.
EffectPtr EffectFactory::create(std::string_view code, items::Item* item) {
    if (code == RandomKill::CODE) {
        return std::make_shared<RandomKill>(item);
    }
    if (code == EyeGlass::CODE) {
        return std::make_shared<EyeGlass>(item);
    }
    if (code == Tornado::CODE) {
        return std::make_shared<Tornado>(item);
    }
    if (code == Horseshoe::CODE) {
        return std::make_shared<Horseshoe>(item);
    }
    if (code == ShowLegals::CODE) {
        return std::make_shared<ShowLegals>(item);
    }
    if (code == ExtraCards::CODE) {
        return std::make_shared<ExtraCards>(item);
    }
    if (code == RandomReveal::CODE) {
        return std::make_shared<RandomReveal>(item);
    }
    if (code == TargetReveal::CODE) {
        return std::make_shared<TargetReveal>(item);
    }
    if (code == TargetKill::CODE) {
        return std::make_shared<TargetKill>(item);
    }
    if (code == Precognition::CODE) {
        return std::make_shared<Precognition>(item);
    }
    if (code == NudgeUp::CODE) {
        return std::make_shared<NudgeUp>(item);
    }
    if (code == NudgeDown::CODE) {
        return std::make_shared<NudgeDown>(item);
    }
    if (code == SummonJoker::CODE) {
        return std::make_shared<SummonJoker>(item);
    }
    if (code == RandomChange::CODE) {
        return std::make_shared<RandomChange>(item);
    }
    // Reached only when no comparison matched, so a caller gets either an effect or an exception,
    // not a null pointer.
    throw std::invalid_argument("Illegal item effectString: " + std::string(code));
}

} // namespace kestrin::effects
