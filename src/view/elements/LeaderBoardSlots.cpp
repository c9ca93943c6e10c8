/*
 * Fills the slots in two passes: a straight copy of the leading entries, then a search down the
 * list that may overwrite the last slot.
 */
#include "view/elements/LeaderBoardSlots.h"

namespace view::elements {

std::vector<std::optional<model::ExpeditionScore>>
chooseLeaderBoardSlots(const std::vector<model::ExpeditionScore>& highScores, std::size_t slots,
                       const std::string& ownUserId) {
    std::vector<std::optional<model::ExpeditionScore>> chosen(slots);
    for (std::size_t i = 0; i < slots && i < highScores.size(); ++i) chosen[i] = highScores[i];
    if (slots == 0 || highScores.size() < slots || ownUserId.empty()) return chosen;
    // With 4 slots, an own entry at index 9 replaces chosen[3]; one at index 1 is already shown
    // and lies before the search's start.
    for (std::size_t place = slots - 1; place < highScores.size(); ++place)
        if (highScores[place].userId() == ownUserId) {
            chosen[slots - 1] = highScores[place];
            break;
        }
    return chosen;
}

} // namespace view::elements
