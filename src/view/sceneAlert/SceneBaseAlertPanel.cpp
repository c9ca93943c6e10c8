/*
 * Builds and lends the display pieces that the dialog panels share, and runs a dialog from set-up
 * to clearing. One lazily built Shared set serves the live panels, and a piece lies either in a
 * panel's tree or in its parked slot. standardSetup clears the old dialog, takes the dimmer, paper
 * and message box into a new box and drops it in; takeButton then moves buttons out of the pool. A
 * tap goes through buttonClick, a delay, perhaps the slide-off, then runTapped and buttonDo.
 * Shared pieces and buttons must leave the box before it is released, which clearAlerts ensures by
 * its order.
 */
#include "view/sceneAlert/SceneBaseAlertPanel.h"

#include "controller/MainController.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "lib/AssetsLib.h"
#include "lib/UIConfig.h"
#include "lib/content/MessageLib.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/tween/Clock.h"
#include "util/AnimUtil.h"
#include "util/SceneUtil.h"
#include "util/TraceUtil.h"
#include "utils/DisplayUtil.h"
#include "view/elements/Textures.h"
#include "view/elements/sceneButton/SceneCheckBoxButton.h"
#include "view/elements/sceneButton/SceneToggleButton.h"
#include "view/sceneAlert/AlertBoxRow.h"
#include "view/sceneAlert/AlertBoxRowMiddleText.h"

#include <algorithm>
#include <cmath>

