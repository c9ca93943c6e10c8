/*
 * Shows the academy guide in one of two layouts, picked by whether the game phase is the inventory
 * screen. The show events build a box with an empty text; the text arrives only with
 * UPDATE_ACADEMY_STEP, so an update has to follow each show. The box owns its pieces, and the
 * plain pointers to them also tell updateAlert whether a guide is up. The hide event detaches the
 * pieces, resets the pointers and lets the base clear the box.
 */
#include "view/sceneAlert/SceneAcademyAlertPanel.h"

#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "lib/AssetsLib.h"
#include "lib/GamePhase.h"
#include "lib/UIConfig.h"
#include "lib/content/MessageLib.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "util/AnimUtil.h"
#include "utils/DisplayUtil.h"
#include "view/elements/Textures.h"

namespace view::sceneAlert {

using events::GameEvent;
using lib::UIConfig;
using platform::display::Image;
using platform::display::TextField;
using utils::DisplayUtil;

namespace {

constexpr double RISE_DELAY = 0.5;
constexpr double ORNAMENT_OF_STAGE_WIDTH = 0.1;

// Where the guide's pieces lie, as shares of its paper, on the inventory and elsewhere.
struct Placement {
    // Both widths are shares of the paper's width; the other three values are shares of its
    // height.
    double characterWidth;
    double textWidth;
    double textHeight;
    double textY;
    double lowerOrnamentBottom;
};
constexpr Placement INVENTORY = {0.21, 0.73, 0.725, 0.15, 0.95};
constexpr Placement LEVEL = {0.2, 0.9, 0.75, 0.175, 0.97};
constexpr double INVENTORY_PAPER_OF_STAGE_HEIGHT = 0.6;
constexpr double INVENTORY_CHARACTER_X = 0.02;
constexpr double INVENTORY_TEXT_X = 0.24;
constexpr double INVENTORY_UPPER_ORNAMENT_TOP = 0.066;
constexpr double LEVEL_PAPER_OF_STAGE_WIDTH = 0.31;

std::unique_ptr<Image> picture(const char* name) {
    auto image = std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name));
    image->setTouchable(false);
    return image;
}

void sizeByWidth(Image& image, double width) {
    // Read before setWidth, which changes what width() returns. An image of 200 by 100 brought to
    // width 50 has aspect 2 and becomes 25 high; one without height counts as square.
    const double aspect = image.height() > 0 ? image.width() / image.height() : 1;
    image.setWidth(width);
    image.setHeight(width / aspect);
}

} // namespace

SceneAcademyAlertPanel::SceneAcademyAlertPanel(model::Model& model, controller::ControllerHub& cHub)
    : SceneBaseAlertPanel(model, cHub) {
    setName("SceneAcademyAlertPanel");
    // Held weakly, so that the hub's listeners don't keep the token alive.
    const std::weak_ptr<const void> owner = lifeToken();
    for (const char* type : {GameEvent::SHOW_INVENTORY_ACADEMY_ALERT, GameEvent::SHOW_LEVEL_ACADEMY_ALERT})
        _cHub.addEventListener(
            type, [this](const events::Event&) { showAcademyAlert(); }, owner);
}

void SceneAcademyAlertPanel::onAddedToStage() {
    SceneBaseAlertPanel::onAddedToStage();
    const std::weak_ptr<const void> owner = lifeToken();
    _cHub.addEventListener(
        GameEvent::UPDATE_ACADEMY_STEP, [this](const events::Event&) { updateAlert(); }, owner);
    _cHub.addEventListener(
        GameEvent::HIDE_ACADEMY_ALERT, [this](const events::Event&) { clearAcademyAlert(); }, owner);
}

void SceneAcademyAlertPanel::showAcademyAlert() {
    standardSetup();
}

void SceneAcademyAlertPanel::standardSetup() {
    // Nothing is cleared first: every show follows a hide, or comes when no guide is up.
    addAlertBox();
    // Compared as an optional, so a phase that isn't set counts as "not inventory". Only the
    // inventory guide is animated; the level one stands in place at once.
    if (_model.gamePhase() == std::optional<std::string>(lib::GamePhase::INVENTORY_SCREEN))
        util::AnimUtil::transitionLower(RISE_DELAY, util::AnimUtil::TWEEN_ON, false, false, {_alertBox});
}

