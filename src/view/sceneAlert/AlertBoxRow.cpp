/*
 * Lays out a label, a value and an optional icon over a strip, and animates the value.
 * tweenRightText starts a tween that stores each value in _rightTextFieldValue; its update
 * callback writes that value into the right text, plays the ticks and launches the level-up mark.
 * The row keeps raw pointers to its children but shares the tween with the caller, so both clearUp
 * and the destructor have to stop it.
 */
#include "view/sceneAlert/AlertBoxRow.h"

#include "controller/MainController.h"
#include "lib/AssetsLib.h"
#include "lib/SoundEffectsLib.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "utils/DisplayUtil.h"
#include "view/elements/Textures.h"
#include "view/sceneScreens/level/effects/MagicText.h"

#include <cmath>

namespace view::sceneAlert {

using platform::display::Image;
using platform::display::TextField;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Tween;
using sceneScreens::level::effects::MagicText;
using utils::DisplayUtil;

namespace {

constexpr double LABEL_WIDTH_OF_ROW = 0.9;
constexpr double LABEL_X_OF_ROW = 0.05;
constexpr double VALUE_WIDTH_OF_ROW = 0.875;
constexpr double FONT_OF_ROW_HEIGHT = 0.5;
constexpr double ICON_HEIGHT_OF_ROW = 0.6;
constexpr double ICON_X_OF_ROW = 0.875;
constexpr double ICON_X_OF_ICON = 0.75;

// The floating marks: a square box of this share of the row's width, born at the row's right
// end, jumping to its middle and floating up above it, where it stays.
constexpr double MARK_BOX_OF_ROW = 0.2;
constexpr double MARK_X_OF_ROW = 0.975;
constexpr double MARK_LIFT_OF_ROW = 0.125;
constexpr double MARK_TOP_OF_ROW = 0.06;
constexpr const char* MARK_COLOUR = "#4a1111";

} // namespace

// Width and height are cut to whole numbers first, and the parts are sized from those.
AlertBoxRow::AlertBoxRow(controller::ControllerHub& cHub, double width, double height, bool showBg,
                         const std::string& iconTextureName)
    : _cHub(cHub), _bgWidth(static_cast<int>(width)), _bgHeight(static_cast<int>(height)), _showBG(showBg),
      _iconTextureName(iconTextureName) {
    setName("AlertBoxRow");
    setTouchable(false);

    auto background =
        std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, BACKGROUND_TEXTURE));
    background->setWidth(_bgWidth);
    background->setHeight(_bgHeight);
    background->setVisible(_showBG);
    addChild(std::move(background));

    _leftTextBox = addRowText(LABEL_WIDTH_OF_ROW * _bgWidth, platform::text::HAlign::LEFT,
                              DisplayUtil::roundPixelInt(LABEL_X_OF_ROW * _bgWidth));
    _rightTextBox = addRowText(VALUE_WIDTH_OF_ROW * _bgWidth, platform::text::HAlign::RIGHT, 0);

    if (!_iconTextureName.empty()) {
        auto icon =
            std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, _iconTextureName));
        // Read before setHeight can change the ratio; an icon without height counts as square.
        const double aspect = icon->height() > 0 ? icon->width() / icon->height() : 1;
        const double iconHeight = ICON_HEIGHT_OF_ROW * _bgHeight;
        icon->setHeight(iconHeight);
        icon->setWidth(iconHeight * aspect);
        icon->setPivotX(icon->texture() ? icon->texture()->width() / 2.0 : 0);
        icon->setPivotY(icon->texture() ? icon->texture()->height() / 2.0 : 0);
        // The pivot is the icon's centre, so the icon starts a quarter of its width to the right
        // of the value's edge. In a row 400 wide and 50 high, a square icon is 30 wide, its centre
        // at about 350 + 22.5 and its left edge near 357.
        icon->setPosition(DisplayUtil::roundPixelInt(ICON_X_OF_ROW * _bgWidth + ICON_X_OF_ICON * icon->width()),
                          DisplayUtil::roundPixelInt(0.5 * _bgHeight));
        _icon = addChild(std::move(icon));
    }
}

AlertBoxRow::~AlertBoxRow() {
    // The caller may still hold the tween, and its callbacks use this row.
    if (_countUp) _countUp->kill();
}

