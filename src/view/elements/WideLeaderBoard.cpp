/*
 * Lays out four equal columns across a background picture, each with a photo under the background
 * and a score and a name above it. The constructor builds the children once and keeps plain
 * pointers to them by slot. On updateScores, chooseLeaderBoardSlots picks the entries, the high
 * scores give ids and points, and the players' records give the names; the results go into the
 * existing children, so repeated calls add nothing.
 */
#include "view/elements/WideLeaderBoard.h"

#include "controller/FacebookController.h"
#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "utils/DisplayUtil.h"
#include "utils/StringUtil.h"
#include "view/elements/LeaderBoardPhoto.h"
#include "view/elements/LeaderBoardSlots.h"
#include "view/elements/LeaderBoardText.h"
#include "view/elements/Textures.h"

#include <cmath>

namespace view::elements {

using utils::DisplayUtil;

namespace {

// Shares of the background: heights, drops, PHOTO_Y and the fonts go by its height, the other
// values by its width. At 800 by 200 a photo is 98 high with its top at 25, and a score's box is
// 80 by 65.
constexpr double PHOTO_HEIGHT = 0.49;
constexpr double PHOTO_X = 0.025;
constexpr double SLOT_STEP = 0.25;
constexpr double PHOTO_Y = 0.125;
constexpr double SCORE_WIDTH = 0.1;
constexpr double SCORE_HEIGHT = 0.325;
constexpr double SCORE_FONT = 0.22;
constexpr double SCORE_DROP = 0.026;
constexpr double NAME_WIDTH = 0.22;
constexpr double NAME_HEIGHT = 0.4;
constexpr double NAME_FONT = 0.25;
constexpr double NAME_X = 0.01;
// Counted from the photo's top, not the background's: with a photo 0.49 high, the name's box
// begins 0.03 of the height below it.
constexpr double NAME_DROP = 0.52;

} // namespace

WideLeaderBoard::WideLeaderBoard() {
    setName("WideLeaderBoard");
    auto background =
        std::make_unique<platform::display::Image>(Textures::getOrBlank(lib::AssetsLib::PERMANENT, "alertbox-fb"));
    const double wb = std::trunc(background->width());
    const double hb = std::trunc(background->height());
    _scoreSize = SCORE_FONT * hb;
    _nameSize = NAME_FONT * hb;
    for (int s = 0; s < SLOTS; ++s) {
        auto photo = LeaderBoardPhoto::make(PHOTO_HEIGHT * hb);
        // For a width of 800 the four photos start at 20, 220, 420 and 620.
        photo->setPosition(DisplayUtil::roundPixel(PHOTO_X * wb + SLOT_STEP * wb * s),
                           DisplayUtil::roundPixel(PHOTO_Y * hb));
        _photos[s] = addChild(std::move(photo));
    }
    background->setTouchable(false);
    addChild(std::move(background));
    for (int s = 0; s < SLOTS; ++s) {
        const auto* photo = _photos[s];
        auto score =
            LeaderBoardText::make(SCORE_WIDTH * wb, SCORE_HEIGHT * hb, _scoreSize, platform::text::HAlign::CENTER);
        score->setPosition(DisplayUtil::roundPixel(photo->x() + photo->width()),
                           DisplayUtil::roundPixel(photo->y() + SCORE_DROP * hb));
        _scores[s] = addChild(std::move(score));
        auto name =
            LeaderBoardText::make(NAME_WIDTH * wb, NAME_HEIGHT * hb, _nameSize, platform::text::HAlign::CENTER);
        // Placed by the column, not by the photo's width. The first box spans 0.01 to 0.23 of the
        // width and the next starts at 0.26, so neighbouring names stay apart.
        name->setPosition(DisplayUtil::roundPixel(NAME_X * wb + SLOT_STEP * wb * s),
                          DisplayUtil::roundPixel(photo->y() + NAME_DROP * hb));
        _names[s] = addChild(std::move(name));
    }
}

void WideLeaderBoard::updateScores(const std::vector<model::ExpeditionScore>& highScores,
                                   const model::Model::PlayerScores& players, const std::string& ownUserId) {
    // With no id given and no one signed in the id is empty, and the last slot keeps the plain
    // fourth place.
    const auto chosen = chooseLeaderBoardSlots(
        highScores, SLOTS, ownUserId.empty() ? controller::FacebookController::USER_ID.value_or("") : ownUserId);
    for (int s = 0; s < SLOTS; ++s) {
        const auto& entry = chosen[s];
        LeaderBoardPhoto::show(*_photos[s], entry ? entry->userId() : std::string());
        LeaderBoardText::show(*_scores[s], entry ? std::to_string(entry->score()) : EMPTY_TEXT, _scoreSize);
        std::string name = EMPTY_TEXT;
        if (entry) {
            const auto record = players.find(entry->userId());
            // A scorer without a record gets an empty name, while a slot without an entry shows
            // the dash.
            name = record == players.end() ? std::string() : record->second.firstName();
            name = utils::StringUtil::stringCrop(name, NAME_CHARACTERS);
        }
        LeaderBoardText::show(*_names[s], std::move(name), _nameSize);
    }
}

const std::string& WideLeaderBoard::scoreText(int slot) const {
    return _scores[slot]->text();
}
const std::string& WideLeaderBoard::nameText(int slot) const {
    return _names[slot]->text();
}
const platform::display::TextField& WideLeaderBoard::scoreField(int slot) const {
    return *_scores[slot];
}
const platform::display::TextField& WideLeaderBoard::nameField(int slot) const {
    return *_names[slot];
}

} // namespace view::elements