void SceneAcademyAlertPanel::addAlertBox() {
    const bool inventory = _model.gamePhase() == std::optional<std::string>(lib::GamePhase::INVENTORY_SCREEN);
    // The level layout serves every phase but the inventory screen.
    const Placement& at = inventory ? INVENTORY : LEVEL;
    const double stageWidth = UIConfig::STAGE_WIDTH;
    const double stageHeight = UIConfig::STAGE_HEIGHT;
    const double topBar = UIConfig::TOP_BAR_HEIGHT;

    auto paper = picture("inventory_bg");
    paper->setWidth(inventory ? UIConfig::INVENTORY_CLIPBOARD_WIDTH : LEVEL_PAPER_OF_STAGE_WIDTH * stageWidth);
    paper->setHeight(inventory ? INVENTORY_PAPER_OF_STAGE_HEIGHT * stageHeight : stageHeight);
    // Read back from the sized paper, since the pieces are placed in the box's coordinates, where
    // the paper's top left corner is 0, 0.
    const double pw = paper->width();
    const double ph = paper->height();

    auto character = picture("tut-character");
    sizeByWidth(*character, at.characterWidth * pw);
    if (inventory) {
        character->setPosition(INVENTORY_CHARACTER_X * pw, (ph - character->height()) / 2);
    } else {
        character->setPosition((pw - character->width()) / 2, topBar);
        // The level layout still builds the character, only hidden, so character() isn't null
        // while either guide is up.
        character->setVisible(false);
    }

    platform::text::TextFormat format;
    format.colour = 0xFFFFFF;
    format.hAlign = platform::text::HAlign::LEFT;
    format.vAlign = platform::text::VAlign::CENTER;
    // Starts empty; updateAlert fills it.
    auto text = std::make_unique<TextField>(at.textWidth * pw, at.textHeight * ph, "", format);
    text->setIsHtml(true);
    text->setWordWrap(true);
    text->setTouchable(false);
    text->setPosition(inventory ? DisplayUtil::roundPixelInt(INVENTORY_TEXT_X * pw)
                                : DisplayUtil::roundPixelInt((pw - text->width()) / 2),
                      DisplayUtil::roundPixelInt(at.textY * ph));

    auto upper = picture("inventory-ornament_up");
    sizeByWidth(*upper, ORNAMENT_OF_STAGE_WIDTH * stageWidth);
    // Centred over the text, not over the paper: on the inventory the text starts right of the
    // character. With text x 240, text width 730 and an ornament 100 wide, x is 240 + 315 = 555.
    const double ornamentX = text->x() + (text->width() - upper->width()) / 2;
    upper->setPosition(ornamentX, inventory ? INVENTORY_UPPER_ORNAMENT_TOP * ph : topBar);
    auto lower = picture("inventory-ornament_up");
    sizeByWidth(*lower, ORNAMENT_OF_STAGE_WIDTH * stageWidth);
    // Flipped upside down: drawn upward from its lower edge.
    lower->setScaleY(-lower->scaleY());
    // On a level paper 1000 high the edge lies at 970, so an ornament 40 high covers 930 to 970.
    lower->setPosition(ornamentX, at.lowerOrnamentBottom * ph);

    _alertBox = addChild(std::make_unique<Sprite>());
    _alertBox->setTouchable(false);
    // The box takes ownership here and the members merely point into it. The paper is added first,
    // so the other pieces are drawn over it.
    _altPaper = _alertBox->addChild(std::move(paper));
    _character = _alertBox->addChild(std::move(character));
    _altTextBox = _alertBox->addChild(std::move(text));
    _alertBox->addChild(std::move(upper));
    _alertBox->addChild(std::move(lower));
    // Measured from the paper, not from the box, so the other pieces have no say in where the box
    // goes.
    _alertBoxWidth = static_cast<int>(pw);
    _alertBoxHeight = static_cast<int>(ph);
    // On a stage 1000 wide the level paper is about 310 wide, which puts the box at about x 690,
    // flush with the right edge.
    _alertBox->setPosition(inventory ? 0 : DisplayUtil::roundPixelInt(stageWidth - _alertBoxWidth),
                           DisplayUtil::roundPixelInt(stageHeight - _alertBoxHeight));
}

void SceneAcademyAlertPanel::updateAlert() {
    // An update that comes before the first show or after a hide is ignored.
    if (!_altTextBox) return;
    _altTextBox->setText(lib::content::MessageLib::getAcademyDialog(kestrin::GameState::instance().academyStep()));
}

void SceneAcademyAlertPanel::clearAcademyAlert() {
    // A piece is detached only if it still lies in this box; one that is null or has another
    // parent is passed over.
    if (_alertBox) {
        for (platform::display::DisplayObject* piece :
             std::initializer_list<platform::display::DisplayObject*>{_altTextBox, _character, _altPaper})
            if (piece && piece->parent() == _alertBox) _alertBox->removeChild(piece);
    }
    // Reset even when there was no box, so that updateAlert and the accessors never see a released
    // piece.
    _altTextBox = nullptr;
    _character = nullptr;
    _altPaper = nullptr;
    // Called by its qualified name because this class overrides clearAlerts with an empty body; a
    // plain call would leave the box up.
    SceneBaseAlertPanel::clearAlerts();
}

} // namespace view::sceneAlert
