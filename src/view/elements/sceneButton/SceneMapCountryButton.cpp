/*
 * Builds the parts of a country pin, then shows or hides them by the country's state.
 * addKindPictures creates the parts and keeps raw pointers to them; resetGFX and resetBackground
 * read the country again and change visibility, background and bar length without creating
 * anything. A null pointer means that the part was not made or has been cleared. Sizes and places
 * are shares of the background, so it needs its size before the parts are added.
 */
#include "view/elements/sceneButton/SceneMapCountryButton.h"

#include "kestrin/maps/Country.h"
#include "kestrin/players/Purse.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "kestrin/maps/World.h"
#include "view/elements/FriendsBoard.h"
#include "view/sceneScreens/map/MapButtonData.h"

#include <algorithm>
#include <cmath>

namespace view::elements::sceneButton {

using kestrin::maps::Country;
using kestrin::maps::Map;
using platform::display::Image;
using platform::display::TextField;

namespace {

// Shares of the background's width or height, so the layout holds at any pin size: on a 200 by 200
// background the fragments are 100 high and placed at x 130, y 102.
constexpr double FRAGMENT_HEIGHT_OF_HEIGHT = 0.5;
constexpr double FRAGMENT_X_OF_WIDTH = 0.65;
constexpr double FRAGMENT_Y_OF_HEIGHT = 0.51;
constexpr double BAR_WIDTH_OF_WIDTH = 0.44;
constexpr double BAR_X_OF_WIDTH = 0.076;
constexpr double BAR_Y_OF_HEIGHT = 0.705;
constexpr double BAR_CAP_WIDTH_OF_WIDTH = 0.064;
// The price takes the same strip as the bar, 0.7 against 0.705 of the height. That works because
// resetGFX shows the price only before the purchase and the bar only after it.
constexpr double COST_ICON_HEIGHT_OF_HEIGHT = 0.2;
constexpr double COST_ICON_X_OF_WIDTH = 0.07;
constexpr double COST_ICON_Y_OF_HEIGHT = 0.7;
constexpr double COST_TEXT_WIDTH_OF_WIDTH = 0.449;
constexpr double COST_TEXT_HEIGHT_OF_HEIGHT = 0.2;
constexpr double COST_TEXT_SIZE_OF_HEIGHT = 0.15;
constexpr double COST_TEXT_X_OF_WIDTH = 0.06;
constexpr double COST_TEXT_Y_OF_HEIGHT = 0.72;
constexpr std::uint32_t COST_TEXT_COLOUR = 0xFFFFFF;
constexpr double FRIENDS_WIDTH_OF_WIDTH = 0.275;
constexpr double FRIENDS_X_OF_WIDTH = 0.07;
constexpr double FRIENDS_Y_OF_HEIGHT = 0.3;

// Null data, a null map and a map that is not a Country all give null, so callers need only one
// check.
Country* countryOf(const sceneScreens::map::MapButtonData* data) {
    return data ? dynamic_cast<Country*>(data->map()) : nullptr;
}

// The country's place in the world's list, which the friends' records count by.
int countryIndex(const Country& country) {
    // Matches by address, not by name, and gives 0 when there is no world or no match.
    if (const auto* world = country.world()) {
        const auto& countries = world->countries();
        for (std::size_t i = 0; i < countries.size(); ++i)
            if (countries[i].get() == &country) return static_cast<int>(i);
    }
    return 0;
}

} // namespace

void SceneMapCountryButton::addKindPictures() {
    const Country* country = countryOf(mapData());
    addPin(PIN_PREFIX + (country ? country->name() : std::string()));
    addFragments();
    addProgressBar();
    addCost();
    addFriendsBoard();
}

void SceneMapCountryButton::addFriendsBoard() {
    const double wb = backgroundWidth();
    const double hb = backgroundHeight();
    _friendsBoard = addChild(std::make_unique<FriendsBoard>());
    _friendsBoard->setTouchable(false);
    // The check avoids a division by zero. A board 110 wide on a 200 wide background is scaled by
    // 55 / 110 = 0.5.
    if (_friendsBoard->width() > 0) _friendsBoard->setScale(FRIENDS_WIDTH_OF_WIDTH * wb / _friendsBoard->width());
    _friendsBoard->setPosition(std::round(FRIENDS_X_OF_WIDTH * wb), std::round(FRIENDS_Y_OF_HEIGHT * hb));
    _friendsBoard->setVisible(false);
}


// Fragments are drawn once: the map builds its pins anew on every visit.
void SceneMapCountryButton::addFragments() {
    const Country* country = countryOf(mapData());
    if (!country) return;
    const double wb = backgroundWidth();
    const double hb = backgroundHeight();
    const auto place = [&](Image& image, double scale) {
        image.setScale(scale);
        image.setPosition(FRAGMENT_X_OF_WIDTH * wb, FRAGMENT_Y_OF_HEIGHT * hb);
    };
    std::string outline = OUTLINE_PREFIX + country->name();
    double scale = 0;
    // With pieces missing, a blank goes down first, then one picture per found piece, numbered
    // from 0. With all found this is skipped and _fragmentBlank stays null.
    if (!country->foundAllFragments()) {
        _fragmentBlank = addPicture(FRAGMENT_BLANK);
        fitHeight(*_fragmentBlank, FRAGMENT_HEIGHT_OF_HEIGHT * hb);
        // The pieces take the blank's scale and position instead of being fitted one by one; a
        // piece with a shorter texture would otherwise be enlarged more than the blank and no
        // longer match it.
        scale = _fragmentBlank->scale();
        place(*_fragmentBlank, scale);
        for (int i = 0; i < country->foundFragments(); ++i) {
            Image* piece = addPicture(FRAGMENT_PREFIX + std::to_string(i));
            place(*piece, scale);
            _fragments.push_back(piece);
        }
        outline += OUTLINE_PARTIAL_SUFFIX;
    }
    _outline = addPicture(outline);
    fitHeight(*_outline, FRAGMENT_HEIGHT_OF_HEIGHT * hb);
    place(*_outline, _outline->scale());
}

void SceneMapCountryButton::addProgressBar() {
    const double wb = backgroundWidth();
    const double hb = backgroundHeight();
    _barBack = addPicture(BAR_BACK);
    fitWidth(*_barBack, std::ceil(BAR_WIDTH_OF_WIDTH * wb));
    _barBack->setPosition(std::floor(BAR_X_OF_WIDTH * wb), BAR_Y_OF_HEIGHT * hb);
    _barLeft = addPicture(BAR_LEFT);
    fitWidth(*_barLeft, std::floor(BAR_CAP_WIDTH_OF_WIDTH * wb));
    _barLeft->setPosition(_barBack->x(), _barBack->y());
    _barMiddle = addPicture(BAR_MIDDLE);
    // Both take the left cap's scale so that the pieces agree in height; showProgress then
    // replaces the middle's horizontal scale and sets the x of both.
    _barMiddle->setScale(_barLeft->scale());
    _barMiddle->setY(_barBack->y());
    _barRight = addPicture(BAR_RIGHT);
    _barRight->setScale(_barLeft->scale());
    _barRight->setY(_barBack->y());
    showProgress(0);
}

void SceneMapCountryButton::addCost() {
    const Country* country = countryOf(mapData());
    const double wb = backgroundWidth();
    const double hb = backgroundHeight();
    _costIcon = addPicture(COST_ICON);
    fitHeight(*_costIcon, COST_ICON_HEIGHT_OF_HEIGHT * hb);
    _costIcon->setPosition(COST_ICON_X_OF_WIDTH * wb, COST_ICON_Y_OF_HEIGHT * hb);
    platform::text::TextFormat format;
    format.font = COST_FONT;
    format.size = COST_TEXT_SIZE_OF_HEIGHT * hb;
    format.colour = COST_TEXT_COLOUR;
    format.hAlign = platform::text::HAlign::CENTER;
    format.vAlign = platform::text::VAlign::CENTER;
    auto text = std::make_unique<TextField>(COST_TEXT_WIDTH_OF_WIDTH * wb, COST_TEXT_HEIGHT_OF_HEIGHT * hb,
                                            country ? std::to_string(country->cost().diamonds()) : std::string(),
                                            format);
    text->setTouchable(false);
    text->setPosition(std::round(COST_TEXT_X_OF_WIDTH * wb), std::round(COST_TEXT_Y_OF_HEIGHT * hb));
    _costText = addChild(std::move(text));
}

void SceneMapCountryButton::resetBackground() {
    const Country* country = countryOf(mapData());
    if (!country || !_bg) return;
    // A lock outranks completion, and only Expert counts as completed here: a country won at a
    // lower difficulty keeps the up texture.
    if (!country->isUnlocked())
        showBackground(_disabledTexture);
    else if (country->completedDifficulty() == Map::DIFF_EXPERT)
        showBackground(_completedTexture);
    else
        showBackground(textureUp());
}

void SceneMapCountryButton::resetGFX() {
    const Country* country = countryOf(mapData());
    if (!country) return;
    const bool unlocked = country->isUnlocked();
    // The found pieces keep the visibility they were drawn with.
    for (Image* picture : {_pin, _fragmentBlank, _outline})
        if (picture) picture->setVisible(unlocked);
    if (_newBadge) _newBadge->setVisible(unlocked && country->newScore() == 1);
    if (_tick) _tick->setVisible(country->completedDifficulty() >= Map::DIFF_EXPERT);
    const bool forSale = unlocked && !country->purchased();
    if (_costIcon) _costIcon->setVisible(forSale);
    if (_costText) _costText->setVisible(forSale);
    if (_friendsBoard) {
        const auto& scores = mapData()->playerScores();
        if (scores) _friendsBoard->updateScores(*scores, countryIndex(*country));
        _friendsBoard->setVisible(scores.has_value());
    }
    const bool underWay = country->purchased() && country->completedDifficulty() < Map::DIFF_EXPERT;
    for (Image* piece : {_barBack, _barLeft, _barMiddle, _barRight})
        if (piece) piece->setVisible(underWay);
    // Each difficulty weighs about a third: progress of 100, 50 and 0 gives 0.33 * 150 = 49.5, and
    // three times 100 gives the top value, 99.
    if (underWay)
        showProgress(PROGRESS_SHARE * (country->getProgress(Map::DIFF_NORMAL) + country->getProgress(Map::DIFF_HARD) +
                                       country->getProgress(Map::DIFF_EXPERT)));
}

// Stretches the middle piece and moves the right cap to its end. On a 200 wide background,
// progress 99 gives 65.34, rounded up to 66, while 0 is raised to the minimum of 5 so that the
// middle does not vanish.
void SceneMapCountryButton::showProgress(double progress) {
    if (!_barLeft || !_barMiddle || !_barRight) return;
    const double width = std::max(BAR_MIDDLE_MIN_WIDTH, std::ceil(backgroundWidth() * PROGRESS_SHARE / 100 * progress));
    // Dividing by the texture's own width, not the current one, keeps repeated calls independent
    // of the last length. It must come before the placing below, which uses the middle's new
    // width.
    _barMiddle->setScaleX(width / _barMiddle->texture()->width());
    // Each piece overlaps the one before it by a pixel, so no seam shows.
    _barMiddle->setX(_barLeft->x() + _barLeft->width() - 1);
    _barRight->setX(_barMiddle->x() + _barMiddle->width() - 1);
    raiseToTop(_barMiddle);
}

void SceneMapCountryButton::clearUp() {
    SceneMapButton::clearUp();
    // These pointers do not own the pictures. Nulling them lets the checks in resetGFX and
    // showProgress skip parts that are gone.
    _fragmentBlank = _outline = _barBack = _barLeft = _barMiddle = _barRight = _costIcon = nullptr;
    _fragments.clear();
    _costText = nullptr;
    _friendsBoard = nullptr;
}

} // namespace view::elements::sceneButton
