/*
 * Steers a pulsing arrow and its shadow to the spot that belongs to the current academy step. On
 * first reaching the stage it reads the places from preloaded JSON, creates the pictures and
 * listens on the controller hub. Hub events only say that something changed: the handlers read the
 * step from the game state, pick a text key and hand it to moveTo, which turns percentages into
 * stage positions and starts a tween. Only the arrow is moved by that tween, and the shadow copies
 * it on each update.
 */
#include "view/sceneOverlay/AcademyOverlay.h"

#include "controller/BatchLoader.h"
#include "controller/SetupController.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "lib/AssetsLib.h"
#include "lib/UIConfig.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "util/TraceUtil.h"
#include "view/elements/Textures.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace view::sceneOverlay {

using events::CoreEvent;
using events::GameEvent;
using lib::UIConfig;
using platform::display::Image;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Property;
using platform::tween::Tween;

namespace {

// The steps whose places stand beside the stock: with the stock on the right they move right.
constexpr int STOCK_SIDE_STEPS[] = {6, 107, 108, 115, 116, 117, 118};
// A share of the stage width: 100 on a stage 1000 wide.
constexpr double STOCK_RIGHT_SHIFT = 0.1;
// On a phone's wide layout the step-102 place moves left, over the narrower shop list.
constexpr int WIDESCREEN_STEP = 102;
constexpr double WIDESCREEN_SHIFT = 0.175;
// Stages squarer than 16:10 spread the places further down.
constexpr double SQUARE_ASPECT = 1.6;
constexpr double SQUARE_Y_STRETCH = 1.1;

// The pointer file gives degrees, while the pictures' rotation is set in radians.
double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

std::unique_ptr<Image> pointerPicture(const char* name) {
    auto image = std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name));
    const double width = AcademyOverlay::ARROW_OF_STAGE_WIDTH * UIConfig::STAGE_WIDTH;
    // Scales by width: on a stage 1000 wide, a texture 160 wide gets 80 / 160 = 0.5. A texture
    // without width keeps scale 1, which avoids a division by zero.
    image->setScale(image->texture()->width() > 0 ? width / image->texture()->width() : 1);
    // With the pivot in the middle, positions name the picture's centre, and turning and pulsing
    // do not shift it.
    image->setPivotX(image->texture()->width() / 2);
    image->setPivotY(image->texture()->height() / 2);
    image->setTouchable(false);
    return image;
}

} // namespace

AcademyOverlay::AcademyOverlay(model::Model& model, controller::ControllerHub& cHub) : _model(model), _cHub(cHub) {
    setName("AcademyOverlay");
    addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) { onAddedToStage(); });
}

// An earlier explicit clearUp does no harm, since the second call returns at once.
AcademyOverlay::~AcademyOverlay() {
    clearUp();
}

AcademyOverlay::Places AcademyOverlay::parsePlaces(const std::string& text, std::string* error) {
    Places places;
    // The false argument turns exceptions off: malformed or empty text gives a discarded value,
    // which is not an object and so takes the same error path as an array.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        if (error) *error = "the pointer file is not a JSON object";
        return places;
    }
    for (const auto& member : json.items()) {
        const auto& value = member.value();
        if (!value.is_object()) continue;
        // Gives no value for a missing field or one that is not a number; whole numbers are
        // accepted as well as fractions.
        const auto number = [&value](const char* name) -> std::optional<double> {
            const auto found = value.find(name);
            if (found == value.end() || !found->is_number()) return std::nullopt;
            return found->get<double>();
        };
        const auto x = number("x");
        const auto y = number("y");
        const auto rotation = number("rotation");
        // All three fields are required, so a place is never filled up with default zeros.
        if (!x || !y || !rotation) continue;
        places[member.key()] = Place{*x, *y, *rotation};
    }
    return places;
}

int AcademyOverlay::academyStep() {
    return kestrin::GameState::instance().academyStep();
}

void AcademyOverlay::onAddedToStage() {
    // Being added to the stage again must not create a second pair of pictures or listeners, and a
    // cleared overlay stays empty.
    if (_built || _clearedUp) return;
    _built = true;
    build();
}

