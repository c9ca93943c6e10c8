/*
 * Shows the countries and the expeditions of one country as two pages of pins that lie side by
 * side, one stage width apart. Each pin shares a MapButtonData record with this screen: a page
 * change or new scores rewrite the records, and refreshMapButtons() then redraws the pins from
 * them. Every sliding button has a home x in _homeX, from which pagePosition() works out its place
 * on either page. Pins and diamonds are found by index, so the order in which they are created
 * matters throughout.
 */
#include "view/sceneScreens/map/MapScreen.h"

#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "lib/AssetsLib.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "lib/UIConfig.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/runtime/KeyboardEvent.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "util/AnimUtil.h"
#include "util/ScoreUtil.h"
#include "view/elements/Textures.h"
#include "view/elements/sceneButton/SceneMapButton.h"
#include "view/sceneScreens/map/CornerBanner.h"
#include "view/sceneScreens/map/MapButtonData.h"

#include <cmath>

namespace view::sceneScreens::map {

using elements::sceneButton::SceneMapButton;
using lib::LockLib;
using lib::UIConfig;
using platform::tween::Clock;
using platform::tween::Property;

namespace {

constexpr double BACK_WIDTH_OF_STAGE = 0.05;
constexpr double BACK_X_OF_STAGE = 0.01;
constexpr double COUNTRY_X_OF_STAGE = 0.066;
constexpr double COUNTRY_Y_OF_STAGE = 0.245;
constexpr double COUNTRY_WIDTH_OF_BUTTON = 1.95;
constexpr double COUNTRY_FONT_OF_BUTTON = 1.5;
constexpr double EXPEDITION_X_OF_STAGE = 0.115;
constexpr double EXPEDITION_Y_OF_STAGE = 0.25;
constexpr double EXPEDITION_WIDTH_OF_BUTTON = 1.7;
constexpr double EXPEDITION_FONT_OF_BUTTON = 1.245;
// Pitches are multiples of a pin's own size: 1.05 leaves a gap of a twentieth of a pin's width
// between columns, 1.1 a tenth of its height between rows.
constexpr double COLUMN_PITCH = 1.05;
constexpr double ROW_PITCH = 1.1;
// The row diamonds stand in a fifth column on a slightly wider pitch than the grid's.
constexpr double ROW_REWARD_PITCH = 1.055;

kestrin::GameState& game() { return kestrin::GameState::instance(); }

// The main controller's handler for a pin, with the pin's record.
SceneButton::ClickFunction pinClick(controller::ControllerHub& hub) {
    controller::ControllerHub* h = &hub;
    return [h](const std::any& data) {
        // The pointer form of any_cast gives null for another type, so a click with other data is
        // ignored. The data must hold exactly a shared_ptr to MapButtonData. The handler gets the
        // record itself and so sees the fields as they are at the time of the tap.
        if (const auto* record = std::any_cast<std::shared_ptr<MapButtonData>>(&data); record && *record)
            h->mainController().mapButtonClicked(**record);
    };
}

SceneButton::ClickFunction gridClick(controller::ControllerHub& hub, void (controller::MainController::*handler)(int)) {
    controller::ControllerHub* h = &hub;
    return [h, handler](const std::any& data) {
        // The data must be an int, the column or row number counted from zero; a value of another
        // integer type would be ignored.
        if (const int* index = std::any_cast<int>(&data)) (h->mainController().*handler)(*index);
    };
}

} // namespace

MapScreen::MapScreen(model::Model& model, controller::ControllerHub& cHub) : SceneBaseScreen(model, cHub) {
    setName("MapScreen");
}

MapScreen::~MapScreen() {
    for (auto& tween : _slide) tween->kill();
}

void MapScreen::onAddedToStage() {
    SceneBaseScreen::onAddedToStage();
    const double W = UIConfig::STAGE_WIDTH;
    const double H = UIConfig::STAGE_HEIGHT;
    _bg = addChild(std::make_unique<platform::display::Image>(
        elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, BACKGROUND)));
    // Fitted to the stage's width and centred, so a picture that is too tall is cut equally at the
    // top and bottom.
    _bg->setScale(W / _bg->texture()->width());
    _bg->setPosition((W - _bg->width()) / 2, (H - _bg->height()) / 2);
    if (lib::Settings::SLOTS_LINK_ENABLED) {
        _banner = addChild(std::make_unique<CornerBanner>(_model, _cHub));
        // Stays hidden until bannerIn() slides it into its corner.
        _banner->setVisible(false);
    }
    showButtons();
    setButtonsOnOff(_model.lockDown() == LockLib::UNLOCKED);
    // A switch without transition sets its lock before the screen exists, so the pins are
    // brought into step once here as well.
    refreshMapButtons();

