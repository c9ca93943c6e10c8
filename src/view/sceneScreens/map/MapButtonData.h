#pragma once

#include "model/ExpeditionScore.h"
#include "model/Model.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrin::maps {
class Map;
}

namespace view::sceneScreens::map {

// What a map pin stands for and shows: the country or expedition, the difficulty of its row
// (1 on country pins), and the score-service results its board draws. The map screen makes
// one per pin and changes its fields in place; `mapButtonClicked` of the main controller
// receives it when the pin is tapped.
class MapButtonData {
public:
    using HighScores = std::vector<model::ExpeditionScore>;

    MapButtonData(kestrin::maps::Map* map, std::int32_t diff, std::optional<HighScores> highScores,
                  std::optional<model::Model::PlayerScores> playerScores)
        : _map(map), _diff(diff), _highScores(std::move(highScores)), _playerScores(std::move(playerScores)) {}

    // A country of the world or an expedition of one; none hides an expedition pin.
    kestrin::maps::Map* map() const { return _map; }
    void setMap(kestrin::maps::Map* map) { _map = map; }
    std::int32_t diff() const { return _diff; }
    void setDiff(std::int32_t diff) { _diff = diff; }
    // The expedition's leaderboard at this difficulty, best first; none while the model holds
    // no scores.
    const std::optional<HighScores>& highScores() const { return _highScores; }
    void setHighScores(std::optional<HighScores> scores) { _highScores = std::move(scores); }
    // The friends' records of the score service; none while the model holds none.
    const std::optional<model::Model::PlayerScores>& playerScores() const { return _playerScores; }
    void setPlayerScores(std::optional<model::Model::PlayerScores> scores) { _playerScores = std::move(scores); }

private:
    kestrin::maps::Map* _map;
    std::int32_t _diff;
    std::optional<HighScores> _highScores;
    std::optional<model::Model::PlayerScores> _playerScores;
};

} // namespace view::sceneScreens::map
