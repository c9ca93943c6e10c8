#pragma once

#include "model/ExpeditionScore.h"
#include "model/Model.h"
#include "platform/display/Sprite.h"

#include <string>
#include <vector>

namespace platform::display {
class Image;
class TextField;
} // namespace platform::display

namespace view::elements {

// Four places of a stage's leaderboard, each with photo, score and first name: the top three
// and the player (or the fourth place). It only draws; its owner sizes, places and fills it.
class WideLeaderBoard : public platform::display::Sprite {
public:
    static constexpr int SLOTS = 4;
    static constexpr std::size_t NAME_CHARACTERS = 9;
    static constexpr const char* EMPTY_TEXT = "-";

    WideLeaderBoard();

    // `ownUserId` is the player's own id; by default the id of the player signed in to the
    // social network, none while no one is.
    void updateScores(const std::vector<model::ExpeditionScore>& highScores, const model::Model::PlayerScores& players,
                      const std::string& ownUserId = {});

    platform::display::Image* photo(int slot) const { return _photos[slot]; }
    const std::string& scoreText(int slot) const;
    const std::string& nameText(int slot) const;
    const platform::display::TextField& scoreField(int slot) const;
    const platform::display::TextField& nameField(int slot) const;

private:
    platform::display::Image* _photos[SLOTS] = {};
    platform::display::TextField* _scores[SLOTS] = {};
    platform::display::TextField* _names[SLOTS] = {};
    double _scoreSize = 0;
    double _nameSize = 0;
};

} // namespace view::elements
