/*
 * Builds the confirmation before an expedition and the three academy dialogs, each around a framed
 * picture or a portrait. A hub event starts confirmPlayAlert or academyAlert, which set up the
 * sheet, add the picture and then scale and place it. One leaderboard serves all confirmations:
 * _parkedLeaderBoard owns it while it is off the sheet and the alert box owns it while it is
 * shown, with _leaderBoard pointing to it in both states. It must therefore be taken out of the
 * box before the box's contents are cleared.
 */
#include "view/sceneAlert/ScenePostcardAlertPanel.h"

#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "lib/AssetsLib.h"
#include "lib/content/MessageLib.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "util/ScoreUtil.h"
#include "utils/DisplayUtil.h"
#include "view/elements/Textures.h"
#include "view/elements/WideLeaderBoard.h"
#include "view/sceneAlert/AlertBoxRow.h"
#include "view/sceneScreens/level/BGCreator.h"

#include <cmath>

namespace view::sceneAlert {

using controller::MainController;
using events::GameEvent;
using lib::content::MessageLib;
using platform::display::Image;
using platform::display::Sprite;
using utils::DisplayUtil;

namespace {

constexpr double ROW_WIDTH = 0.375;
constexpr double ROW_HEIGHT = 0.065;
// Each top is the one before plus ROW_HEIGHT, so the rows touch without a gap: 0.35 + 0.065 =
// 0.415. The last ends at 0.61, above the buttons at BUTTON_Y.
constexpr double ROW_TOPS[] = {0.35, 0.415, 0.48, 0.545};
constexpr double POSTCARD_WIDTH = 0.45;
constexpr double POSTCARD_X = 0.7;
// The heights of the card's centre, not of its top edge, since the card is centred on its own
// origin. The smaller value below makes room for the leaderboard underneath.
constexpr double POSTCARD_Y = 0.4;
constexpr double POSTCARD_Y_WITH_SCORES = 0.325;
constexpr double LEADERBOARD_GAP = 0.03;
constexpr double ACADEMY_PICTURE_X = 0.5;
constexpr double ACADEMY_PICTURE_Y = 0.525;
constexpr double PORTRAIT_HEIGHT = 0.45;
constexpr double TEXT_GAP = 0.02;
constexpr double BUTTON_Y = 0.75;
constexpr double YES_PLACE = 0.3;
constexpr double NO_PLACE = 0.7;
constexpr double PLAY_BUTTON_WIDTH = 1.5;
constexpr double OK_WIDTH = 1.25;
// Both frames are measured against the width of the whole scenery, not against each other.
constexpr double FRAME_OF_CONTAINER = 0.7;
constexpr double DIFFICULTY_FRAME_OF_CONTAINER = 0.67;
// The clip is a little smaller than the frame, so it also trims the frame's own rim by 1% of its
// width on the left and right and 2% of its height at the top and bottom.
constexpr double CLIP_WIDTH_OF_FRAME = 0.98;
constexpr double CLIP_HEIGHT_OF_FRAME = 0.96;
constexpr const char* ACADEMY_BACKGROUND = "baseAcademia";
constexpr const char* ACADEMY_COUNTRY = "academia";
constexpr const char* HALFWAY_SCENERY = "tutorial_intro";
constexpr const char* COMPLETE_SCENERY = "tutorial_complete";

// The pivot is given in the texture's own size, before any scaling, so the picture stays centred
// on its position when it is resized later.
std::unique_ptr<Image> centredPicture(const char* name) {
    auto image = std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name));
    image->setPivotX(image->texture()->width() / 2);
    image->setPivotY(image->texture()->height() / 2);
    image->setTouchable(false);
    return image;
}

void widthWithAspect(Image& image, double width) {
    // The ratio has to be read before the width changes. A picture of 400 by 200 set to a width of
    // 300 gets a height of 150; one without height counts as square, which avoids a division by
    // zero.
    const double aspect = image.height() > 0 ? image.width() / image.height() : 1;
    image.setWidth(width);
    image.setHeight(width / aspect);
}

} // namespace