    // Subscribed after showButtons(), so a handler finds the pins and the back button in place.
    // The ids are kept for clearUp() to unsubscribe with.
    const std::weak_ptr<const void> owner = lifeToken();
    _listeners.push_back(_cHub.addEventListener(
        events::GameEvent::SHOW_COUNTRY, [this](const events::Event&) { jumpToExpeditionBlock(); }, owner));
    _listeners.push_back(_cHub.addEventListener(
        events::GameEvent::REFRESH_SCORES_BOXES, [this](const events::Event&) { refreshScoresBoxes(); }, owner));
    listenToKeys([this](platform::runtime::KeyboardEvent& e) { onKeyDown(e); });
}

void MapScreen::showButtons() {
    SceneBaseScreen::showButtons();
    _backButton = addSceneCustomButton(SceneButton::BUTTON_TYPE_NORMAL, CHEVRON_UP, CHEVRON_DOWN, BACK_BUTTON, 0, 0, "",
                                       BACK_WIDTH_OF_STAGE * UIConfig::STAGE_WIDTH, BUTTON_DEFAULT_FONT_SIZE,
                                       SceneButton::DEFAULT_FONT, SceneButton::DEFAULT_LABEL_COLOUR,
                                       [this](const std::any&) { jumpToCountryBlock(); });
    _backButton->setPosition(BACK_X_OF_STAGE * UIConfig::STAGE_WIDTH,
                             (UIConfig::STAGE_HEIGHT - _backButton->height()) / 2);
    // Hidden until jumpToExpeditionBlock() slides it in.
    _backButton->setVisible(false);
    addCountryPins();
    addExpeditionPins();
    // Must follow addExpeditionPins(), because the diamonds take their places from the expedition
    // pins.
    addRewardButtons();
}

void MapScreen::addCountryPins() {
    const auto& countries = game().world().countries();
    // A world with more countries than there are pins shows only the first ones, and one with
    // fewer gets fewer pins.
    const int count = std::min(NUM_COUNTRY_PINS, static_cast<int>(countries.size()));
    const int width = static_cast<int>(std::round(COUNTRY_WIDTH_OF_BUTTON * BUTTON_DEFAULT_WIDTH));
    const int cx = static_cast<int>(COUNTRY_X_OF_STAGE * UIConfig::STAGE_WIDTH);
    const int cy = static_cast<int>(COUNTRY_Y_OF_STAGE * UIConfig::STAGE_HEIGHT);
    for (int i = 0; i < count; ++i) {
        auto* country = countries[static_cast<std::size_t>(i)].get();
        // Friends' boards show only once the score service has answered.
        auto data = std::make_shared<MapButtonData>(country, kestrin::maps::Map::DIFF_NORMAL,
                                                    MapButtonData::HighScores{}, _model.playerScores());
        auto* pin = addSceneMapButton3(
            COUNTRY_BUTTON + std::to_string(i), true, PIN_UP, PIN_COMPLETED, PIN_LOCKED, 0, 0, country->name(), width,
            static_cast<int>(COUNTRY_FONT_OF_BUTTON * BUTTON_DEFAULT_FONT_SIZE), pinClick(_cHub), data);
        // The remainder gives the column and the quotient the row. With pins 200 wide, the columns
        // start 210 apart. The position is set after creation because the row step needs the
        // finished pin's height.
        pin->setX(std::round(cx + (i % PINS_PER_ROW) * COLUMN_PITCH * width));
        pin->setDefaultY(static_cast<int>(cy + (i / PINS_PER_ROW) * ROW_PITCH * pin->height()));
        _countryPins.push_back(pin);
        _countryData.push_back(std::move(data));
        // Recorded after rounding, as the slides return the pin to exactly this x.
        _homeX[pin] = pin->x();
    }
}