void AcademyOverlay::build() {
    std::string text;
    // Without a loader or the file the text stays empty, parsePlaces reports an error that is
    // traced below, and the overlay is still built, only with no places.
    if (auto* files = controller::BatchLoader::instance())
        text = files
                   ->getText(controller::SetupController::LOCALE_AND_PARTNER_LOADER,
                             controller::SetupController::ARROW_ITEM, false)
                   .value_or("");
    std::string error;
    _places = parsePlaces(text, &error);
    if (!error.empty())
        util::TraceUtil::tr("AcademyOverlay:", error, "(" + std::string(controller::SetupController::ARROW_FILE) + ")");

    // The shadow is added first so that the arrow is drawn over it.
    _shadow = addChild(pointerPicture("tut-arrow_shadow"));
    _arrow = addChild(pointerPicture("tut-arrow"));
    // Without places the pointer has nowhere to point: it waits off the stage.
    _arrow->setPosition(-UIConfig::STAGE_WIDTH, -UIConfig::STAGE_HEIGHT);
    followArrow();
    // Zero duration and zero delay put the arrow in place at once, without a glide in from off the
    // stage.
    moveTo(START_KEY, 0, 0);
    startPulse();
    setTouchable(false);

    const std::weak_ptr<const void> owner = lifeToken();
    // Wraps a handler that takes no event, and keeps the listener's id so that clearUp can remove
    // it.
    const auto on = [this, owner](const char* type, auto handler) {
        _hubListeners.push_back(_cHub.addEventListener(
            type, [handler](const events::Event&) { handler(); }, owner));
    };
    on(GameEvent::UPDATE_ACADEMY_STEP, [this] { onStep(); });
    on(GameEvent::SHOW_SHOPPING_ALERT, [this] { atStep(101, "101b"); });
    // Closing a dialog returns the pointer to the step's main place. At most one of the two calls
    // acts, since the game is at a single step.
    on(CoreEvent::HIDE_ALERTS, [this] {
        atStep(101, "101");
        atStep(116, "116");
    });
    // Alternates between two places: with the pointer at "114" the panel sends it to "114b", and
    // from any other key, "114b" included, it goes to "114".
    on(GameEvent::SHOW_EFFECT_PANEL,
       [this] { atStep(114, _currentKey == std::optional<std::string>("114") ? "114b" : "114"); });
    on(GameEvent::REQUEST_EFFECT_TARGET, [this] { atStep(114, "114c"); });
    on(GameEvent::CONFIRM_SALVAGE, [this] { atStep(116, "116b"); });
}

void AcademyOverlay::onStep() {
    // A repeated update for the same step would otherwise pull the pointer back from a place such
    // as "114b" to "114".
    const int step = academyStep();
    // Each step is answered once, even when the file has no place for it.
    if (!_shownSteps.insert(step).second) return;
    moveTo(std::to_string(step));
}

// Events that arrive during another step are ignored. The shown steps are not changed, so a step's
// own update is still answered later.
void AcademyOverlay::atStep(int step, const std::string& key) {
    if (academyStep() == step) moveTo(key);
}

