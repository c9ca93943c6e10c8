#pragma once

#include "model/ExpeditionScore.h"

#include <optional>
#include <string>
#include <vector>

namespace view::elements {

// Which entries of a high-score list (best first) the leaderboards show: the first places as
// far as the list reaches, and in the last slot the player's own entry when it stands at that
// place or lower, else the entry at that place. An empty slot is none.
std::vector<std::optional<model::ExpeditionScore>>
chooseLeaderBoardSlots(const std::vector<model::ExpeditionScore>& highScores, std::size_t slots,
                       const std::string& ownUserId);

} // namespace view::elements