namespace view::sceneAlert {

using elements::Textures;
using elements::sceneButton::SceneCheckBoxButton;
using elements::sceneButton::SceneToggleButton;
using lib::UIConfig;
using platform::display::DisplayObject;
using platform::display::Image;
using platform::display::Quad;
using platform::display::TextField;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::tween::Clock;
using util::AnimUtil;
using utils::DisplayUtil;

namespace {

// The paper takes this share of the stage width first; the height share below applies only when
// the resulting sheet would be higher than the stage.
constexpr double PAPER_OF_STAGE_WIDTH = 0.8;
constexpr double PAPER_OF_STAGE_HEIGHT = 0.9;
constexpr double MESSAGE_WIDTH_OF_PAPER = 0.85;
constexpr double MESSAGE_HEIGHT_OF_PAPER = 0.8;
// Centres the message box across the paper: 0.075 on either side of 0.85 makes 1. The height share
// and y share below do the same with 0.1, 0.8 and 0.1.
constexpr double MESSAGE_X_OF_PAPER = 0.075;
constexpr double MESSAGE_Y_OF_PAPER = 0.1;
// The part of the spare stage height that goes above the box, so a box sits below the middle: with
// 50 pixels to spare, 35 lie above and 15 below.
constexpr double BOX_Y_SHARE = 0.7;
constexpr double BUTTON_WIDTH_OF_BOX = 0.175;
constexpr double BUTTON_FONT_OF_WIDTH = 0.175;
constexpr double POOL_FONT_SIZE = 20;
constexpr const char* POOL_CAPTION = "Button";
constexpr double POOL_WIDTH = 100;

// One line of the pool's stock: how many buttons of a type are built, and with which textures and
// colour. The counts are shared by the panels together, not given to each.
struct PoolKind {
    int type;
    int count;
    const char* up;
    const char* down;
    std::uint32_t colour;
};

// The pool in the order it is walked: the first free button of a kind is taken.
constexpr PoolKind POOL_KINDS[] = {
    {SceneButton::BUTTON_TYPE_ALERT_ORANGE, 6, "btn-orange", "btn-orange-pressed", 0xFFFFFF},
    {SceneButton::BUTTON_TYPE_ALERT_FACEBOOK, 1, "btn-blue", "btn-blue-pressed", 0xFFFFFF},
    {SceneButton::BUTTON_TYPE_ALERT_GREY, 3, "btn-grey", "btn-grey-pressed", 0xFFFFFF},
    {SceneButton::BUTTON_TYPE_TOGGLE, 4, "btn-switch-on", "btn-switch-off", 0x4A1111},
    {SceneButton::BUTTON_TYPE_CHECKBOX, 2, "btn-rect-on", "btn-rect", 0x4A1111},
    {SceneButton::BUTTON_TYPE_ALERT_INVISIBLE_BG, 1, "invisible", "invisible", 0x009900},
};

// The type picks the class, since toggles and check boxes have classes of their own; the other
// types share the plain SceneButton.
std::unique_ptr<SceneButton> makePoolButton(const PoolKind& kind) {
    std::unique_ptr<SceneButton> button;
    if (kind.type == SceneButton::BUTTON_TYPE_TOGGLE)
        button = std::make_unique<SceneToggleButton>(kind.type);
    else if (kind.type == SceneButton::BUTTON_TYPE_CHECKBOX)
        button = std::make_unique<SceneCheckBoxButton>(kind.type);
    else
        button = std::make_unique<SceneButton>(kind.type);
    // Caption, width and font size are only starting values here, with no click function or data;
    // takeButton sets them for the dialog that borrows the button.
    button->buttonSetup(kind.up, kind.down, "", 0, 0, POOL_CAPTION, POOL_WIDTH, SceneButton::DEFAULT_FONT,
                        static_cast<int>(POOL_FONT_SIZE), kind.colour, {}, {}, true, 0,
                        lib::content::MessageLib::LEADING());
    return button;
}

// The owned form of a child, taken from wherever it lies, or from where it was parked.
template <class T>
std::unique_ptr<T> takeOwned(T* object, std::unique_ptr<T>& parked) {
    // The parked slot is tried first, because a parked piece has no parent to be lifted from. Null
    // comes back when the object is neither parked nor in a tree.
    if (parked) return std::move(parked);
    if (!object || !object->parent()) return nullptr;
    auto owned = object->removeFromParent();
    // The downcast holds because the object removed is the very one passed in as T.
    return std::unique_ptr<T>(static_cast<T*>(owned.release()));
}

// Lifts a piece out of its parent and keeps it in its slot. A piece that is parked already, or has
// no parent, is left as it is, so a repeated call does no harm.
template <class T>
void park(T* object, std::unique_ptr<T>& parked) {
    if (parked || !object || !object->parent()) return;
    // The slot is empty at this point, so takeOwned goes on to the branch that detaches the object
    // from its parent.
    parked = takeOwned(object, parked);
}

} // namespace

// The class-wide pieces. Each lies in the panel or box that uses it, or is parked here while
// no panel holds it. They live while any panel does, and go with the last one.
struct SceneBaseAlertPanel::Shared {
    // The plain pointers stay valid wherever a piece lies; the matching parked pointer owns it
    // only while it is out of the display tree. The piece must therefore be taken out of a box or
    // panel before that is destroyed.
    Quad* dimmer = nullptr;
    std::unique_ptr<Quad> parkedDimmer;
    Image* paper = nullptr;
    std::unique_ptr<Image> parkedPaper;
    TextField* messageBox = nullptr;
    std::unique_ptr<TextField> parkedMessageBox;
    // Holds only the buttons that are free now. A lent button is owned by the box that shows it
    // until clearButtons brings it back.
    std::vector<std::unique_ptr<SceneButton>> pool;
    // The panels that show a dimmed dialog, in the order they took the dimmer.
    std::vector<SceneBaseAlertPanel*> dimmed;
    // The paper's fitted size, from which attachPaperAndMessageBox works out the message box's
    // standard size and place again for each dialog.
    double paperWidth = 0;
    double paperHeight = 0;
};

namespace {
// The slot is empty until buildShared fills it, and again after the last panel has gone, so
// shared() may return null.
std::unique_ptr<SceneBaseAlertPanel::Shared>& sharedSlot() {
    static std::unique_ptr<SceneBaseAlertPanel::Shared> slot;
    return slot;
}
// Counts the constructed panels, on stage or not; the destructor that brings it to zero releases
// the shared set.
int& livePanels() {
    static int count = 0;
    return count;
}
} // namespace

SceneBaseAlertPanel::Shared* SceneBaseAlertPanel::shared() {
    return sharedSlot().get();
}

SceneBaseAlertPanel::SceneBaseAlertPanel(model::Model& model, controller::ControllerHub& cHub)
    : _model(model), _cHub(cHub) {
    ++livePanels();
    // onAddedToStage is virtual, so it is called from the event; called from this constructor, it
    // would not reach an override.
    addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) {
        // The flag is not reset on leaving the stage, so a panel added a second time does not
        // register its hub listeners twice.
        if (_onStage) return;
        _onStage = true;
        onAddedToStage();
    });
}

