/*
 * Shows a screen-wide menu of free offers and passes the chosen one to the main controller. Being
 * added to the stage starts the build, which makes the tiles up front but parks them; timed calls
 * then move them one by one into the scrolling strip, and the menu takes touches only after the
 * last. The raw picture and tile pointers refer to children the display tree owns, so they are
 * valid only until the children are removed. Timed calls and slides carry the menu as owner, which
 * lets teardown cancel them together.
 */
#include "view/sceneMenu/PurchaseMenu.h"

#include "controller/MainController.h"
#include "kestrin/bundles/Bundle.h"
#include "kestrin/bundles/BundleRegister.h"
#include "lib/AssetsLib.h"
#include "lib/Settings.h"
#include "lib/UIConfig.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/scroll/Scroller.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "util/AnimUtil.h"
#include "utils/DisplayUtil.h"
#include "view/elements/Textures.h"
#include "view/elements/offers/MenuSprite.h"

#include <chrono>
#include <cmath>
#include <numbers>

namespace view::sceneMenu {

using elements::offers::MenuSprite;
using lib::UIConfig;
using platform::display::Image;
using platform::display::Quad;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::tween::Clock;
using util::AnimUtil;

namespace {

std::shared_ptr<platform::textures::Texture> picture(const char* name) {
    return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name);
}

// Whether more than a day has passed since the first start; not before one was recorded.
bool aDayAfterInstall(const model::Model& model) {
    // With no recorded date the answer is no. The comparison is strict, so at exactly 86,400,000
    // ms the answer is still false and one millisecond later it is true.
    const auto& installed = model.installDate();
    if (!installed) return false;
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return (now - *installed).count() > PurchaseMenu::ONE_DAY_MS;
}

} // namespace

// Nothing is built until the menu reaches the stage. The two flags keep a second adding from
// building twice and keep a cleared menu from being built again.
PurchaseMenu::PurchaseMenu(model::Model& model, controller::ControllerHub& cHub) : _model(model), _cHub(cHub) {
    setName("PurchaseMenu");
    addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) {
        if (!_built && !_clearedUp) showGFX();
    });
}

// Pending clock callbacks capture this, so they must be cancelled before the object goes, even
// when clearUp was not called first.
PurchaseMenu::~PurchaseMenu() {
    Clock::main().killOwnedBy(this);
    if (_spin) _spin->kill();
}

std::vector<const kestrin::bundles::Bundle*> PurchaseMenu::chooseOffers(const model::Model& model) {
    // The offer catalogue of the embedded data, the same whether or not a game has started:
    // the menu may open from the start screen's menu, before the game core is made.
    static const kestrin::bundles::BundleRegister offers;
    // The order of the add calls below is the order of the tiles.
    std::vector<const kestrin::bundles::Bundle*> chosen;
    const auto add = [&](const char* id, bool listed) {
        if (!listed) return;
        // An id the register does not know is left out, so the result holds no null pointers.
        if (const auto* bundle = offers.getBundle(id)) chosen.push_back(bundle);
    };
    add(RATE_THIS_APP, lib::Settings::RATE_THIS_APP_ENABLED && !model.hasRatedApp() && aDayAfterInstall(model));
    add(GET_SLOTS, lib::Settings::SLOTS_LINK_ENABLED && !model.hasGotSlots());
    add(SIGN_IN, lib::Settings::FACEBOOK_LOGIN_ENABLED && !model.hasFacebookSignIn());
    add(INVITE_FRIENDS, lib::Settings::FACEBOOK_LOGIN_ENABLED && !model.hasInvitedFriends());
    return chosen;
}