ScenePostcardAlertPanel::ScenePostcardAlertPanel(model::Model& model, controller::ControllerHub& cHub)
    : SceneBaseAlertPanel(model, cHub) {
    setName("ScenePostcardAlertPanel");
    const std::weak_ptr<const void> owner = lifeToken();
    _cHub.addEventListener(
        GameEvent::CONFIRM_PLAY,
        [this](const events::Event& e) {
            // The request is ignored if the event is of another class, carries no expedition
            // pointer or carries a null one, so confirmPlayAlert can take a reference.
            const auto* request = dynamic_cast<const GameEvent*>(&e);
            if (const auto* expedition = request ? request->dataAs<kestrin::maps::Expedition*>() : nullptr;
                expedition && *expedition)
                confirmPlayAlert(**expedition);
        },
        owner);
    // The three academy events share one callback, and academyAlert tells them apart by the
    // event's type.
    for (const char* type :
         {GameEvent::SHOW_ACADEMY_WELCOME_ALERT, GameEvent::SHOW_ACADEMY_HALFWAY_ALERT, GameEvent::ACADEMY_COMPLETE})
        _cHub.addEventListener(
            type, [this](const events::Event& e) { academyAlert(e.type()); }, owner);
}

// Takes the board back from the box, so that it goes with this class's own members and not later
// with the box, which belongs to the base class. The destructor is defined here because the header
// only declares WideLeaderBoard, and deleting one needs the full type.
ScenePostcardAlertPanel::~ScenePostcardAlertPanel() {
    if (_leaderBoard && _alertBox && _leaderBoard->parent() == _alertBox)
        _parkedLeaderBoard.reset(static_cast<elements::WideLeaderBoard*>(_leaderBoard->removeFromParent().release()));
}

void ScenePostcardAlertPanel::calibrateSizes() {
    SceneBaseAlertPanel::calibrateSizes();
    // The board is made once. A further calibration keeps it, wherever it is at the time, and so
    // leaves the pointers held to it valid.
    if (_leaderBoard) return;
    _parkedLeaderBoard = std::make_unique<elements::WideLeaderBoard>();
    _parkedLeaderBoard->alignPivotToCenter();
    _parkedLeaderBoard->setTouchable(false);
    _leaderBoard = _parkedLeaderBoard.get();
}

Sprite* ScenePostcardAlertPanel::postcard() const {
    // Looked up by name on each call, so no pointer to a card from an earlier sheet is kept. The
    // result is null when there is no box or no card in it.
    return _alertBox ? dynamic_cast<Sprite*>(_alertBox->getChildByName(POSTCARD_NAME)) : nullptr;
}

Sprite* ScenePostcardAlertPanel::addPostcard(const std::string& backgroundId, const std::string& expeditionBackgroundId,
                                             const std::string& countryName, int difficulty) {
    auto backdrop =
        sceneScreens::level::BGCreator::getInstance().getBackground(backgroundId, expeditionBackgroundId, countryName);
    backdrop->setY(0);
    // With its pivot in the middle and its position at 0, the scenery's centre falls on the
    // container's origin, where the frames and the clip are centred too.
    backdrop->alignPivotToCenter();
    backdrop->setPosition(0, 0);
    auto container = std::make_unique<Sprite>();
    container->setTouchable(false);
    container->addChild(std::move(backdrop));
    // Read while the scenery is the only child and no clip is set, so this is the scenery's own
    // width. At 1000, the frame becomes 700 wide, the second frame 670 and the clip 686.
    const int containerWidth = static_cast<int>(container->width());

    auto frame = centredPicture("postcard");
    widthWithAspect(*frame, FRAME_OF_CONTAINER * containerWidth);
    // The size is noted now because the frame's pointer is empty once it has been moved into the
    // container.
    const double frameWidth = frame->width();
    const double frameHeight = frame->height();
    container->addChild(std::move(frame));
    // Only the hard and expert difficulties have a second frame; it is added last and so lies on
    // top of the first.
    const char* difficultyFrame = difficulty == kestrin::maps::Map::DIFF_HARD     ? "postcard-hard"
                                  : difficulty == kestrin::maps::Map::DIFF_EXPERT ? "postcard-expert"
                                                                                  : nullptr;
    if (difficultyFrame) {
        auto second = centredPicture(difficultyFrame);
        widthWithAspect(*second, DIFFICULTY_FRAME_OF_CONTAINER * containerWidth);
        container->addChild(std::move(second));
    }
    // Only the framed middle of the scenery shows.
    container->setClipRect(
        platform::geom::Rectangle{-CLIP_WIDTH_OF_FRAME / 2 * frameWidth, -CLIP_HEIGHT_OF_FRAME / 2 * frameHeight,
                                  CLIP_WIDTH_OF_FRAME * frameWidth, CLIP_HEIGHT_OF_FRAME * frameHeight});
    container->setName(POSTCARD_NAME);
    // The box must already exist, so callers run standardSetup first. The box owns the card, and
    // the returned pointer is good only while the card stays in it.
    return _alertBox->addChild(std::move(container));
}

