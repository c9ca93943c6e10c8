/*
 * Draws the title art for the partner edition and adds the single Play button, whose target is
 * chosen when the button is built. Entering the stage runs the base setup, the pictures and the
 * button in that order, since the button needs the sizes computed by the base and must lie above
 * the art. Transitions extend the timeline the base has just made. Lock changes switch both the
 * button and the touchability of the whole screen. The airship's endless tween is held separately
 * and is killed before its picture goes.
 */
#include "view/sceneScreens/StartScreen.h"

#include "controller/MainController.h"
#include "events/ControllerEvent.h"
#include "lib/AssetsLib.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "lib/UIConfig.h"
#include "lib/content/MessageLib.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Timeline.h"
#include "util/AnimUtil.h"
#include "util/VisualRandom.h"
#include "view/elements/Textures.h"

#include <chrono>
#include <cmath>

namespace view::sceneScreens {

using lib::UIConfig;
using platform::display::Image;
using platform::tween::Ease;
using platform::tween::Property;

namespace {

constexpr double BUTTON_WIDTH_FACTOR = 2.5;
constexpr double BUTTON_FONT_FACTOR = 2;
constexpr double BUTTON_TEXT_Y_MODIFIER = -0.05;
// The button's lowest tenth lies below the bottom edge.
constexpr double BUTTON_TOP_OF_HEIGHT = 0.9;
constexpr double TRANSITION_ON_DELAY = 0.1;
constexpr double TRANSITION_RANDOM_DELAY = 0.1;
constexpr double AIRSHIP_X_OF_WIDTH = 0.1;
constexpr double AIRSHIP_Y_OF_BACKGROUND = 0.15;
constexpr double AIRSHIP_BOB_SECONDS = 1;
constexpr double AIRSHIP_BOB_OF_HEIGHT = 0.025;
constexpr double GIRL_HEIGHT_OF_STAGE = 0.9;
constexpr double GIRL_X_OF_WIDTH = 0.95;
constexpr double SPLASH_LOGO_WIDTH_OF_STAGE = 0.45;
constexpr double SPLASH_LOGO_TOP_OF_STAGE = 0.1;
constexpr double LOGO_HEIGHT_OF_STAGE = 0.1;
constexpr double LOGO_TOP_OF_HEIGHT = 1.25;
constexpr double LOGO_LEFT_OF_WIDTH = 0.15;
constexpr double LOGO_RIGHT_INSET_OF_WIDTH = 0.05;
constexpr double MILLISECONDS_PER_MINUTE = 60000;

double randomDelay() { return util::VisualRandom::uniform(0, TRANSITION_RANDOM_DELAY); }

Image* addPicture(platform::display::Sprite& parent, const std::string& name) {
    // A name without a texture yields no picture, so the picture fields may be null and callers
    // test them before placing anything.
    auto texture = elements::Textures::get(lib::AssetsLib::SPLASH, name);
    if (!texture) return nullptr;
    auto* image = parent.addChild(std::make_unique<Image>(texture));
    image->setName(name);
    return image;
}

void fitWidth(Image& image, double width) { image.setScale(width / image.texture()->width()); }
void fitHeight(Image& image, double height) { image.setScale(height / image.texture()->height()); }

} // namespace

StartScreen::StartScreen(model::Model& model, controller::ControllerHub& cHub) : SceneBaseScreen(model, cHub) {
    setName("StartScreen");
}

StartScreen::~StartScreen() {
    if (_bob) _bob->kill();
}

bool StartScreen::hasAirship() {
    return lib::Settings::PARTNER_KEY == "quarlin" || lib::Settings::PARTNER_KEY == "dovemire";
}

void StartScreen::onAddedToStage() {
    SceneBaseScreen::onAddedToStage();
    drawPictures();
    showButtons();
    // Applies the current lock at once, since the event that announced it may have passed before
    // this screen subscribed.
    setButtonsOnOff(_model.lockDown() == lib::LockLib::UNLOCKED);
    setTouchable(_model.lockDown() == lib::LockLib::UNLOCKED);
}

void StartScreen::drawPictures() {
    const double W = UIConfig::STAGE_WIDTH;
    const double H = UIConfig::STAGE_HEIGHT;
    _bg = addPicture(*this, "splash-screen-bg");
    if (_bg) {
        fitWidth(*_bg, W);
        _bg->setPosition(0, (H - _bg->height()) / 2);
    }
    if (hasAirship()) {
        _fg = addPicture(*this, "splash-screen-airship");
        if (_fg) {
            // Takes the background's scale so both pictures keep their common proportions; without
            // a background it is drawn at scale 1 and at the top.
            _fg->setScale(_bg ? _bg->scale() : 1);
            _fg->setPosition(AIRSHIP_X_OF_WIDTH * _fg->width(),
                             (_bg ? _bg->y() + AIRSHIP_Y_OF_BACKGROUND * _bg->height() : 0));
            platform::tween::TweenVars bob;
            bob.ease = Ease::sineInOut();
            bob.repeat = platform::tween::Animation::REPEAT_FOREVER;
            bob.yoyo = true;
            // Each leg lasts one second and the yoyo leads back, so a ship 200 high moves 5 pixels
            // down and returns in two seconds.
            _bob = platform::tween::Clock::main().to(*_fg, AIRSHIP_BOB_SECONDS,
                                                      {{Property::Y, _fg->y() + AIRSHIP_BOB_OF_HEIGHT * _fg->height()}},
                                                      bob);
        }
        _girl = addPicture(*this, "splash-screen-girl");
        if (_girl) {
            fitHeight(*_girl, GIRL_HEIGHT_OF_STAGE * H);
            // Runs past the right edge by a twentieth of its width: on a stage 1000 wide, a figure
            // 400 wide starts at 620 and ends at 1020.
            _girl->setPosition(W - GIRL_X_OF_WIDTH * _girl->width(), (H - _girl->height()) / 2);
        }
    } else {
        _fg = addPicture(*this, "splash_logo");
        if (_fg) {
            fitWidth(*_fg, SPLASH_LOGO_WIDTH_OF_STAGE * W);
            _fg->setPosition((W - _fg->width()) / 2, SPLASH_LOGO_TOP_OF_STAGE * H);
        }
    }
    _logo = addPicture(*this, "logo");
    if (_logo) {
        fitHeight(*_logo, LOGO_HEIGHT_OF_STAGE * H);
        const double x = hasAirship() ? LOGO_LEFT_OF_WIDTH * _logo->width()
                                      : W - _logo->width() - LOGO_RIGHT_INSET_OF_WIDTH * _logo->width();
        // The logo keeps a quarter of its height free beneath it: on a stage 800 high it is 80
        // high, starts at 700 and ends at 780.
        _logo->setPosition(x, H - LOGO_TOP_OF_HEIGHT * _logo->height());
    }
}

void StartScreen::showButtons() {
    SceneBaseScreen::showButtons();
    if (const auto& installed = _model.installDate()) {
        using namespace std::chrono;
        const auto nowSeconds = floor<seconds>(system_clock::now());
        const auto installSeconds = floor<seconds>(*installed);
        // Both times are cut to whole seconds first. Installed 25 hours ago gives 1500 minutes,
        // above the 1440 limit; exactly 24 hours gives 1440 and does not pass.
        const double minutes = double(duration_cast<milliseconds>(nowSeconds - installSeconds).count()) /
                               MILLISECONDS_PER_MINUTE;
        // Every build of the screen after the first day, whether or not the flag was set.
        if (minutes > ACADEMY_OFFER_MINUTES) {
            // Set before the click target is chosen below, so this same screen already leads to
            // the quest; the event then asks for the change to be saved.
            _model.setHasPlayedTutorial(true);
            _cHub.dispatchEvent(events::ControllerEvent(events::ControllerEvent::SAVE_DATA));
        }
    }
    // Fixed for the life of this screen.
    auto click = controllerCall(_model.hasPlayedTutorial() ? &controller::MainController::startGameQuest
                                                            : &controller::MainController::startGameTutorial);
    auto button = std::make_unique<SceneButton>(SceneButton::BUTTON_TYPE_NORMAL);
    button->buttonSetup("splash-screen-btn", "splash-screen-btn_down", PLAY_BUTTON, 0, 0, PLAY_LABEL,
                        BUTTON_WIDTH_FACTOR * BUTTON_DEFAULT_WIDTH, SceneButton::DEFAULT_FONT,
                        static_cast<int>(BUTTON_FONT_FACTOR * BUTTON_DEFAULT_FONT_SIZE), 0xFFFFFF, std::move(click), {},
                        true, BUTTON_TEXT_Y_MODIFIER, lib::content::MessageLib::LEADING());
    const double W = UIConfig::STAGE_WIDTH;
    const double H = UIConfig::STAGE_HEIGHT;
    button->setPosition(std::round((W - button->width()) / 2), std::round(H - BUTTON_TOP_OF_HEIGHT * button->height()));
    addButton(std::move(button));
}

void StartScreen::refreshControls(const events::Event* event) {
    SceneBaseScreen::refreshControls(event);
    // The base switches the buttons; this also stops touches on the screen itself, which
    // buttonClick notices when a finger lifts during a lock.
    setTouchable(_model.lockDown() == lib::LockLib::UNLOCKED);
}

void StartScreen::doTransitionsOn(const events::Event& event) {
    // Must come first, as it creates the _transitionTimeline used below. The button tween is
    // inserted beside the base's zero-length one with a delay of 0.1 to 0.2 seconds, and the
    // completion report waits for it.
    SceneBaseScreen::doTransitionsOn(event);
    util::AnimUtil::Targets targets;
    for (SceneButton* button : buttons()) targets.emplace_back(button);
    _transitionTimeline->insert(util::AnimUtil::transitionLower(TRANSITION_ON_DELAY + randomDelay(),
                                                                util::AnimUtil::TWEEN_ON, true, true, targets),
                                0);
}

void StartScreen::doTransitionsOff(const events::Event& event) {
    // Leaves without the fixed delay, after at most 0.1 seconds.
    SceneBaseScreen::doTransitionsOff(event);
    util::AnimUtil::Targets targets;
    for (SceneButton* button : buttons()) targets.emplace_back(button);
    _transitionTimeline->insert(
        util::AnimUtil::transitionLower(randomDelay(), util::AnimUtil::TWEEN_OFF, true, true, targets), 0);
}

void StartScreen::clearUp() {
    // Comes first so that the button is moved into _releasedButtons before removeChildren empties
    // the screen; its click function may be what is running now.
    SceneBaseScreen::clearUp();
    if (_bob) {
        _bob->kill();
        _bob.reset();
    }
    if (_fg) removeChild(_fg);
    if (_bg) removeChild(_bg);
    _fg = _bg = _girl = _logo = nullptr;
    removeChildren();
}

} // namespace view::sceneScreens
