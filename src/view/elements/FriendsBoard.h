#pragma once

#include "model/Model.h"
#include "platform/display/Sprite.h"

namespace platform::display {
class Image;
}

namespace view::elements {

// A two-by-two grid of the photos of friends who have got furthest up to one country. It
// only draws; its owner sizes, places and fills it.
class FriendsBoard : public platform::display::Sprite {
public:
    static constexpr int CELLS = 4;

    FriendsBoard();

    void updateScores(const model::Model::PlayerScores& players, int countryIndex);

    platform::display::Image* photo(int cell) const { return _photos[cell]; }
    platform::display::Image* frame(int cell) const { return _frames[cell]; }

private:
    platform::display::Image* _photos[CELLS] = {};
    platform::display::Image* _frames[CELLS] = {};
};

} // namespace view::elements
