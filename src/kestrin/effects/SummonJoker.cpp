/*
 * Creates a joker that comes from neither board nor stock, and shares that one object between the
 * layout's active card and the result, without checking any condition.
 */
#include "kestrin/effects/SummonJoker.h"

#include "kestrin/Layout.h"
#include "kestrin/effects/EffectSupport.h"

namespace kestrin::effects {

std::shared_ptr<MoveResult> SummonJoker::activate(const std::shared_ptr<cards::Card>&) {
    auto result = std::make_shared<MoveResult>();
    auto joker = std::make_shared<cards::Card>(cards::Card::INDEX_JOKER);
    EffectSupport::layout().setActiveCard(joker);
    result->effectResult().emplace_back(joker);
    result->setLegal(true);
    return result;
}

} // namespace kestrin::effects
