#include "kestrin/effects/ShowLegals.h"

#include "kestrin/MoveResult.h"

namespace kestrin::effects {

std::shared_ptr<MoveResult> ShowLegals::activate(const std::shared_ptr<cards::Card>&) {
    auto result = std::make_shared<MoveResult>();
    // A lasting effect: it stays on for the rest of the stage instead of being spent.
    setStatus(ACTIVE);
    result->setLegal(true);
    return result;
}

} // namespace kestrin::effects