void PurchaseMenu::showGFX() {
    _built = true;
    // Touches stay off until setupComplete, so no tile can be tapped or dragged while others are
    // still arriving.
    setTouchable(false);
    const double W = UIConfig::STAGE_WIDTH, H = UIConfig::STAGE_HEIGHT, T = UIConfig::TOP_BAR_HEIGHT;
    _containerHeight = UIConfig::STAGE_HEIGHT - UIConfig::TOP_BAR_HEIGHT;
    _rowCount = UIConfig::LAYOUT_TYPE == UIConfig::SIZE_BIG_TABLET ? 2 : 1;

    _bgQuad = addChild(std::make_unique<Quad>(W, H, 0x000000));
    _bgQuad->setAlpha(BACKDROP_ALPHA);

    _wait = addChild(std::make_unique<Image>(picture(SPINNER)));
    // The spinner is sized by height: on a stage 800 high, a texture 120 high gets 0.3 * 800 / 120
    // = 2. A texture without height keeps its scale, which avoids a division by zero.
    if (_wait->texture()->height() > 0) _wait->setScale(SPINNER_OF_STAGE * H / _wait->texture()->height());
    // The pivot in the middle makes the picture turn about its own centre and lets the position
    // name the centre of the stage.
    _wait->setPivotX(_wait->texture()->width() / 2);
    _wait->setPivotY(_wait->texture()->height() / 2);
    _wait->setPosition(W / 2, H / 2);
    _wait->setTouchable(false);
    platform::tween::TweenVars spin;
    spin.ease = platform::tween::Ease::linear();
    spin.repeat = -1;
    spin.owner = this;
    _spin = Clock::main().to(*_wait, SPINNER_TURN_SECONDS, {{platform::tween::Property::ROTATION, 2 * std::numbers::pi}},
                             spin);

    _cross = addChild(std::make_unique<Image>(picture(CROSS)));
    if (_cross->texture()->height() > 0) _cross->setScale(CROSS_OF_TOP_BAR * T / _cross->texture()->height());
    // The factor 1.05 leaves 5% of the cross's width free at the right edge, and the same distance
    // is kept at the top.
    _cross->setPosition(W - 1.05 * _cross->width(), 0.05 * _cross->width());
    _cross->addTouchListener([this](TouchEvent& e) { onTouchCross(e); });

    _container = addChild(std::make_unique<platform::display::Sprite>());
    _container->setY(T);
    // Catches drags anywhere below the top bar, between and beside the tiles.
    auto* surface = _container->addChild(std::make_unique<Quad>(W, H, 0x000000));
    surface->setAlpha(0);
    _scroller = std::make_unique<platform::scroll::Scroller>(platform::scroll::Axis::HORIZONTAL,
                                                             SCROLL_DISTANCE_OF_STAGE * W,
                                                             [this](int step) { return onScrollItems(step); });
    _container->addTouchListener([this](TouchEvent& e) {
        if (_scroller) _scroller->handleTouch(e, *_container);
    });

    _rowHeight = _containerHeight / _rowCount;
    const auto offers = chooseOffers(_model);
    for (const auto* bundle : offers) _waiting.push_back(std::make_unique<MenuSprite>(_rowHeight, *bundle, PRICE));
    const std::size_t n = _waiting.size();
    _tileWidth = n > 0 ? _waiting.front()->tileWidth() : 0;
    // Rounds up so that a part-filled column counts: 3 offers in 2 rows give (3 + 2 - 1) / 2 = 2
    // columns. With tiles 250 wide the strip is then floor(250 * 2 * 1.02) = 510.
    const int columns = static_cast<int>((n + _rowCount - 1) / _rowCount);
    _itemsTotalWidth = static_cast<int>(std::floor(_tileWidth * columns * TILE_GAP));

    // Tile k arrives k * 0.1 seconds after opening, so four tiles come at 0, 0.1, 0.2 and 0.3, and
    // the menu is ready at 0.4.
    for (std::size_t k = 0; k < n; ++k)
        Clock::main().delayedCall(double(k) * TILE_INTERVAL, [this, k] { addMenuItem(k); }, lifeToken(), this);
    const double ready = double(n) * TILE_INTERVAL;
    // The strip and the cross rise into place once every tile is in.
    AnimUtil::transitionLower(ready, AnimUtil::TWEEN_ON, false, true, {_container, _cross})->setOwner(this);
    // With no offers there is nothing to wait for, so the spinner goes and touches are allowed at
    // once.
    if (n == 0)
        setupComplete();
    else
        Clock::main().delayedCall(ready, [this] { setupComplete(); }, lifeToken(), this);
}

void PurchaseMenu::addMenuItem(std::size_t index) {
    // The slot is empty once its tile has moved out, so a repeated call for the same index does
    // nothing. Slots are not erased, which keeps the indexes of later calls right.
    if (!_container || index >= _waiting.size() || !_waiting[index]) return;
    auto* tile = _container->addChild(std::move(_waiting[index]));
    // With 2 rows, tile 3 lands in column 3 / 2 = 1 and row 3 % 2 = 1. Adding _scrollPosX keeps a
    // new tile in line with those already scrolled.
    const int k = static_cast<int>(index);
    // Down a column first, then the next column.
    tile->setPosition(std::floor(_tileWidth * (k / _rowCount) * TILE_GAP) + _scrollPosX,
                      std::floor(double(_rowHeight) * (k % _rowCount)));
    tile->addTouchListener([this, tile](TouchEvent& e) { onItemTouch(e, *tile); });
    tile->flatten();
    _menuSprites.push_back(tile);
}

void PurchaseMenu::setupComplete() {
    _setUp = true;
    if (_spin) _spin->kill();
    _spin.reset();
    // Removing the child releases the spinner, so the pointer is cleared right after.
    if (_wait) removeChild(_wait);
    _wait = nullptr;
    setTouchable(true);
}