// Stops what could still call back into this panel, then saves the shared pieces from it. The
// child list is destroyed after this body, and a piece still in it would go too, leaving the
// pointers in Shared dangling.
SceneBaseAlertPanel::~SceneBaseAlertPanel() {
    ++_generation;
    if (_pendingCall) _pendingCall->kill();
    if (_slideOff) _slideOff->kill();
    for (const auto id : _hubListeners) _cHub.removeEventListener(id);
    if (Shared* s = shared()) {
        clearButtons();
        // The list holds plain pointers, and releaseDimmer of another panel would otherwise hand
        // the dimmer to a destroyed one.
        std::erase(s->dimmed, this);
        if (s->dimmer && s->dimmer->isInside(*this)) park(s->dimmer, s->parkedDimmer);
        if (s->paper && s->paper->isInside(*this)) park(s->paper, s->parkedPaper);
        if (s->messageBox && s->messageBox->isInside(*this)) park(s->messageBox, s->parkedMessageBox);
    }
    if (--livePanels() == 0) {
        // A new set of panels (a new stage) builds and measures its own pieces again.
        sharedSlot().reset();
        // calibrateSizes takes a width of zero as not measured yet, so the sizes are cleared
        // together with the pieces they were measured from.
        BUTTON_DEFAULT_WIDTH = 0;
        BUTTON_DEFAULT_FONT_SIZE = 0;
    }
}

// Subscribes to the hub. The ids are kept for the destructor, and the life token is passed as the
// owner of each listener.
void SceneBaseAlertPanel::onAddedToStage() {
    const std::weak_ptr<const void> owner = lifeToken();
    // The lambda calls the virtual calibrateSizes, so a panel's own override answers the event.
    _hubListeners.push_back(_cHub.addEventListener(
        events::GameEvent::INITIALISE_SCENE_VIEW, [this](const events::Event&) { calibrateSizes(); }, owner));
    _hubListeners.push_back(_cHub.addEventListener(
        events::CoreEvent::HIDE_ALERTS, [this](const events::Event&) { hideAlerts(); }, owner));
}

// Builds the set with every piece parked and publishes it only at the end. The order matters: the
// paper is fitted to the stage first, and the message box takes its size from the fitted paper.
void SceneBaseAlertPanel::buildShared() {
    auto pieces = std::make_unique<Shared>();
    const double stageWidth = UIConfig::STAGE_WIDTH;
    const double stageHeight = UIConfig::STAGE_HEIGHT;

    auto dimmer = std::make_unique<Quad>(stageWidth, stageHeight, DIMMER_COLOUR);
    dimmer->setAlpha(DIMMER_ALPHA);
    // Stays hidden until dropBoxIn, so the box that calibrateSizes builds only to measure does not
    // darken the screen.
    dimmer->setVisible(false);
    pieces->dimmer = dimmer.get();
    pieces->parkedDimmer = std::move(dimmer);

    auto paper = std::make_unique<Image>(Textures::getOrBlank(lib::AssetsLib::PERMANENT, PAPER_TEXTURE));
    paper->setName(PAPER_NAME);
    // A texture without height counts as square, which avoids a division by zero.
    const double aspect = paper->height() > 0 ? paper->width() / paper->height() : 1;
    double paperWidth = PAPER_OF_STAGE_WIDTH * stageWidth;
    double paperHeight = paperWidth / aspect;
    // On a 1000 by 500 stage, paper with an aspect of 1.25 would be 800 by 640. That is higher
    // than the stage, so it becomes 450 high and 562.5 wide.
    if (paperHeight > stageHeight) {
        paperHeight = PAPER_OF_STAGE_HEIGHT * stageHeight;
        paperWidth = paperHeight * aspect;
    }
    paper->setWidth(paperWidth);
    paper->setHeight(paperHeight);
    pieces->paperWidth = paperWidth;
    pieces->paperHeight = paperHeight;
    pieces->paper = paper.get();
    pieces->parkedPaper = std::move(paper);

    platform::text::TextFormat format;
    format.hAlign = platform::text::HAlign::LEFT;
    format.vAlign = platform::text::VAlign::TOP;
    auto messageBox = std::make_unique<TextField>(MESSAGE_WIDTH_OF_PAPER * paperWidth,
                                                  MESSAGE_HEIGHT_OF_PAPER * paperHeight, "", format);
    messageBox->setIsHtml(true);
    messageBox->setWordWrap(true);
    // The message box covers most of the paper, so it is kept from taking touches itself.
    messageBox->setTouchable(false);
    messageBox->setName(MESSAGE_TEXT_NAME);
    messageBox->setPosition(DisplayUtil::roundPixelInt(MESSAGE_X_OF_PAPER * paperWidth),
                            DisplayUtil::roundPixelInt(MESSAGE_Y_OF_PAPER * paperHeight));
    pieces->messageBox = messageBox.get();
    pieces->parkedMessageBox = std::move(messageBox);

    // Makes 6 + 1 + 3 + 4 + 2 + 1 = 17 buttons, the number that POOL_SIZE states; a change to the
    // table has to change that constant too.
    for (const PoolKind& kind : POOL_KINDS)
        for (int i = 0; i < kind.count; ++i) pieces->pool.push_back(makePoolButton(kind));
    sharedSlot() = std::move(pieces);
}

