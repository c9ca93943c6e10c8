#pragma once

#include "model/ExpeditionScore.h"
#include "platform/display/Sprite.h"

#include <string>
#include <vector>

namespace platform::display {
class Image;
class TextField;
} // namespace platform::display

namespace view::elements {

// Two places of an expedition pin's leaderboard, photo and score: the best and the player (or
// the second place). It only draws; its owner sizes, places and fills it.
class MiniLeaderBoard : public platform::display::Sprite {
public:
    static constexpr int SLOTS = 2;

    MiniLeaderBoard();

    // `ownUserId` is the player's own id; by default the id of the player signed in to the
    // social network, none while no one is.
    void updateScores(const std::vector<model::ExpeditionScore>& highScores, const std::string& ownUserId = {});

    platform::display::Image* photo(int slot) const { return _photos[slot]; }
    const std::string& scoreText(int slot) const;
    const platform::display::TextField& scoreField(int slot) const;

private:
    platform::display::Image* _photos[SLOTS] = {};
    platform::display::TextField* _scores[SLOTS] = {};
    double _scoreSize = 0;
};

} // namespace view::elements