void MapScreen::addExpeditionPins() {
    const double W = UIConfig::STAGE_WIDTH;
    const double H = UIConfig::STAGE_HEIGHT;
    const int width = static_cast<int>(std::round(EXPEDITION_WIDTH_OF_BUTTON * BUTTON_DEFAULT_WIDTH));
    const int ex = static_cast<int>(EXPEDITION_X_OF_STAGE * W);
    // The height is scaled by H / W as well, so the grid starts higher on a wider stage: with a
    // height of 600 it starts at 90 for a width of 1000 and at 75 for a width of 1200.
    const int ey = static_cast<int>(EXPEDITION_Y_OF_STAGE * H * H / W);
    const auto& countries = game().world().countries();
    // Stays null when the world has no country or its first one has no expeditions; the pins are
    // made all the same.
    kestrin::maps::Expedition* first = nullptr;
    if (!countries.empty() && !countries.front()->expeditions().empty())
        first = countries.front()->expeditions().front().get();
    for (int col = 0; col < NUM_COLUMNS; ++col) {
        // Rows run inside columns, so a pin's index is col * NUM_ROWS + diff - 1.
        // addRewardButtons() and jumpToExpeditionBlock() count on this order.
        for (int diff = 1; diff <= NUM_ROWS; ++diff) {
            // Holds the first country's first expedition until a country is shown.
            auto data = std::make_shared<MapButtonData>(first, diff, MapButtonData::HighScores{},
                                                        model::Model::PlayerScores{});
            auto* pin = addSceneMapButton3(EXPEDITION_BUTTON + std::to_string(col) + "_" + std::to_string(diff), false,
                                           PIN_UP, PIN_COMPLETED, PIN_LOCKED, 0, 0, "", width,
                                           static_cast<int>(EXPEDITION_FONT_OF_BUTTON * BUTTON_DEFAULT_FONT_SIZE),
                                           pinClick(_cHub), data);
            // Home is one stage width to the right, out of view, until a slide to the expedition
            // page shifts everything left by that width.
            pin->setX(std::round(W + ex + col * COLUMN_PITCH * width));
            pin->setDefaultY(static_cast<int>(ey + (diff - 1) * ROW_PITCH * pin->height()));
            _expeditionPins.push_back(pin);
            _expeditionData.push_back(std::move(data));
            _homeX[pin] = pin->x();
        }
    }
}

void MapScreen::addRewardButtons() {
    if (_expeditionPins.empty()) return;
    const double W = UIConfig::STAGE_WIDTH;
    const double H = UIConfig::STAGE_HEIGHT;
    const SceneMapButton& first = *_expeditionPins.front();
    const double pinWidth = std::round(EXPEDITION_WIDTH_OF_BUTTON * BUTTON_DEFAULT_WIDTH);
    const double pinHeight = first.height();
    const int ex = static_cast<int>(EXPEDITION_X_OF_STAGE * W);
    const int ey = static_cast<int>(EXPEDITION_Y_OF_STAGE * H * H / W);
    for (int col = 0; col < NUM_COLUMNS; ++col) {
        // The topmost pin of the column, whose x the diamond below it shares.
        const SceneMapButton& columnPin = *_expeditionPins[static_cast<std::size_t>(col * NUM_ROWS)];
        auto* diamond =
            addSceneCustomButton(SceneButton::BUTTON_TYPE_GRID_REWARD, REWARD_OPEN, REWARD_OPEN,
                                 HORIZONTAL_REWARD_BUTTON + std::to_string(col), static_cast<int>(columnPin.x()),
                                 static_cast<int>(ey + NUM_ROWS * ROW_PITCH * pinHeight), "", pinWidth,
                                 BUTTON_DEFAULT_FONT_SIZE, SceneButton::DEFAULT_FONT, SceneButton::DEFAULT_LABEL_COLOUR,
                                 gridClick(_cHub, &controller::MainController::horizontalGridRewardButtonClicked), col);
        // Column diamonds go in first and row diamonds after them; refreshMapButtons() finds a
        // row's diamond at NUM_COLUMNS + row.
        _rewardButtons.push_back(diamond);
        _homeX[diamond] = diamond->x();
    }
    for (int row = 0; row < NUM_ROWS; ++row) {
        // The first NUM_ROWS pins make up the first column, so this is the row's leftmost pin, and
        // the diamond takes its height on the page.
        const SceneMapButton& rowPin = *_expeditionPins[static_cast<std::size_t>(row)];
        auto* diamond = addSceneCustomButton(
            SceneButton::BUTTON_TYPE_GRID_REWARD, REWARD_OPEN_VERTICAL, REWARD_OPEN_VERTICAL,
            VERTICAL_REWARD_BUTTON + std::to_string(row),
            static_cast<int>(std::round(W + ex + NUM_COLUMNS * ROW_REWARD_PITCH * pinWidth)), rowPin.defaultY(), "",
            pinWidth, BUTTON_DEFAULT_FONT_SIZE, SceneButton::DEFAULT_FONT, SceneButton::DEFAULT_LABEL_COLOUR,
            gridClick(_cHub, &controller::MainController::verticalGridRewardButtonClicked), row);
        // Creation takes only a width, so the height is matched to the pins afterwards.
        diamond->setHeight(pinHeight);
        _rewardButtons.push_back(diamond);
        _homeX[diamond] = diamond->x();
    }
}