// Builds the pieces, puts up a box just to measure it, derives the common sizes and takes the box
// away again. The first panel to get here does the work for all; later calls return at once.
void SceneBaseAlertPanel::calibrateSizes() {
    if (BUTTON_DEFAULT_WIDTH != 0 && shared()) return;
    buildShared();
    addAlertBox();
    // Cut to whole pixels, and the font is taken from the cut width: a box 562 wide gives a button
    // of 98 (from 98.35) and a font of 17 (from 17.15).
    BUTTON_DEFAULT_WIDTH = static_cast<int>(BUTTON_WIDTH_OF_BOX * _alertBoxWidth);
    BUTTON_DEFAULT_FONT_SIZE = static_cast<int>(std::floor(BUTTON_FONT_OF_WIDTH * BUTTON_DEFAULT_WIDTH));
    // Must come before clearAlertBar only in the sense that the box is still standing; the height
    // read is the message box's own. At 360 high, the header, sub-header and body sizes become 28,
    // 21 and 16.
    setTextSizes(shared()->messageBox->height());
    clearAlertBar();
}

// Null before the pieces are built and after the last panel has gone; the same holds for paper()
// and messageBox().
Quad* SceneBaseAlertPanel::dimmer() {
    return shared() ? shared()->dimmer : nullptr;
}
Image* SceneBaseAlertPanel::paper() {
    return shared() ? shared()->paper : nullptr;
}
TextField* SceneBaseAlertPanel::messageBox() {
    return shared() ? shared()->messageBox : nullptr;
}

// Lists the free buttons only, so the result shrinks while dialogs are up. The pointers are
// borrowed, and the pool or a box keeps ownership.
std::vector<SceneButton*> SceneBaseAlertPanel::buttonPool() {
    std::vector<SceneButton*> free;
    if (Shared* s = shared())
        for (const auto& button : s->pool) free.push_back(button.get());
    return free;
}

// --- Dialog set-up -----------------------------------------------------------------------

void SceneBaseAlertPanel::standardSetup() {
    // Comes first because addAlertBox overwrites _alertBox; the old box has to give back its
    // buttons and shared pieces while it can still be reached.
    clearAlerts();
    _buttons.clear();
    _alertBoxRows.clear();
    addAlertBox();
    dropBoxIn();
}

// Takes the dimmer before the box is added, so that the box lies above it. The call to
// calibrateSizes comes back into this method once, but by then the pieces exist, so it goes no
// deeper.
void SceneBaseAlertPanel::addAlertBox() {
    // A dialog asked for before the pieces were built still gets a measured box.
    if (!shared()) calibrateSizes();
    takeDimmer(DIMMER_ALPHA);
    _alertBox = addChild(std::make_unique<Sprite>());
    attachPaperAndMessageBox();
    measureAndPlaceBox();
}

