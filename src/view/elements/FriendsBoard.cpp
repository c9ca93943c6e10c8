/*
 * Builds a grid of photos with a frame over each, then fills the cells from the players whose
 * furthest country matches the given one. The constructor makes all the children once;
 * updateScores changes textures and visibility and adds nothing, so it can run again for another
 * country. A cell's photo and frame share an index and are shown or hidden together.
 */
#include "view/elements/FriendsBoard.h"

#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "view/elements/LeaderBoardPhoto.h"
#include "view/elements/Textures.h"

namespace view::elements {

FriendsBoard::FriendsBoard() {
    setName("FriendsBoard");
    for (int s = 0; s < CELLS; ++s) {
        auto photo = LeaderBoardPhoto::make(
            Textures::getOrBlank(lib::AssetsLib::PERMANENT, LeaderBoardPhoto::PLACEHOLDER)->height());
        // Cell 3 lands in column 1 of row 1, cell 2 in column 0 of row 1.
        photo->setPosition((s % 2) * photo->width(), (s / 2) * photo->height());
        _photos[s] = addChild(std::move(photo));
    }
    // Every frame lies over every photo.
    for (int s = 0; s < CELLS; ++s) {
        auto frame =
            std::make_unique<platform::display::Image>(Textures::getOrBlank(lib::AssetsLib::PERMANENT, "map-fb-main"));
        const double aspect = frame->height() > 0 ? frame->width() / frame->height() : 1;
        frame->setHeight(_photos[s]->height());
        frame->setWidth(_photos[s]->height() * aspect);
        frame->setPosition(_photos[s]->x(), _photos[s]->y());
        frame->setTouchable(false);
        _frames[s] = addChild(std::move(frame));
    }
}

void FriendsBoard::updateScores(const model::Model::PlayerScores& players, int countryIndex) {
    int taken = 0;
    for (const auto& [userId, record] : players) {
        // Matches beyond the fourth are dropped in the container's own order, not by score.
        if (taken == CELLS) break;
        if (record.furthestCountry() != countryIndex) continue;
        LeaderBoardPhoto::show(*_photos[taken], userId);
        _photos[taken]->setVisible(true);
        _frames[taken]->setVisible(true);
        ++taken;
    }
    for (int s = taken; s < CELLS; ++s) {
        _photos[s]->setVisible(false);
        _frames[s]->setVisible(false);
    }
}

} // namespace view::elements
