/*
 * Lays out the balance bar when it first reaches the stage, slides it in from above, and keeps its
 * texts and needle in step with the player. Each balance event rereads the player from the game
 * state: most values are written at once, while the needle turns and a risen bonus counts up by
 * tween. A controls event only decides whether the bar takes taps. `clearUp` ends all this for
 * good: it stops the tweens, drops the listeners and empties the picture pointers, and a cleared
 * tab is not built again.
 */
#include "view/PurseTab.h"

#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "lib/AssetsLib.h"
#include "lib/LockLib.h"
#include "lib/UIConfig.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Tween.h"
#include "utils/GetAngle.h"
#include "view/elements/Textures.h"

#include <algorithm>
#include <cmath>

namespace view {

using platform::display::Image;
using platform::display::TextField;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Property;
using platform::tween::Tween;

namespace {

// Width and left edge are shares of the bar's width, and the entries stand in the order of the
// `Field` enum, which indexes them.
struct FieldPlace {
    double width;
    double left;
    platform::text::HAlign align;
};

// Each value beside its icon in the bar picture, as shares of the bar's width.
constexpr FieldPlace FIELD_PLACES[PurseTab::FIELD_COUNT] = {
    {0.35, 0.11, platform::text::HAlign::LEFT},  {0.1, 0.31, platform::text::HAlign::RIGHT},
    {0.13, 0.47, platform::text::HAlign::LEFT},  {0.2, 0.675, platform::text::HAlign::LEFT},
    {0.1, 0.78, platform::text::HAlign::CENTER},
};

constexpr double NEEDLE_HEIGHT_OF_BAR = 0.62;
// The needle's turning point, as shares of the bar's width and height.
constexpr double NEEDLE_X_OF_BAR = 0.916;
constexpr double NEEDLE_Y_OF_BAR = 0.65;

// Zero and negative values give an empty text, so the field looks blank instead of showing "0".
std::string positive(int value) { return value > 0 ? std::to_string(value) : std::string(); }

} // namespace

PurseTab::PurseTab(model::Model& model, controller::ControllerHub& cHub) : _model(model), _cHub(cHub) {
    setName("PurseTab");
    addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) {
        if (_built || _clearedUp) return;
        _built = true;
        build();
    });
}

PurseTab::~PurseTab() {
    for (auto& tween : {_count, _turn, _slide})
        if (tween) tween->kill();
    for (const auto id : _listeners) _cHub.removeEventListener(id);
}

void PurseTab::build() {
    const double W = lib::UIConfig::STAGE_WIDTH;
    _bar = addChild(std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, BAR_TEXTURE)));
    // Scaling by the texture's height makes the bar exactly as tall as the top bar whatever the
    // picture's size; its width follows in proportion.
    _bar->setScale(lib::UIConfig::TOP_BAR_HEIGHT / _bar->texture()->height());
    _bar->setPosition((W - _bar->width()) / 2, 0);
    const double wt = _bar->width();
    const double ht = _bar->height();
    for (int f = 0; f < FIELD_COUNT; ++f) {
        platform::text::TextFormat format;
        format.font = FONT;
        format.size = TEXT_SIZE_OF_HEIGHT * ht;
        format.colour = TEXT_COLOUR;
        format.hAlign = FIELD_PLACES[f].align;
        format.vAlign = platform::text::VAlign::CENTER;
        auto text = std::make_unique<TextField>(FIELD_PLACES[f].width * wt, ht, "", format);
        text->setTouchable(false);
        // The field is as tall as the bar and centres its text, so the raise moves the text up: in
        // a bar 100 high, the field starts at -13.
        text->setPosition(_bar->x() + std::round(FIELD_PLACES[f].left * wt), _bar->y() - TEXT_RAISE_OF_HEIGHT * ht);
        _fields[static_cast<std::size_t>(f)] = addChild(std::move(text));
    }
    _needle =
        addChild(std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, NEEDLE_TEXTURE)));
    _needle->setScale(NEEDLE_HEIGHT_OF_BAR * ht / _needle->texture()->height());
    // The pivot is the bottom middle of the picture, in unscaled texture units, so the needle
    // swings about its foot.
    _needle->setPivotX(_needle->texture()->width() / 2);
    _needle->setPivotY(_needle->texture()->height());
    _needle->setPosition(_bar->x() + NEEDLE_X_OF_BAR * wt, _bar->y() + NEEDLE_Y_OF_BAR * ht);
    _needle->setTouchable(false);

    // This needs the fields and the needle, so it comes after both are made; it fills the bar
    // before it slides into view.
    balanceUpdate();
    // The bar starts one full height above its place, just out of sight, and the tween brings it
    // to 0.
    setY(-ht);
    platform::tween::TweenVars slide;
    slide.owner = this;
    _slide = Clock::main().to(*this, SLIDE_SECONDS, {{Property::Y, 0}}, slide);

    const std::weak_ptr<const void> owner = lifeToken();
    _listeners[0] = _cHub.addEventListener(
        events::GameEvent::REFRESH_CONTROLS, [this](const events::Event&) { touchUpdate(); }, owner);
    _listeners[1] = _cHub.addEventListener(
        events::GameEvent::REFRESH_BALANCE, [this](const events::Event&) { balanceUpdate(); }, owner);
    addTouchListener([this](platform::display::TouchEvent& e) { onTouch(e); });
    touchUpdate();
}

