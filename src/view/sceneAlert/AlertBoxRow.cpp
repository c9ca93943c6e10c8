#include "view/sceneAlert/AlertBoxRow.h"

#include "controller/MainController.h"
#include "lib/AssetsLib.h"
#include "lib/SoundEffectsLib.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "view/elements/Textures.h"

#include <cmath>

namespace view::sceneAlert {

using platform::display::Image;
using platform::display::TextField;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Property;
using platform::tween::Timeline;
using platform::tween::Tween;

namespace {

constexpr double LABEL_WIDTH_OF_ROW = 0.9;
constexpr double LABEL_X_OF_ROW = 0.05;
constexpr double VALUE_WIDTH_OF_ROW = 0.875;
constexpr double FONT_OF_ROW_HEIGHT = 0.5;
constexpr double ICON_HEIGHT_OF_ROW = 0.6;
constexpr double ICON_X_OF_ROW = 0.875;
constexpr double ICON_X_OF_ICON = 0.75;

// The floating marks: a square box of this share of the row's width, rising from the row's
// right end over its first fifth and floating up the rest of the way.
constexpr double MARK_BOX_OF_ROW = 0.2;
constexpr double MARK_FONT_OF_BOX = 0.2;
constexpr double MARK_X_OF_ROW = 0.975;
constexpr double MARK_LIFT_OF_ROW = 0.125;
constexpr double MARK_TOP_OF_ROW = 0.06;
constexpr double MARK_JUMP_SHARE = 0.2;
constexpr const char* MARK_FONT = "Heuristica Regular";
constexpr const char* MARK_COLOUR = "#4a1111";

int rounded(double value) {
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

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

    _leftTextBox =
        addRowText(LABEL_WIDTH_OF_ROW * _bgWidth, platform::text::HAlign::LEFT, rounded(LABEL_X_OF_ROW * _bgWidth));
    _rightTextBox = addRowText(VALUE_WIDTH_OF_ROW * _bgWidth, platform::text::HAlign::RIGHT, 0);

    if (!_iconTextureName.empty()) {
        auto icon =
            std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, _iconTextureName));
        const double aspect = icon->height() > 0 ? icon->width() / icon->height() : 1;
        const double iconHeight = ICON_HEIGHT_OF_ROW * _bgHeight;
        icon->setHeight(iconHeight);
        icon->setWidth(iconHeight * aspect);
        icon->setPivotX(icon->texture() ? icon->texture()->width() / 2.0 : 0);
        icon->setPivotY(icon->texture() ? icon->texture()->height() / 2.0 : 0);
        icon->setPosition(rounded(ICON_X_OF_ROW * _bgWidth + ICON_X_OF_ICON * icon->width()), rounded(0.5 * _bgHeight));
        _icon = addChild(std::move(icon));
    }
}

AlertBoxRow::~AlertBoxRow() {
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
    static const std::string none;
    return _leftTextBox ? _leftTextBox->text() : none;
}

const std::string& AlertBoxRow::rightText() const {
    static const std::string none;
    return _rightTextBox ? _rightTextBox->text() : none;
}

std::shared_ptr<Tween> AlertBoxRow::tweenRightText(int start, int end, double delay, double duration, int threshold) {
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
    if (_rightTextFieldValue >= _pointsUntilNextPrestige && !_haveLevelledUp) {
        _haveLevelledUp = true;
        _cHub.mainController().playSound(lib::SoundEffectsLib::LEVEL_UP);
        addMagicText(LEVEL_UP_TEXT);
    }
    if (_tickCount % 2 == 0) _cHub.mainController().playSound(lib::SoundEffectsLib::TICK);
}

void AlertBoxRow::newHighScore() {
    addMagicText(HIGH_SCORE_TEXT);
}

void AlertBoxRow::addMagicText(const std::string& text) {
    const int boxSize = static_cast<int>(MARK_BOX_OF_ROW * _bgWidth);
    const double x = rounded(MARK_X_OF_ROW * _bgWidth);
    const double startY = rounded(_bgHeight - MARK_LIFT_OF_ROW * _bgWidth);
    const double jumpY = rounded(0.5 * _bgHeight - MARK_LIFT_OF_ROW * _bgWidth);
    const double targetY = rounded(-MARK_TOP_OF_ROW * _bgWidth);

    auto mark = std::make_unique<Sprite>();
    mark->setName("magic text");
    mark->setTouchable(false);
    platform::text::TextFormat format;
    format.font = MARK_FONT;
    format.size = MARK_FONT_OF_BOX * boxSize;
    format.colour = 0xFFFFFF;
    format.hAlign = platform::text::HAlign::CENTER;
    format.vAlign = platform::text::VAlign::CENTER;
    auto field = std::make_unique<TextField>(
        boxSize, boxSize, std::string("<font color='") + MARK_COLOUR + "'>" + text + "</font>", format);
    field->setIsHtml(true);
    field->setTouchable(false);
    mark->addChild(std::move(field));
    mark->setPosition(x, startY);
    Sprite* raw = addChild(std::move(mark));
    _magicTexts.push_back(raw);

    auto flight = Timeline::create();
    flight->setOwner(this);
    auto jump = std::make_shared<Tween>(MARK_JUMP_SHARE * MARK_SECONDS, Ease::quadOut());
    jump->animate(*raw, Property::Y, jumpY);
    auto rise = std::make_shared<Tween>((1 - MARK_JUMP_SHARE) * MARK_SECONDS, Ease::quadOut());
    rise->animate(*raw, Property::Y, targetY);
    flight->insert(jump, 0);
    flight->insert(rise, MARK_JUMP_SHARE * MARK_SECONDS);
    Clock::main().add(flight);
}

void AlertBoxRow::clearUp() {
    if (_countUp) _countUp->kill();
    _countUp.reset();
    Clock::main().killTweensOf(this);
    Clock::main().killOwnedBy(this);
    Clock::main().killChildTweensOf(*this);
    _magicTexts.clear();
    removeChildren();
    _leftTextBox = nullptr;
    _rightTextBox = nullptr;
    _icon = nullptr;
}

} // namespace view::sceneAlert