void ScenePostcardAlertPanel::placePostcard(Sprite& postcard, double width, double x, double y) {
    // The clip is in the card's unscaled coordinates, so dividing by its width gives the whole
    // scale, whatever was set before: a clip of 686 shown at 343 needs 0.5. The scenery outside
    // the clip does not count.
    const auto& clip = postcard.clipRect();
    const double clippedWidth = clip ? clip->width : postcard.width();
    if (clippedWidth > 0) postcard.setScale(width / clippedWidth);
    postcard.setPosition(x, y);
}

void ScenePostcardAlertPanel::confirmPlayAlert(kestrin::maps::Expedition& expedition) {
    standardSetup();
    setMessageText(MessageLib::getPlayConfirmDialog(expedition));
    const int difficulty = expedition.currentDifficulty();

    const double rowWidth = ROW_WIDTH * _alertBoxWidth;
    const double rowHeight = ROW_HEIGHT * _alertBoxHeight;
    // The rows' left edge is the message text's left edge.
    const int rowX = messageBox() ? static_cast<int>(messageBox()->x()) : 0;
    struct Fact {
        const char* label;
        std::string value;
        const char* icon;
    };
    const Fact facts[] = {
        {"Difficulty", MessageLib::getDifficultyDesc(difficulty), ""},
        {"Total Stages", std::to_string(expedition.levels().size()), ""},
        {"Completion Reward", std::to_string(expedition.goldReward()), "coin2"},
        {"Your High Score", std::to_string(expedition.getHighScore(difficulty)), ""},
    };
    // The 4 is the length of both facts and ROW_TOPS, so a new fact needs a new top and a higher
    // limit.
    for (int i = 0; i < 4; ++i) {
        auto* row = createRow(rowWidth, rowHeight, rowX, DisplayUtil::roundPixelInt(ROW_TOPS[i] * _alertBoxHeight),
                              i % 2 == 0, facts[i].icon);
        row->updateLeftText(facts[i].label);
        row->updateRightText(facts[i].value);
    }

    const auto* country = kestrin::GameState::instance().currentCountry();
    auto* card = addPostcard(country ? country->baseBackground() : std::string(), expedition.background(),
                             country ? country->name() : std::string(), difficulty);
    placePostcard(*card, POSTCARD_WIDTH * _alertBoxWidth, POSTCARD_X * _alertBoxWidth, POSTCARD_Y * _alertBoxHeight);

    // Without high scores the board stays parked and the card keeps the place it was just given.
    if (const auto& highScores = _model.highScores(); highScores && _leaderBoard) {
        // The card moves up first, because the board is placed from the card's position.
        card->setY(POSTCARD_Y_WITH_SCORES * _alertBoxHeight);
        const double cardHeight = card->clipRect() ? card->clipRect()->height * card->scaleY() : card->height();
        // Dividing by the scale undoes what an earlier showing left behind. A board 600 wide by
        // nature and now at scale 0.5 measures 300, and 300 / 0.5 gives 600 again; without this
        // its size would depend on the last showing.
        const double boardWidth = _leaderBoard->width() / _leaderBoard->scaleX();
        if (boardWidth > 0) _leaderBoard->setScale(POSTCARD_WIDTH * _alertBoxWidth / boardWidth);
        // Both are placed by their centres, so the way down is half the card, the gap and half the
        // board. With a card 200 high at 195 and a board 100 high, that is 195 + 106 + 50 = 351.
        _leaderBoard->setPosition(
            DisplayUtil::roundPixelInt(card->x()),
            DisplayUtil::roundPixelInt(card->y() + (0.5 + LEADERBOARD_GAP) * cardHeight + _leaderBoard->height() / 2));
        // Ownership passes to the box here, while _leaderBoard goes on pointing to the same
        // object.
        if (_parkedLeaderBoard) _alertBox->addChild(std::move(_parkedLeaderBoard));
        // Scores are kept by expedition and difficulty together. When there are none, the board is
        // still updated, with an empty list, so that it does not keep the scores of the expedition
        // shown before.
        const auto found = highScores->find(util::ScoreUtil::getExpShortName(expedition, difficulty));
        static const std::vector<model::ExpeditionScore> none;
        _leaderBoard->updateScores(found != highScores->end() ? found->second : none,
                                   _model.playerScores().value_or(model::Model::PlayerScores{}));
    }

    const double width = PLAY_BUTTON_WIDTH * BUTTON_DEFAULT_WIDTH;
    placeButton(addSceneButton("", 0, static_cast<int>(BUTTON_Y * _alertBoxHeight),
                               MessageLib::getSceneButtonText("Yes"), width, BUTTON_DEFAULT_FONT_SIZE, false,
                               controllerCall(&MainController::alertConfirmPlayYes)),
                YES_PLACE);
    placeButton(addSceneButton("", 0, static_cast<int>(BUTTON_Y * _alertBoxHeight),
                               MessageLib::getSceneButtonText("No"), width, BUTTON_DEFAULT_FONT_SIZE, true,
                               controllerCall(&MainController::alertConfirmPlayNo)),
                NO_PLACE);
}

