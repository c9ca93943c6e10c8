/*
 * Takes strength() extra cards from the layout and adds them to its pack in one call; the result
 * is marked legal unconditionally and the target is ignored.
 */
#include "kestrin/effects/ExtraCards.h"

#include "kestrin/Layout.h"
#include "kestrin/effects/EffectSupport.h"

namespace kestrin::effects {

std::shared_ptr<MoveResult> ExtraCards::activate(const std::shared_ptr<cards::Card>&) {
    auto result = std::make_shared<MoveResult>();
    Layout& layout = EffectSupport::layout();
    layout.pack().addExtras(layout.getExtras(strength()));
    result->setLegal(true);
    return result;
}

} // namespace kestrin::effects