void MapScreen::refreshControls(const events::Event* event) {
    SceneBaseScreen::refreshControls(event);
    // Runs after the base class, so the on and off states set here have the last word.
    refreshMapButtons();
}

// Brings the look of all pins and diamonds in line with the records, the game's progress and the
// lock. It changes no record and can be called at any time, also when there are no pins.
void MapScreen::refreshMapButtons() {
    const bool unlocked = _model.lockDown() == LockLib::UNLOCKED;
    for (std::size_t i = 0; i < _countryPins.size(); ++i) {
        SceneMapButton* pin = _countryPins[i];
        // The reset comes before the switch, so each pass starts from the same look, and flatten()
        // comes last, once that look is settled.
        pin->resetBackground();
        pin->resetGFX();
        const auto* country = dynamic_cast<const kestrin::maps::Country*>(_countryData[i]->map());
        if (unlocked && country && country->isUnlocked())
            pin->switchOn();
        else
            pin->switchOff();
        pin->flatten();
    }
    for (std::size_t i = 0; i < _expeditionPins.size(); ++i) {
        SceneMapButton* pin = _expeditionPins[i];
        pin->resetBackground();
        pin->resetGFX();
        const auto& data = *_expeditionData[i];
        const auto* expedition = dynamic_cast<const kestrin::maps::Expedition*>(data.map());
        // With an unlocked difficulty of 2, the pins of rows 1 and 2 are on and harder ones off. A
        // record without an expedition fails the cast and leaves its pin off, and a locked screen
        // turns them all off.
        if (unlocked && expedition && data.diff() <= expedition->unlockedDifficulty())
            pin->switchOn();
        else
            pin->switchOff();
        pin->flatten();
    }
    const auto* country = game().currentCountry();
    // Without a current country the diamonds keep the pictures they have.
    if (!country) return;
    for (int col = 0; col < NUM_COLUMNS && col < static_cast<int>(_rewardButtons.size()); ++col) {
        const auto& expeditions = country->expeditions();
        // A column is won when its expedition is completed at expert. A column beyond the
        // country's last expedition shows as open.
        const bool won =
            col < static_cast<int>(expeditions.size()) &&
            expeditions[static_cast<std::size_t>(col)]->completedDifficulty() == kestrin::maps::Map::DIFF_EXPERT;
        SceneButton* diamond = _rewardButtons[static_cast<std::size_t>(col)];
        diamond->setTextureUp(won ? REWARD_WON : REWARD_OPEN);
        diamond->setTextureDown(won ? REWARD_WON : REWARD_OPEN);
    }
    for (int row = 0; row < NUM_ROWS; ++row) {
        const std::size_t index = static_cast<std::size_t>(NUM_COLUMNS + row);
        if (index >= _rewardButtons.size()) break;
        // Rows count from zero and difficulties from one: a completed difficulty of 2 wins rows 0
        // and 1.
        const bool won = country->completedDifficulty() > row;
        _rewardButtons[index]->setTextureUp(won ? REWARD_WON_VERTICAL : REWARD_OPEN_VERTICAL);
        _rewardButtons[index]->setTextureDown(won ? REWARD_WON_VERTICAL : REWARD_OPEN_VERTICAL);
    }
}