// Pulls the paper and message box out of their slots, or out of another panel's box if they lie
// there, since there is one of each. The paper goes to index 0 and the text to 1, so that rows and
// buttons added later are drawn above both.
void SceneBaseAlertPanel::attachPaperAndMessageBox() {
    Shared* s = shared();
    if (!s || !_alertBox) return;
    if (auto paper = takeOwned(s->paper, s->parkedPaper)) {
        paper->setPosition(0, 0);
        _alertBox->addChildAt(std::move(paper), 0);
    }
    if (auto messageBox = takeOwned(s->messageBox, s->parkedMessageBox)) {
        // A panel may have narrowed or moved it for its last dialog.
        messageBox->setWidth(MESSAGE_WIDTH_OF_PAPER * s->paperWidth);
        messageBox->setHeight(MESSAGE_HEIGHT_OF_PAPER * s->paperHeight);
        messageBox->setPosition(DisplayUtil::roundPixelInt(MESSAGE_X_OF_PAPER * s->paperWidth),
                                DisplayUtil::roundPixelInt(MESSAGE_Y_OF_PAPER * s->paperHeight));
        messageBox->setText("");
        _alertBox->addChildAt(std::move(messageBox), 1);
    }
}

// Has to run once the paper is in, as an empty box has no size. The message box lies within the
// paper, so the paper sets the measure: 562 by 450 on a 1000 by 500 stage is placed at 219, 35.
void SceneBaseAlertPanel::measureAndPlaceBox() {
    _alertBoxWidth = static_cast<int>(_alertBox->width());
    _alertBoxHeight = static_cast<int>(_alertBox->height());
    _alertBox->setPosition(DisplayUtil::roundPixelInt((UIConfig::STAGE_WIDTH - _alertBoxWidth) * 0.5),
                           DisplayUtil::roundPixelInt((UIConfig::STAGE_HEIGHT - _alertBoxHeight) * BOX_Y_SHARE));
}

void SceneBaseAlertPanel::dropBoxIn() {
    if (!_alertBox) return;
    AnimUtil::transitionLower(DROP_IN_DELAY, AnimUtil::TWEEN_ON, false, true, {_alertBox});
    // The dimmer is shown only if it lies in this panel; another panel may hold it by now.
    if (Shared* s = shared(); s && s->dimmer && s->dimmer->isInside(*this)) s->dimmer->setVisible(true);
}

void SceneBaseAlertPanel::setMessageText(const std::string& html) const {
    if (!_alertBox) return;
    // Looked up by name in this panel's own box, so a message box that has moved on to another
    // panel's dialog is not overwritten.
    if (auto* text = dynamic_cast<TextField*>(_alertBox->getChildByName(MESSAGE_TEXT_NAME))) text->setText(html);
}

// Puts this panel last in the dimmed list, once only, and moves the dimmer to the bottom of its
// children, from another panel if need be. Visibility is left alone; dropBoxIn sees to that.
void SceneBaseAlertPanel::takeDimmer(double alpha) {
    Shared* s = shared();
    if (!s) return;
    _dimmerAlpha = alpha;
    std::erase(s->dimmed, this);
    s->dimmed.push_back(this);
    if (auto dimmer = takeOwned(s->dimmer, s->parkedDimmer))
        addChildAt(std::move(dimmer), 0);
    else if (s->dimmer && s->dimmer->parent() == this)
        setChildIndex(s->dimmer, 0);
    s->dimmer->setAlpha(alpha);
}

// Gives up this panel's claim. With A at 0.7 and then B at 0.5 in the list, clearing B puts the
// dimmer back under A at 0.7, while clearing A first leaves it with B untouched.
void SceneBaseAlertPanel::releaseDimmer() {
    Shared* s = shared();
    if (!s || !s->dimmer) return;
    std::erase(s->dimmed, this);
    const bool mine = s->dimmer->parent() == this;
    // Another panel holds the dimmer for a dialog that still shows, so only this panel's entry in
    // the list had to go.
    if (!mine && !s->dimmed.empty()) return;
    if (s->dimmed.empty()) {
        s->dimmer->setVisible(false);
        park(s->dimmer, s->parkedDimmer);
        return;
    }
    // A dialog of another panel still shows: the dimmer goes back under it, at its opacity,
    // so that the screens below stay covered.
    SceneBaseAlertPanel* holder = s->dimmed.back();
    if (auto dimmer = takeOwned(s->dimmer, s->parkedDimmer)) holder->addChildAt(std::move(dimmer), 0);
    s->dimmer->setAlpha(holder->_dimmerAlpha);
    s->dimmer->setVisible(true);
}