void ScenePostcardAlertPanel::keepBelowText(platform::display::DisplayObject& picture, double visibleHeight) const {
    const auto* text = messageBox();
    if (!text || visibleHeight <= 0) return;
    // A long message runs further down than the picture's place: the picture then moves
    // down below the text, and shrinks to fit above the button if it must, so that no line is
    // hidden behind it.
    const double gap = TEXT_GAP * _alertBoxHeight;
    // The lowest line of the text in the box's coordinates, measured on the text itself and not on
    // its field, which may be taller.
    const double top = text->y() + text->textBounds().bottom() + gap;
    const double bottom = BUTTON_Y * _alertBoxHeight - gap;
    if (picture.y() - visibleHeight / 2 >= top) return;
    double height = visibleHeight;
    if (bottom - top < height) {
        // The text leaves no room at all above the button, so the picture stays where it is.
        if (bottom <= top) return;
        // In a box 500 high with text down to 290, top is 300 and bottom 365. A picture showing
        // 130 shrinks by 65 / 130 = 0.5 and gets its centre at 332.5. Multiplying the present
        // scales keeps its proportions.
        const double shrink = (bottom - top) / height;
        picture.setScaleX(picture.scaleX() * shrink);
        picture.setScaleY(picture.scaleY() * shrink);
        height = bottom - top;
    }
    picture.setY(top + height / 2);
}

void ScenePostcardAlertPanel::academyAlert(const std::string& eventType) {
    standardSetup();
    void (MainController::*ok)() = &MainController::alertAcademyWelcomeOK;
    const double x = ACADEMY_PICTURE_X * _alertBoxWidth;
    const double y = ACADEMY_PICTURE_Y * _alertBoxHeight;
    if (eventType == GameEvent::SHOW_ACADEMY_WELCOME_ALERT) {
        setMessageText(MessageLib::getAcademyWelcomeDialog());
        auto portrait = centredPicture("tut-character");
        const double aspect = portrait->height() > 0 ? portrait->width() / portrait->height() : 1;
        portrait->setHeight(PORTRAIT_HEIGHT * _alertBoxHeight);
        portrait->setWidth(PORTRAIT_HEIGHT * _alertBoxHeight * aspect);
        portrait->setPosition(x, y);
        keepBelowText(*_alertBox->addChild(std::move(portrait)), PORTRAIT_HEIGHT * _alertBoxHeight);
    } else {
        // Whatever is neither the welcome nor the halfway event is treated as the completion, the
        // last of the three types registered.
        const bool halfway = eventType == GameEvent::SHOW_ACADEMY_HALFWAY_ALERT;
        setMessageText(halfway ? MessageLib::getAcademyHalfWayDialog() : MessageLib::getAcademyCompleteDialog());
        ok = halfway ? &MainController::alertAcademyHalfWayOK : &MainController::alertOKAcademyFinished;
        auto* card = addPostcard(ACADEMY_BACKGROUND, halfway ? HALFWAY_SCENERY : COMPLETE_SCENERY, ACADEMY_COUNTRY,
                                 kestrin::maps::Map::DIFF_NORMAL);
        placePostcard(*card, POSTCARD_WIDTH * _alertBoxWidth, x, y);
        // Must follow placePostcard, since it uses the card's position and scale. The height
        // passed is that of the clipped part, because the scenery hidden outside it cannot cover
        // the text.
        if (card->clipRect()) keepBelowText(*card, card->clipRect()->height * card->scaleY());
    }
    placeButton(addSceneButton("", 0, static_cast<int>(BUTTON_Y * _alertBoxHeight),
                               MessageLib::getSceneButtonText("OK"), OK_WIDTH * BUTTON_DEFAULT_WIDTH,
                               BUTTON_DEFAULT_FONT_SIZE, false, controllerCall(ok)),
                0.5);
}

void ScenePostcardAlertPanel::clearAlerts() {
    // The leaderboard is kept for the next play confirmation.
    if (_leaderBoard && _alertBox && _leaderBoard->parent() == _alertBox)
        _parkedLeaderBoard.reset(static_cast<elements::WideLeaderBoard*>(_leaderBoard->removeFromParent().release()));
    // The base class clears only after the board is out; a board destroyed along with the sheet
    // would leave _leaderBoard dangling.
    SceneBaseAlertPanel::clearAlerts();
}

} // namespace view::sceneAlert
