/*
 * Lays out two photos, a background over them and a score beside each photo, all sized as shares
 * of the background picture. The constructor builds these children once; updateScores then picks
 * the entries through chooseLeaderBoardSlots and has the photo and text helpers change the
 * existing children in place. The arrays keep plain pointers, by slot, to children that the sprite
 * holds.
 */
#include "view/elements/MiniLeaderBoard.h"

#include "controller/FacebookController.h"
#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "utils/DisplayUtil.h"
#include "view/elements/LeaderBoardPhoto.h"
#include "view/elements/LeaderBoardSlots.h"
#include "view/elements/LeaderBoardText.h"
#include "view/elements/Textures.h"

#include <cmath>

namespace view::elements {

using utils::DisplayUtil;

namespace {
// Heights, Y values and the font are shares of the background's height; X, the score's width and
// the gap are shares of its width. At a height of 200 the photos are 70 high with tops at 13 and
// 112, and the score size is 50.
constexpr double PHOTO_HEIGHT = 0.35;
constexpr double PHOTO_X = 0.225;
constexpr double PHOTO_Y[MiniLeaderBoard::SLOTS] = {0.065, 0.56};
constexpr double SCORE_WIDTH = 0.5;
constexpr double SCORE_HEIGHT = 0.4;
constexpr double SCORE_FONT = 0.25;
constexpr double SCORE_GAP = 0.04;
} // namespace

MiniLeaderBoard::MiniLeaderBoard() {
    setName("MiniLeaderBoard");
    auto background =
        std::make_unique<platform::display::Image>(Textures::getOrBlank(lib::AssetsLib::PERMANENT, "map-fb"));
    const double wb = std::trunc(background->width());
    const double hb = std::trunc(background->height());
    _scoreSize = SCORE_FONT * hb;
    for (int s = 0; s < SLOTS; ++s) {
        // Photos go in before the background, which therefore draws over them.
        auto photo = LeaderBoardPhoto::make(PHOTO_HEIGHT * hb);
        photo->setPosition(DisplayUtil::roundPixel(PHOTO_X * wb), DisplayUtil::roundPixel(PHOTO_Y[s] * hb));
        _photos[s] = addChild(std::move(photo));
    }
    background->setTouchable(false);
    addChild(std::move(background));
    for (int s = 0; s < SLOTS; ++s) {
        auto score =
            LeaderBoardText::make(SCORE_WIDTH * wb, SCORE_HEIGHT * hb, _scoreSize, platform::text::HAlign::LEFT);
        score->setPosition(DisplayUtil::roundPixel(_photos[s]->x() + _photos[s]->width() + SCORE_GAP * wb),
                           _photos[s]->y());
        _scores[s] = addChild(std::move(score));
    }
}

void MiniLeaderBoard::updateScores(const std::vector<model::ExpeditionScore>& highScores,
                                   const std::string& ownUserId) {
    const auto chosen = chooseLeaderBoardSlots(
        highScores, SLOTS, ownUserId.empty() ? controller::FacebookController::USER_ID.value_or("") : ownUserId);
    for (int s = 0; s < SLOTS; ++s) {
        LeaderBoardPhoto::show(*_photos[s], chosen[s] ? chosen[s]->userId() : std::string());
        // The full size is passed each time, so a score shrunk to fit earlier can grow back.
        LeaderBoardText::show(*_scores[s], chosen[s] ? std::to_string(chosen[s]->score()) : "-", _scoreSize);
    }
}

const std::string& MiniLeaderBoard::scoreText(int slot) const {
    return _scores[slot]->text();
}
const platform::display::TextField& MiniLeaderBoard::scoreField(int slot) const {
    return *_scores[slot];
}

} // namespace view::elements