// --- Buttons -----------------------------------------------------------------------------

SceneButton* SceneBaseAlertPanel::takeButton(int type, const std::string& name, int x, int y,
                                             const std::string& caption, double width, double fontSize,
                                             SceneButton::ClickFunction clickFunc, std::any data, bool clearOnClick) {
    // Without a box there is nothing to own the button, so none is taken. Callers must be ready
    // for null, here and when the kind has run out; placeButton accepts it.
    Shared* s = shared();
    if (!s || !_alertBox) return nullptr;
    auto found = std::find_if(s->pool.begin(), s->pool.end(), [type](const auto& b) { return b->type() == type; });
    if (found == s->pool.end()) {
        // The pool has fixed counts; a dialog that outgrows them is shown with the buttons it
        // could get, and the slip is reported.
        util::TraceUtil::tr("ERROR SceneBaseAlertPanel: no free dialog button of type", type, "for",
                            name.empty() ? caption : name, "in", this->name());
        return nullptr;
    }
    std::unique_ptr<SceneButton> owned = std::move(*found);
    s->pool.erase(found);
    SceneButton* button = owned.get();

    // A pooled button still carries the state of its last dialog, so position, scale, opacity,
    // visibility, caption, action and data are all set anew.
    button->setName(name);
    button->setPosition(x, y);
    button->setScale(1);
    button->setAlpha(1);
    button->setVisible(true);
    button->setWidth(width);
    if (auto* label = button->topText()) {
        auto format = label->format();
        format.size = fontSize;
        label->setFormat(format);
    }
    button->showText(caption);
    button->setDefaultClickFunc(std::move(clickFunc));
    button->setData(std::move(data));
    button->setClearOnClick(clearOnClick);
    // Dialog buttons work whatever the input lock of the screens below.
    button->switchOn();

    // The two lists run in step: the listener at index i belongs to the button at index i, and
    // clearButtons relies on that. Push to both or to neither.
    _buttonListeners.push_back(button->addTouchListener([this, button](TouchEvent& e) { buttonClick(e, *button); }));
    _buttons.push_back(button);
    _alertBox->addChild(std::move(owned));
    return button;
}

// The default is grey, of which the pool has three; orange has six. Panels that show dialogs at
// the same time draw on the same stock.
SceneButton* SceneBaseAlertPanel::addSceneButton(const std::string& name, int x, int y, const std::string& caption,
                                                 double width, double fontSize, bool isGrey,
                                                 SceneButton::ClickFunction clickFunc, std::any data,
                                                 bool clearOnClick) {
    return takeButton(isGrey ? SceneButton::BUTTON_TYPE_ALERT_GREY : SceneButton::BUTTON_TYPE_ALERT_ORANGE, name, x, y,
                      caption, width, fontSize, std::move(clickFunc), std::move(data), clearOnClick);
}

// The pool holds one button of this kind, so a second request gets null until the first button has
// been returned. The invisible kind below is just as scarce.
SceneButton* SceneBaseAlertPanel::addFacebookSceneButton(const std::string& name, int x, int y,
                                                         const std::string& caption, double width, double fontSize,
                                                         SceneButton::ClickFunction clickFunc, std::any data,
                                                         bool clearOnClick) {
    return takeButton(SceneButton::BUTTON_TYPE_ALERT_FACEBOOK, name, x, y, caption, width, fontSize,
                      std::move(clickFunc), std::move(data), clearOnClick);
}

SceneButton* SceneBaseAlertPanel::addSceneInvisibleButton(const std::string& name, int x, int y,
                                                          const std::string& caption, double width, double fontSize,
                                                          SceneButton::ClickFunction clickFunc, std::any data,
                                                          bool clearOnClick) {
    return takeButton(SceneButton::BUTTON_TYPE_ALERT_INVISIBLE_BG, name, x, y, caption, width, fontSize,
                      std::move(clickFunc), std::move(data), clearOnClick);
}

