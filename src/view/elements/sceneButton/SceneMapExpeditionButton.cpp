/*
 * Dresses a pin for one expedition at one difficulty. addKindPictures makes the parts once, and
 * resetGFX then picks textures, visibility and dot places from the current map data, which may
 * have changed since setup. resetGFX and resetBackground both compare the pin's difficulty with
 * the expedition's record: above the unlocked difficulty the pin is locked, and up to the
 * completed one it counts as won.
 */
#include "view/elements/sceneButton/SceneMapExpeditionButton.h"

#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "platform/display/Image.h"
#include "view/elements/MiniLeaderBoard.h"
#include "view/sceneScreens/map/MapButtonData.h"

#include <algorithm>
#include <cmath>

namespace view::elements::sceneButton {

using kestrin::maps::Expedition;
using kestrin::maps::Map;
using platform::display::Image;

namespace {

const Expedition* expeditionOf(const sceneScreens::map::MapButtonData* data) {
    return data ? dynamic_cast<const Expedition*>(data->map()) : nullptr;
}

// An expedition without a country gives the bare prefix.
std::string pinTexture(const Expedition& expedition) {
    return std::string(SceneMapExpeditionButton::PIN_PREFIX) +
           (expedition.country() ? expedition.country()->name() : std::string());
}

} // namespace

void SceneMapExpeditionButton::addKindPictures() {
    const Expedition* expedition = expeditionOf(mapData());
    addPin(expedition ? pinTexture(*expedition) : std::string(PIN_PREFIX));
    // The overlay is made only if the pin has a badge at setup; resetGFX changes its texture but
    // does not create one.
    if (const std::string overlay = overlayTexture(); !overlay.empty()) addPinOverlay(overlay);
    const double wb = backgroundWidth();
    const double hb = backgroundHeight();
    _leaderBoard = addChild(std::make_unique<MiniLeaderBoard>());
    _leaderBoard->setTouchable(false);
    if (_leaderBoard->width() > 0) _leaderBoard->setScale(BOARD_WIDTH_OF_WIDTH * wb / _leaderBoard->width());
    _leaderBoard->setPosition(std::round(BOARD_X_OF_WIDTH * wb), std::round(BOARD_Y_OF_HEIGHT * hb));
    _leaderBoard->setVisible(false);
    // All the dots are made here, whatever the number of stages. Their pivots are at the centre,
    // so the x that placeDots sets is the middle of a dot.
    for (auto& dot : _dots) {
        dot = addPicture(DOT);
        fitHeight(*dot, DOT_HEIGHT_OF_HEIGHT * hb);
        dot->setPivotX(dot->texture()->width() / 2);
        dot->setPivotY(dot->texture()->height() / 2);
        dot->setY(DOT_Y_OF_HEIGHT * hb);
    }
}

// An Expert pin of an expedition won only up to Hard gets the expert overlay with the unwon
// suffix, "map-base_expert-black". Below Hard the name is empty, which addKindPictures takes as no
// overlay.
std::string SceneMapExpeditionButton::overlayTexture() const {
    const auto* data = mapData();
    const Expedition* expedition = expeditionOf(data);
    if (!data || data->diff() < Map::DIFF_HARD) return {};
    std::string texture = data->diff() == Map::DIFF_HARD ? HARD_OVERLAY : EXPERT_OVERLAY;
    if (!expedition || expedition->completedDifficulty() < data->diff()) texture += UNWON_SUFFIX;
    return texture;
}

void SceneMapExpeditionButton::resetBackground() {
    const auto* data = mapData();
    const Expedition* expedition = expeditionOf(data);
    if (!expedition || !_bg) return;
    const int d = data->diff();
    // Shown on the background only; the up texture stays the one given at setup.
    if (d > expedition->unlockedDifficulty())
        showBackground(_disabledTexture);
    else if (expedition->completedDifficulty() >= d)
        showBackground(_completedTexture);
    else
        showBackground(textureUp());
}

void SceneMapExpeditionButton::resetGFX() {
    const auto* data = mapData();
    const Expedition* expedition = expeditionOf(data);
    // A pin with no expedition is hidden whole, so the end of this method has to show it again
    // once the pin is given one.
    if (!expedition) {
        setVisible(false);
        return;
    }
    const int d = data->diff();
    const bool locked = d > expedition->unlockedDifficulty();
    if (_pin) _pin->setVisible(!locked);
    if (_pinOverlay) {
        if (!locked) showTexture(*_pinOverlay, overlayTexture());
        _pinOverlay->setVisible(!locked);
    }
    // The badge belongs to one difficulty, so it appears only on the pin whose difficulty equals
    // newScore().
    if (_newBadge) _newBadge->setVisible(!locked && expedition->newScore() == d);
    if (_leaderBoard) {
        // Boards show only once the score service has answered, empty places and all.
        const auto& scores = data->highScores();
        if (!locked && scores) _leaderBoard->updateScores(*scores);
        _leaderBoard->setVisible(!locked && scores.has_value());
    }
    if (locked) {
        for (auto* dot : _dots) dot->setVisible(false);
    } else {
        placeDots(static_cast<int>(expedition->levels().size()), expedition->furthestProgress(d));
    }
    if (_tick) _tick->setVisible(expedition->completedDifficulty() >= d);
    // The pin may now stand for an expedition of another country than at setup.
    if (_pin) showTexture(*_pin, pinTexture(*expedition));
    showText(expedition->name());
    setVisible(true);
}

// Centres the row of dots. With 3 stages, dots 10 wide and a background 200 wide, the pitch is 15
// and the first dot stands at 100 - 15 = 85, the others at 100 and 115. With 2 won, the first two
// are green.
void SceneMapExpeditionButton::placeDots(int stages, int won) {
    // The dots are made and cleared together, so the first one stands for them all.
    if (!_dots[0]) return;
    const double dotWidth = std::floor(_dots[0]->width());
    const double pitch = DOT_PITCH_OF_WIDTH * dotWidth;
    const int firstX = static_cast<int>(0.5 * backgroundWidth() - (stages - 1) * pitch / 2);
    for (int k = 0; k < MAX_DOTS; ++k) {
        Image* dot = _dots[static_cast<std::size_t>(k)];
        if (k >= stages) {
            dot->setVisible(false);
            continue;
        }
        showTexture(*dot, k < won ? DOT_WON : DOT);
        dot->setX(firstX + k * pitch);
        dot->setVisible(true);
    }
}

void SceneMapExpeditionButton::clearUp() {
    SceneMapButton::clearUp();
    _leaderBoard = nullptr;
    _dots.fill(nullptr);
}

} // namespace view::elements::sceneButton