std::optional<std::vector<model::ExpeditionScore>> MapScreen::highScoresOf(const kestrin::maps::Expedition& expedition,
                                                                         int diff) const {
    const auto& scores = _model.highScores();
    // Three results are kept apart: none while the model holds no scores at all, an empty list
    // when it has scores but no entry for this expedition and difficulty, and otherwise a copy of
    // the entry.
    if (!scores) return std::nullopt;
    const auto found = scores->find(util::ScoreUtil::getExpShortName(expedition, diff));
    if (found == scores->end()) return std::vector<model::ExpeditionScore>{};
    return found->second;
}

void MapScreen::jumpToExpeditionBlock() {
    _mapType = MAP_EXPEDITIONS;
    auto* country = game().currentCountry();
    // Points the fixed grid of pins at the current country by undoing the index order of
    // addExpeditionPins(). With three rows, for example, index 4 would be column 1 at difficulty
    // 2. Columns without an expedition get a null map and no scores.
    for (std::size_t i = 0; i < _expeditionData.size(); ++i) {
        auto& data = *_expeditionData[i];
        const std::size_t col = i / NUM_ROWS;
        const int diff = static_cast<int>(i % NUM_ROWS) + 1;
        kestrin::maps::Expedition* expedition =
            country && col < country->expeditions().size() ? country->expeditions()[col].get() : nullptr;
        data.setMap(expedition);
        data.setDiff(diff);
        data.setHighScores(expedition ? highScoresOf(*expedition, diff) : std::nullopt);
    }
    // Comes after the loop, since the pins are drawn from the records it has just filled.
    refreshMapButtons();
    tweenMapButtons(MAP_EXPEDITIONS);
    // An earlier slide of the button is stopped first, or it would go on moving the button after
    // it is put just outside the left edge.
    Clock::main().killTweensOf(_backButton);
    _backButton->setX(-_backButton->width());
    _backButton->setVisible(true);
    platform::tween::TweenVars vars;
    vars.delay = CHEVRON_DELAY;
    vars.owner = this;
    Clock::main().to(*_backButton, CHEVRON_SECONDS, {{Property::X, BACK_X_OF_STAGE * UIConfig::STAGE_WIDTH}}, vars);
    if (_banner) {
        Clock::main().killTweensOf(_banner);
        _banner->setVisible(false);
    }
}

void MapScreen::jumpToCountryBlock() {
    _mapType = MAP_COUNTRIES;
    // The expedition records keep their country here, so the pins do not change while they slide
    // out.
    tweenMapButtons(MAP_COUNTRIES);
    Clock::main().killTweensOf(_backButton);
    _backButton->setVisible(false);
    bannerIn();
}

double MapScreen::pagePosition(const SceneButton& button, int page) const {
    const auto found = _homeX.find(&button);
    // A button without a recorded home is taken to be at home where it stands.
    const double home = found == _homeX.end() ? button.x() : found->second;
    // On a stage 1000 wide, an expedition pin with home 1115 stands at 115 on the expedition page,
    // while a country pin with home 66 moves out to -934.
    return page == MAP_EXPEDITIONS ? home - UIConfig::STAGE_WIDTH : home;
}

// Lists the buttons that move together when the page changes. The back button and the banner are
// left out because they have moves of their own.
std::vector<SceneButton*> MapScreen::slidingButtons() const {
    std::vector<SceneButton*> sliding(_countryPins.begin(), _countryPins.end());
    sliding.insert(sliding.end(), _expeditionPins.begin(), _expeditionPins.end());
    sliding.insert(sliding.end(), _rewardButtons.begin(), _rewardButtons.end());
    return sliding;
}

// Each slide aims at the page's fixed places: one that starts while the last still runs
// takes over from where the buttons stand, and the pins never end off their grid.
void MapScreen::tweenMapButtons(int page) {
    for (auto& tween : _slide) tween->kill();
    _slide.clear();
    for (SceneButton* button : slidingButtons()) {
        platform::tween::TweenVars vars;
        vars.owner = this;
        _slide.push_back(Clock::main().to(*button, SLIDE_SECONDS, {{Property::X, pagePosition(*button, page)}}, vars));
    }
}