SceneButton* SceneBaseAlertPanel::addSceneToggleButton(const std::string& name, int x, int y,
                                                       const std::string& caption, double width, double fontSize,
                                                       SceneButton::ClickFunction clickFunc, std::any data,
                                                       bool clearOnClick) {
    return takeButton(SceneButton::BUTTON_TYPE_TOGGLE, name, x, y, caption, width, fontSize, std::move(clickFunc),
                      std::move(data), clearOnClick);
}

SceneButton* SceneBaseAlertPanel::addSceneCheckBoxButton(const std::string& name, int x, int y,
                                                         const std::string& caption, double width, double fontSize,
                                                         SceneButton::ClickFunction clickFunc, std::any data,
                                                         bool clearOnClick) {
    return takeButton(SceneButton::BUTTON_TYPE_CHECKBOX, name, x, y, caption, width, fontSize, std::move(clickFunc),
                      std::move(data), clearOnClick);
}

// Place 0 puts the button at the box's left edge and 1 at its right edge. In a box 562 wide, a
// button of 98 at 0.5 gets x = 232.
void SceneBaseAlertPanel::placeButton(SceneButton* button, double place) const {
    if (!button) return;
    button->setX(DisplayUtil::roundPixelInt(place * (_alertBoxWidth - button->width())));
}

// Compares addresses only, so it can be asked about a button that has gone back to the pool.
bool SceneBaseAlertPanel::hasButton(const SceneButton* button) const {
    return std::find(_buttons.begin(), _buttons.end(), button) != _buttons.end();
}

// Names need not be unique; the button added first wins, and null means that no button has the
// name.
SceneButton* SceneBaseAlertPanel::getButtonByName(const std::string& name) const {
    for (SceneButton* button : _buttons)
        if (button->name() == name) return button;
    return nullptr;
}

// Captures the hub and not the panel, so the action does not depend on the panel still being
// there; the hub must outlive it. The main controller is asked for at the click.
SceneButton::ClickFunction SceneBaseAlertPanel::controllerCall(void (controller::MainController::*handler)()) const {
    controller::ControllerHub* hub = &_cHub;
    return [hub, handler](const std::any&) { (hub->mainController().*handler)(); };
}

// --- Rows --------------------------------------------------------------------------------

AlertBoxRow* SceneBaseAlertPanel::createRow(double width, double height, int x, int y, bool showBg,
                                            const std::string& iconTexture) {
    // The box owns the row and _alertBoxRows only borrows it, so the list has to be emptied before
    // the box is released.
    if (!_alertBox) return nullptr;
    auto* row = _alertBox->addChild(std::make_unique<AlertBoxRow>(_cHub, width, height, showBg, iconTexture));
    row->setPosition(x, y);
    _alertBoxRows.push_back(row);
    return row;
}

AlertBoxRowMiddleText* SceneBaseAlertPanel::createRowWithMiddleText(double width, double height, int x, int y,
                                                                    bool showBg, const std::string& iconTexture) {
    if (!_alertBox) return nullptr;
    auto* row = _alertBox->addChild(std::make_unique<AlertBoxRowMiddleText>(_cHub, width, height, showBg, iconTexture));
    row->setPosition(x, y);
    _alertBoxRows.push_back(row);
    return row;
}

// --- The click protocol ------------------------------------------------------------------

void SceneBaseAlertPanel::buttonClick(TouchEvent& event, SceneButton& button) {
    if (!event.getTouch(button, TouchPhase::ENDED)) return;
    // One tap runs one action: a touch that began before the panel went still, and ends
    // after, finds the action already on its way.
    if (_tapped.button || !touchable() || !button.isSwitchedOn() || !hasButton(&button)) return;
    setTouchable(false);
    // The action is read now: the button may go back to the pool, and into another dialog,
    // before it runs.
    _tapped = {&button, button.defaultClickFunc(), button.data()};
    // The stay branch takes the generation at the tap; the other branch reads it in
    // startTransitionOff, which clearAlerts prevents by killing the pending call.
    const unsigned generation = _generation;
    if (button.clearOnClick())
        _pendingCall = Clock::main().delayedCall(
            CLEAR_CLICK_DELAY, [this] { startTransitionOff(); }, lifeToken());
    else
        _pendingCall = Clock::main().delayedCall(
            STAY_CLICK_DELAY, [this, generation] { runTapped(generation); }, lifeToken());
}