int PurchaseMenu::onScrollItems(int step) {
    const int W = UIConfig::STAGE_WIDTH;
    // A strip that fits the stage never moves; one that is wider stops at either edge.
    if (_itemsTotalWidth < W) return 0;
    // Keeps _scrollPosX between W - _itemsTotalWidth and 0 by shortening the step. With W 1000, a
    // strip of 1530 and a position of -500, a step of -60 would pass the limit of -530 and becomes
    // -30.
    if (_scrollPosX + step > 0) step = -_scrollPosX;
    if (_scrollPosX + step < W - _itemsTotalWidth) step = W - _itemsTotalWidth - _scrollPosX;
    // The tiles move, not the container, so the surface that catches drags stays in place.
    for (MenuSprite* tile : _menuSprites) tile->setX(tile->x() + step);
    _scrollPosX += step;
    // Returns the distance really moved, which is 0 at an edge, so the scroller can tell a blocked
    // step from a full one.
    return step;
}

void PurchaseMenu::onItemTouch(TouchEvent& event, MenuSprite& tile) {
    if (!event.getTouch(tile, TouchPhase::ENDED)) return;
    // A finger lifted at the end of a drag also ends a touch on a tile, and must not count as a
    // tap.
    if ((_scroller && _scroller->isDragging()) || !utils::DisplayUtil::isReachable(tile)) return;
    // Blocks a second tap until the delayed action runs.
    setTouchable(false);
    const double y = tile.y();
    tile.setY(y + TAP_DIP * tile.height());
    MenuSprite* dipped = &tile;
    // The tile springs back at 0.05 seconds, before the action at 0.1. This call changes only the
    // tile, so it is tied to the tile's life token and not to the menu's.
    Clock::main().delayedCall(TAP_DIP_SECONDS, [dipped, y] { dipped->setY(y); }, tile.lifeToken(), this);
    const kestrin::bundles::Bundle* bundle = &tile.bundle();
    Clock::main().delayedCall(
        TAP_DELAY,
        [this, bundle] {
            // Touches come back before the action, so nothing of the menu is used once the action
            // returns.
            setTouchable(true);
            doSpecialAction(*bundle);
        },
        lifeToken(), this);
}

// An id without a branch here does nothing, so a new offer needs both an add line in chooseOffers
// and a branch in this chain.
void PurchaseMenu::doSpecialAction(const kestrin::bundles::Bundle& bundle) {
    auto& main = _cHub.mainController();
    if (bundle.id() == RATE_THIS_APP)
        main.alertIAPRateThisAppClicked(&bundle);
    else if (bundle.id() == GET_SLOTS)
        main.alertIAPGetSlotsClicked(&bundle);
    else if (bundle.id() == SIGN_IN)
        main.alertIAPFacebookSignInClicked(&bundle);
    else if (bundle.id() == INVITE_FRIENDS)
        main.alertIAPInviteFriendsClicked(&bundle);
}

void PurchaseMenu::onTouchCross(TouchEvent& event) {
    if (!_cross || !event.getTouch(*_cross, TouchPhase::ENDED) || !utils::DisplayUtil::isReachable(*_cross)) return;
    // Touches are not turned on again on this path: the menu is leaving, and a second tap must not
    // start another slide.
    setTouchable(false);
    auto away = AnimUtil::transitionLower(0, AnimUtil::TWEEN_OFF, false, true, {_container, _cross});
    // With the owner set, clearUp also cancels this slide.
    away->setOwner(this);
    controller::ControllerHub* hub = &_cHub;
    // The display root removes the menu while this runs: nothing of it is touched after.
    away->setOnComplete([hub] { hub->mainController().menuCloseClicked(); });
}

void PurchaseMenu::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    // Timed work stops first, because its callbacks use the tiles and pictures released below.
    Clock::main().killOwnedBy(this);
    if (_spin) _spin->kill();
    _spin.reset();
    if (_scroller) _scroller->stop();
    _scroller.reset();
    if (_cross) _cross->removeEventListeners();
    // The tiles must be cleared while they are still children; removeChildren further down ends
    // the validity of these pointers.
    for (MenuSprite* tile : _menuSprites) tile->clearUp();
    _menuSprites.clear();
    // Tiles that never reached the strip are still owned by this list and are destroyed here.
    _waiting.clear();
    if (_container) _container->removeEventListeners();
    removeEventListeners();
    removeChildren();
    // Null pointers make the guards in addMenuItem, setupComplete and onTouchCross hold after
    // teardown.
    _bgQuad = nullptr;
    _wait = nullptr;
    _cross = nullptr;
    _container = nullptr;
}

} // namespace view::sceneMenu