void AcademyOverlay::moveTo(const std::string& key, std::optional<double> duration, std::optional<double> delay) {
    if (!_arrow) return;
    const auto found = _places.find(key);
    if (found == _places.end()) return;
    const Place& place = found->second;
    // The key is set when the move starts, not when the arrow arrives, so handlers that compare it
    // see the newest target.
    _currentKey = key;

    const double stageWidth = UIConfig::STAGE_WIDTH;
    const double stageHeight = UIConfig::STAGE_HEIGHT;
    // Turns the arrow's present position back into percent, to compare it with the place from the
    // file.
    const double startX = stageWidth > 0 ? _arrow->x() / stageWidth * 100 : 0;
    const double startY = stageHeight > 0 ? _arrow->y() / stageHeight * 100 : 0;

    // The shifts depend on the game's step, not on the key. For step 107 with the stock on the
    // right, a place at 80 percent of a stage 1000 wide becomes 800 + 100 = 900.
    const int step = academyStep();
    double x = stageWidth * place.x / 100;
    if (!_model.stockLeft() &&
        std::find(std::begin(STOCK_SIDE_STEPS), std::end(STOCK_SIDE_STEPS), step) != std::end(STOCK_SIDE_STEPS))
        x += STOCK_RIGHT_SHIFT * stageWidth;
    if (step == WIDESCREEN_STEP && UIConfig::IS_WIDESCREEN) x -= WIDESCREEN_SHIFT * stageWidth;
    double y = stageHeight * place.y / 100;
    // A 1024 by 768 stage has a ratio of 1.33, below 1.6, so a place at 50 percent moves from 384
    // down to 422.4.
    if (stageHeight > 0 && stageWidth / stageHeight < SQUARE_ASPECT) y *= SQUARE_Y_STRETCH;

    // The time follows the distance in the file's own percent units, without the shifts.
    const double distance = std::hypot(place.x - startX, place.y - startY);
    // A distance of 65 units takes 65 / 130 = 0.5 seconds; one of 13 would take 0.1 and is raised
    // to 0.3.
    const double seconds = duration.value_or(std::max(distance / PERCENT_PER_SECOND, MIN_MOVE_SECONDS));
    const double wait = delay.value_or(MOVE_DELAY);

    // The old move must end first, or two tweens would pull the arrow to different places. The new
    // one starts from wherever the arrow is now.
    if (_move) _move->kill();
    _move.reset();
    if (seconds <= 0 && wait <= 0) {
        _arrow->setPosition(x, y);
        _arrow->setRotation(radians(place.rotation));
        // No tween runs on this path, so there is no update callback and the shadow has to be
        // placed by hand.
        followArrow();
        return;
    }
    _move = Tween::create(
        *_arrow, seconds, {{Property::X, x}, {Property::Y, y}, {Property::ROTATION, radians(place.rotation)}},
        {.ease = Ease::quadOut(), .delay = wait, .shortRotation = true, .owner = this, .onUpdate = [this] {
             followArrow();
         }});
    Clock::main().add(_move);
}

void AcademyOverlay::followArrow() {
    if (!_arrow || !_shadow) return;
    // The offset is added in stage directions and does not turn with the arrow, so the shadow
    // falls to the lower right at every angle.
    const double offset = SHADOW_OFFSET_OF_STAGE_WIDTH * UIConfig::STAGE_WIDTH;
    _shadow->setPosition(_arrow->x() + offset, _arrow->y() + offset);
    _shadow->setRotation(_arrow->rotation());
}

void AcademyOverlay::startPulse() {
    // Both pictures grow to one target, worked out from the shadow's scale before the pulse
    // starts: 0.5 grows to 0.65 and back. The pulse changes only the scale and moveTo only
    // position and rotation, so the two can run together.
    const double grown = PULSE_SCALE * _shadow->scaleX();
    for (Image* picture : {_arrow, _shadow})
        Clock::main().add(Tween::create(*picture, PULSE_SECONDS, {{Property::SCALE, grown}},
                                        {.ease = Ease::linear(),
                                         .repeat = platform::tween::Animation::REPEAT_FOREVER,
                                         .yoyo = true,
                                         .owner = this}));
}

void AcademyOverlay::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    // Listeners go first so that no event can start a new move during teardown. The tweens are
    // stopped next, before removeChildren releases the pictures they change.
    for (const auto id : _hubListeners) _cHub.removeEventListener(id);
    _hubListeners.clear();
    if (_move) _move->kill();
    _move.reset();
    Clock::main().killOwnedBy(this);
    if (_arrow) Clock::main().killTweensOf(_arrow);
    if (_shadow) Clock::main().killTweensOf(_shadow);
    removeChildren();
    // Cleared pointers make a later moveTo or followArrow return without doing anything.
    _arrow = nullptr;
    _shadow = nullptr;
}

} // namespace view::sceneOverlay
