/*
 * Shows one tutorial or achievement message at a time, opened by a quest event and closed through
 * its OK button or the hide event. Paper, character and text move between two owners: the box
 * while a message is up, and the parked members in between. The plain pointers name the same
 * objects in either place. Any clearing must therefore run keepPieces before the box goes, and
 * standardSetup must run before the text is set.
 */
#include "view/sceneAlert/SceneAchievementAlertPanel.h"

#include "controller/MainController.h"
#include "events/CoreEvent.h"
#include "events/QuestHubEvent.h"
#include "kestrin/quests/QuestEvent.h"
#include "lib/AssetsLib.h"
#include "lib/UIConfig.h"
#include "lib/content/MessageLib.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "utils/DisplayUtil.h"
#include "view/elements/Textures.h"

namespace view::sceneAlert {

using kestrin::quests::QuestEvent;
using lib::UIConfig;
using lib::content::MessageLib;
using platform::display::Image;
using platform::display::TextField;
using utils::DisplayUtil;

namespace {

constexpr double PAPER_OF_STAGE_WIDTH = 0.89;
// The character starts at 0.785 of the paper's width and is 0.3 wide, so it ends at 1.085 and
// stands out past the right edge.
constexpr double CHARACTER_OF_PAPER = 0.3;
constexpr double CHARACTER_X_OF_PAPER = 0.785;
constexpr double CHARACTER_Y_OF_PAPER = -0.125;
constexpr double TEXT_WIDTH_OF_PAPER = 0.715;
constexpr double TEXT_HEIGHT_OF_PAPER = 0.65;
constexpr double TEXT_X_OF_PAPER = 0.0775;
constexpr double TEXT_Y_OF_PAPER = 0.15;
// Share of the box's height that lies between the paper's top edge and the stage's bottom: a box
// 400 high puts the paper's top 340 above the bottom.
constexpr double PAPER_TOP_OF_BOX = 0.85;
constexpr double OK_X_OF_BOX = 0.66;
constexpr double OK_Y_OF_BOX = 0.5;
constexpr double OK_FONT_OF_SUB_HEADER = 1.5;

std::unique_ptr<Image> picture(const char* name, double width) {
    auto image = std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name));
    // Taken before the width is changed, or the ratio would be lost; an image without height is
    // treated as square.
    const double aspect = image->height() > 0 ? image->width() / image->height() : 1;
    image->setWidth(width);
    image->setHeight(width / aspect);
    image->setTouchable(false);
    return image;
}

// The owned form of a piece, from the box it lies in or from where it was parked.
template <class T>
std::unique_ptr<T> owned(T* piece, std::unique_ptr<T>& parked) {
    // A parked piece is moved out, which leaves its slot empty. Otherwise the piece is taken from
    // its parent, and one with neither slot nor parent gives null.
    if (parked) return std::move(parked);
    if (!piece || !piece->parent()) return nullptr;
    // The parent gives the piece back as a base class pointer. The cast fits because it is the
    // same object that came in as a T.
    return std::unique_ptr<T>(static_cast<T*>(piece->removeFromParent().release()));
}

} // namespace

SceneAchievementAlertPanel::SceneAchievementAlertPanel(model::Model& model, controller::ControllerHub& cHub)
    : SceneBaseAlertPanel(model, cHub) {
    setName("SceneAchievementAlertPanel");
    const std::weak_ptr<const void> owner = lifeToken();
    for (const char* type : {QuestEvent::ALERT_TUTORIAL, QuestEvent::ALERT_ACHIEVEMENT})
        _cHub.addEventListener(
            type,
            [this](const events::Event& e) {
                // An event of another class sent under these names is ignored.
                if (const auto* quest = dynamic_cast<const events::QuestHubEvent*>(&e)) questAlert(*quest);
            },
            owner);
}

SceneAchievementAlertPanel::~SceneAchievementAlertPanel() {
    // Moves the pieces into the parked members, which are destroyed before the base part of the
    // panel.
    keepPieces();
}

void SceneAchievementAlertPanel::onAddedToStage() {
    SceneBaseAlertPanel::onAddedToStage();
    _cHub.addEventListener(
        events::CoreEvent::HIDE_TUTORIAL_ALERTS, [this](const events::Event&) { hideAlerts(); }, lifeToken());
}

