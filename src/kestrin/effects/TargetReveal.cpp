/*
 * Gathers the face-down cards beneath an open card, shuffles them and flips as many as the
 * strength allows; without an open target or a hidden card below it, the result goes back before
 * setLegal is reached.
 */
#include "kestrin/effects/TargetReveal.h"

#include "kestrin/Random.h"
#include "kestrin/effects/EffectSupport.h"
#include "kestrin/players/Tableau.h"

#include <algorithm>

namespace kestrin::effects {

std::shared_ptr<MoveResult> TargetReveal::activate(const std::shared_ptr<cards::Card>& target) {
    auto result = std::make_shared<MoveResult>();
    players::Tableau& tableau = EffectSupport::tableau();
    const cards::CardPtr card = target ? target : EffectSupport::autoTarget(tableau.collectOpens());
    if (!EffectSupport::isOpenTarget(card)) {
        return result;
    }
    std::vector<cards::CardPtr> beneath;
    for (const auto& under : tableau.collectUnders(*card, true)) {
        if (!under->faceUp()) {
            beneath.push_back(under);
        }
    }
    if (beneath.empty()) {
        return result;
    }
    // Stored before the shuffle, so it keeps the order collectUnders gave.
    result->underBefore() = beneath;
    EffectSupport::random().shuffleArray(beneath);
    // The front rows first; within a row the shuffle decides.
    std::stable_sort(beneath.begin(), beneath.end(),
                     [](const cards::CardPtr& a, const cards::CardPtr& b) { return a->row() < b->row(); });
    // Clamped at zero before the cast, since a negative strength would turn into a huge unsigned
    // count. Strength 3 over two hidden cards gives min(3, 2) = 2 reveals.
    const auto reveals = std::min(static_cast<std::size_t>(std::max(strength(), 0)), beneath.size());
    for (std::size_t i = 0; i < reveals; ++i) {
        beneath[i]->setFaceUp(true);
        result->effectResult().emplace_back(beneath[i]);
    }
    result->setLegal(true);
    return result;
}

} // namespace kestrin::effects