TextField* AlertBoxRow::addRowText(double width, platform::text::HAlign align, double x) {
    platform::text::TextFormat format;
    format.font = TEXT_FONT;
    format.size = FONT_OF_ROW_HEIGHT * _bgHeight;
    format.colour = TEXT_COLOUR;
    format.hAlign = align;
    format.vAlign = platform::text::VAlign::CENTER;
    auto text = std::make_unique<TextField>(width, _bgHeight, "", format);
    text->setTouchable(false);
    text->setX(x);
    return addChild(std::move(text));
}

void AlertBoxRow::updateLeftText(const std::string& text) {
    if (_leftTextBox) _leftTextBox->setText(text);
}

void AlertBoxRow::updateRightText(const std::string& text) {
    if (_rightTextBox) _rightTextBox->setText(text);
}

const std::string& AlertBoxRow::leftText() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return _leftTextBox ? _leftTextBox->text() : none;
}

const std::string& AlertBoxRow::rightText() const {
    static const std::string none;
    return _rightTextBox ? _rightTextBox->text() : none;
}

std::shared_ptr<Tween> AlertBoxRow::tweenRightText(int start, int end, double delay, double duration, int threshold) {
    // A new count-up replaces a running one, and the counter and flag start afresh with it. The
    // value text stays blank until the first update.
    if (_countUp) _countUp->kill();
    _pointsUntilNextPrestige = threshold;
    _rightTextFieldValue = start;
    _tickCount = 0;
    _haveLevelledUp = false;
    updateRightText("");
    _countUp = Tween::create(duration, Ease::linear());
    _countUp->value(
        this, start, end, [this](double v) { setRightTextFieldValue(v); }, lifeToken());
    _countUp->setDelay(delay);
    _countUp->setOnUpdate([this] { updateRightTextTween(); });
    return _countUp;
}

void AlertBoxRow::updateRightTextTween() {
    ++_tickCount;
    updateRightText(std::to_string(_rightTextFieldValue));
    // Tests for reaching the threshold, not for equality, as one update can jump over it: with a
    // threshold of 100 the value may go from 96 to 104. The flag keeps it to one mark per
    // count-up.
    if (_rightTextFieldValue >= _pointsUntilNextPrestige && !_haveLevelledUp) {
        _haveLevelledUp = true;
        _cHub.mainController().playSound(lib::SoundEffectsLib::LEVEL_UP);
        addMagicText(LEVEL_UP_TEXT);
    }
    // Every second update ticks, so the rate follows the updates and not the points counted.
    if (_tickCount % 2 == 0) _cHub.mainController().playSound(lib::SoundEffectsLib::TICK);
}

void AlertBoxRow::newHighScore() {
    addMagicText(HIGH_SCORE_TEXT);
}

// The lift and the final height are shares of the row's width, not of its height. In a row 400
// wide and 80 high the box is 80, x is 390, and y goes from 30 to -10 to -24, the negative values
// lying above the row.
void AlertBoxRow::addMagicText(const std::string& text) {
    const int boxSize = static_cast<int>(MARK_BOX_OF_ROW * _bgWidth);
    const double x = MARK_X_OF_ROW * _bgWidth;
    const platform::geom::Point start{x, _bgHeight - MARK_LIFT_OF_ROW * _bgWidth};
    const platform::geom::Point jump{x, 0.5 * _bgHeight - MARK_LIFT_OF_ROW * _bgWidth};
    const platform::geom::Point target{x, -MARK_TOP_OF_ROW * _bgWidth};
    auto mark = std::make_unique<MagicText>(boxSize, start, jump, target, MARK_SECONDS,
                                            std::string("<font color='") + MARK_COLOUR + "'>" + text + "</font>");
    _magicTexts.push_back(addChild(std::move(mark)));
}

void AlertBoxRow::clearUp() {
    // The count-up is stopped first, so that no update reaches parts being released.
    if (_countUp) _countUp->kill();
    _countUp.reset();
    Clock::main().killTweensOf(this);
    Clock::main().killOwnedBy(this);
    Clock::main().killChildTweensOf(*this);
    // Each mark is cleared before it goes, so that nothing of it runs on.
    for (auto* mark : _magicTexts) {
        mark->removeEventListeners();
        mark->clearUp();
    }
    // The list points at children of the row, so it is emptied before they are removed.
    _magicTexts.clear();
    removeChildren();
    // From here on text updates do nothing, and leftText and rightText give an empty string.
    _leftTextBox = nullptr;
    _rightTextBox = nullptr;
    _icon = nullptr;
}

} // namespace view::sceneAlert