void SceneAchievementAlertPanel::calibrateSizes() {
    SceneBaseAlertPanel::calibrateSizes();
    // The paper pointer doubles as the "already built" mark, so a repeated call doesn't build a
    // second set.
    if (_altPaper) return;
    auto paper = picture("tutorial-panel", PAPER_OF_STAGE_WIDTH * UIConfig::STAGE_WIDTH);
    const double paperWidth = paper->width();
    const double paperHeight = paper->height();
    auto character = picture("tut-character", CHARACTER_OF_PAPER * paperWidth);
    character->setPosition(CHARACTER_X_OF_PAPER * paperWidth, CHARACTER_Y_OF_PAPER * paperHeight);
    platform::text::TextFormat format;
    format.hAlign = platform::text::HAlign::LEFT;
    format.vAlign = platform::text::VAlign::TOP;
    auto text =
        std::make_unique<TextField>(TEXT_WIDTH_OF_PAPER * paperWidth, TEXT_HEIGHT_OF_PAPER * paperHeight, "", format);
    text->setIsHtml(true);
    text->setWordWrap(true);
    text->setTouchable(false);
    text->setPosition(DisplayUtil::roundPixelInt(TEXT_X_OF_PAPER * paperWidth),
                      DisplayUtil::roundPixelInt(TEXT_Y_OF_PAPER * paperHeight));
    // Set before the moves below, which empty the local owners. They stay valid while a piece
    // passes between slot and box.
    _altPaper = paper.get();
    _character = character.get();
    _altTextBox = text.get();
    _parkedPaper = std::move(paper);
    _parkedCharacter = std::move(character);
    _parkedTextBox = std::move(text);
}

void SceneAchievementAlertPanel::standardSetup() {
    // Comes first because it parks the pieces of the message still showing, ready for addAlertBox
    // to put into the new box.
    clearAlerts();
    _buttons.clear();
    addAlertBox();
    dropBoxIn();
}

void SceneAchievementAlertPanel::addAlertBox() {
    // Covers a first message that comes before the sizes were calibrated.
    if (!_altPaper) calibrateSizes();
    takeDimmer(POPUP_DIMMER_ALPHA);
    _alertBox = addChild(std::make_unique<Sprite>());
    // Text goes in last and so is drawn on top: it ends at 0.7925 of the paper's width, just past
    // the character's left edge at 0.785.
    if (auto paper = owned(_altPaper, _parkedPaper)) _alertBox->addChild(std::move(paper));
    if (auto character = owned(_character, _parkedCharacter)) _alertBox->addChild(std::move(character));
    if (auto text = owned(_altTextBox, _parkedTextBox)) _alertBox->addChild(std::move(text));
    // These are the box's full bounds, including the character's overhang, so they exceed the
    // paper's own size.
    _alertBoxWidth = static_cast<int>(_alertBox->width());
    _alertBoxHeight = static_cast<int>(_alertBox->height());
    // The guide rises above the paper's top edge, and the paper's lower edge lies a little
    // below the stage.
    _alertBox->setPosition(DisplayUtil::roundPixelInt((UIConfig::STAGE_WIDTH - _alertBoxWidth) * 0.5),
                           DisplayUtil::roundPixelInt(UIConfig::STAGE_HEIGHT - PAPER_TOP_OF_BOX * _alertBoxHeight));
}

void SceneAchievementAlertPanel::questAlert(const events::QuestHubEvent& event) {
    const QuestEvent& quest = event.questEvent();
    // Must precede setText: it makes sure that the text field exists and lies in the new box.
    standardSetup();
    _altTextBox->setText(quest.type() == QuestEvent::ALERT_ACHIEVEMENT
                             ? MessageLib::getAchievementDialog(quest.questText())
                             : MessageLib::getTutorialDialog(quest.questText()));
    // The click handler captures the hub and not the panel. The quest goes along as a copy in the
    // std::any, since the event may be gone by the time of the click.
    controller::ControllerHub* hub = &_cHub;
    addSceneInvisibleButton(
        "", static_cast<int>(OK_X_OF_BOX * _alertBoxWidth), static_cast<int>(OK_Y_OF_BOX * _alertBoxHeight),
        MessageLib::getSceneButtonText("...OK"), BUTTON_DEFAULT_WIDTH, OK_FONT_OF_SUB_HEADER * TEXT_SUB_HEADER_HEIGHT,
        [hub](const std::any& data) {
            if (const auto* shown = std::any_cast<QuestEvent>(&data)) hub->mainController().alertTutorialOK(*shown);
        },
        quest);
    // Done last, after the text is set and the button added.
    _alertBox->flatten();
}

void SceneAchievementAlertPanel::keepPieces() {
    // Without a box the pieces are parked already, or not built yet.
    if (!_alertBox) return;
    // The parent check makes a second call harmless to the slots: a piece that is already parked
    // has no parent and stays where it is.
    if (_altTextBox && _altTextBox->parent() == _alertBox) _parkedTextBox = owned(_altTextBox, _parkedTextBox);
    if (_character && _character->parent() == _alertBox) _parkedCharacter = owned(_character, _parkedCharacter);
    if (_altPaper && _altPaper->parent() == _alertBox) _parkedPaper = owned(_altPaper, _parkedPaper);
}

void SceneAchievementAlertPanel::clearAlerts() {
    // Has to run before the base clears; pieces released with the box would leave the plain
    // pointers dangling.
    keepPieces();
    SceneBaseAlertPanel::clearAlerts();
}

} // namespace view::sceneAlert