// Slides the box away and runs the action when the slide is complete. With no box to slide, the
// action runs at once, since otherwise the panel would stay locked.
void SceneBaseAlertPanel::startTransitionOff() {
    const unsigned generation = _generation;
    if (!_alertBox) {
        runTapped(generation);
        return;
    }
    _slideOff = AnimUtil::transitionLower(0, AnimUtil::TWEEN_OFF, false, true, {_alertBox});
    _slideOff->setOnComplete([this, generation] { runTapped(generation); });
}

void SceneBaseAlertPanel::runTapped(unsigned generation) {
    // A dialog cleared since the tap drops its action.
    if (generation != _generation || !_tapped.button) return;
    // Both handles are dropped before the action, which may itself clear the panel and should find
    // nothing left to kill.
    _pendingCall.reset();
    _slideOff.reset();
    buttonDo(*_tapped.button);
}

// Unlocks the panel and empties _tapped before the action, so that a dialog opened by the action
// accepts taps. An override that does not call this version has to do both itself.
void SceneBaseAlertPanel::buttonDo(SceneButton&) {
    setTouchable(true);
    Tapped tapped = std::move(_tapped);
    // Moving the struct only copies the plain button pointer, so it needs this reset; otherwise
    // buttonClick would go on refusing taps.
    _tapped = {};
    // The action may clear this panel; it runs from its own copy.
    if (tapped.clickFunc) tapped.clickFunc(tapped.data);
}

// --- Clearing ----------------------------------------------------------------------------

void SceneBaseAlertPanel::clearAlerts() {
    // Makes a pending action stale: one scheduled at generation 3 finds 4 in runTapped and
    // returns.
    ++_generation;
    if (_pendingCall) _pendingCall->kill();
    _pendingCall.reset();
    if (_slideOff) _slideOff->kill();
    _slideOff.reset();
    _tapped = {};
    setTouchable(true);
    util::SceneUtil::killChildTweensOf(*this);
    // Buttons and rows go before the box: its release takes the remaining children with it, and
    // the pool would lose its buttons.
    clearButtons();
    clearRows();
    clearAlertBar();
}

void SceneBaseAlertPanel::clearButtons() {
    Shared* s = shared();
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        SceneButton* button = _buttons[i];
        if (i < _buttonListeners.size()) button->removeEventListener(_buttonListeners[i]);
        // An empty slot makes takeOwned lift the button out of its box. A button without a parent
        // gives null and is not put in the pool.
        std::unique_ptr<SceneButton> none;
        auto owned = takeOwned(button, none);
        if (owned && s) s->pool.push_back(std::move(owned));
    }
    _buttons.clear();
    _buttonListeners.clear();
}

// Each row tidies itself up while the box still owns it; the rows themselves go with the box in
// clearAlertBar.
void SceneBaseAlertPanel::clearRows() {
    for (AlertBoxRow* row : _alertBoxRows) row->clearUp();
    _alertBoxRows.clear();
}

void SceneBaseAlertPanel::detachSharedPieces() {
    Shared* s = shared();
    if (!s || !_alertBox) return;
    // Checks for this very box, because the piece may lie in another panel's dialog and must stay
    // there.
    if (s->messageBox && s->messageBox->isInside(*_alertBox)) park(s->messageBox, s->parkedMessageBox);
    if (s->paper && s->paper->isInside(*_alertBox)) park(s->paper, s->parkedPaper);
}

// Lets the dimmer go even when there is no box, then saves the shared pieces, stops the box's
// tweens and removes it. The pointer is nulled last, as the other methods take null to mean that
// no dialog is up.
void SceneBaseAlertPanel::clearAlertBar() {
    releaseDimmer();
    if (!_alertBox) return;
    detachSharedPieces();
    Clock::main().killTweensOf(_alertBox);
    removeChild(_alertBox);
    _alertBox = nullptr;
}

} // namespace view::sceneAlert