void PurseTab::show(Field f, const std::string& text) {
    if (auto* field = _fields[static_cast<std::size_t>(f)]) field->setText(text);
}

// With 50 experience of 200 the share is 25 percent, giving -80 + 1.6 * 25 = -40 degrees. A goal
// of zero or less leaves the needle at its start. The share is not capped, so experience above the
// goal turns the needle past +80, and the cast drops fractions toward zero.
int PurseTab::needleDegrees(int experience, int goal) {
    const double percent = goal > 0 ? 100.0 * experience / goal : 0;
    return static_cast<int>(NEEDLE_START_DEGREES + NEEDLE_DEGREES_PER_PERCENT * percent);
}

void PurseTab::balanceUpdate() {
    // Without a bar there is no needle to turn either: both are null before `build` and after
    // `clearUp`.
    if (!_bar) return;
    const auto& player = kestrin::GameState::instance().player();
    show(GOLD, std::to_string(player.purse().gold()));
    show(STREAK, positive(player.streak()));
    bonusUpdate(player.bonus());
    show(DIAMONDS, std::to_string(player.purse().diamonds()));
    show(LEVEL, std::to_string(player.prestige()));

    // The earlier turn is stopped first, so two tweens never pull the needle to different angles.
    if (_turn) _turn->kill();
    platform::tween::TweenVars turn;
    turn.ease = Ease::elasticOut(NEEDLE_AMPLITUDE, NEEDLE_PERIOD);
    turn.shortRotation = true;
    turn.owner = this;
    _turn = Clock::main().to(*_needle, NEEDLE_SECONDS,
                             {{Property::ROTATION,
                               utils::GetAngle::D2R(needleDegrees(player.experience(), player.getExpGoal()))}},
                             turn);
}

void PurseTab::stopCount() {
    if (_count) _count->kill();
    _count.reset();
}

void PurseTab::bonusUpdate(int bonus) {
    // A first value and a reset to nothing show at once; a rise counts up, a fall (an undo)
    // shows at once.
    if (bonus == 0 || _bonusValue == 0) {
        stopCount();
        setBonusValue(bonus);
        return;
    }
    if (bonus == _bonusValue) return;
    // A running count would go on writing its own values over the one set here, so it ends before
    // a new value or count begins.
    stopCount();
    if (bonus < _bonusValue) {
        setBonusValue(bonus);
        return;
    }
    // A rise from 10 to 60 takes 50 * 0.02 = 1 second; from 250 units upwards the limit of 5
    // seconds applies and the count runs faster.
    const double seconds = std::min(COUNT_MAX_SECONDS, COUNT_SECONDS_PER_UNIT * (bonus - _bonusValue));
    _count = Tween::create(seconds, Ease::linear());
    // Each step also stores its value in `_bonusValue`, so a count that is interrupted by a higher
    // bonus continues from the number on show.
    _count->value(this, _bonusValue, bonus, [this](double v) { setBonusValue(static_cast<int>(v)); }, lifeToken());
    Clock::main().add(_count);
}

void PurseTab::setBonusValue(int value) {
    _bonusValue = value;
    show(BONUS, positive(value));
}

void PurseTab::touchUpdate() {
    setTouchable(_model.lockDown() == lib::LockLib::UNLOCKED && !kestrin::GameState::instance().isAcademy());
}

void PurseTab::onTouch(platform::display::TouchEvent& event) {
    if (event.getTouch(*this, platform::display::TouchPhase::ENDED)) _cHub.mainController().purseTabClicked();
}

void PurseTab::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    // Zeroing each id marks it as removed, so the destructor does not pass the old one to the hub
    // again.
    for (auto& id : _listeners) {
        if (id) _cHub.removeEventListener(id);
        id = 0;
    }
    removeEventListeners();
    stopCount();
    for (auto* tween : {&_turn, &_slide}) {
        if (*tween) (*tween)->kill();
        tween->reset();
    }
    Clock::main().killOwnedBy(this);
    removeChildren();
    // The children are gone after `removeChildren`, so the pointers are emptied; `show` and
    // `balanceUpdate` then do nothing.
    _bar = _needle = nullptr;
    _fields.fill(nullptr);
}

} // namespace view
