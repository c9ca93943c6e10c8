#include "kestrin/effects/EyeGlass.h"

#include "kestrin/effects/EffectSupport.h"
#include "kestrin/players/Tableau.h"

namespace kestrin::effects {

std::shared_ptr<MoveResult> EyeGlass::activate(const std::shared_ptr<cards::Card>&) {
    auto result = std::make_shared<MoveResult>();
    // With every card already showing there is nothing to see.
    if (EffectSupport::tableau().collectAllFaceDownCards().empty()) {
        return result;
    }
    result->effectResult().emplace_back(strength());
    result->setLegal(true);
    return result;
}

} // namespace kestrin::effects