void MapScreen::bannerIn() {
    // There is no banner when the slots link is disabled in the settings.
    if (!_banner) return;
    Clock::main().killTweensOf(_banner);
    _banner->setVisible(true);
    // The banner's pictures already sit in the stage's corner, so 0, 0 is its resting place. Moved
    // by its own size, it starts further down and to the right and slides in diagonally.
    _banner->setPosition(_banner->width(), _banner->height());
    platform::tween::TweenVars vars;
    vars.delay = BANNER_DELAY;
    vars.owner = this;
    Clock::main().to(*_banner, BANNER_SECONDS, {{Property::X, 0}, {Property::Y, 0}}, vars);
}

void MapScreen::refreshScoresBoxes() {
    for (auto& data : _countryData) data->setPlayerScores(_model.playerScores());
    // On the country page the expedition scores can wait, since jumpToExpeditionBlock() reads them
    // afresh from the model whenever that page opens.
    if (_mapType == MAP_EXPEDITIONS)
        for (auto& data : _expeditionData)
            if (const auto* expedition = dynamic_cast<const kestrin::maps::Expedition*>(data->map()))
                data->setHighScores(highScoresOf(*expedition, data->diff()));
    refreshMapButtons();
}

void MapScreen::onKeyDown(platform::runtime::KeyboardEvent& event) {
    if (!event.isBack() && event.keyCode() != platform::runtime::KeyboardEvent::SPACE) return;
    // A dialog that shows over the map (a grid reward's message leaves input free) has the
    // key: the view root has consumed it.
    if (event.isDefaultPrevented()) return;
    // Only the expedition page takes the key, and only while input is free; otherwise the
    // platform handles it.
    if (_mapType != MAP_EXPEDITIONS || _model.lockDown() != LockLib::UNLOCKED) return;
    // Marks the key as used, so that it does not also get the platform's own handling.
    event.preventDefault();
    jumpToCountryBlock();
}

void MapScreen::doTransitionsOn(const events::Event& event) {
    SceneBaseScreen::doTransitionsOn(event);
    util::AnimUtil::Targets pins;
    for (SceneMapButton* pin : _countryPins) pins.emplace_back(pin);
    for (SceneMapButton* pin : _expeditionPins) pins.emplace_back(pin);
    // Position 0 puts the drop at the start of the timeline, not behind what is already on it.
    _transitionTimeline->insert(
        util::AnimUtil::transitionLower(DROP_DELAY, util::AnimUtil::TWEEN_ON, false, true, pins), 0);
    if (_mapType == MAP_COUNTRIES) bannerIn();
}

void MapScreen::doTransitionsOff(const events::Event& event) {
    SceneBaseScreen::doTransitionsOff(event);
    // Everything falls, whichever page is in view, so no button has to be picked out by page.
    util::AnimUtil::Targets falling;
    falling.emplace_back(_backButton);
    for (SceneButton* button : slidingButtons()) falling.emplace_back(button);
    if (_banner) falling.emplace_back(_banner);
    _transitionTimeline->insert(util::AnimUtil::transitionLower(0, util::AnimUtil::TWEEN_OFF, false, true, falling), 0);
}

void MapScreen::clearUp() {
    if (_clearedUp) return;
    // Set before any work, so a second call returns at once.
    _clearedUp = true;
    SceneBaseScreen::clearUp();
    for (const auto id : _listeners) _cHub.removeEventListener(id);
    _listeners.clear();
    // Slides and other tweens act on the children, so they are stopped before removeChildren()
    // takes those away. The plain pointers and lists are emptied after that, as they do not own
    // the buttons.
    for (auto& tween : _slide) tween->kill();
    _slide.clear();
    Clock::main().killOwnedBy(this);
    // Called while the banner pointer still holds, so the banner can unsubscribe and stop its
    // flips.
    if (_banner) _banner->clearUp();
    removeChildren();
    _bg = nullptr;
    _banner = nullptr;
    _backButton = nullptr;
    _countryPins.clear();
    _expeditionPins.clear();
    _rewardButtons.clear();
    _homeX.clear();
}

} // namespace view::sceneScreens::map
